#include "cipher/ControlIds.h"
#include "cipher/DecryptCommand.h"
#include "cipher/EncryptCommand.h"
#include "cipher/GridSums.h"
#include "cipher/PageServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kSuffix[] = "314159265";
constexpr std::size_t kUnits = 2993;

// A page whose fields are plain strings and whose writes keep only the length: what is measured is the engine,
// not the copying of its result.
class LengthPage final : public cipher::PageServices
{
public:
    std::u16string readText(int controlId) override { return m_texts[controlId]; }
    void writeText(int, const std::u16string& text) override { m_writtenLength = text.size(); }
    int messageBox(const std::u16string&, const std::u16string&, unsigned) override { return cipher::kIdOk; }

    void setText(int controlId, std::u16string text) { m_texts[controlId] = std::move(text); }
    std::size_t writtenLength() const { return m_writtenLength; }

private:
    std::map<int, std::u16string> m_texts;
    std::size_t m_writtenLength = 0;
};

// The same page that also keeps what is written, to make a cipher text for the decrypt benchmarks.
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

template <typename Page> void putKey(Page& page, const std::u16string& runeKey, std::u16string input)
{
    const std::u16string cells[] = {u"12345678", u"", u"90817263", u"0", u"4455", u"7", u"31415926", u""};
    for (std::size_t k = 0; k < ids::kCellCount; ++k)
        page.setText(ids::kCellControls[k], cells[k % 8]);
    page.setText(IDC_RUNE_KEY, runeKey);
    page.setText(IDC_INPUT_TEXT, std::move(input));
}

std::u16string cipherTextOf(const std::u16string& runeKey)
{
    StoringPage page;
    putKey(page, runeKey, plainText(kUnits));
    cipher::runEncrypt(page, kSuffix);
    return page.readText(IDC_RESULT_TEXT);
}

// Units per second of each benchmark, by direction, for the summary lines.
std::map<std::string, std::vector<double>>& unitRates()
{
    static std::map<std::string, std::vector<double>> rates;
    return rates;
}

template <typename Run> void runCommand(benchmark::State& state, LengthPage& page, Run run)
{
    for (auto _ : state) {
        run(page);
        benchmark::DoNotOptimize(page.writtenLength());
    }
    if (page.writtenLength() == 0) {
        state.SkipWithError("the command wrote nothing");
        return;
    }
    state.counters["units/s"] =
        benchmark::Counter(double(kUnits) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_KeyWindowSum(benchmark::State& state)
{
    const std::u16string workingKey = cipher::makeWorkingKey(digits(10240), kSuffix);
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher::keyWindowSum(workingKey));
}
BENCHMARK(BM_KeyWindowSum);

// Rune key of 10240 digits: spread mode, a write after each of the 2993 units.
void BM_EngineEncryptSpread(benchmark::State& state)
{
    LengthPage page;
    putKey(page, digits(ids::kRuneKeyLimit), plainText(kUnits));
    runCommand(state, page, [](LengthPage& p) { cipher::runEncrypt(p, kSuffix); });
}
BENCHMARK(BM_EngineEncryptSpread)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// One-digit rune key: cyclic mode with a full pass, and a write, per unit.
void BM_EngineEncryptCyclic(benchmark::State& state)
{
    LengthPage page;
    putKey(page, u"7", plainText(kUnits));
    runCommand(state, page, [](LengthPage& p) { cipher::runEncrypt(p, kSuffix); });
}
BENCHMARK(BM_EngineEncryptCyclic)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_EngineDecryptSpread(benchmark::State& state)
{
    const std::u16string runeKey = digits(ids::kRuneKeyLimit);
    LengthPage page;
    putKey(page, runeKey, cipherTextOf(runeKey));
    runCommand(state, page, [](LengthPage& p) { cipher::runDecrypt(p, kSuffix); });
}
BENCHMARK(BM_EngineDecryptSpread)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_EngineDecryptCyclic(benchmark::State& state)
{
    LengthPage page;
    putKey(page, u"7", cipherTextOf(u"7"));
    runCommand(state, page, [](LengthPage& p) { cipher::runDecrypt(p, kSuffix); });
}
BENCHMARK(BM_EngineDecryptCyclic)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// The console report as usual; it also keeps each run's units per second, whichever runs are reported.
class RateReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto counter = run.counters.find("units/s");
            if (run.error_occurred || counter == run.counters.end())
                continue;
            // Single runs, or the median of repeated ones; never a mean or a spread.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.function_name;
            const char* direction = name.find("Encrypt") != std::string::npos ? "encrypt" : "decrypt";
            unitRates()[direction].push_back(counter->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The console report may end in a colour reset without a line break.
    std::printf("\n");
    // One figure per direction: its slower mode.
    for (const char* direction : {"encrypt", "decrypt"}) {
        const std::vector<double>& rates = unitRates()[direction];
        if (!rates.empty())
            std::printf("engine %s %.0f\n", direction, *std::min_element(rates.begin(), rates.end()));
    }
    benchmark::Shutdown();
    return 0;
}
