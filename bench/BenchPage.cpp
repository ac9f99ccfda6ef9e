#include "pages/CDialog1.h"
#include "cipher/ControlIds.h"
#include "platform/MessageBox.h"
#include "res/Resource.h"
#include "res/Resources.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUnits = 2993;

QString digits(int length)
{
    const QString pattern = QStringLiteral("517283946");
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(pattern.at(i % pattern.size()));
    return text;
}

QString plainText(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(QChar(char16_t(0x4E00 + i % 0x5000)));
    return text;
}

// The encryption page as the user has it: shown, with a grid, a rune key and a text of 2993 units.
std::unique_ptr<CDialog1> makePage(const QString& runeKey)
{
    auto page = std::make_unique<CDialog1>();
    if (!page->Create(IDD_ENCRYPT_PAGE, nullptr))
        return nullptr;
    const QString cells[] = {u"12345678"_qs, u""_qs,  u"90817263"_qs, u"0"_qs,
                             u"4455"_qs,     u"7"_qs, u"31415926"_qs, u""_qs};
    for (int k = 0; k < ids::kCellCount; ++k)
        page->m_editCell[std::size_t(k)].SetWindowText(cells[k % 8]);
    page->GetDlgItem(IDC_RUNE_KEY)->SetWindowText(runeKey);
    page->GetDlgItem(IDC_INPUT_TEXT)->SetWindowText(plainText(kUnits));
    page->GetSafeHwnd()->show();
    return page;
}

void runCommand(benchmark::State& state, const QString& runeKey)
{
    const auto page = makePage(runeKey);
    if (!page) {
        state.SkipWithError("the page could not be created");
        return;
    }
    CWnd* run = page->GetDlgItem(IDC_RUN);
    for (auto _ : state) {
        static_cast<CButton*>(run)->Click();
        QCoreApplication::processEvents();
    }
    state.counters["result chars"] = double(page->GetDlgItem(IDC_RESULT_TEXT)->GetWindowText().size());
}

// Rune key of 10240 digits: spread mode, a write point after every unit.
void BM_PageEncryptSpread(benchmark::State& state)
{
    runCommand(state, digits(ids::kRuneKeyLimit));
}
BENCHMARK(BM_PageEncryptSpread)->Unit(benchmark::kMillisecond);

// A one-digit rune key: cyclic mode, every unit a full pass of its own with its write point.
void BM_PageEncryptCyclic(benchmark::State& state)
{
    runCommand(state, QStringLiteral("7"));
}
BENCHMARK(BM_PageEncryptCyclic)->Unit(benchmark::kMillisecond);

// The floor: one write of the final cipher text into the result field.
void BM_PageOneWrite(benchmark::State& state)
{
    const auto page = makePage(digits(ids::kRuneKeyLimit));
    if (!page) {
        state.SkipWithError("the page could not be created");
        return;
    }
    static_cast<CButton*>(page->GetDlgItem(IDC_RUN))->Click();
    CWnd* result = page->GetDlgItem(IDC_RESULT_TEXT);
    const QString finalText = result->GetWindowText();
    for (auto _ : state) {
        result->SetWindowText(finalText);
        QCoreApplication::processEvents();
    }
    state.counters["result chars"] = double(finalText.size());
}
BENCHMARK(BM_PageOneWrite)->Unit(benchmark::kMillisecond);

// Prints the console report as usual and, at the end, each command's time over one write's.
class RatioReporter final : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void printRatios() const
    {
        const auto floor = m_seconds.find("BM_PageOneWrite");
        if (floor == m_seconds.end() || floor->second <= 0)
            return;
        for (const char* name : {"BM_PageEncryptSpread", "BM_PageEncryptCyclic"}) {
            const auto it = m_seconds.find(name);
            if (it != m_seconds.end())
                std::printf("%s / BM_PageOneWrite = %.1f\n", name, it->second / floor->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    res::registerResources();
    // The completion message is answered at once; a benchmark never waits for a user.
    platform::setMessageResponder([](const platform::MessageRecord&) { return IDOK; });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
