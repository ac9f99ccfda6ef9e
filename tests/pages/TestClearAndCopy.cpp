/*
 * Drives the clear-grid and copy-result buttons of the encrypt and decrypt pages, each built as
 * its own window by makePage. A MessageRecorder in scope captures every message box as a record
 * with its text, caption, type and owner. Clear rows queue the box's answer before clicking,
 * because the button asks first. They then check which cells emptied and in what order, and that
 * the key, input and result fields and the other page are untouched. Copy rows check the clipboard
 * text, its secret mark and the single confirmation box.
 */
#include "tests/pages/PageFixture.h"

#include <QFileInfo>

#include <vector>

using namespace pagetest;

namespace {

void click(CWnd& page, int id)
{
    // The id must name a CButton on the page. Results are read straight after the call, with no
    // event processing in between.
    dynamic_cast<CButton*>(page.GetDlgItem(id))->Click();
}

QString applicationName()
{
    // completeBaseName drops only the last suffix, so a program file named TestClearAndCopy.exe
    // gives TestClearAndCopy.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

class TestClearAndCopy final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::registerResources(); }

    void clear_data();
    void clear();
    void clearWritesCellsInOrder();
    void clearLeavesOtherPage();
    void copy_data();
    void copy();
    void copyWhatTheUserTyped();
};

void TestClearAndCopy::clear_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("filled");
    for (const int templateId : {IDD_ENCRYPT_PAGE, IDD_DECRYPT_PAGE}) {
        const QString page = pageName(templateId);
        QTest::addRow("%s: OK", qPrintable(page)) << templateId << IDOK << true;
        QTest::addRow("%s: Cancel", qPrintable(page)) << templateId << IDCANCEL << true;
        QTest::addRow("%s: OK on an empty grid", qPrintable(page)) << templateId << IDOK << false;
    }
}

void TestClearAndCopy::clear()
{
    QFETCH(int, templateId);
    QFETCH(int, answer);
    QFETCH(bool, filled);

    MessageRecorder messages;
    // Queued before the click. The recorder answers the confirmation with it: IDOK clears the
    // grid, and IDCANCEL leaves it.
    messages.queueAnswer(answer);
    const auto page = makePage(templateId);
    QVERIFY(page);
    if (filled) {
        fillGridWithMarkers(*page);
        // A pasted code may be longer than the typing limit; clearing takes it too.
        page->m_editCell[70].SetWindowText(u"12345678901234"_qs);
    }
    setText(*page, IDC_RUNE_KEY, u"98765"_qs);
    setText(*page, IDC_INPUT_TEXT, u"明文\r\nline"_qs);
    setText(*page, IDC_RESULT_TEXT, u"1|2|"_qs);
    // A snapshot, so that Cancel rows can check each cell is exactly as before, including cell
    // 70's long code.
    std::vector<QString> before;
    for (int k = 0; k < ids::kCellCount; ++k)
        before.push_back(cellText(*page, k));

    click(*page, IDC_CLEAR_GRID);

    QCOMPARE(messages.messages().size(), 1);
    const platform::MessageRecord& box = messages.messages().front();
    QCOMPARE(box.text, u"确认清空象文？"_qs);
    QCOMPARE(box.caption, u"Qirna Ruvi"_qs);
    QCOMPARE(box.type, MB_OKCANCEL);
    QCOMPARE(box.owner, page.get());

    for (int k = 0; k < ids::kCellCount; ++k)
        QCOMPARE(cellText(*page, k), answer == IDOK ? QString() : before[std::size_t(k)]);
    QCOMPARE(text(*page, IDC_RUNE_KEY), u"98765"_qs);
    QCOMPARE(text(*page, IDC_INPUT_TEXT), u"明文\r\nline"_qs);
    QCOMPARE(text(*page, IDC_RESULT_TEXT), u"1|2|"_qs);
    // Asserted on every row, Cancel and the empty grid included, so the page's stored cell strings
    // must end up empty either way.
    for (const CString& s : page->m_strCell)
        QVERIFY(s.isEmpty());
}

void TestClearAndCopy::clearWritesCellsInOrder()
{
    // No answer is queued, yet the test expects every cell to empty, so it relies on the
    // recorder's default answer letting the clear go ahead.
    const MessageRecorder messages;
    const auto page = makePage(IDD_ENCRYPT_PAGE);
    QVERIFY(page);
    fillGridWithMarkers(*page);
    std::vector<int> order;
    for (int k = 0; k < ids::kCellCount; ++k) {
        // Cells start with distinct non-empty markers, so each one records its index when it turns
        // empty.
        connect(cell(*page, k), &QLineEdit::textChanged, this, [&order, k](const QString& now) {
            if (now.isEmpty())
                order.push_back(k);
        });
    }
    click(*page, IDC_CLEAR_GRID);
    std::vector<int> expected;
    for (int k = 0; k < ids::kCellCount; ++k)
        expected.push_back(k);
    // Cells must empty strictly from index 0 upward, each exactly once.
    QCOMPARE(order, expected);
}

void TestClearAndCopy::clearLeavesOtherPage()
{
    const MessageRecorder messages;
    const auto encrypt = makePage(IDD_ENCRYPT_PAGE);
    const auto decrypt = makePage(IDD_DECRYPT_PAGE);
    QVERIFY(encrypt && decrypt);
    for (KeyGridPage* page : {encrypt.get(), decrypt.get()}) {
        fillGridWithMarkers(*page);
        setText(*page, IDC_RUNE_KEY, u"123"_qs);
        setText(*page, IDC_INPUT_TEXT, u"in"_qs);
        setText(*page, IDC_RESULT_TEXT, u"out"_qs);
    }
    click(*decrypt, IDC_CLEAR_GRID);
    // One cell is enough for the cleared page. The full checks are on the page that must stay
    // unchanged.
    QCOMPARE(cellText(*decrypt, 0), QString());
    for (int k = 0; k < ids::kCellCount; ++k)
        QCOMPARE(cellText(*encrypt, k), markerOf(k));
    QCOMPARE(text(*encrypt, IDC_RUNE_KEY), u"123"_qs);
    QCOMPARE(text(*encrypt, IDC_INPUT_TEXT), u"in"_qs);
    QCOMPARE(text(*encrypt, IDC_RESULT_TEXT), u"out"_qs);

    click(*encrypt, IDC_CLEAR_GRID);
    QCOMPARE(cellText(*encrypt, 71), QString());
    // Two clicks give two confirmation boxes, one per page.
    QCOMPARE(messages.messages().size(), 2);
}

void TestClearAndCopy::copy_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("result");
    for (const int templateId : {IDD_ENCRYPT_PAGE, IDD_DECRYPT_PAGE}) {
        const QString page = pageName(templateId);
        QTest::addRow("%s: cipher text", qPrintable(page)) << templateId << u"123456|-98765|1000065534|"_qs;
        QTest::addRow("%s: CJK over lines with CR LF", qPrintable(page))
            << templateId << u"第一行 密文\r\n第二行\r\n\r\n末行 "_qs;
        QTest::addRow("%s: surrogate pair", qPrintable(page)) << templateId << u"字𠀀字"_qs;
        QTest::addRow("%s: empty field", qPrintable(page)) << templateId << QString();
    }
}

void TestClearAndCopy::copy()
{
    QFETCH(int, templateId);
    QFETCH(QString, result);

    const MessageRecorder messages;
    const auto page = makePage(templateId);
    QVERIFY(page);
    putClipboardText(u"before"_qs);
    setText(*page, IDC_RESULT_TEXT, result);
    setText(*page, IDC_INPUT_TEXT, u"not this"_qs);

    click(*page, IDC_COPY_RESULT);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasText());
    QCOMPARE(data->text(), result);
    QCOMPARE(data->data(u"x-kde-passwordManagerHint"_qs), QByteArray("secret"));

    QCOMPARE(messages.messages().size(), 1);
    const platform::MessageRecord& box = messages.messages().front();
    QCOMPARE(box.text, u"复制成功"_qs);
    // No caption of its own: the application's name, the program file's name without extension.
    QCOMPARE(box.caption, applicationName());
    // Also pins the literal, which holds only while the test binary carries this test's name.
    QCOMPARE(box.caption, u"TestClearAndCopy"_qs);
    QCOMPARE(box.type, MB_OK);
    QCOMPARE(box.owner, page.get());
    QCOMPARE(text(*page, IDC_RESULT_TEXT), result);
}

void TestClearAndCopy::copyWhatTheUserTyped()
{
    const MessageRecorder messages;
    const auto page = makePage(IDD_DECRYPT_PAGE);
    QVERIFY(page);
    setText(*page, IDC_RESULT_TEXT, u"old"_qs);
    // The result field is an ordinary field: the copy takes what it holds at the click.
    QVERIFY(focusControl(*page, IDC_RESULT_TEXT));
    // End with no modifier moves the caret to the end of the line, so the typed text is appended:
    // "old" plus "er 中" gives "older 中".
    testsupport::keyToFocus(Qt::Key_End);
    typeText(u"er 中"_qs);
    click(*page, IDC_COPY_RESULT);
    QCOMPARE(clipboardText(), u"older 中"_qs);
    // Only the copy's own box: the typing raised none.
    QCOMPARE(messages.texts(), QStringList{u"复制成功"_qs});
}

QTEST_MAIN(TestClearAndCopy)
#include "TestClearAndCopy.moc"
