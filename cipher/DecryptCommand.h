#pragma once

#include <string_view>

namespace cipher {

class PageServices;

// The decryption page's decrypt command: reads the grid, field 1075 and the cipher text in field 1077, writes the
// growing plain text into field 1076 at its write points and reports through the page's messages. The suffix is
// the build's fixed key suffix, the same as the encryption's.
void runDecrypt(PageServices& page, std::string_view suffix);

} // namespace cipher
