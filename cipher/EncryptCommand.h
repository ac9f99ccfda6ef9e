#pragma once

#include <string_view>

namespace cipher {

class PageServices;

// The encryption page's encrypt command: reads the grid, field 1075 and field 1077, writes the growing cipher
// text into field 1076 at its write points and reports through the page's messages. The suffix is the build's
// fixed key suffix, nine digits 1 to 9.
void runEncrypt(PageServices& page, std::string_view suffix);

} // namespace cipher
