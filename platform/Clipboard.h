#pragma once

#include <QString>

#include <optional>

namespace platform {

// The clipboard's text: nullopt when the clipboard cannot be read, an empty text when it
// holds none.
std::optional<QString> readClipboardText();

// Puts text on the clipboard as plain text, marked as a secret so that clipboard history
// managers do not keep keys in the clear. False when nothing could be written.
bool writeClipboardText(const QString& text);

} // namespace platform
