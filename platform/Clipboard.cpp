/*
 * Clipboard access in which every text written here carries the secret hint. SecretSlice offers
 * part of a text lazily: it holds the whole text and cuts out the range only when a reader asks
 * for plain text. writeSecretText does all the writing, and writeClipboardText uses it for the
 * main clipboard.
 */
#include "platform/Clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

// isMarkedSecret compares this format's data exactly with the value written.
const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");
const QString kPlainText = QStringLiteral("text/plain");

class SecretSlice final : public QMimeData
{
public:
    SecretSlice(const QString& text, qsizetype from, qsizetype length) : m_text(text), m_from(from), m_length(length) {}

    // Only these two formats are offered, so no rich form of the text leaves the field.
    QStringList formats() const override { return {kPlainText, kSecretHint}; }
    bool hasFormat(const QString& mimeType) const override { return mimeType == kPlainText || mimeType == kSecretHint; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        if (mimeType == kPlainText)
            return m_text.mid(m_from, m_length);
        if (mimeType == kSecretHint)
            return QByteArrayLiteral("secret");
        return {};
    }

private:
    // Shares the field's text as it was; a later edit of the field copies its own.
    const QString m_text;
    const qsizetype m_from;
    const qsizetype m_length;
};

} // namespace

std::optional<QString> readClipboardText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
    // A clipboard holding only data that is not text reads as an empty text, not as a failure.
    if (!data || !data->hasText())
        return QString();
    return data->text();
}

bool writeClipboardText(const QString& text)
{
    return writeSecretText(text, QClipboard::Clipboard);
}

std::unique_ptr<QMimeData> secretMimeData(const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    data->setData(kSecretHint, QByteArrayLiteral("secret"));
    return data;
}

std::unique_ptr<QMimeData> secretMimeData(const QString& text, qsizetype from, qsizetype length)
{
    return std::make_unique<SecretSlice>(text, from, length);
}

bool isMarkedSecret(const QMimeData& data)
{
    return data.data(kSecretHint) == QByteArrayLiteral("secret");
}

bool writeSecretText(const QString& text, QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a selection on this platform the write is refused and the caller gets false.
    if (!clipboard || (mode == QClipboard::Selection && !clipboard->supportsSelection()))
        return false;
    // The clipboard takes the data over.
    clipboard->setMimeData(secretMimeData(text).release(), mode);
    return true;
}

} // namespace platform
