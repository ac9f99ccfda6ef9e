/*
 * Times each page's command through the real dialogs against its floor, at the largest input. The
 * command and the floor run in alternation within each round, the field being emptied before each,
 * and the rounds are kept by figure name. Every case reports the floor's median and the ratio of
 * medians as counters. The closing callback prints one ratio line per figure from all the rounds
 * kept.
 */
#include "bench/QtBenchmarkMain.h"
#include "cipher/ControlIds.h"
#include "pages/CDialog1.h"
#include "pages/CDialog2.h"
#include "platform/CButton.h"
#include "platform/MessageBox.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tools/CDialog4.h"

#include <QApplication>
#include <QByteArray>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Each command at its maximum against its floor, the least that any way of doing it must cost: one write of the
// final text into the same empty field (for decrypt also one read of the cipher text). The two are timed in turn,
// command then floor, round after round, so that both see the same state of the machine; the ratio is of their
// medians.

namespace {

constexpr int kUnits = 2993;
constexpr int kRounds = 15;

// Repeats a nine-digit pattern with no zero; length 12 gives "517283946517".
QString digits(int length)
{
    const QString pattern = QStringLiteral("517283946");
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(pattern.at(i % pattern.size()));
    return text;
}

// Units count up from U+4E00 and would wrap after 0x5000 of them, so the 2993 units used here are
// all different.
QString plainText(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(QChar(char16_t(0x4E00 + i % 0x5000)));
    return text;
}

// processEvents is inside the timing, so work that the command posts is counted as part of it.
double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// An even count averages the two middle values: {1, 2, 3, 4} gives 2.5. With 15 rounds it is the
// eighth value.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Every round of every pair, by figure name, whatever the benchmark library reports.
struct Rounds
{
    std::vector<double> command;
    std::vector<double> floor;
};

// Shared by every case through a function-local static. Being a std::map, the final lines come out
// ordered by figure name.
std::map<std::string, Rounds>& rounds()
{
    static std::map<std::string, Rounds> all;
    return all;
}

// One pair: before each half the field is emptied outside the timing.
struct Pair
{
    std::function<void()> empty;
    std::function<void()> command;
    std::function<void()> floor;
};

// kept gathers the rounds of every run of this figure, while here holds only this run's rounds and
// feeds its counters. Manual time reports only the command half of each round.
void runPair(benchmark::State& state, const std::string& figure, const Pair& pair)
{
    Rounds& kept = rounds()[figure];
    Rounds here;
    for (auto _ : state) {
        pair.empty();
        QCoreApplication::processEvents();
        const double command = secondsOf(pair.command);
        pair.empty();
        QCoreApplication::processEvents();
        const double floor = secondsOf(pair.floor);
        state.SetIterationTime(command);
        for (Rounds* r : {&kept, &here}) {
            r->command.push_back(command);
            r->floor.push_back(floor);
        }
    }
    state.counters["floor ms"] = median(here.floor) * 1e3;
    state.counters["ratio"] = median(here.command) / median(here.floor);
}

// Cell k gets pattern entry k % 8, so cell 9 is empty and cell 10 gets "90817263". A page that
// fails to create gives null.
template <typename Page> std::unique_ptr<Page> makeKeyGridPage(UINT templateId, const QString& runeKey)
{
    auto page = std::make_unique<Page>();
    if (!page->Create(templateId, nullptr))
        return nullptr;
    const QString cells[] = {u"12345678"_qs, u""_qs,  u"90817263"_qs, u"0"_qs,
                             u"4455"_qs,     u"7"_qs, u"31415926"_qs, u""_qs};
    for (int k = 0; k < ids::kCellCount; ++k)
        page->m_editCell[std::size_t(k)].SetWindowText(cells[k % 8]);
    page->GetDlgItem(IDC_RUNE_KEY)->SetWindowText(runeKey);
    page->GetSafeHwnd()->show();
    return page;
}

void click(CWnd& page, int id)
{
    static_cast<CButton*>(page.GetDlgItem(id))->Click();
}

// Spread mode is the longest rune key allowed; cyclic mode is the single digit 7.
QString runeKeyOf(bool spread)
{
    return spread ? digits(ids::kRuneKeyLimit) : QStringLiteral("7");
}

void encrypt(benchmark::State& state, bool spread)
{
    const auto page = makeKeyGridPage<CDialog1>(IDD_ENCRYPT_PAGE, runeKeyOf(spread));
    if (!page) {
        state.SkipWithError("the page could not be created");
        return;
    }
    page->GetDlgItem(IDC_INPUT_TEXT)->SetWindowText(plainText(kUnits));
    CWnd* result = page->GetDlgItem(IDC_RESULT_TEXT);
    // This first click is untimed. It gives the final text that the floor writes.
    click(*page, IDC_RUN);
    const QString finalText = result->GetWindowText();
    runPair(state, spread ? "encrypt-spread" : "encrypt-cyclic",
            {[&] { result->SetWindowText(QString()); }, [&] { click(*page, IDC_RUN); },
             [&] { result->SetWindowText(finalText); }});
}

void decrypt(benchmark::State& state, bool spread)
{
    const QString runeKey = runeKeyOf(spread);
    const auto encryptPage = makeKeyGridPage<CDialog1>(IDD_ENCRYPT_PAGE, runeKey);
    const auto page = makeKeyGridPage<CDialog2>(IDD_DECRYPT_PAGE, runeKey);
    if (!encryptPage || !page) {
        state.SkipWithError("the pages could not be created");
        return;
    }
    // The decrypt page's input is the encrypt page's result under the same key and cells. The
    // check that follows skips the case unless decryption gives the plain text back.
    encryptPage->GetDlgItem(IDC_INPUT_TEXT)->SetWindowText(plainText(kUnits));
    click(*encryptPage, IDC_RUN);
    CWnd* input = page->GetDlgItem(IDC_INPUT_TEXT);
    input->SetWindowText(encryptPage->GetDlgItem(IDC_RESULT_TEXT)->GetWindowText());
    CWnd* result = page->GetDlgItem(IDC_RESULT_TEXT);
    click(*page, IDC_RUN);
    const QString finalText = result->GetWindowText();
    if (finalText != plainText(kUnits)) {
        state.SkipWithError("the decrypt page did not give the text back");
        return;
    }
    runPair(state, spread ? "decrypt-spread" : "decrypt-cyclic",
            {[&] { result->SetWindowText(QString()); }, [&] { click(*page, IDC_RUN); },
             [&] {
                 // Decrypt must read the cipher text, so the floor reads it too before writing the
                 // result.
                 benchmark::DoNotOptimize(input->GetWindowText());
                 result->SetWindowText(finalText);
             }});
}

void BM_EncryptSpread(benchmark::State& state)
{
    encrypt(state, true);
}
void BM_EncryptCyclic(benchmark::State& state)
{
    encrypt(state, false);
}
void BM_DecryptSpread(benchmark::State& state)
{
    decrypt(state, true);
}
void BM_DecryptCyclic(benchmark::State& state)
{
    decrypt(state, false);
}

// The tools page's largest generation: a rune key of 10240 digits.
void BM_ToolsMaxRuneKey(benchmark::State& state)
{
    CDialog4 page;
    if (!page.Create(IDD_TOOLS_PAGE, nullptr)) {
        state.SkipWithError("the page could not be created");
        return;
    }
    page.GetSafeHwnd()->show();
    page.GetDlgItem(IDC_RUNE_LENGTH)->SetWindowText(QString::number(ids::kRuneKeyLimit));
    CWnd* output = page.GetDlgItem(IDC_RUNE_KEY_OUT);
    click(page, IDC_GENERATE_RUNE_KEY);
    const QString finalText = output->GetWindowText();
    // Only a key of exactly kRuneKeyLimit digits is worth timing; any other result skips the case.
    if (finalText.size() != ids::kRuneKeyLimit) {
        state.SkipWithError("no key of the largest length");
        return;
    }
    runPair(state, "tools-max",
            {[&] { output->SetWindowText(QString()); }, [&] { click(page, IDC_GENERATE_RUNE_KEY); },
             [&] { output->SetWindowText(finalText); }});
}

// Each pair runs a fixed 15 rounds and reports the command's own time in milliseconds.
#define PAIR_BENCHMARK(name) BENCHMARK(name)->UseManualTime()->Iterations(kRounds)->Unit(benchmark::kMillisecond)
PAIR_BENCHMARK(BM_EncryptSpread);
PAIR_BENCHMARK(BM_EncryptCyclic);
PAIR_BENCHMARK(BM_DecryptSpread);
PAIR_BENCHMARK(BM_DecryptCyclic);
PAIR_BENCHMARK(BM_ToolsMaxRuneKey);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv, [] {
        for (const auto& [figure, kept] : rounds()) {
            // A figure with no rounds kept is left out, since its median would be undefined.
            if (!kept.command.empty())
                std::printf("ratio %s %.2f\n", figure.c_str(), median(kept.command) / median(kept.floor));
        }
    });
}
