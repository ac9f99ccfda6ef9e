/*
 * Holds the text of every message the encrypt and decrypt commands show, grouped by command, and
 * the one helper that shows each of them under the same caption with only an OK button.
 */
#pragma once

#include "cipher/PageServices.h"

#include <string>
#include <string_view>

namespace cipher {

inline constexpr std::u16string_view kMessageCaption = u"Qirna Ruvi";

// Encrypt shows this when the text has more than kMaxUnits code units; that check comes before the
// rune-key check.
inline constexpr std::u16string_view kMsgTextTooLong = u"待加密文为空长度超过2993，已超过计算范围,程序返回";
inline constexpr std::u16string_view kMsgRuneKeyEmpty = u"符文为空，无法计算";
inline constexpr std::u16string_view kMsgPlainTextEmpty = u"加密内容不存在";
inline constexpr std::u16string_view kMsgEncryptDone = u"加密己完成";

inline constexpr std::u16string_view kMsgCipherTextEmpty = u"密文内容不存在";
inline constexpr std::u16string_view kMsgCipherTextMalformed = u"密文不合法，程序返回";
inline constexpr std::u16string_view kMsgCipherTextTooLong = u"大于2993个单位，待解密文过长，程序返回";
inline constexpr std::u16string_view kMsgDecryptDone = u"解密己完成";

// Every message of the two commands: the program's caption and one OK button.
inline void showMessage(PageServices& page, std::u16string_view text)
{
    page.messageBox(std::u16string(text), std::u16string(kMessageCaption), kMbOk);
}

} // namespace cipher
