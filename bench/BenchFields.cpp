// A megabyte of text pasted into each multi-line field with Ctrl+V, and a key typed after it, through the real
// pages on Qt's offscreen platform. The aims: a paste under 0.5 s, a key under 0.1 s.
#include "bench/QtBenchmarkMain.h"
#include "cipher/ControlIds.h"
#include "pages/CDialog1.h"
#include "pages/CDialog2.h"
#include "platform/MessageBox.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tests/support/LongTexts.h"
#include "tools/CDialog4.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each entry pairs a label, which becomes the case's label, with a text; the cases pick entries 0
// to 3 by their kind argument.
const QList<QPair<const char*, QString>> kTexts = longtexts::megabyteTexts();

struct FieldOf
{
    // Page 0 and 1 get their own templates in makePage; any other number gets the tools page.
    int page; // 0 encrypt, 1 decrypt, 2 tools
    int id;
};

// The field argument of each case indexes this table: six fields over three pages.
const FieldOf kFields[] = {
    {0, IDC_INPUT_TEXT},  {0, IDC_RESULT_TEXT},    {1, IDC_INPUT_TEXT},
    {1, IDC_RESULT_TEXT}, {2, IDC_GLYPH_TEXT_OUT}, {2, IDC_RUNE_KEY_OUT},
};

// The page must be the active window before keys are sent to its fields. A page that cannot be
// created, or does not become active within the wait, gives null and the case is skipped.
std::unique_ptr<CWnd> makePage(int page)
{
    std::unique_ptr<CDialog> dialog;
    UINT templateId = IDD_TOOLS_PAGE;
    if (page == 0) {
        dialog = std::make_unique<CDialog1>();
        templateId = IDD_ENCRYPT_PAGE;
    } else if (page == 1) {
        dialog = std::make_unique<CDialog2>();
        templateId = IDD_DECRYPT_PAGE;
    } else {
        dialog = std::make_unique<CDialog4>();
    }
    if (!dialog->Create(templateId, nullptr))
        return nullptr;
    QWidget* window = dialog->GetSafeHwnd();
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return dialog;
}

// Pastes the text into the focused field and lets the window show it.
void pasteInto(CWnd& page, int id, const QString& text)
{
    // Emptying the field first makes each iteration paste the same text into an empty field, not
    // onto what the last iteration left.
    page.GetDlgItem(id)->SetWindowText(QString());
    page.GetDlgItem(id)->SetFocus();
    QGuiApplication::clipboard()->setText(text);
    QWidget* field = page.GetDlgItem(id)->GetSafeHwnd();
    // The paste goes through the field's own Ctrl+V handling. The repaint draws the result at
    // once, and processEvents runs what the paste posted, so both count in the iteration's time.
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    field->repaint();
    QCoreApplication::processEvents();
}

void BM_Paste(benchmark::State& state)
{
    // range(0) selects the field and range(1) the text, as registered by allFieldsAndKinds.
    const FieldOf where = kFields[state.range(0)];
    const QString text = kTexts[state.range(1)].second;
    const auto page = makePage(where.page);
    if (!page) {
        state.SkipWithError("the page could not be made active");
        return;
    }
    for (auto _ : state)
        pasteInto(*page, where.id, text);
    state.SetLabel(kTexts[state.range(1)].first);
}

void BM_KeyAfterPaste(benchmark::State& state)
{
    const FieldOf where = kFields[state.range(0)];
    const auto page = makePage(where.page);
    if (!page) {
        state.SkipWithError("the page could not be made active");
        return;
    }
    // The paste is outside the timing. Ctrl+End then puts the cursor after the last unit, so each
    // timed key appends a 7 to the megabyte text, which grows by one unit per iteration.
    pasteInto(*page, where.id, kTexts[state.range(1)].second);
    QWidget* field = page->GetDlgItem(where.id)->GetSafeHwnd();
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    for (auto _ : state) {
        QTest::keyClick(field, Qt::Key_7);
        field->repaint();
        QCoreApplication::processEvents();
    }
    state.SetLabel(kTexts[state.range(1)].first);
}

// Registers every field with every kind: 6 × 4 = 24 argument pairs per benchmark.
void allFieldsAndKinds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"field", "kind"});
    for (int field = 0; field < int(std::size(kFields)); ++field)
        for (int kind = 0; kind < 4; ++kind)
            benchmark->Args({field, kind});
}

// A paste is costly, so 3 iterations; a key is cheap, so 20.
BENCHMARK(BM_Paste)->Apply(allFieldsAndKinds)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KeyAfterPaste)->Apply(allFieldsAndKinds)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
