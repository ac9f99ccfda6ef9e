#include "cipher/ControlIds.h"
#include "cipher/EncryptCommand.h"
#include "cipher/GridSums.h"
#include "cipher/PageServices.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace {

constexpr char kSuffix[] = "314159265";

// A page whose fields are plain strings: what is measured is the engine, not a widget.
class StoringPage final : public cipher::PageServices
{
public:
    std::u16string readText(int controlId) override { return m_texts[controlId]; }
    void writeText(int controlId, const std::u16string& text) override { m_texts[controlId] = text; }
    int messageBox(const std::u16string&, const std::u16string&, unsigned) override { return cipher::kIdOk; }

    void setText(int controlId, std::u16string text) { m_texts[controlId] = std::move(text); }

private:
    std::map<int, std::u16string> m_texts;
};

std::u16string digits(std::size_t length)
{
    const std::u16string pattern = u"517283946";
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(pattern[i % pattern.size()]);
    return text;
}

std::u16string plainText(std::size_t length)
{
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char16_t>(0x4E00 + i % 0x5000));
    return text;
}

StoringPage makePage(const std::u16string& runeKey)
{
    StoringPage page;
    const std::u16string cells[] = {u"12345678", u"", u"90817263", u"0", u"4455", u"7", u"31415926", u""};
    for (std::size_t k = 0; k < ids::kCellCount; ++k)
        page.setText(ids::kCellControls[k], cells[k % 8]);
    page.setText(IDC_RUNE_KEY, runeKey);
    page.setText(IDC_INPUT_TEXT, plainText(2993));
    return page;
}

void BM_KeyWindowSum(benchmark::State& state)
{
    const std::u16string workingKey = cipher::makeWorkingKey(digits(10240), kSuffix);
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher::keyWindowSum(workingKey));
}
BENCHMARK(BM_KeyWindowSum);

// Rune key of 10240 digits: spread mode, a write of the whole text after each of the 2993 units.
void BM_EncryptSpread(benchmark::State& state)
{
    StoringPage page = makePage(digits(10240));
    for (auto _ : state)
        cipher::runEncrypt(page, kSuffix);
}
BENCHMARK(BM_EncryptSpread)->Unit(benchmark::kMillisecond);

// One-digit rune key: cyclic mode with a full pass, and a write, per unit.
void BM_EncryptCyclic(benchmark::State& state)
{
    StoringPage page = makePage(u"7");
    for (auto _ : state)
        cipher::runEncrypt(page, kSuffix);
}
BENCHMARK(BM_EncryptCyclic)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
