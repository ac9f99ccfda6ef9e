#pragma once

#include <cstddef>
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
    // The same write, of a text whose first `unchanged` characters are those of this object's last write to the
    // control: a page may keep them and take only the rest. The commands' growing result comes this way, so that
    // 2993 writes cost one text, not 2993 copies of it.
    virtual void writeGrownText(int controlId, const std::u16string& text, std::size_t unchanged)
    {
        static_cast<void>(unchanged);
        writeText(controlId, text);
    }
    // Shows a modal message and returns the answer (kIdOk).
    virtual int messageBox(const std::u16string& text, const std::u16string& caption, unsigned type) = 0;
};

// Message box buttons and answers, with the values the window framework gives them.
inline constexpr unsigned kMbOk = 0x0;
inline constexpr int kIdOk = 1;

} // namespace cipher
