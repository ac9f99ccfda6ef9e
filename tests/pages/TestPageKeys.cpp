/*
 * Checks two keyboard behaviours of both the encrypt and decrypt pages, with one data row per page
 * template so each page meets the same checks. Enter and Escape variants, pressed on any of eight
 * controls, must raise no message, must not close the page, must not move the focus, and must
 * leave every field and grid cell as it was. Tab must walk a fixed focus order, and Shift+Tab must
 * retrace it.
 */
#include "tests/pages/PageFixture.h"

#include <vector>

using namespace pagetest;

class TestPageKeys final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::registerResources(); }

    void enterAndEscapeDoNothing_data();
    void enterAndEscapeDoNothing();
    void tabOrder_data();
    void tabOrder();
};

void TestPageKeys::enterAndEscapeDoNothing_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    const std::vector<std::pair<const char*, int>> targets{
        {"rune key", IDC_RUNE_KEY},        {"input field", IDC_INPUT_TEXT},    {"result field", IDC_RESULT_TEXT},
        {"cell A-A", ids::cellControl(0)}, {"cell I-H", ids::cellControl(71)}, {"command button", IDC_RUN},
        {"clear button", IDC_CLEAR_GRID},  {"copy button", IDC_COPY_RESULT},
    };
    const std::vector<std::tuple<const char*, Qt::Key, Qt::KeyboardModifiers>> keys{
        {"Enter", Qt::Key_Return, Qt::NoModifier},          {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},         {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier},
    };
    // Rows are 2 pages × 8 targets × 6 keys = 96 cases, each named after the page, the key and the
    // control.
    for (const int templateId : {IDD_ENCRYPT_PAGE, IDD_DECRYPT_PAGE}) {
        for (const auto& [target, id] : targets) {
            for (const auto& [keyName, key, modifiers] : keys) {
                QTest::addRow("%s: %s on the %s", qPrintable(pageName(templateId)), keyName, target)
                    << templateId << id << int(key) << int(modifiers);
            }
        }
    }
}

void TestPageKeys::enterAndEscapeDoNothing()
{
    QFETCH(int, templateId);
    QFETCH(int, id);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    // Its texts must still be empty after the key press, so no command, confirmation or copy
    // message may appear.
    const MessageRecorder messages;
    const auto page = makePage(templateId);
    QVERIFY(page);
    // Enough for every button to do something visible: a command, a confirmation, a copy.
    setText(*page, IDC_RUNE_KEY, u"123"_qs);
    setText(*page, IDC_INPUT_TEXT, u"text"_qs);
    setText(*page, IDC_RESULT_TEXT, u"result"_qs);
    fillGridWithMarkers(*page);

    QVERIFY(focusControl(*page, id));
    testsupport::keyToFocus(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(page->GetSafeHwnd()->isVisible());
    // The key must not move the focus away from the control it was pressed on.
    QCOMPARE(focusedControlId(), id);
    QCOMPARE(text(*page, IDC_RUNE_KEY), u"123"_qs);
    QCOMPARE(text(*page, IDC_INPUT_TEXT), u"text"_qs);
    QCOMPARE(text(*page, IDC_RESULT_TEXT), u"result"_qs);
    for (int j = 0; j < ids::kCellCount; ++j)
        QCOMPARE(cellText(*page, j), markerOf(j));
}

void TestPageKeys::tabOrder_data()
{
    QTest::addColumn<int>("templateId");
    QTest::newRow("encrypt") << IDD_ENCRYPT_PAGE;
    QTest::newRow("decrypt") << IDD_DECRYPT_PAGE;
}

void TestPageKeys::tabOrder()
{
    QFETCH(int, templateId);
    const auto page = makePage(templateId);
    QVERIFY(page);

    // Starting from the rune key, the expected order is input, run, result, then cells 1 through
    // kCellCount-1, then cell 0, clear, copy, and back to the rune key.
    std::vector<int> expected{IDC_INPUT_TEXT, IDC_RUN, IDC_RESULT_TEXT};
    for (int k = 1; k < ids::kCellCount; ++k)
        expected.push_back(ids::cellControl(k));
    expected.insert(expected.end(), {ids::cellControl(0), IDC_CLEAR_GRID, IDC_COPY_RESULT, IDC_RUNE_KEY});

    QVERIFY(focusControl(*page, IDC_RUNE_KEY));
    std::vector<int> walked;
    // One Tab per expected entry, so the walk ends on the rune key it started from.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        testsupport::keyToFocus(Qt::Key_Tab);
        walked.push_back(focusedControlId());
    }
    QCOMPARE(walked, expected);

    // Shift+Tab walks back the same way.
    std::vector<int> back;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        testsupport::keyToFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        back.push_back(focusedControlId());
    }
    // Shift+Tab from the rune key reaches copy first, so the expected list drops its last entry
    // (the rune key), is reversed from copy down to input, and gets the rune key appended as the
    // final stop.
    std::vector<int> reversed(expected.rbegin() + 1, expected.rend());
    reversed.push_back(IDC_RUNE_KEY);
    QCOMPARE(back, reversed);
    // Tab never typed into a multi-line field.
    QCOMPARE(text(*page, IDC_RUNE_KEY), QString());
    QCOMPARE(text(*page, IDC_INPUT_TEXT), QString());
}

QTEST_MAIN(TestPageKeys)
#include "TestPageKeys.moc"
