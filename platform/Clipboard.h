#pragma once

#include <QClipboard>
#include <QString>

#include <memory>
#include <optional>

class QMimeData;

namespace platform {

// The clipboard's text: nullopt when the clipboard cannot be read, an empty text when it
// holds none.
std::optional<QString> readClipboardText();

// Puts text on the clipboard as plain text, marked as a secret so that clipboard history
// managers do not keep keys in the clear. False when nothing could be written.
bool writeClipboardText(const QString& text);

// What every copy out of our fields offers: the plain text, marked as a secret, and nothing else.
std::unique_ptr<QMimeData> secretMimeData(const QString& text);
// The same for [from, from + length) of a text, cut out only when a program asks for it.
std::unique_ptr<QMimeData> secretMimeData(const QString& text, qsizetype from, qsizetype length);
bool isMarkedSecret(const QMimeData& data);
// Puts text on the clipboard or the X selection as secretMimeData gives it.
bool writeSecretText(const QString& text, QClipboard::Mode mode);

} // namespace platform
