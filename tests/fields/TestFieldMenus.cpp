#include "platform/LineEditWidget.h"
#include "platform/TextEditWidget.h"
#include "tests/fields/FieldModel.h"
#include "tests/support/FieldDriver.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <memory>

using testsupport::MenuResult;

// The context menu of both field kinds: its Copy and Cut mark the copy as a secret whatever Qt's entries read, and
// its Undo, Redo, Delete and Paste edit the window text as the keys do.
using testsupport::shownField;
using testsupport::shownFieldOfKind;

namespace {

QString digits(qsizetype length)
{
    return fieldmodel::filler(fieldmodel::Filler::Digits, length);
}

} // namespace

class TestFieldMenus final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void copiesAreSecret_data();
    void copiesAreSecret();
    void menuEditsFollowTheText_data();
    void menuEditsFollowTheText();
};

// A platform theme may hide the shortcuts in context menus; then the entries read just "&Copy" and "Cu&t".
void TestFieldMenus::initTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    QLineEdit plain;
    const std::unique_ptr<QMenu> menu(plain.createStandardContextMenu());
    for (const QAction* action : menu->actions())
        QVERIFY2(!action->text().contains(u'\t'), qPrintable(action->text()));
}

void TestFieldMenus::copiesAreSecret_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("text");
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        const QString text = multiLine ? u"明文 a\u00A0b\r\n第二行"_qs : u"12345678"_qs;
        QTest::addRow("%s: Copy", kind) << multiLine << u"edit-copy"_qs << text;
        QTest::addRow("%s: Cut", kind) << multiLine << u"edit-cut"_qs << text;
    }
}

void TestFieldMenus::copiesAreSecret()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, entry);
    QFETCH(QString, text);
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, text);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setSelection(0, int(text.size()));
    QGuiApplication::clipboard()->setText(u"before"_qs);

    QCOMPARE(testsupport::clickContextMenu(widget.get(), entry), MenuResult::Clicked);
    QTRY_COMPARE(testsupport::clipboardNow(), text);
    QVERIFY(testsupport::clipboardMarkedSecret());
    QCOMPARE(field->windowText(), entry == u"edit-cut"_qs ? QString() : text);
}

void TestFieldMenus::menuEditsFollowTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from"); // the selection Delete takes
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("pasteAt");
    QTest::addColumn<QString>("pasted");
    QTest::newRow("short lines") << u"ab\r\ncd\ref"_qs << 1 << 5 << 2 << u"p\nq"_qs;
    QTest::newRow("across a piece boundary") << digits(40000) + u"\r\nxy"_qs << 16380 << 16390 << 16000 << u"p\nq"_qs;
    QTest::newRow("a paste that makes pieces") << u"ab\u2028cd"_qs << 0 << 1 << 3 << digits(20000) + u"\u2029"_qs;
}

// Delete, Undo, Redo, Paste, Undo, Undo, Redo from the menu: each step leaves the text the keys would.
void TestFieldMenus::menuEditsFollowTheText()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, pasteAt);
    QFETCH(QString, pasted);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    const QString deleted = text.left(from) + text.mid(to);
    const QString withPaste = deleted.left(pasteAt) + pasted + deleted.mid(pasteAt);

    field->setSelection(from, to);
    QCOMPARE(testsupport::clickContextMenu(field.get(), u"edit-delete"_qs), MenuResult::Clicked);
    QCOMPARE(field->windowText(), deleted);
    QCOMPARE(testsupport::clickContextMenu(field.get(), u"edit-undo"_qs), MenuResult::Clicked);
    QCOMPARE(field->windowText(), text);
    QCOMPARE(testsupport::clickContextMenu(field.get(), u"edit-redo"_qs), MenuResult::Clicked);
    QCOMPARE(field->windowText(), deleted);

    QGuiApplication::clipboard()->setText(pasted);
    field->setSelection(pasteAt, pasteAt);
    QCOMPARE(testsupport::clickContextMenu(field.get(), u"edit-paste"_qs), MenuResult::Clicked);
    QCOMPARE(field->windowText(), withPaste);
    QCOMPARE(field->caretPosition(), pasteAt + pasted.size());
    QCOMPARE(testsupport::clickContextMenu(field.get(), u"edit-undo"_qs), MenuResult::Clicked);
    QCOMPARE(field->windowText(), deleted);
    QCOMPARE(testsupport::clickContextMenu(field.get(), u"edit-undo"_qs), MenuResult::Clicked);
    QCOMPARE(field->windowText(), text);
    // Nothing more to undo: the program's write is not a step.
    QCOMPARE(testsupport::clickContextMenu(field.get(), u"edit-undo"_qs), MenuResult::Disabled);
    QCOMPARE(field->windowText(), text);
    QCOMPARE(testsupport::clickContextMenu(field.get(), u"edit-redo"_qs), MenuResult::Clicked);
    QCOMPARE(field->windowText(), deleted);

    // With nothing selected the menu's Delete has nothing to do.
    field->setSelection(1, 1);
    QCOMPARE(testsupport::clickContextMenu(field.get(), u"edit-delete"_qs), MenuResult::Disabled);
    QCOMPARE(field->windowText(), deleted);
}

QTEST_MAIN(TestFieldMenus)
#include "TestFieldMenus.moc"
