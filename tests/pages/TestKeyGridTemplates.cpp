/*
 * Checks the encrypt and decrypt page templates held by res, and the pages built from them. Most
 * tests take their two rows from header_data, look controls up by id with findItem, and compare
 * rectangles, styles, texts and order against fixed values. templatesDifferInThreeThings compares
 * the two templates position by position instead. createdPage then checks that makePage turns each
 * template into Qt widgets whose settings match those styles. initTestCase registers the
 * resources, which must happen before platform::findDialogTemplate can find a template.
 */
#include "platform/ResourceRegistry.h"
#include "res/Resources.h"
#include "tests/pages/PageFixture.h"

#include <QLabel>
#include <QScrollBar>

#include <string_view>
#include <vector>

using namespace pagetest;

namespace {

// Any id other than IDD_ENCRYPT_PAGE gives the decrypt template, so an unknown id in a data row
// would quietly test the decrypt page.
const DlgTemplate& pageTemplate(int templateId)
{
    return templateId == IDD_ENCRYPT_PAGE ? res::encryptPageTemplate() : res::decryptPageTemplate();
}

// Builds the rectangle in the template's own units. QRect takes a width and height, so right() is
// x + cx - 1, and two controls that only touch at an edge do not intersect in layoutFits.
QRect rectOf(const DlgItemTemplate& item)
{
    return QRect(item.x, item.y, item.cx, item.cy);
}

// Scans all ids::kCellCount cell ids, so it is true for any grid cell wherever that cell sits in
// the template.
bool isCell(const DlgItemTemplate& item)
{
    for (int k = 0; k < ids::kCellCount; ++k) {
        if (item.id == ids::cellControl(k))
            return true;
    }
    return false;
}

// These are the three multiline fields: rune key, input and result.
bool isLargeField(const DlgItemTemplate& item)
{
    return item.id == IDC_RUNE_KEY || item.id == IDC_INPUT_TEXT || item.id == IDC_RESULT_TEXT;
}

// Returns the first control with the id, or null if there is none. Callers that dereference the
// result count on the id being present, and IDC_STATIC only ever finds the first label.
const DlgItemTemplate* findItem(const DlgTemplate& t, int id)
{
    for (const DlgItemTemplate& item : t.controls) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

// A null text becomes an empty string, so failure messages can be built from any control.
QString textOf(const DlgItemTemplate& item)
{
    return QString::fromUtf8(item.text ? item.text : "");
}

} // namespace

// Each _data slot reuses header_data, so every test except templatesDifferInThreeThings runs once
// for each page template.
class TestKeyGridTemplates final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::registerResources(); }

    void header_data();
    void header();
    void controlOrder_data() { header_data(); }
    void controlOrder();
    void cellsInReadingOrder_data() { header_data(); }
    void cellsInReadingOrder();
    void styles_data() { header_data(); }
    void styles();
    void labelTexts_data() { header_data(); }
    void labelTexts();
    void layoutFits_data() { header_data(); }
    void layoutFits();
    void templatesDifferInThreeThings();
    void createdPage_data() { header_data(); }
    void createdPage();
};

// Adds one row per page template; the row name appears in failure output.
void TestKeyGridTemplates::header_data()
{
    QTest::addColumn<int>("templateId");
    QTest::newRow("encrypt") << IDD_ENCRYPT_PAGE;
    QTest::newRow("decrypt") << IDD_DECRYPT_PAGE;
}

void TestKeyGridTemplates::header()
{
    QFETCH(int, templateId);
    const DlgTemplate& t = pageTemplate(templateId);
    // Compares addresses, so the registry must hand back the very object that pageTemplate
    // returns, not a copy.
    QCOMPARE(platform::findDialogTemplate(templateId), &t);
    QCOMPARE(t.id, templateId);
    QCOMPARE(t.cx, 451);
    QCOMPARE(t.cy, 345);
    QCOMPARE(t.style, WS_CHILD | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS);
    // WS_VISIBLE is also checked on its own, so a visible flag fails with a clear message;
    // createdPage checks the same thing on the built page.
    QVERIFY(!(t.style & WS_VISIBLE));
    QCOMPARE(t.exStyle, DWORD(0));
    // 99 = 4 fields and buttons + 72 cells + 21 labels + 2 more buttons, in the order that
    // controlOrder spells out.
    QCOMPARE(t.controls.size(), std::size_t(99));
}

void TestKeyGridTemplates::controlOrder()
{
    QFETCH(int, templateId);
    const DlgTemplate& t = pageTemplate(templateId);

    // The template order is the tab order: A-A comes after the letter labels, near the end.
    std::vector<int> expected{IDC_RUNE_KEY, IDC_INPUT_TEXT, IDC_RUN, IDC_RESULT_TEXT};
    // Cells 1 to 71 follow the first four controls; cell 0 is left out of this run.
    for (int k = 1; k < ids::kCellCount; ++k)
        expected.push_back(ids::cellControl(k));
    // These are twenty labels: 9 row letters, 8 column letters and 3 others. The last label comes
    // after cell 0.
    expected.insert(expected.end(), 9 + 8 + 3, IDC_STATIC);
    expected.push_back(ids::cellControl(0));
    expected.push_back(IDC_STATIC);
    expected.push_back(IDC_CLEAR_GRID);
    expected.push_back(IDC_COPY_RESULT);

    std::vector<int> actual;
    for (const DlgItemTemplate& item : t.controls)
        actual.push_back(item.id);
    // Comparing whole vectors reports the first position where the order differs.
    QCOMPARE(actual, expected);

    // Cell C-C is 1153, because 1099 is the clear button; every control number of a cell is unique.
    QCOMPARE(ids::cellControl(18), 1153);
    QCOMPARE(findItem(t, 1099)->kind, ControlKind::Button);
    QCOMPARE(findItem(t, 1153)->kind, ControlKind::Edit);
    // Each cell id must occur exactly once, so no two cells share an id and no cell id is reused
    // by another control.
    for (int k = 0; k < ids::kCellCount; ++k) {
        int count = 0;
        for (const DlgItemTemplate& item : t.controls)
            count += item.id == ids::cellControl(k) ? 1 : 0;
        QCOMPARE(count, 1);
    }
}

void TestKeyGridTemplates::cellsInReadingOrder()
{
    QFETCH(int, templateId);
    const DlgTemplate& t = pageTemplate(templateId);
    // Cells run in reading order, eight to a row. For example, cell 9 is column 1 of row 1, so it
    // must share cell 8's y and cell 1's x.
    for (int k = 0; k < ids::kCellCount; ++k) {
        const DlgItemTemplate* item = findItem(t, ids::cellControl(k));
        QVERIFY(item);
        QCOMPARE(item->cx, 37);
        QCOMPARE(item->cy, 12);
        const int column = k % 8;
        if (column > 0) {
            const DlgItemTemplate* left = findItem(t, ids::cellControl(k - 1));
            QCOMPARE(item->y, left->y);
            // The test uses strictly greater, so neighbouring cells keep at least one unit of gap.
            // The failure message names the cell index.
            QVERIFY2(item->x > left->x + left->cx, qPrintable(QString::number(k)));
        }
        if (k >= 8) {
            const DlgItemTemplate* above = findItem(t, ids::cellControl(k - 8));
            QCOMPARE(item->x, above->x);
            QVERIFY2(item->y > above->y + above->cy, qPrintable(QString::number(k)));
        }
    }
    // The grid's corners.
    QCOMPARE(rectOf(*findItem(t, ids::cellControl(0))), QRect(27, 147, 37, 12));
    // Cell 71 is column 7 of row 8, the bottom-right corner of the 9 by 8 grid.
    QCOMPARE(rectOf(*findItem(t, ids::cellControl(71))), QRect(389, 313, 37, 12));
}

void TestKeyGridTemplates::styles()
{
    QFETCH(int, templateId);
    const DlgTemplate& t = pageTemplate(templateId);
    // Every control falls into exactly one branch: cell, large field or button. Anything else must
    // be a left-aligned static label with id IDC_STATIC.
    for (const DlgItemTemplate& item : t.controls) {
        const QString what = QStringLiteral("control %1 \"%2\"").arg(item.id).arg(textOf(item));
        // This holds for every control: no edit control may be read-only.
        QVERIFY2(!(item.style & ES_READONLY) || item.kind != ControlKind::Edit, qPrintable(what));
        if (isCell(item)) {
            QCOMPARE(item.kind, ControlKind::Edit);
            QCOMPARE(item.style, ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP);
            QCOMPARE(item.exStyle, WS_EX_CLIENTEDGE);
        } else if (isLargeField(item)) {
            QCOMPARE(item.kind, ControlKind::Edit);
            // Only the rune key field carries ES_NUMBER; the input and result fields have the same
            // style without it.
            const DWORD number = item.id == IDC_RUNE_KEY ? ES_NUMBER : 0;
            QCOMPARE(item.style, ES_MULTILINE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | number);
            QCOMPARE(item.exStyle, DWORD(0));
        } else if (item.kind == ControlKind::Button) {
            // This is checked on its own, before the exact style, so a default button is named in
            // the failure message.
            QVERIFY2(!(item.style & BS_DEFPUSHBUTTON), qPrintable(what));
            QCOMPARE(item.style, BS_PUSHBUTTON | WS_TABSTOP);
        } else {
            QCOMPARE(item.kind, ControlKind::Static);
            QCOMPARE(item.id, IDC_STATIC);
            QCOMPARE(item.style, SS_LEFT | WS_GROUP);
        }
    }
}

void TestKeyGridTemplates::labelTexts()
{
    QFETCH(int, templateId);
    const DlgTemplate& t = pageTemplate(templateId);
    // Statics are gathered in template order, so the comparison also checks the order of the
    // labels.
    QStringList labels;
    for (const DlgItemTemplate& item : t.controls) {
        if (item.kind == ControlKind::Static)
            labels << textOf(item);
    }
    // The input label is the only label whose text depends on the page.
    const QString inputLabel = templateId == IDD_ENCRYPT_PAGE ? u"待加密文->"_qs : u"待解密文->"_qs;
    const QStringList expected{
        u"A"_qs,
        u"B"_qs,
        u"C"_qs,
        u"D"_qs,
        u"E"_qs,
        u"F"_qs,
        u"G"_qs,
        u"H"_qs,
        u"I"_qs,
        u"A"_qs,
        u"B"_qs,
        u"C"_qs,
        u"D"_qs,
        u"E"_qs,
        u"F"_qs,
        u"G"_qs,
        u"H"_qs,
        u"符 文    ----->>> 数字不能包含0"_qs,
        u"密 文-->"_qs,
        inputLabel,
        u"按下Ctrl + V 粘贴分好的象码 如：222-333-444  （象码最大值不能大于99999999<八位数>）"_qs};
    QCOMPARE(labels, expected);
    // The run button's text depends on the page; the clear and copy buttons read the same on both.
    QCOMPARE(textOf(*findItem(t, IDC_RUN)), templateId == IDD_ENCRYPT_PAGE ? u"加密"_qs : u"解密"_qs);
    QCOMPARE(textOf(*findItem(t, IDC_CLEAR_GRID)), u"清空象文"_qs);
    QCOMPARE(textOf(*findItem(t, IDC_COPY_RESULT)), u"复制"_qs);
}

void TestKeyGridTemplates::layoutFits()
{
    QFETCH(int, templateId);
    const DlgTemplate& t = pageTemplate(templateId);
    // The page rectangle is in the same units as the controls, and every control must lie wholly
    // inside it.
    const QRect page(0, 0, t.cx, t.cy);
    for (const DlgItemTemplate& a : t.controls) {
        QVERIFY2(page.contains(rectOf(a)), qPrintable(textOf(a)));
        for (const DlgItemTemplate& b : t.controls) {
            // No field or button covers another, and no label covers a field. (Column H's label touches the
            // clear button's lowest dialog unit; that is how the page has always been laid out.)
            const bool labelA = a.kind == ControlKind::Static;
            const bool labelB = b.kind == ControlKind::Static;
            // Skipped pairs are a control with itself, two labels, and a label with a button. A
            // label may overlap a button, but every other pair must not intersect, including a
            // label against a cell or large field.
            if (&a == &b || (labelA && labelB) || (labelA && b.kind == ControlKind::Button) ||
                (labelB && a.kind == ControlKind::Button))
                continue;
            QVERIFY2(
                !rectOf(a).intersects(rectOf(b)),
                qPrintable(QStringLiteral("%1 \"%2\" / %3 \"%4\"").arg(a.id).arg(textOf(a)).arg(b.id).arg(textOf(b))));
        }
    }
}

void TestKeyGridTemplates::templatesDifferInThreeThings()
{
    const DlgTemplate& enc = res::encryptPageTemplate();
    const DlgTemplate& dec = res::decryptPageTemplate();
    QCOMPARE(dec.cx, enc.cx);
    QCOMPARE(dec.cy, enc.cy);
    QCOMPARE(dec.style, enc.style);
    QCOMPARE(QByteArray(dec.fontName), QByteArray(enc.fontName));
    QCOMPARE(dec.fontPointSize, enc.fontPointSize);
    QCOMPARE(dec.controls.size(), enc.controls.size());

    int textDifferences = 0;
    int movedLetters = 0;
    QStringList moved;
    // Index i pairs the controls at the same position. The id check at each step makes sure both
    // templates keep one control order.
    for (std::size_t i = 0; i < enc.controls.size(); ++i) {
        const DlgItemTemplate& a = enc.controls[i];
        const DlgItemTemplate& b = dec.controls[i];
        QCOMPARE(b.id, a.id);
        QCOMPARE(b.kind, a.kind);
        QCOMPARE(b.style, a.style);
        QCOMPARE(b.exStyle, a.exStyle);
        if (textOf(a) != textOf(b)) {
            ++textDifferences;
            const bool expected = (textOf(a) == u"加密"_qs && textOf(b) == u"解密"_qs && a.id == IDC_RUN) ||
                                  (textOf(a) == u"待加密文->"_qs && textOf(b) == u"待解密文->"_qs);
            QVERIFY2(expected, qPrintable(textOf(a) + u" / "_qs + textOf(b)));
            // A control whose text differs must keep its place.
            QCOMPARE(rectOf(b), rectOf(a));
        }
        if (rectOf(a) != rectOf(b)) {
            // Only single-letter labels move.
            QCOMPARE(a.kind, ControlKind::Static);
            QCOMPARE(textOf(a).size(), 1);
            ++movedLetters;
            moved << textOf(a);
        }
    }
    QCOMPARE(textDifferences, 2);
    // 16 moved letters: of the 17 single-letter labels, all but row A move.
    QCOMPARE(movedLetters, 16);
    // Row A is the one letter label left where it was.
    QCOMPARE(moved.count(u"A"_qs), 1);

    // Spot checks of the moved labels: row F and column A.
    QCOMPARE(rectOf(enc.controls[75 + 5]), QRect(13, 255, 14, 8));
    QCOMPARE(rectOf(dec.controls[75 + 5]), QRect(13, 256, 9, 8));
    QCOMPARE(rectOf(enc.controls[84]), QRect(44, 135, 8, 8));
    QCOMPARE(rectOf(dec.controls[84]), QRect(43, 135, 8, 8));
}

void TestKeyGridTemplates::createdPage()
{
    QFETCH(int, templateId);
    // makePage builds a live page from the template under test.
    const auto page = makePage(templateId);
    QVERIFY(page);
    // A child page is created hidden.
    QVERIFY(!page->GetSafeHwnd()->isVisible());

    for (const int id : {IDC_RUNE_KEY, IDC_INPUT_TEXT, IDC_RESULT_TEXT}) {
        QPlainTextEdit* f = field(*page, id);
        QVERIFY(f);
        // These settings match the large-field styles checked in styles: vertical scroll bar,
        // border, multiline and not read-only.
        QCOMPARE(f->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(f->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QVERIFY(!f->isReadOnly());
        QVERIFY(f->frameShape() != QFrame::NoFrame);
        QCOMPARE(text(*page, id), QString());
    }
    // ES_NUMBER on the rune key's template shows up as the edit control's number style; the input
    // field has none.
    QCOMPARE(EditControl::fromWidget(field(*page, IDC_RUNE_KEY))->numberStyle(), true);
    QCOMPARE(EditControl::fromWidget(field(*page, IDC_INPUT_TEXT))->numberStyle(), false);

    for (int k = 0; k < ids::kCellCount; ++k) {
        QLineEdit* c = cell(*page, k);
        QVERIFY(c);
        // Only the horizontal part of the alignment is compared, since ES_CENTER says nothing
        // about vertical alignment.
        QCOMPARE(c->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(c->hasFrame());
        QVERIFY(!c->isReadOnly());
        QCOMPARE(c->text(), QString());
        // The cell members are bound to the cells, in cell order.
        QCOMPARE(page->m_editCell[std::size_t(k)].GetSafeHwnd(), static_cast<QWidget*>(c));
        QCOMPARE(page->m_editCell[std::size_t(k)].GetDlgCtrlID(), ids::cellControl(k));
    }

    for (const int id : {IDC_RUN, IDC_CLEAR_GRID, IDC_COPY_RESULT}) {
        QPushButton* b = button(*page, id);
        QVERIFY(b);
        // Neither default nor auto-default, which matches the absence of BS_DEFPUSHBUTTON in the
        // template.
        QVERIFY(!b->isDefault());
        QVERIFY(!b->autoDefault());
    }
    QCOMPARE(button(*page, IDC_RUN)->text(), templateId == IDD_ENCRYPT_PAGE ? u"加密"_qs : u"解密"_qs);

    int labels = 0;
    // Only labels with text are counted. The 21 matches the template's static controls counted in
    // controlOrder.
    for (const QLabel* label : page->GetSafeHwnd()->findChildren<QLabel*>())
        labels += label->text().isEmpty() ? 0 : 1;
    QCOMPARE(labels, 21);
}

QTEST_MAIN(TestKeyGridTemplates)
#include "TestKeyGridTemplates.moc"
