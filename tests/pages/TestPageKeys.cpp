#include "PageFixture.h"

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
        {"rune key", ids::kRuneKey},       {"input field", ids::kInputText},   {"result field", ids::kResultText},
        {"cell A-A", ids::cellControl(0)}, {"cell I-H", ids::cellControl(71)}, {"command button", ids::kRun},
        {"clear button", ids::kClearGrid}, {"copy button", ids::kCopyResult},
    };
    const std::vector<std::tuple<const char*, Qt::Key, Qt::KeyboardModifiers>> keys{
        {"Enter", Qt::Key_Return, Qt::NoModifier},          {"Ctrl+Enter", Qt::Key_Return, Qt::ControlModifier},
        {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Escape", Qt::Key_Escape, Qt::NoModifier},         {"Shift+Escape", Qt::Key_Escape, Qt::ShiftModifier},
    };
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

    const MessageRecorder messages;
    const auto page = makePage(templateId);
    QVERIFY(page);
    // Enough for every button to do something visible: a command, a confirmation, a copy.
    setText(*page, ids::kRuneKey, u"123"_qs);
    setText(*page, ids::kInputText, u"text"_qs);
    setText(*page, ids::kResultText, u"result"_qs);
    fillGridWithMarkers(*page);

    QVERIFY(focusControl(*page, id));
    testsupport::keyToFocus(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(page->GetSafeHwnd()->isVisible());
    QCOMPARE(focusedControlId(), id);
    QCOMPARE(text(*page, ids::kRuneKey), u"123"_qs);
    QCOMPARE(text(*page, ids::kInputText), u"text"_qs);
    QCOMPARE(text(*page, ids::kResultText), u"result"_qs);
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

    std::vector<int> expected{ids::kInputText, ids::kRun, ids::kResultText};
    for (int k = 1; k < ids::kCellCount; ++k)
        expected.push_back(ids::cellControl(k));
    expected.insert(expected.end(), {ids::cellControl(0), ids::kClearGrid, ids::kCopyResult, ids::kRuneKey});

    QVERIFY(focusControl(*page, ids::kRuneKey));
    std::vector<int> walked;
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
    std::vector<int> reversed(expected.rbegin() + 1, expected.rend());
    reversed.push_back(ids::kRuneKey);
    QCOMPARE(back, reversed);
    // Tab never typed into a multi-line field.
    QCOMPARE(text(*page, ids::kRuneKey), QString());
    QCOMPARE(text(*page, ids::kInputText), QString());
}

QTEST_MAIN(TestPageKeys)
#include "TestPageKeys.moc"
