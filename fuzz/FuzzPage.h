#pragma once

#include "cipher/CommandMessages.h"
#include "cipher/ControlIds.h"
#include "cipher/PageServices.h"

#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <string>
#include <vector>

// A page on a plain map from control numbers to texts; it keeps the messages and answers each with OK.
class FuzzPage final : public cipher::PageServices
{
public:
    std::u16string readText(int controlId) override { return m_texts[controlId]; }
    void writeText(int controlId, const std::u16string& text) override
    {
        ++m_writes[controlId];
        m_texts[controlId] = text;
    }
    int messageBox(const std::u16string& text, const std::u16string&, unsigned) override
    {
        m_messages.push_back(text);
        return cipher::kIdOk;
    }

    void setText(int controlId, std::u16string text) { m_texts[controlId] = std::move(text); }
    std::u16string text(int controlId) { return m_texts[controlId]; }
    int writes(int controlId) { return m_writes[controlId]; }
    const std::vector<std::u16string>& messages() const { return m_messages; }

private:
    std::map<int, std::u16string> m_texts;
    std::map<int, int> m_writes;
    std::vector<std::u16string> m_messages;
};

// Stops the run with a message; libFuzzer keeps the input that did it.
[[noreturn]] inline void fuzzFailure(const char* what)
{
    std::fprintf(stderr, "finding: %s\n", what);
    std::abort();
}

#define FUZZ_CHECK(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            fuzzFailure(#condition);                                                                                   \
    } while (false)

// Code units drawn two bytes each: every value from 0 to 65535 can come.
inline std::u16string consumeUnits(FuzzedDataProvider& data, std::size_t maxUnits)
{
    const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
    std::u16string text;
    for (std::size_t i = 0; i < count && data.remaining_bytes() > 0; ++i)
        text.push_back(data.ConsumeIntegral<char16_t>());
    return text;
}

// A text over a small alphabet, so that the interesting characters come often.
inline std::u16string consumeFrom(FuzzedDataProvider& data, std::u16string_view alphabet, std::size_t maxLength)
{
    const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, maxLength);
    std::u16string text;
    for (std::size_t i = 0; i < count && data.remaining_bytes() > 0; ++i)
        text.push_back(alphabet[data.ConsumeIntegralInRange<std::size_t>(0, alphabet.size() - 1)]);
    return text;
}

// A rune key as the digit filter leaves it (the digits 1 to 9) and a grid of digit cells as typed or pasted.
inline void consumeKey(FuzzedDataProvider& data, FuzzPage& page, std::size_t minKey, std::size_t maxKey)
{
    std::u16string key = consumeFrom(data, u"123456789", maxKey);
    while (key.size() < minKey)
        key.push_back(u'1' + char16_t(key.size() % 9));
    page.setText(IDC_RUNE_KEY, key);
    for (int k = 0; k < ids::kCellCount; ++k) {
        const std::size_t longest = data.ConsumeBool() ? std::size_t(ids::cellTypingLimit(k)) : 30;
        page.setText(ids::cellControl(k), consumeFrom(data, u"0123456789", longest));
    }
}

inline bool isRefusal(const std::u16string& message)
{
    return message == cipher::kMsgRuneKeyEmpty || message == cipher::kMsgCipherTextEmpty ||
           message == cipher::kMsgCipherTextMalformed || message == cipher::kMsgCipherTextTooLong ||
           message == cipher::kMsgTextTooLong || message == cipher::kMsgPlainTextEmpty;
}
