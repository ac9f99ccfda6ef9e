#pragma once

#include "platform/CWnd.h"

// Operations that the key-grid pages define and the tools page reuses.

// The caption of the program's own message boxes.
QString messageCaption();

// Cuts the field's text at its first character outside lowestDigit..'9', writes the kept text
// back and puts the caret at the cut; writes nothing when every character passes.
void FilterDigits(CWnd* page, int controlId, char16_t lowestDigit);

// Puts the field's whole text on the clipboard and confirms with "复制成功". A null caption
// shows the application's name. Nothing is shown when the clipboard cannot be written.
void ClipboardCopy(CWnd* page, int controlId, const CString& caption);
