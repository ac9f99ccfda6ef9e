#include "platform/Clipboard.h"

#include <QGuiApplication>
#include <QMimeData>

namespace platform {

namespace {

const QString kSecretHint = QStringLiteral("x-kde-passwordManagerHint");

} // namespace

std::optional<QString> readClipboardText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return std::nullopt;
    const QMimeData* data = clipboard->mimeData();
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

bool isMarkedSecret(const QMimeData& data)
{
    return data.data(kSecretHint) == QByteArrayLiteral("secret");
}

bool writeSecretText(const QString& text, QClipboard::Mode mode)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || (mode == QClipboard::Selection && !clipboard->supportsSelection()))
        return false;
    // The clipboard takes the data over.
    clipboard->setMimeData(secretMimeData(text).release(), mode);
    return true;
}

} // namespace platform
