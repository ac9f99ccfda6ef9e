/*
 * Checks Ctrl+V in a grid cell of the encrypt and decrypt pages, where the clipboard is split at
 * each "-" and its pieces go to the focused cell and the cells after it, never wrapping past the
 * last one. Each case builds a page, fills every cell with its marker, sets the clipboard, focuses
 * a cell and sends the keys. A row names only the cells it expects to change, so every other cell
 * must still hold its marker. The other fields and the buttons must paste as usual, the other page
 * must stay as it was, and Shift must not change the outcome.
 */
#include "tests/pages/PageFixture.h"

#include <QMap>

using namespace pagetest;

namespace {

using CellTexts = QMap<int, QString>;

// A clipboard that holds a picture only.
const QString kNoText = u"<image>"_qs;

// Lets one QString column describe both kinds of clipboard: the kNoText value asks for a
// picture-only clipboard and any other value is put there as text.
void putClipboard(const QString& content)
{
    if (content == kNoText)
        putClipboardImage();
    else
        putClipboardText(content);
}

// The keys go to whichever widget has the focus, so the caller must focus the cell or field first.
void pressCtrlV()
{
    testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestGlyphPaste final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::registerResources(); }

    void spread_data();
    void spread();
    void otherFieldsPasteNormally_data();
    void otherFieldsPasteNormally();
    void otherPageUntouched();
    void shiftDoesNotMatter();
};

void TestGlyphPaste::spread_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<int>("k");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<CellTexts>("changed");

    // Long enough to pass the cut: "11-" plus these 9000 characters makes 9003.
    const QString longTail(9000, u'2');
    for (const int templateId : {IDD_ENCRYPT_PAGE, IDD_DECRYPT_PAGE}) {
        const QString page = pageName(templateId) + u": "_qs;
        // Prefixes each row name with the page name, so rows of both pages can share one data
        // table.
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(page + QLatin1String(name)));
        };

        // The rows' expected values show that the focused cell takes the whole clipboard through
        // its own paste, first cut to the cell's limit and then at its first non-digit, while each
        // further non-empty piece is written into the next cell. For example, "222-333-444" in A-A
        // is cut to "222-333-" by the limit of 8 and then to "222", and "333" and "444" go to
        // cells 1 and 2.
        row("at A-A") << templateId << 0 << u"222-333-444"_qs
                      << CellTexts{{0, u"222"_qs}, {1, u"333"_qs}, {2, u"444"_qs}};
        row("in the middle") << templateId << 30 << u"1-22-333"_qs
                             << CellTexts{{30, u"1"_qs}, {31, u"22"_qs}, {32, u"333"_qs}};
        // Only the first piece fits, cut to row I's limit by the cell's own paste; nothing wraps to A-A.
        row("at I-H") << templateId << 71 << u"123456789012-5-6"_qs << CellTexts{{71, u"123456789"_qs}};
        // Cell 69 has only 70 and 71 after it, so the pieces "4" and "5" are dropped.
        row("more pieces than cells left")
            << templateId << 69 << u"1-2-3-4-5"_qs << CellTexts{{69, u"1"_qs}, {70, u"2"_qs}, {71, u"3"_qs}};
        row("fewer pieces than cells left") << templateId << 10 << u"7-8"_qs << CellTexts{{10, u"7"_qs}, {11, u"8"_qs}};
        // Empty pieces are skipped rather than clearing a cell: "11--22---33-" fills only cells 5,
        // 6 and 7.
        row("doubled and trailing separators")
            << templateId << 5 << u"11--22---33-"_qs << CellTexts{{5, u"11"_qs}, {6, u"22"_qs}, {7, u"33"_qs}};
        // The first code went with the emptied cell; the cell's own paste keeps nothing of "-11-22".
        row("leading separator") << templateId << 5 << u"-11-22"_qs << CellTexts{{5, u""_qs}, {6, u"22"_qs}};
        // Only the focused cell is held to the limit: cell 0 keeps 8 of "1234567890", but cell 1
        // takes all 12 characters of its piece, since a write of the program is not cut.
        row("first code longer than the limit") << templateId << 0 << u"1234567890-123456789012"_qs
                                                << CellTexts{{0, u"12345678"_qs}, {1, u"123456789012"_qs}};
        row("first code longer than row I's limit")
            << templateId << 64 << u"12345678901-5"_qs << CellTexts{{64, u"123456789"_qs}, {65, u"5"_qs}};
        // Each piece is cut at its first non-digit: "12 3" keeps "12", "4a5" keeps "4", "x6" keeps
        // nothing and "78\r\n" keeps "78".
        row("spaces, letters and a line break") << templateId << 0 << u"12 3-4a5-x6-78\r\n"_qs
                                                << CellTexts{{0, u"12"_qs}, {1, u"4"_qs}, {2, u""_qs}, {3, u"78"_qs}};
        row("trailing line break") << templateId << 40 << u"11-22\r\n"_qs << CellTexts{{40, u"11"_qs}, {41, u"22"_qs}};
        // The full-width minus, the comma and the space do not split, so the whole text is one
        // piece, and the cell's paste cuts it after "1".
        row("only the hyphen-minus separates") << templateId << 0 << u"1－2,3 4"_qs << CellTexts{{0, u"1"_qs}};
        row("CJK in a piece") << templateId << 0 << u"12-中3-45"_qs
                              << CellTexts{{0, u"12"_qs}, {1, u""_qs}, {2, u"45"_qs}};
        // With no text, or with separators only, the focused cell is emptied and no other cell
        // changes.
        row("clipboard without text") << templateId << 12 << kNoText << CellTexts{{12, u""_qs}};
        row("only separators") << templateId << 12 << u"---"_qs << CellTexts{{12, u""_qs}};
        // Over 8999 characters the text is cut there: the piece that runs past the cut loses its end ...
        row("over-long clipboard is cut")
            << templateId << 0 << u"11-"_qs + longTail << CellTexts{{0, u"11"_qs}, {1, QString(8996, u'2')}};
        // ... and pieces after the cut are dropped.
        row("over-long clipboard drops what follows the cut")
            << templateId << 0 << u"11-"_qs + QString(8996, u'2') + u"-33"_qs
            << CellTexts{{0, u"11"_qs}, {1, QString(8996, u'2')}};
        // "11-" plus 8993 characters plus "-33" is exactly 8999 characters, so nothing is cut and
        // "33" reaches cell 2. In the two rows above, 9003 characters are cut to "11-" plus 8996
        // characters, which drops the tail of the long piece or the whole "-33".
        row("8999 characters are read whole") << templateId << 0 << u"11-"_qs + QString(8993, u'2') + u"-33"_qs
                                              << CellTexts{{0, u"11"_qs}, {1, QString(8993, u'2')}, {2, u"33"_qs}};
    }
}

// Cells start with their markers and the three text fields with known values, so any write outside
// the expected cells makes a comparison fail.
void TestGlyphPaste::spread()
{
    QFETCH(int, templateId);
    QFETCH(int, k);
    QFETCH(QString, clipboard);
    QFETCH(CellTexts, changed);

    const MessageRecorder messages;
    const auto page = makePage(templateId);
    QVERIFY(page);
    fillGridWithMarkers(*page);
    setText(*page, IDC_RUNE_KEY, u"123"_qs);
    setText(*page, IDC_INPUT_TEXT, u"input"_qs);
    setText(*page, IDC_RESULT_TEXT, u"result"_qs);

    // The clipboard is set before the cell is focused, and the paste reads it only when Ctrl+V
    // arrives.
    putClipboard(clipboard);
    QVERIFY(focusControl(*page, ids::cellControl(k)));
    pressCtrlV();

    // Cells missing from the row's map default to their marker, so each row lists only what it
    // changes.
    for (int j = 0; j < ids::kCellCount; ++j) {
        const QString expected = changed.value(j, markerOf(j));
        QVERIFY2(cellText(*page, j) == expected,
                 qPrintable(QStringLiteral("cell %1: \"%2\" (%3 characters), expected \"%4\"")
                                .arg(j)
                                .arg(cellText(*page, j).left(20))
                                .arg(cellText(*page, j).size())
                                .arg(expected.left(20))));
    }
    // The spread writes only into grid cells, never into the rune key, the input or the result.
    QCOMPARE(text(*page, IDC_RUNE_KEY), u"123"_qs);
    QCOMPARE(text(*page, IDC_INPUT_TEXT), u"input"_qs);
    QCOMPARE(text(*page, IDC_RESULT_TEXT), u"result"_qs);
    // The focus stays in the cell, and the paste says nothing.
    QCOMPARE(focusedControlId(), ids::cellControl(k));
    QCOMPARE(messages.texts(), QStringList());
}

// Ctrl+V outside the grid must do the field's usual paste and leave every cell as it was.
void TestGlyphPaste::otherFieldsPasteNormally_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("kept");
    for (const int templateId : {IDD_ENCRYPT_PAGE, IDD_DECRYPT_PAGE}) {
        const QString page = pageName(templateId) + u": "_qs;
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::newRow(qPrintable(page + QLatin1String(name)));
        };
        // The rune key pastes the text itself and its digit filter cuts it at the first "-".
        row("rune key") << templateId << IDC_RUNE_KEY << u"123"_qs;
        row("input field") << templateId << IDC_INPUT_TEXT << u"123-456-789"_qs;
        row("result field") << templateId << IDC_RESULT_TEXT << u"123-456-789"_qs;
        // A button has no text to paste into, so its expected value is empty and goes unchecked;
        // for a button the row checks only that the grid keeps its markers.
        row("command button") << templateId << IDC_RUN << QString();
        row("clear button") << templateId << IDC_CLEAR_GRID << QString();
        row("copy button") << templateId << IDC_COPY_RESULT << QString();
    }
}

void TestGlyphPaste::otherFieldsPasteNormally()
{
    QFETCH(int, templateId);
    QFETCH(int, id);
    QFETCH(QString, kept);

    const MessageRecorder messages;
    const auto page = makePage(templateId);
    QVERIFY(page);
    fillGridWithMarkers(*page);
    putClipboardText(u"123-456-789"_qs);
    QVERIFY(focusControl(*page, id));
    pressCtrlV();

    // The text is compared only for edit fields, since a button's text is its label.
    if (!qobject_cast<QPushButton*>(widget(*page, id)))
        QCOMPARE(text(*page, id), kept);
    for (int j = 0; j < ids::kCellCount; ++j)
        QCOMPARE(cellText(*page, j), markerOf(j));
    QCOMPARE(messages.texts(), QStringList());
}

void TestGlyphPaste::otherPageUntouched()
{
    // Both pages exist at the same time, so a spread must stay within the page whose cell has the
    // focus.
    const auto encrypt = makePage(IDD_ENCRYPT_PAGE);
    const auto decrypt = makePage(IDD_DECRYPT_PAGE);
    QVERIFY(encrypt && decrypt);
    fillGridWithMarkers(*encrypt);
    fillGridWithMarkers(*decrypt);

    // Four pieces from cell 8 fill cells 8 to 11 of the decrypt page only.
    putClipboardText(u"1-2-3-4"_qs);
    QVERIFY(focusControl(*decrypt, ids::cellControl(8)));
    pressCtrlV();
    QCOMPARE(cellText(*decrypt, 8), u"1"_qs);
    QCOMPARE(cellText(*decrypt, 11), u"4"_qs);
    for (int j = 0; j < ids::kCellCount; ++j)
        QCOMPARE(cellText(*encrypt, j), markerOf(j));

    // The same clipboard is pasted again, this time on the encrypt page from cell 60, so it
    // reaches cell 63, and cell 60 of the decrypt page keeps its marker.
    QVERIFY(focusControl(*encrypt, ids::cellControl(60)));
    pressCtrlV();
    QCOMPARE(cellText(*encrypt, 63), u"4"_qs);
    QCOMPARE(cellText(*decrypt, 60), markerOf(60));
}

// Ctrl+Shift+V must spread just as Ctrl+V does: two pieces fill cells 0 and 1, and cell 2 keeps
// its marker.
void TestGlyphPaste::shiftDoesNotMatter()
{
    const auto page = makePage(IDD_DECRYPT_PAGE);
    QVERIFY(page);
    fillGridWithMarkers(*page);
    putClipboardText(u"222-333"_qs);
    QVERIFY(focusControl(*page, ids::cellControl(0)));
    testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(cellText(*page, 0), u"222"_qs);
    QCOMPARE(cellText(*page, 1), u"333"_qs);
    QCOMPARE(cellText(*page, 2), markerOf(2));
}

QTEST_MAIN(TestGlyphPaste)
#include "TestGlyphPaste.moc"
