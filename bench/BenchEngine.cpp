#include "bench/FloorLoop.h"
#include "cipher/ControlIds.h"
#include "cipher/DecryptCommand.h"
#include "cipher/EncryptCommand.h"
#include "cipher/GridSums.h"
#include "cipher/PageServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <sys/resource.h>
#include <utility>
#include <vector>

// Each command against the floor loop, the least work its result needs, on the same inputs, at the key lengths
// from one digit to the longest rune key (the tools page's default key is 333 digits). The two are timed in turn,
// round after round, so that both see the same state of the machine; each round times a batch of commands and the
// ratio is of the medians. The engine is also timed at 1000 units in the same rounds, for its cost per unit: it
// must not grow with the length of the text.

namespace {

constexpr char kSuffix[] = "314159265";
constexpr std::size_t kUnits = 2993;
constexpr std::size_t kFewerUnits = 1000;
constexpr std::size_t kKeyLengths[] = {1, 10, 100, 333, 1000, ids::kRuneKeyLimit};
constexpr int kRounds = 41;
constexpr int kBatch = 10;

using Cells = std::array<std::u16string, ids::kCellCount>;

// A page whose fields are plain strings and whose writes keep only the length: what is measured is the engine,
// not the copying of its result.
class LengthPage final : public cipher::PageServices
{
public:
    std::u16string readText(int controlId) override { return m_texts[controlId]; }
    void writeText(int, const std::u16string& text) override { m_writtenLength = text.size(); }
    // As the program's pages do, the growing result has its own write.
    void writeGrownText(int, const std::u16string& text, std::size_t) override { m_writtenLength = text.size(); }
    int messageBox(const std::u16string&, const std::u16string&, unsigned) override { return cipher::kIdOk; }

    void setText(int controlId, std::u16string text) { m_texts[controlId] = std::move(text); }
    std::size_t writtenLength() const { return m_writtenLength; }

private:
    std::map<int, std::u16string> m_texts;
    std::size_t m_writtenLength = 0;
};

// The same page that also keeps what is written: for the cipher texts of the decrypt cases and for the check
// against the floor.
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

// A rune key as a user types or generates one: digits 1 to 9 in no pattern that a branch predictor could learn,
// the same in every run.
std::u16string runeKeyOf(std::size_t length)
{
    std::mt19937 random(static_cast<unsigned>(length));
    std::uniform_int_distribution<int> digit(1, 9);
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char16_t>(u'0' + digit(random)));
    return text;
}

std::u16string plainText(std::size_t length)
{
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(static_cast<char16_t>(0x4E00 + i % 0x5000));
    return text;
}

Cells benchCells()
{
    const std::u16string pattern[] = {u"12345678", u"", u"90817263", u"0", u"4455", u"7", u"31415926", u""};
    Cells cells;
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k] = pattern[k % 8];
    return cells;
}

template <typename Page>
void putKey(Page& page, const Cells& cells, const std::u16string& runeKey, std::u16string input)
{
    for (std::size_t k = 0; k < cells.size(); ++k)
        page.setText(ids::kCellControls[k], cells[k]);
    page.setText(IDC_RUNE_KEY, runeKey);
    page.setText(IDC_INPUT_TEXT, std::move(input));
}

std::u16string resultOf(bool encrypt, const Cells& cells, const std::u16string& runeKey, std::u16string input)
{
    StoringPage page;
    putKey(page, cells, runeKey, std::move(input));
    if (encrypt)
        cipher::runEncrypt(page, kSuffix);
    else
        cipher::runDecrypt(page, kSuffix);
    return page.readText(IDC_RESULT_TEXT);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Seconds per run of a batch of runs.
template <typename Work> double secondsPerRun(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBatch; ++i)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kBatch;
}

// Every round by figure name, whatever the benchmark library reports.
struct Rounds
{
    std::vector<double> engine;
    std::vector<double> floor;
    std::vector<double> engineFewer;
};

// In the order the cases ran.
std::vector<std::pair<std::string, Rounds>>& rounds()
{
    static std::vector<std::pair<std::string, Rounds>> all;
    return all;
}

Rounds& roundsOf(const std::string& figure)
{
    for (auto& [name, kept] : rounds()) {
        if (name == figure)
            return kept;
    }
    return rounds().emplace_back(figure, Rounds{}).second;
}

// One input of one case: the engine's page and the floor's inputs.
struct Input
{
    LengthPage page;
    std::u16string text;
};

std::string figureOf(bool encrypt, std::size_t keyLength)
{
    return std::string(encrypt ? "encrypt-" : "decrypt-") + std::to_string(keyLength);
}

void runCase(benchmark::State& state, bool encrypt, std::size_t keyLength)
{
    const Cells cells = benchCells();
    const std::u16string runeKey = runeKeyOf(keyLength);
    const auto inputOf = [&](std::size_t units) {
        const std::u16string text = plainText(units);
        return encrypt ? text : resultOf(true, cells, runeKey, text);
    };
    Input full{{}, inputOf(kUnits)};
    Input fewer{{}, inputOf(kFewerUnits)};
    putKey(full.page, cells, runeKey, full.text);
    putKey(fewer.page, cells, runeKey, fewer.text);

    const auto floorRun = [&] {
        const floorloop::Inputs inputs{cells, runeKey, full.text, kSuffix};
        return encrypt ? floorloop::encrypt(inputs) : floorloop::decrypt(inputs);
    };
    if (floorRun() != resultOf(encrypt, cells, runeKey, full.text)) {
        state.SkipWithError("the floor loop and the engine differ");
        return;
    }
    const auto engineRun = [encrypt](LengthPage& page) {
        if (encrypt)
            cipher::runEncrypt(page, kSuffix);
        else
            cipher::runDecrypt(page, kSuffix);
        benchmark::DoNotOptimize(page.writtenLength());
    };

    Rounds& kept = roundsOf(figureOf(encrypt, keyLength));
    Rounds here;
    long faults = 0;
    for (auto _ : state) {
        const long faultsBefore = minorFaults();
        const double engine = secondsPerRun([&] { engineRun(full.page); });
        faults += minorFaults() - faultsBefore;
        const double floor = secondsPerRun([&] { benchmark::DoNotOptimize(floorRun()); });
        const double engineFewer = secondsPerRun([&] { engineRun(fewer.page); });
        state.SetIterationTime(engine);
        for (Rounds* r : {&kept, &here}) {
            r->engine.push_back(engine);
            r->floor.push_back(floor);
            r->engineFewer.push_back(engineFewer);
        }
    }
    state.counters["floor us"] = median(here.floor) * 1e6;
    state.counters["ratio"] = median(here.engine) / median(here.floor);
    state.counters["faults/run"] = double(faults) / double(state.iterations() * kBatch);
}

void BM_KeyWindowSum(benchmark::State& state)
{
    const std::u16string workingKey = cipher::makeWorkingKey(runeKeyOf(ids::kRuneKeyLimit), kSuffix);
    for (auto _ : state)
        benchmark::DoNotOptimize(cipher::keyWindowSum(workingKey));
}
BENCHMARK(BM_KeyWindowSum);

} // namespace

int main(int argc, char** argv)
{
    for (const bool encrypt : {true, false}) {
        for (const std::size_t keyLength : kKeyLengths) {
            const std::string name = std::string(encrypt ? "BM_EngineEncrypt/" : "BM_EngineDecrypt/") +
                                     std::to_string(keyLength) + "-digit-key";
            benchmark::RegisterBenchmark(name.c_str(), runCase, encrypt, keyLength)
                ->UseManualTime()
                ->Iterations(kRounds)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The console report may end in a colour reset without a line break.
    std::printf("\n");
    std::map<std::string, double> slowest;
    double worst = 0;
    double worstPerUnit = 0;
    for (const auto& [figure, kept] : rounds()) {
        if (kept.engine.empty())
            continue;
        const double engine = median(kept.engine);
        const double ratio = engine / median(kept.floor);
        const double perUnit = (engine / kUnits) / (median(kept.engineFewer) / kFewerUnits);
        std::printf("ratio engine-%s %.2f\n", figure.c_str(), ratio);
        std::printf("ratio engine-per-unit-%s %.2f\n", figure.c_str(), perUnit);
        worst = std::max(worst, ratio);
        worstPerUnit = std::max(worstPerUnit, perUnit);
        // The two figures of the shortest and the longest key also under the names they have always had: cyclic
        // mode throughout, and spread mode.
        const std::string direction = figure.substr(0, figure.find('-'));
        const std::string keyLength = figure.substr(figure.find('-') + 1);
        const char* mode = keyLength == "1"                                  ? "cyclic"
                           : keyLength == std::to_string(ids::kRuneKeyLimit) ? "spread"
                                                                             : nullptr;
        if (mode) {
            std::printf("ratio engine-%s-%s %.2f\n", direction.c_str(), mode, ratio);
            std::printf("ratio engine-per-unit-%s-%s %.2f\n", direction.c_str(), mode, perUnit);
        }
        // One rate per direction, of its slowest key length: information only.
        const double rate = double(kUnits) / engine;
        if (!slowest.count(direction) || rate < slowest[direction])
            slowest[direction] = rate;
    }
    if (worst > 0) {
        std::printf("ratio engine-worst %.2f\n", worst);
        std::printf("ratio engine-per-unit-worst %.2f\n", worstPerUnit);
    }
    for (const auto& [direction, rate] : slowest)
        std::printf("engine %s %.0f\n", direction.c_str(), rate);
    benchmark::Shutdown();
    return 0;
}
