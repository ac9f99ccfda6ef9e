#pragma once

#include <string>

namespace cipher {

// What a command needs of the page that runs it: its controls by number and a modal message.
// The Qt pages implement it on their widgets; tests implement it on a plain map.
class PageServices
{
public:
    virtual ~PageServices() = default;

    // The control's whole current text.
    virtual std::u16string readText(int controlId) = 0;
    // Replaces the control's whole text.
    virtual void writeText(int controlId, const std::u16string& text) = 0;
    // Shows a modal message and returns the answer (kIdOk).
    virtual int messageBox(const std::u16string& text, const std::u16string& caption, unsigned type) = 0;
};

// Message box buttons and answers, with the values the window framework gives them.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr int kIdOk = 1;

} // namespace cipher
