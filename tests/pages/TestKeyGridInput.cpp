/*
 * Checks how the encrypt and decrypt pages treat what is typed, pasted or written into the rune
 * key, the grid cells, the input and the result. It covers the length limits, the digit filter and
 * where the filter leaves the caret, and that each page keeps its own text. Each test gets a fresh
 * encrypt page and a message recorder from init, and cleanup closes the page and then requires
 * that no message was raised. Typing and pasting go through the focused widget or the edit's own
 * Paste, while writes of the program go through SetWindowText or setText, so each rule is checked
 * on each path.
 */
#include "tests/pages/PageFixture.h"

#include <QScrollBar>
#include <QSignalSpy>

using namespace pagetest;

namespace {

// Returns null when the control is not a CEdit, and the callers use the result without a check, so
// they may pass only edit control numbers.
CEdit* editOf(CWnd& page, int id)
{
    return dynamic_cast<CEdit*>(page.GetDlgItem(id));
}

// Gives the caret position when nothing is selected and -1 when a range is selected, so comparing
// with an expected caret also proves that the selection is empty.
int caretOf(CWnd& page, int id)
{
    int start = -1;
    int end = -1;
    editOf(page, id)->GetSel(start, end);
    return start == end ? start : -1;
}

} // namespace

class TestKeyGridInput final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::registerResources(); }
    // Runs before each test, so every test starts with a new encrypt page and an empty recorder.
    void init();
    // The page is reset before the messages are read, so anything raised while the page closes is
    // checked as well.
    void cleanup();

    void cellTypingLimit_data();
    void cellTypingLimit();
    void cellOwnPasteIsCutToLimit_data();
    void cellOwnPasteIsCutToLimit();
    void programWriteIsNotCut();
    void runeKeyTypingLimit();
    void runeKeyPasteIsCutToLimit();
    void inputAndResultHaveNoLimit_data();
    void inputAndResultHaveNoLimit();

    void digitFilter_data();
    void digitFilter();
    void filterWritesOnlyWhenItCuts();
    void everyCellFiltersItself_data();
    void everyCellFiltersItself();
    void runeKeyNotificationFilters_data() { everyCellFiltersItself_data(); }
    void runeKeyNotificationFilters();

    void runeKeyCutDoesNotScrollToTheCaret_data();
    void runeKeyCutDoesNotScrollToTheCaret();

    void membersStayEmpty();
    void eachPageKeepsItsOwnFields();

private:
    // Recreated by init and destroyed by cleanup for every test function and data row.
    std::unique_ptr<KeyGridPage> m_page;
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestKeyGridInput::init()
{
    m_messages = std::make_unique<MessageRecorder>();
    m_page = makePage(IDD_ENCRYPT_PAGE);
    QVERIFY(m_page);
}

void TestKeyGridInput::cleanup()
{
    m_page.reset();
    // None of these actions has a message of its own.
    QCOMPARE(m_messages->texts(), QStringList());
    m_messages.reset();
}

void TestKeyGridInput::cellTypingLimit_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("limit");
    QTest::newRow("A-A") << 0 << 8;
    QTest::newRow("C-C") << 18 << 8;
    QTest::newRow("H-H") << 63 << 8;
    QTest::newRow("I-A") << 64 << 9;
    QTest::newRow("I-H") << 71 << 9;
}

// Twelve digits are typed and only the first limit of them stay, so 8 for k = 0 and 9 for k = 64.
// The edit's own limit is read as well, so the test fails if the cut is done some other way.
void TestKeyGridInput::cellTypingLimit()
{
    QFETCH(int, k);
    QFETCH(int, limit);
    QVERIFY(focusControl(*m_page, ids::cellControl(k)));
    testsupport::typeToFocus(u"123456789012"_qs);
    QCOMPARE(cellText(*m_page, k), u"123456789012"_qs.left(limit));
    QCOMPARE(editOf(*m_page, ids::cellControl(k))->GetLimitText(), UINT(limit));
}

// The cell's own paste, unlike Ctrl+V on the page, never splits the text at "-" and never reaches
// other cells.
void TestKeyGridInput::cellOwnPasteIsCutToLimit_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("kept");
    QTest::newRow("row A, digits") << 3 << u"123456789012"_qs << u"12345678"_qs;
    QTest::newRow("row I, digits") << 66 << u"123456789012"_qs << u"123456789"_qs;
    // Cut to the limit first, then by the digit filter.
    QTest::newRow("letter inside the limit") << 3 << u"12a456789"_qs << u"12"_qs;
    QTest::newRow("letter beyond the limit") << 3 << u"12345678a9"_qs << u"12345678"_qs;
    QTest::newRow("glyph text") << 10 << u"222-333-444"_qs << u"222"_qs;
}

void TestKeyGridInput::cellOwnPasteIsCutToLimit()
{
    QFETCH(int, k);
    QFETCH(QString, clipboard);
    QFETCH(QString, kept);
    // The other cells hold markers to prove that the paste stays in cell k, and cell k is emptied
    // so the paste starts from an empty field.
    fillGridWithMarkers(*m_page);
    m_page->m_editCell[std::size_t(k)].SetWindowText(QString());
    putClipboardText(clipboard);
    // The control's own paste, as from its context menu: this cell only.
    m_page->m_editCell[std::size_t(k)].Paste();
    QCOMPARE(cellText(*m_page, k), kept);
    for (int j = 0; j < ids::kCellCount; ++j) {
        if (j != k)
            QCOMPARE(cellText(*m_page, j), markerOf(j));
    }
}

void TestKeyGridInput::programWriteIsNotCut()
{
    const QString longCode = u"1234567890123456"_qs;
    m_page->m_editCell[5].SetWindowText(longCode);
    m_page->m_editCell[70].SetWindowText(longCode);
    QCOMPARE(cellText(*m_page, 5), longCode);
    QCOMPARE(cellText(*m_page, 70), longCode);
    // The limit still binds what is typed next.
    QVERIFY(focusControl(*m_page, ids::cellControl(5)));
    // Typing into a cell that is already over its limit adds nothing, so the text stays the
    // 16-character code.
    testsupport::typeToFocus(u"7"_qs);
    QCOMPARE(cellText(*m_page, 5), longCode);
}

// The field is one character short of its limit with the caret at the end, so of "123" only "1"
// fits.
void TestKeyGridInput::runeKeyTypingLimit()
{
    QCOMPARE(editOf(*m_page, IDC_RUNE_KEY)->GetLimitText(), UINT(ids::kRuneKeyLimit));
    const QString almostFull(ids::kRuneKeyLimit - 1, u'7');
    setText(*m_page, IDC_RUNE_KEY, almostFull);
    QVERIFY(focusControl(*m_page, IDC_RUNE_KEY));
    editOf(*m_page, IDC_RUNE_KEY)->SetSel(int(almostFull.size()), int(almostFull.size()));
    testsupport::typeToFocus(u"123"_qs);
    QCOMPARE(text(*m_page, IDC_RUNE_KEY), almostFull + u"1"_qs);
}

void TestKeyGridInput::runeKeyPasteIsCutToLimit()
{
    // Sixty characters more than the limit are pasted, and only the limit's worth of them stay.
    putClipboardText(QString(ids::kRuneKeyLimit + 60, u'3'));
    editOf(*m_page, IDC_RUNE_KEY)->Paste();
    QCOMPARE(text(*m_page, IDC_RUNE_KEY), QString(ids::kRuneKeyLimit, u'3'));
    // A write of the program is not held to the limit.
    const QString longer(ids::kRuneKeyLimit + 5, u'4');
    setText(*m_page, IDC_RUNE_KEY, longer);
    QCOMPARE(text(*m_page, IDC_RUNE_KEY), longer);
}

// The row names give the control numbers of the two fields.
void TestKeyGridInput::inputAndResultHaveNoLimit_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("input 1077") << IDC_INPUT_TEXT;
    QTest::newRow("result 1076") << IDC_RESULT_TEXT;
}

void TestKeyGridInput::inputAndResultHaveNoLimit()
{
    QFETCH(int, id);
    // 30000 characters and two CJK characters, 30002 in all, pasted whole; typing "ab" then makes
    // 30004, so neither field has a limit on either path.
    const QString big = QString(30000, u'x') + u"中文"_qs;
    putClipboardText(big);
    editOf(*m_page, id)->Paste();
    QCOMPARE(text(*m_page, id), big);
    QVERIFY(focusControl(*m_page, id));
    testsupport::typeToFocus(u"ab"_qs);
    QCOMPARE(text(*m_page, id).size(), big.size() + 2);
}

// The rows show two filters. The rune key cuts at the first character that is not 1 to 9, so a 0
// also cuts, while a cell keeps 0 and cuts at any other non-digit. For example, typing "0" at
// caret 2 of "12345" gives "120345", which is cut to "12" with the caret at 2. After a cut the
// caret stands at the cut; otherwise it stays where the input left it.
void TestKeyGridInput::digitFilter_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCaret");

    const int rune = IDC_RUNE_KEY;
    const int cell = ids::cellControl(20);
    const int rowI = ids::cellControl(68);
    const bool type = false;
    const bool paste = true;

    QTest::newRow("rune: digits pass, caret stays") << rune << u"1234"_qs << 2 << type << u"5"_qs << u"12534"_qs << 3;
    QTest::newRow("rune: 0 typed at the end") << rune << u"123"_qs << 3 << type << u"0"_qs << u"123"_qs << 3;
    QTest::newRow("rune: 0 typed inside") << rune << u"12345"_qs << 2 << type << u"0"_qs << u"12"_qs << 2;
    QTest::newRow("rune: 0 typed in front") << rune << u"123"_qs << 0 << type << u"0"_qs << u""_qs << 0;
    QTest::newRow("rune: 0 into an empty field") << rune << u""_qs << 0 << type << u"0"_qs << u""_qs << 0;
    // A letter or a full-width digit typed into the rune key is refused outright: the text and the
    // caret stay as they were, instead of being cut at the caret.
    QTest::newRow("rune: typed letter refused") << rune << u"1234"_qs << 2 << type << u"a"_qs << u"1234"_qs << 2;
    QTest::newRow("rune: typed full-width digit refused") << rune << u"12"_qs << 2 << type << u"３"_qs << u"12"_qs << 2;
    // "1203" pasted after "99" gives "991203", which the filter cuts at the 0 to "9912", with the
    // caret at 4.
    QTest::newRow("rune: pasted 0 inside") << rune << u"99"_qs << 2 << paste << u"1203"_qs << u"9912"_qs << 4;
    QTest::newRow("rune: pasted letter between digits") << rune << u""_qs << 0 << paste << u"12a34"_qs << u"12"_qs << 2;
    QTest::newRow("rune: pasted leading space") << rune << u""_qs << 0 << paste << u" 123"_qs << u""_qs << 0;
    QTest::newRow("rune: pasted leading plus") << rune << u""_qs << 0 << paste << u"+123"_qs << u""_qs << 0;
    QTest::newRow("rune: pasted leading minus") << rune << u""_qs << 0 << paste << u"-123"_qs << u""_qs << 0;
    QTest::newRow("rune: pasted leading line break") << rune << u""_qs << 0 << paste << u"\r\n123"_qs << u""_qs << 0;
    QTest::newRow("rune: pasted CJK") << rune << u""_qs << 0 << paste << u"12中34"_qs << u"12"_qs << 2;
    QTest::newRow("rune: pasted full-width digit") << rune << u""_qs << 0 << paste << u"12３4"_qs << u"12"_qs << 2;
    QTest::newRow("rune: pasted over several lines")
        << rune << u""_qs << 0 << paste << u"123\r\n456\r\n789"_qs << u"123"_qs << 3;
    // The text pasted in front makes "12x789", and the cut at "x" removes the digits that were
    // already there too.
    QTest::newRow("rune: pasted in front of digits") << rune << u"789"_qs << 0 << paste << u"12x"_qs << u"12"_qs << 2;

    QTest::newRow("cell: 0 typed at the end") << cell << u"12"_qs << 2 << type << u"0"_qs << u"120"_qs << 3;
    QTest::newRow("cell: 0 typed in front") << cell << u"12"_qs << 0 << type << u"0"_qs << u"012"_qs << 1;
    QTest::newRow("cell: leading zeros") << cell << u""_qs << 0 << type << u"007"_qs << u"007"_qs << 3;
    QTest::newRow("cell: digits pass, caret stays") << cell << u"1234"_qs << 1 << type << u"9"_qs << u"19234"_qs << 2;
    // Unlike the rune key, a cell takes the typed letter and then cuts at it: "12x34" becomes
    // "12".
    QTest::newRow("cell: letter typed between digits") << cell << u"1234"_qs << 2 << type << u"x"_qs << u"12"_qs << 2;
    QTest::newRow("cell: space typed in front") << cell << u"55"_qs << 0 << type << u" "_qs << u""_qs << 0;
    QTest::newRow("cell: CJK typed") << cell << u"12"_qs << 2 << type << u"中"_qs << u"12"_qs << 2;
    QTest::newRow("cell: pasted letter in the middle") << cell << u""_qs << 0 << paste << u"12a3"_qs << u"12"_qs << 2;
    QTest::newRow("cell: pasted leading space") << cell << u""_qs << 0 << paste << u" 12"_qs << u""_qs << 0;
    QTest::newRow("cell: pasted leading plus") << cell << u""_qs << 0 << paste << u"+12"_qs << u""_qs << 0;
    QTest::newRow("cell: pasted leading minus") << cell << u""_qs << 0 << paste << u"-12"_qs << u""_qs << 0;
    QTest::newRow("cell: pasted leading line break") << cell << u""_qs << 0 << paste << u"\n12"_qs << u""_qs << 0;
    QTest::newRow("cell: pasted CJK") << cell << u""_qs << 0 << paste << u"3中4"_qs << u"3"_qs << 1;
    QTest::newRow("cell: pasted full-width digit") << cell << u""_qs << 0 << paste << u"1２3"_qs << u"1"_qs << 1;
    QTest::newRow("row I cell: pasted nine digits")
        << rowI << u""_qs << 0 << paste << u"987654321"_qs << u"987654321"_qs << 9;
    QTest::newRow("row I cell: letter typed at the end")
        << rowI << u"98765432"_qs << 8 << type << u"q"_qs << u"98765432"_qs << 8;
}

void TestKeyGridInput::digitFilter()
{
    QFETCH(int, id);
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(bool, paste);
    QFETCH(QString, input);
    QFETCH(QString, kept);
    QFETCH(int, keptCaret);

    // The starting text must survive setText unchanged, which holds only if it passes the filter
    // itself.
    setText(*m_page, id, before);
    QCOMPARE(text(*m_page, id), before);
    QVERIFY(focusControl(*m_page, id));
    // The caret is placed after focusing, so that the focus change cannot move it before the input
    // arrives.
    editOf(*m_page, id)->SetSel(caret, caret);
    if (paste) {
        putClipboardText(input);
        editOf(*m_page, id)->Paste();
    } else {
        typeText(input);
    }
    QCOMPARE(text(*m_page, id), kept);
    QCOMPARE(caretOf(*m_page, id), keptCaret);
}

// Counts textChanged on cell 9 to show that the filter writes only when it has something to cut,
// and that its own write does not start another write.
void TestKeyGridInput::filterWritesOnlyWhenItCuts()
{
    QLineEdit* c = cell(*m_page, 9);
    QVERIFY(focusControl(*m_page, ids::cellControl(9)));
    QSignalSpy changes(c, &QLineEdit::textChanged);
    testsupport::typeToFocus(u"4"_qs);
    // The typed digit only: the filter found nothing to cut and wrote nothing.
    QCOMPARE(changes.count(), 1);
    testsupport::typeToFocus(u"x"_qs);
    // The typed letter and the one write of the kept text (reported from inside the first, so it comes first);
    // the nested run writes nothing more.
    QCOMPARE(changes.count(), 3);
    QStringList reported{changes.at(1).at(0).toString(), changes.at(2).at(0).toString()};
    reported.sort();
    QCOMPARE(reported, (QStringList{u"4"_qs, u"4x"_qs}));
    QCOMPARE(cellText(*m_page, 9), u"4"_qs);
}

void TestKeyGridInput::everyCellFiltersItself_data()
{
    QTest::addColumn<int>("templateId");
    QTest::newRow("encrypt") << IDD_ENCRYPT_PAGE;
    QTest::newRow("decrypt") << IDD_DECRYPT_PAGE;
}

// Runs on both pages, 72 cells each. After each write the whole grid is compared, so a handler
// that filtered the wrong cell, or wrote into another one, is caught. This relies on each marker
// passing the filter, so cutting at "z" gives the marker back.
void TestKeyGridInput::everyCellFiltersItself()
{
    QFETCH(int, templateId);
    const auto page = makePage(templateId);
    QVERIFY(page);
    fillGridWithMarkers(*page);
    for (int k = 0; k < ids::kCellCount; ++k) {
        // A write of the program raises the cell's change notification, whose handler must filter this cell.
        setText(*page, ids::cellControl(k), markerOf(k) + u"z9"_qs);
        QCOMPARE(cellText(*page, k), markerOf(k));
        for (int j = 0; j < ids::kCellCount; ++j)
            QCOMPARE(cellText(*page, j), markerOf(j));
    }
    // The page handles no change of the input and result fields.
    QVERIFY(!page->OnCmdMsg(WM_COMMAND, EN_CHANGE, IDC_INPUT_TEXT));
    QVERIFY(!page->OnCmdMsg(WM_COMMAND, EN_CHANGE, IDC_RESULT_TEXT));
}

// Uses the rows of everyCellFiltersItself, so it runs once on each page.
void TestKeyGridInput::runeKeyNotificationFilters()
{
    QFETCH(int, templateId);
    const auto page = makePage(templateId);
    QVERIFY(page);
    // A multi-line field reports no write of the program: the text waits until its change is routed.
    setText(*page, IDC_RUNE_KEY, u"9876054"_qs);
    QCOMPARE(text(*page, IDC_RUNE_KEY), u"9876054"_qs);
    // Routing EN_CHANGE by hand runs the rune key's handler, which returns true and cuts "9876054"
    // at the 0, leaving the caret at the cut, 4.
    QVERIFY(page->OnCmdMsg(WM_COMMAND, EN_CHANGE, IDC_RUNE_KEY));
    QCOMPARE(text(*page, IDC_RUNE_KEY), u"9876"_qs);
    QCOMPARE(caretOf(*page, IDC_RUNE_KEY), 4);
}

// Each case leaves 3000 or 6000 digits in the rune key, enough to need a vertical scroll bar, and
// the cut or the refused key ends at the end of that text.
void TestKeyGridInput::runeKeyCutDoesNotScrollToTheCaret_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("kept");

    const QString first(3000, u'1');
    const QString second(3000, u'2');
    QTest::newRow("Ctrl+V of digits, a 0, digits") << QString() << true << first + u'0' + second << first;
    // The 0 typed at the end of 6000 digits is cut again, so the text is unchanged and the caret
    // stays at 6000.
    QTest::newRow("0 typed at the end") << first + second << false << u"0"_qs << first + second;
    QTest::newRow("letter pasted at the end") << first << true << u"x"_qs + second << first;
}

// The filter writes the kept text and puts the caret at the cut, with no request to scroll the caret
// into view: the field shows the beginning of the key, where the write leaves it.
void TestKeyGridInput::runeKeyCutDoesNotScrollToTheCaret()
{
    QFETCH(QString, before);
    QFETCH(bool, paste);
    QFETCH(QString, input);
    QFETCH(QString, kept);

    QPlainTextEdit* key = field(*m_page, IDC_RUNE_KEY);
    setText(*m_page, IDC_RUNE_KEY, before);
    QVERIFY(focusControl(*m_page, IDC_RUNE_KEY));
    editOf(*m_page, IDC_RUNE_KEY)->SetSel(int(before.size()), int(before.size()));
    if (paste) {
        putClipboardText(input);
        // Ctrl+V is sent to the plain-text widget itself, so the paste runs through its own key
        // handling and not CEdit::Paste.
        QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
    } else {
        typeText(input);
    }
    // Pending events run first, so any scrolling queued by the write or the caret move would show
    // in the checks below.
    QCoreApplication::processEvents();

    QCOMPARE(text(*m_page, IDC_RUNE_KEY), kept);
    QCOMPARE(caretOf(*m_page, IDC_RUNE_KEY), int(kept.size()));
    QScrollBar* bar = key->verticalScrollBar();
    QVERIFY(bar->maximum() > 0); // the key is longer than the field shows
    QCOMPARE(bar->value(), 0);
    // The top-left point of the view maps to position 0, so the field shows the start of the key
    // even though the caret is at its end.
    QCOMPARE(key->cursorForPosition(QPoint(0, 0)).position(), 0);
}

// Typing into the rune key and three cells, then spreading from cell 30, must leave m_strRuneKey
// and m_strCell empty, so none of these actions copies control text into the members.
void TestKeyGridInput::membersStayEmpty()
{
    QVERIFY(focusControl(*m_page, IDC_RUNE_KEY));
    testsupport::typeToFocus(u"123"_qs);
    for (const int k : {0, 18, 71}) {
        QVERIFY(focusControl(*m_page, ids::cellControl(k)));
        testsupport::typeToFocus(u"42"_qs);
    }
    putClipboardText(u"1-2-3"_qs);
    QVERIFY(focusControl(*m_page, ids::cellControl(30)));
    testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(*m_page, IDC_RUNE_KEY), u"123"_qs);
    QCOMPARE(cellText(*m_page, 71), u"42"_qs);
    // "1-2-3" spread from cell 30 ends in cell 32.
    QCOMPARE(cellText(*m_page, 32), u"3"_qs);

    QVERIFY(m_page->m_strRuneKey.isEmpty());
    for (const CString& s : m_page->m_strCell)
        QVERIFY(s.isEmpty());
}

void TestKeyGridInput::eachPageKeepsItsOwnFields()
{
    const auto other = makePage(IDD_DECRYPT_PAGE);
    QVERIFY(other);
    // 3 text fields plus the 72 cell controls, which the size check below confirms.
    const std::vector<int> fields = [] {
        std::vector<int> all{IDC_RUNE_KEY, IDC_INPUT_TEXT, IDC_RESULT_TEXT};
        all.insert(all.end(), ids::kCellControls.begin(), ids::kCellControls.end());
        return all;
    }();
    QCOMPARE(fields.size(), std::size_t(75));

    const auto typeInto = [](KeyGridPage& page, int id, const QString& value) {
        QVERIFY(focusControl(page, id));
        testsupport::typeToFocus(value);
    };
    typeInto(*m_page, IDC_RUNE_KEY, u"111"_qs);
    typeInto(*m_page, ids::cellControl(7), u"222"_qs);
    typeInto(*m_page, IDC_INPUT_TEXT, u"abc"_qs);
    typeInto(*m_page, IDC_RESULT_TEXT, u"xyz"_qs);
    // Typing into the encrypt page must leave every field of the decrypt page empty.
    for (const int id : fields)
        QCOMPARE(text(*other, id), QString());

    typeInto(*other, IDC_RUNE_KEY, u"99"_qs);
    typeInto(*other, ids::cellControl(7), u"88"_qs);
    QCOMPARE(text(*m_page, IDC_RUNE_KEY), u"111"_qs);
    QCOMPARE(text(*m_page, ids::cellControl(7)), u"222"_qs);

    // A hidden page keeps what it holds.
    m_page->ShowWindow(SW_HIDE);
    m_page->ShowWindow(SW_SHOWNORMAL);
    QCOMPARE(text(*m_page, IDC_RUNE_KEY), u"111"_qs);
    QCOMPARE(text(*m_page, ids::cellControl(7)), u"222"_qs);
    QCOMPARE(text(*m_page, IDC_INPUT_TEXT), u"abc"_qs);
    QCOMPARE(text(*m_page, IDC_RESULT_TEXT), u"xyz"_qs);
    QCOMPARE(text(*other, IDC_RUNE_KEY), u"99"_qs);
    QCOMPARE(text(*other, IDC_INPUT_TEXT), QString());
}

QTEST_MAIN(TestKeyGridInput)
#include "TestKeyGridInput.moc"
