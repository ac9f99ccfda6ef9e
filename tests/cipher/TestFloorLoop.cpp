// The benchmarks' floor loop gives the engine's cipher texts and plain texts bit for bit, so that the engine is
// timed against the same work.
#include "bench/FloorLoop.h"
#include "cipher/ControlIds.h"
#include "cipher/DecryptCommand.h"
#include "cipher/EncryptCommand.h"
#include "cipher/NumberText.h"
#include "cipher/PageServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace {

// A page that keeps the result field as a page keeps it: the unchanged part stays, the rest is added.
class ResultPage final : public cipher::PageServices
{
public:
    std::u16string readText(int controlId) override { return m_texts[controlId]; }
    void writeText(int controlId, const std::u16string& text) override { writeGrownText(controlId, text, 0); }
    void writeGrownText(int controlId, const std::u16string& text, std::size_t unchanged) override
    {
        std::u16string& kept = m_texts[controlId];
        kept.resize(std::min(unchanged, kept.size()));
        kept.append(text, kept.size());
    }
    int messageBox(const std::u16string& text, const std::u16string&, unsigned) override
    {
        m_lastMessage = text;
        return cipher::kIdOk;
    }

    void setText(int controlId, std::u16string text) { m_texts[controlId] = std::move(text); }
    const std::u16string& lastMessage() const { return m_lastMessage; }

private:
    std::map<int, std::u16string> m_texts;
    std::u16string m_lastMessage;
};

struct Case
{
    std::array<std::u16string, 72> cells;
    std::u16string runeKey;
    std::u16string text;
    std::string suffix;
};

class CaseMaker
{
public:
    explicit CaseMaker(unsigned seed) : m_random(seed) {}

    Case next()
    {
        Case c;
        for (std::size_t k = 0; k < c.cells.size(); ++k)
            c.cells[k] = cell(ids::cellTypingLimit(static_cast<int>(k)));
        const std::size_t units = pick(3) == 0 ? below(30) + 1 : below(2993) + 1;
        // Cyclic with short and long keys, the two modes' border, and spread up to the longest key.
        switch (pick(4)) {
        case 0:
            c.runeKey = digits(below(9) + 1, u'1');
            break;
        case 1:
            c.runeKey = digits(below(units + 1) + 1, u'1');
            break;
        case 2:
            c.runeKey = digits(std::max<std::size_t>(units - 1 + below(3), 1), u'1');
            break;
        default:
            c.runeKey = digits(units + below(10240 - units + 1), u'1');
        }
        for (std::size_t i = 0; i < units; ++i)
            c.text.push_back(static_cast<char16_t>(below(65536)));
        const char* suffixes[] = {"314159265", "987654321", "111111111", "999999999"};
        c.suffix = suffixes[pick(4)];
        return c;
    }

    // A cipher text of any numbers a cipher text can hold, for as many units.
    std::u16string cipherText(std::size_t units)
    {
        std::u16string text;
        std::uniform_int_distribution<std::int64_t> number(-99999999, 1000065534);
        for (std::size_t i = 0; i < units; ++i) {
            text += cipher::toText(static_cast<std::int32_t>(number(m_random)));
            text.push_back(u'|');
        }
        return text;
    }

private:
    std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }
    std::size_t pick(std::size_t n) { return below(n); }

    std::u16string digits(std::size_t length, char16_t lowest)
    {
        std::u16string text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(static_cast<char16_t>(lowest + below(static_cast<std::size_t>(u'9' - lowest + 1))));
        return text;
    }

    // Empty, zeros, a typed code or a longer pasted one.
    std::u16string cell(int typingLimit)
    {
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            return u"";
        case 3:
            return std::u16string(below(3) + 1, u'0');
        case 4:
            return digits(below(30) + 1, u'0');
        default:
            return digits(below(static_cast<std::size_t>(typingLimit)) + 1, u'0');
        }
    }

    std::mt19937 m_random;
};

std::u16string runCommand(const Case& c, const std::u16string& input, bool encrypt)
{
    ResultPage page;
    for (std::size_t k = 0; k < c.cells.size(); ++k)
        page.setText(ids::kCellControls[k], c.cells[k]);
    page.setText(IDC_RUNE_KEY, c.runeKey);
    page.setText(IDC_INPUT_TEXT, input);
    if (encrypt)
        cipher::runEncrypt(page, c.suffix);
    else
        cipher::runDecrypt(page, c.suffix);
    EXPECT_EQ(page.lastMessage(), encrypt ? u"加密己完成" : u"解密己完成");
    return page.readText(IDC_RESULT_TEXT);
}

TEST(TestFloorLoop, givesTheEngineResultsBitForBit)
{
    CaseMaker maker(20241215);
    for (int n = 0; n < 300; ++n) {
        const Case c = maker.next();
        SCOPED_TRACE(testing::Message() << "case " << n << ": key of " << c.runeKey.size() << ", " << c.text.size()
                                        << " units, suffix " << c.suffix);
        const std::u16string cipherText = runCommand(c, c.text, true);
        ASSERT_EQ(floorloop::encrypt({c.cells, c.runeKey, c.text, c.suffix}), cipherText);
        ASSERT_EQ(floorloop::decrypt({c.cells, c.runeKey, cipherText, c.suffix}), runCommand(c, cipherText, false));
        // Numbers that no encryption with this key wrote: differences past the five-digit cut, code units 0.
        const std::u16string other = maker.cipherText(c.text.size());
        ASSERT_EQ(floorloop::decrypt({c.cells, c.runeKey, other, c.suffix}), runCommand(c, other, false));
    }
}

} // namespace
