/*
 * Checks that text leaving any field, whether on the clipboard or on the X selection, carries
 * plain text plus a password-manager hint of "secret" and no other format. Rows come from
 * allFields, which adds two key-grid cells and the tools glyph-count field to every multi-line
 * field, crossed with six copy or cut gestures. Each row builds fresh Pages, fills one field,
 * selects all and sends one gesture, then reads the clipboard's formats back sorted. Menu gestures
 * go through clickMenuEntry. markOutlivesMessageBox keeps a BoxCloser running so that a modal box
 * opened by a button click is dismissed from inside its own event loop.
 */
#include "platform/CButton.h"
#include "platform/EditControl.h"
#include "tests/fields/FieldsFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace fieldstest;

Q_DECLARE_METATYPE(fieldstest::Page)

namespace {

// Six gestures that move the selection to the clipboard. The last three also remove it, which
// cuts() reports and copies() checks in the field text afterwards.
enum class Way
{
    CtrlC,
    CtrlInsert,
    MenuCopy,
    CtrlX,
    ShiftDelete,
    MenuCut,
};

bool cuts(Way way)
{
    return way == Way::CtrlX || way == Way::ShiftDelete || way == Way::MenuCut;
}

// Kept in sorted order so it compares equal to sortedFormats' result, whatever order the clipboard
// lists its formats in.
const QStringList kSecretFormats = {u"text/plain"_qs, u"x-kde-passwordManagerHint"_qs};

QStringList sortedFormats(const QMimeData& data)
{
    QStringList formats = data.formats();
    formats.sort();
    return formats;
}

// The widget that gets the mouse: a multi-line field's viewport.
QWidget* mouseTarget(QWidget* field)
{
    // For QPlainTextEdit the viewport is the child that covers the text, so the event lands where
    // a right-click would. Other fields take the event themselves.
    if (auto* text = qobject_cast<QPlainTextEdit*>(field))
        return text->viewport();
    return field;
}

// Opens the field's context menu as a right-click does and clicks the entry with the given shortcut.
bool clickMenuEntry(QWidget* field, QKeySequence::StandardKey entry)
{
    QWidget* target = mouseTarget(field);
    const QPoint at = target->rect().center();
    // The check below succeeds only if the menu is still up as the active popup once sendEvent
    // returns.
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &open);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return false;
    // Entries are matched by the shortcut shown after the tab in their text, so "Copy\tCtrl+C"
    // gives "Ctrl+C". NativeText formats the key the way the menu shows it, and the match does not
    // depend on the label's wording.
    const QString shortcut = QKeySequence(entry).toString(QKeySequence::NativeText);
    for (QAction* action : menu->actions()) {
        // Disabled entries are skipped. A field that refuses the cut therefore makes the row fail
        // instead of clicking nothing.
        if (action->text().section(u'\t', 1) == shortcut && action->isEnabled()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return true;
        }
    }
    // No entry matched. The popup is closed before returning false, and the caller's QVERIFY
    // fails.
    menu->close();
    return false;
}

// Clicks OK in the next message box that opens while the event loop runs, as a user would. Counts the boxes
// it closed.
class BoxCloser final : public QObject
{
public:
    BoxCloser()
    {
        connect(&m_poll, &QTimer::timeout, this, [this] { closeOpenBox(); });
        // The timer fires every 10 ms. It still fires inside a modal box's own event loop, and
        // that is how a box opened by a blocking click gets closed.
        m_poll.start(10);
    }

    int closed() const { return m_closed; }

private:
    void closeOpenBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A null or hidden widget means there is no box yet, and the next tick tries again.
        if (!box || !box->isVisible())
            return;
        for (QAbstractButton* button : box->buttons()) {
            // Only a button labelled 确定 is clicked and counted. A box without one is left alone,
            // and closed() does not count it.
            if (button->text() == u"确定"_qs) {
                ++m_closed;
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
    }

    QTimer m_poll;
    int m_closed = 0;
};

} // namespace

Q_DECLARE_METATYPE(Way)

// Every copy out of a field, by key or by context menu, copy or cut, offers the plain text marked as a secret
// and nothing else.
class TestSecretCopies final : public QObject
{
    Q_OBJECT

private slots:
    void copies_data();
    void copies();
    void selectionIsMarked_data();
    void selectionIsMarked();
    void markOutlivesMessageBox_data();
    void markOutlivesMessageBox();
};

namespace {

// One row source: where the field lives, and a text it must hold unchanged, because copies() first
// checks that setText round-trips.
struct AnyField
{
    const char* name;
    Page page;
    int id;
    QString text;
};

QList<AnyField> allFields()
{
    QList<AnyField> fields;
    for (const Field& field : kMultiLineFields) {
        // The rune key on the encrypt and decrypt pages keeps only the digits 1 to 9, so it gets a
        // digit text. Every other multi-line field gets CJK, a no-break space and CR LF, to show
        // that the copy keeps them exactly.
        const bool runeKey = field.id == IDC_RUNE_KEY && field.page != Page::Tools;
        fields.append({field.name, field.page, field.id, runeKey ? u"123456789"_qs : u"明文 a\u00A0b\r\n第二行"_qs});
    }
    // Single-line fields join the list: the key-grid cells at indexes 0 and 71 and the tools glyph
    // count, each with a digit text.
    fields.append({"encrypt cell A-A", Page::Encrypt, ids::cellControl(0), u"12345678"_qs});
    fields.append({"decrypt cell I-H", Page::Decrypt, ids::cellControl(71), u"987654321"_qs});
    fields.append({"tools glyph count", Page::Tools, IDC_GLYPH_COUNT, u"72"_qs});
    return fields;
}

} // namespace

void TestSecretCopies::copies_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Way>("way");
    const QList<QPair<const char*, Way>> ways = {
        {"Ctrl+C", Way::CtrlC}, {"Ctrl+Insert", Way::CtrlInsert},   {"menu Copy", Way::MenuCopy},
        {"Ctrl+X", Way::CtrlX}, {"Shift+Delete", Way::ShiftDelete}, {"menu Cut", Way::MenuCut},
    };
    for (const AnyField& field : allFields()) {
        for (const auto& [name, way] : ways)
            QTest::addRow("%s: %s", field.name, name) << field.page << field.id << field.text << way;
    }
}

void TestSecretCopies::copies()
{
    QFETCH(Page, page);
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(Way, way);

    Pages pages;
    QVERIFY(pages.ok());
    CWnd& target = pages.page(page);
    testsupport::setText(target, id, text);
    // Guards the row's text. If the field had filtered it, the clipboard comparison below would
    // fail for the wrong reason.
    QCOMPARE(testsupport::text(target, id), text);
    QVERIFY(testsupport::focusControl(target, id));
    auto* edit = static_cast<CEdit*>(target.GetDlgItem(id));
    // Selecting 0 to -1 takes the whole text, so a copy must give all of it and a cut must leave
    // the field empty.
    edit->SetSel(0, -1);
    // A known earlier value: a gesture that copies nothing leaves "before", and the text
    // comparison then fails instead of matching stale data.
    QGuiApplication::clipboard()->setText(u"before"_qs);

    QWidget* field = testsupport::widget(target, id);
    switch (way) {
    case Way::CtrlC:
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        break;
    case Way::CtrlInsert:
        QTest::keyClick(field, Qt::Key_Insert, Qt::ControlModifier);
        break;
    case Way::CtrlX:
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        break;
    case Way::ShiftDelete:
        QTest::keyClick(field, Qt::Key_Delete, Qt::ShiftModifier);
        break;
    case Way::MenuCopy:
        QVERIFY(clickMenuEntry(field, QKeySequence::Copy));
        break;
    case Way::MenuCut:
        QVERIFY(clickMenuEntry(field, QKeySequence::Cut));
        break;
    }

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), text);
    // Exactly these two formats. Any extra offering, such as rich text, fails the row.
    QCOMPARE(sortedFormats(*data), kSecretFormats);
    QCOMPARE(data->data(u"x-kde-passwordManagerHint"_qs), QByteArray("secret"));
    QCOMPARE(testsupport::text(target, id), cuts(way) ? QString() : text);
}

void TestSecretCopies::selectionIsMarked_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("byCharacter");
    for (const AnyField& field : allFields()) {
        QTest::addRow("%s, select all", field.name) << field.page << field.id << field.text << false;
        QTest::addRow("%s, Shift+Left", field.name) << field.page << field.id << field.text << true;
    }
}

// Selecting text publishes it on the X selection (middle-click paste): marked as well, whether the whole text is
// selected or one character from the end.
void TestSecretCopies::selectionIsMarked()
{
    QFETCH(Page, page);
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(bool, byCharacter);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // QClipboard::Selection exists only where supportsSelection is true; on other platforms the
    // test is skipped.
    if (!clipboard->supportsSelection())
        QSKIP("this platform has no X selection");

    Pages pages;
    QVERIFY(pages.ok());
    CWnd& target = pages.page(page);
    testsupport::setText(target, id, text);
    QVERIFY(testsupport::focusControl(target, id));
    QWidget* field = testsupport::widget(target, id);
    clipboard->setText(u"before"_qs, QClipboard::Selection);
    if (byCharacter) {
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        // Waits until the placeholder is replaced, because the selection may be published through
        // the event loop.
        QTRY_VERIFY(clipboard->text(QClipboard::Selection) != u"before"_qs);
        const QString published = clipboard->text(QClipboard::Selection);
        // One Shift+Left step from the end selects the last character, for example "9" of
        // "123456789". Any non-empty tail of the text is accepted.
        QVERIFY2(!published.isEmpty() && text.endsWith(published), qPrintable(published));
    } else {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(clipboard->text(QClipboard::Selection), text);
    }
    const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
    QVERIFY(data);
    QCOMPARE(sortedFormats(*data), kSecretFormats);
}

void TestSecretCopies::markOutlivesMessageBox_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<bool>("byButton");
    QTest::addRow("encrypt: 复制 and its box") << Page::Encrypt << true;
    QTest::addRow("decrypt: 复制 and its box") << Page::Decrypt << true;
    QTest::addRow("encrypt: Ctrl+C, then an error box") << Page::Encrypt << false;
    QTest::addRow("decrypt: Ctrl+C, then an error box") << Page::Decrypt << false;
}

// A real message box opens after a copy and is closed by its OK button, and the focus goes back to a field
// with a selection: nothing in the program puts the copy back unmarked, nor the X selection.
void TestSecretCopies::markOutlivesMessageBox()
{
    QFETCH(Page, page);
    QFETCH(bool, byButton);
    const QString copied = u"明文 a\r\n第二行"_qs;

    Pages pages;
    QVERIFY(pages.ok());
    CWnd& target = pages.page(page);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(u"before"_qs);
    // byButton rows put the text in the result field, which 复制 copies. Keyboard rows put it in the
    // input field and copy it with Ctrl+C before the click. Either way the clipboard must end up
    // holding copied, and "not this" would show that the wrong field was taken.
    testsupport::setText(target, IDC_RESULT_TEXT, byButton ? copied : u"not this"_qs);
    testsupport::setText(target, IDC_INPUT_TEXT, byButton ? u"not this"_qs : copied);
    QVERIFY(testsupport::focusControl(target, IDC_INPUT_TEXT));
    QWidget* field = testsupport::widget(target, IDC_INPUT_TEXT);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (!byButton)
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);

    // Created before the click, because the click waits in the box's event loop and only this
    // timer can end it.
    BoxCloser closer;
    // 复制 copies the result and says so in a box; 加密 and 解密 with no rune key say that in one.
    dynamic_cast<CButton*>(target.GetDlgItem(byButton ? IDC_COPY_RESULT : IDC_RUN))->Click();
    // Exactly one box: the click opened one, and OK dismissed it.
    QCOMPARE(closer.closed(), 1);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // The user comes back to the field, its selection still there.
    QVERIFY(testsupport::focusControl(target, IDC_INPUT_TEXT));
    QVERIFY(!testsupport::text(target, IDC_INPUT_TEXT).isEmpty());

    const QMimeData* data = clipboard->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), copied);
    QCOMPARE(sortedFormats(*data), kSecretFormats);
    QCOMPARE(data->data(u"x-kde-passwordManagerHint"_qs), QByteArray("secret"));
    if (clipboard->supportsSelection()) {
        const QMimeData* selection = clipboard->mimeData(QClipboard::Selection);
        QVERIFY(selection);
        // The X selection must hold the input field's whole text, selected earlier by Ctrl+A.
        QCOMPARE(selection->text(), testsupport::text(target, IDC_INPUT_TEXT));
        QCOMPARE(sortedFormats(*selection), kSecretFormats);
    }
}

QTEST_MAIN(TestSecretCopies)
#include "TestSecretCopies.moc"
