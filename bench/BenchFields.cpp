// A megabyte of text pasted into each multi-line field with Ctrl+V, and a key typed after it, through the real
// pages on Qt's offscreen platform. The aims: a paste under 0.5 s, a key under 0.1 s.
#include "cipher/ControlIds.h"
#include "pages/CDialog1.h"
#include "pages/CDialog2.h"
#include "platform/MessageBox.h"
#include "res/Resource.h"
#include "res/Resources.h"
#include "tools/CDialog4.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kMegabyte = 1 << 20;

QString repeatedTo(const QString& unit, int length)
{
    QString text = unit.repeated(length / int(unit.size()) + 1);
    text.truncate(length);
    return text;
}

QString textOfKind(int kind)
{
    switch (kind) {
    case 0:
        return repeatedTo(u"3141592653"_qs, kMegabyte);
    case 1:
        return repeatedTo(u"lorem ipsum dolor sit amet "_qs, kMegabyte);
    case 2: {
        QString text;
        for (int i = 0; i < kMegabyte; ++i)
            text.append(QChar(char16_t(0x4E00 + (i * 31) % 0x5000)));
        return text;
    }
    default:
        return repeatedTo(u"1234567890 abc 中文\r\n"_qs, kMegabyte);
    }
}

const char* const kKinds[] = {"digits, one line", "words, one line", "CJK, one line", "many lines"};

struct FieldOf
{
    int page; // 0 encrypt, 1 decrypt, 2 tools
    int id;
};

const FieldOf kFields[] = {
    {0, IDC_INPUT_TEXT},  {0, IDC_RESULT_TEXT},    {1, IDC_INPUT_TEXT},
    {1, IDC_RESULT_TEXT}, {2, IDC_GLYPH_TEXT_OUT}, {2, IDC_RUNE_KEY_OUT},
};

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
    page.GetDlgItem(id)->SetWindowText(QString());
    page.GetDlgItem(id)->SetFocus();
    QGuiApplication::clipboard()->setText(text);
    QWidget* field = page.GetDlgItem(id)->GetSafeHwnd();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    field->repaint();
    QCoreApplication::processEvents();
}

void BM_Paste(benchmark::State& state)
{
    const FieldOf where = kFields[state.range(0)];
    const QString text = textOfKind(int(state.range(1)));
    const auto page = makePage(where.page);
    if (!page) {
        state.SkipWithError("the page could not be made active");
        return;
    }
    for (auto _ : state)
        pasteInto(*page, where.id, text);
    state.SetLabel(kKinds[state.range(1)]);
}

void BM_KeyAfterPaste(benchmark::State& state)
{
    const FieldOf where = kFields[state.range(0)];
    const auto page = makePage(where.page);
    if (!page) {
        state.SkipWithError("the page could not be made active");
        return;
    }
    pasteInto(*page, where.id, textOfKind(int(state.range(1))));
    QWidget* field = page->GetDlgItem(where.id)->GetSafeHwnd();
    QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
    for (auto _ : state) {
        QTest::keyClick(field, Qt::Key_7);
        field->repaint();
        QCoreApplication::processEvents();
    }
    state.SetLabel(kKinds[state.range(1)]);
}

void allFieldsAndKinds(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"field", "kind"});
    for (int field = 0; field < int(std::size(kFields)); ++field)
        for (int kind = 0; kind < 4; ++kind)
            benchmark->Args({field, kind});
}

BENCHMARK(BM_Paste)->Apply(allFieldsAndKinds)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_KeyAfterPaste)->Apply(allFieldsAndKinds)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication app(argc, argv);
    res::registerResources();
    platform::setMessageResponder([](const platform::MessageRecord&) { return IDOK; });

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
