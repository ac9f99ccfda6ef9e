#include "platform/LineEditWidget.h"
#include "platform/TextEditWidget.h"
#include "tests/fields/FieldModel.h"
#include "tests/support/FieldDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Watchdog.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <tuple>

using fieldmodel::Filler;
using fieldmodel::filler;

// The faults found in the fields, one row each: hangs, lost and added line breaks, keys spent on piece boundaries,
// typing limits that let too much through, and program writes cut short.
using testsupport::shownField;
using testsupport::shownFieldOfKind;

namespace {

QString digits(qsizetype length)
{
    return filler(Filler::Digits, length);
}

void pressKeys(QWidget* target, const QKeySequence& keys)
{
    for (int i = 0; i < keys.count(); ++i)
        QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
}

// Every piece starts at a grapheme boundary of the window text, and no piece is longer than a piece may be.
QString piecesFault(const TextEditWidget& field)
{
    const QString text = field.windowText();
    for (const qsizetype at : field.pieceStarts()) {
        if (!fieldmodel::isGraphemeBoundary(text, at))
            return QStringLiteral("a piece starts inside a character at %1").arg(at);
    }
    for (QTextBlock block = field.document()->begin(); block.isValid(); block = block.next()) {
        if (platform::continuesLine(block) && block.text().size() > TextEditWidget::kPieceLength)
            return QStringLiteral("a piece of %1 units").arg(block.text().size());
    }
    return {};
}

// What of an inserted text fits in the room left: whole grapheme clusters of it, as a finder over all of it sees
// them.
QString fitToClusters(const QString& inserted, qsizetype room)
{
    if (room >= inserted.size())
        return inserted;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, inserted);
    qsizetype keep = 0;
    for (qsizetype at = clusters.toNextBoundary(); at != -1 && at <= room; at = clusters.toNextBoundary())
        keep = at;
    return inserted.left(keep);
}

// Counts Qt's complaints about a cursor put outside the text, quietly: a key loop makes millions of them.
class CursorWarnings final
{
public:
    CursorWarnings() { s_previous = qInstallMessageHandler(&CursorWarnings::handle); }
    ~CursorWarnings() { qInstallMessageHandler(s_previous); }
    CursorWarnings(const CursorWarnings&) = delete;
    CursorWarnings& operator=(const CursorWarnings&) = delete;

    static int count() { return s_count; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (message.contains(u"out of range"_qs)) {
            if (s_count++ == 0 && s_previous)
                s_previous(type, context, message);
            return;
        }
        if (s_previous)
            s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline int s_count = 0;
};

// A key as the keyboard layout sends it, with the text it carries.
void sendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// A text dragged in from another program and dropped at the caret of either kind of field.
void dropAtCaret(QWidget* widget, const QString& text)
{
    auto* multiLine = qobject_cast<QPlainTextEdit*>(widget);
    QWidget* target = multiLine ? multiLine->viewport() : widget;
    const QPoint pos = multiLine ? multiLine->cursorRect().center() : static_cast<QLineEdit*>(widget)->rect().center();
    testsupport::dropOn(target, text, pos);
}

void undoKey(QWidget* target)
{
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
}

void redoKey(QWidget* target)
{
    QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
}

constexpr int kNothingCopied = 1000;
const QString kEmoji = u"😀"_qs;
const QString kFlag = u"🇩🇪"_qs;

} // namespace

class TestFieldFaults final : public QObject
{
    Q_OBJECT

private slots:
    void noKeyLoops_data();
    void noKeyLoops();
    void editsAcrossPiecesKeepTheBreakBefore_data();
    void editsAcrossPiecesKeepTheBreakBefore();
    void selectToEndFromTheSecondLine();
    void selectToEndAfterRightAtABoundary();
    void enterOverPiecesAddsOneBreak_data();
    void enterOverPiecesAddsOneBreak();
    void commitsKeepTheirBreaks_data();
    void commitsKeepTheirBreaks();
    void lineBreaksRoundTrip_data();
    void lineBreaksRoundTrip();
    void keysAtAPieceBoundary_data();
    void keysAtAPieceBoundary();
    void flagsAtAPieceBoundary();
    void typingLimitsCountEveryUnit_data();
    void typingLimitsCountEveryUnit();
    void enterAgainstTheLimit_data();
    void enterAgainstTheLimit();
    void cutsNeverLeaveHalfAPair_data();
    void cutsNeverLeaveHalfAPair();
    void singleLineTakesLongProgramWrites();
    void compositionOverASelection_data();
    void compositionOverASelection();
    void compositionWithNoRoomEndsThere_data();
    void compositionWithNoRoomEndsThere();
    void refusedCommitKeepsTheSelection_data();
    void refusedCommitKeepsTheSelection();
    void commitIntoAnotherLineLeavesNoPreedit();
    void givenUpCompositionKeepsRedo_data();
    void givenUpCompositionKeepsRedo();
    void undoBringsBackTextOverTheLimit_data();
    void undoBringsBackTextOverTheLimit();
    void cutPasteKeepsTheUndoSteps_data();
    void cutPasteKeepsTheUndoSteps();
    void limitZero_data();
    void limitZero();
    void limitKeepsCrLfWhole_data();
    void limitKeepsCrLfWhole();
    void crLfIsOneCharacter_data();
    void crLfBroughtTogetherKeepsTheCaretBefore_data();
    void crLfBroughtTogetherKeepsTheCaretBefore();
    void crLfIsOneCharacter();
    void altKeysOverASelection_data();
    void altKeysOverASelection();
    void keysThatTypeNothing_data();
    void keysThatTypeNothing();
    void clicksSelectAcrossPieces_data();
    void clicksSelectAcrossPieces();
    void singleLineClicksAndDropsKeepPairsWhole();
    void singleLineTakesLongCjkWrites();
    void lineBreaksEndClusters_data();
    void lineBreaksEndClusters();
    void flagsPairFromTheirRun_data();
    void flagsPairFromTheirRun();
    void clicksAndDropsAmongFlagsAfterAnEmoji_data();
    void clicksAndDropsAmongFlagsAfterAnEmoji();
    void longFlagRunsArePiecedAtFlags_data();
    void longFlagRunsArePiecedAtFlags();
    void tripleClickKeepsTheView_data();
    void tripleClickKeepsTheView();
};

void TestFieldFaults::noKeyLoops_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    const QString cjk = filler(Filler::Cjk, 70000);
    QTest::newRow("40000 digits: Ctrl+A, Delete, Backspace")
        << digits(40000) << QKeySequence(u"Ctrl+A, Del, Backspace"_qs) << QString() << 0;
    QTest::newRow("70000 CJK: Ctrl+A, Delete, Backspace")
        << cjk << QKeySequence(u"Ctrl+A, Del, Backspace"_qs) << QString() << 0;
    QTest::newRow("40000 digits: Ctrl+A, Backspace, Backspace")
        << digits(40000) << QKeySequence(u"Ctrl+A, Backspace, Backspace"_qs) << QString() << 0;
    QTest::newRow("40000 digits: Ctrl+A, 5, Ctrl+Home, Backspace")
        << digits(40000) << QKeySequence(u"Ctrl+A, 5, Ctrl+Home, Backspace"_qs) << u"5"_qs << 0;
    QTest::newRow("40000 digits: Ctrl+A, Delete, Left, Right")
        << digits(40000) << QKeySequence(u"Ctrl+A, Del, Left, Right"_qs) << QString() << 0;
    QTest::newRow("40000 digits: Ctrl+Home, Left, Backspace")
        << digits(40000) << QKeySequence(u"Ctrl+Home, Left, Backspace"_qs) << digits(40000) << 0;
}

// One long line, all of it selected and deleted: the keys after it come back at once.
void TestFieldFaults::noKeyLoops()
{
    QFETCH(QString, text);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    testsupport::Watchdog watchdog;
    watchdog.step(QString::fromLatin1(QTest::currentDataTag()));
    const CursorWarnings warnings;
    const int before = CursorWarnings::count();
    pressKeys(field.get(), keys);
    QCOMPARE(CursorWarnings::count() - before, 0);
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(field->caretPosition(), caret);
    QCOMPARE(piecesFault(*field), QString());
}

void TestFieldFaults::editsAcrossPiecesKeepTheBreakBefore_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("inserted");
    for (const char* edit : {"type", "Delete", "Backspace", "Ctrl+X", "commit", "paste", "Enter"}) {
        const QString name = QString::fromLatin1(edit);
        const QString inserted = name == u"type"_qs || name == u"commit"_qs || name == u"paste"_qs ? u"x"_qs
                                 : name == u"Enter"_qs                                             ? u"\r\n"_qs
                                                                                                   : QString();
        QTest::newRow(edit) << name << inserted;
    }
}

// "ab", CR LF, 40000 digits; 4 to 20004 selected and replaced: the CR LF before the selection stays.
void TestFieldFaults::editsAcrossPiecesKeepTheBreakBefore()
{
    QFETCH(QString, edit);
    QFETCH(QString, inserted);
    const QString text = u"ab\r\n"_qs + digits(40000);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    field->setSelection(4, 20004);
    QGuiApplication::clipboard()->setText(u"x"_qs);
    if (edit == u"type"_qs)
        testsupport::typeText(field.get(), u"x"_qs);
    else if (edit == u"Delete"_qs)
        QTest::keyClick(field.get(), Qt::Key_Delete);
    else if (edit == u"Backspace"_qs)
        QTest::keyClick(field.get(), Qt::Key_Backspace);
    else if (edit == u"Ctrl+X"_qs)
        QTest::keyClick(field.get(), Qt::Key_X, Qt::ControlModifier);
    else if (edit == u"commit"_qs)
        testsupport::commitText(field.get(), u"x"_qs);
    else if (edit == u"paste"_qs)
        QTest::keyClick(field.get(), Qt::Key_V, Qt::ControlModifier);
    else
        QTest::keyClick(field.get(), Qt::Key_Return);
    QCOMPARE(field->windowText(), text.left(4) + inserted + text.mid(20004));
    QCOMPARE(field->selection(), std::make_pair(int(4 + inserted.size()), int(4 + inserted.size())));
    if (edit == u"Ctrl+X"_qs)
        QCOMPARE(testsupport::clipboardNow(), text.mid(4, 20000));
    QCOMPARE(piecesFault(*field), QString());
}

// The same text, by keys alone: the caret at the start of the second line, Shift+Ctrl+End, Delete.
void TestFieldFaults::selectToEndFromTheSecondLine()
{
    const QString text = u"ab\r\n"_qs + digits(40000);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    field->setSelection(4, 4);
    QTest::keyClick(field.get(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field->selection(), std::make_pair(4, int(text.size())));
    QTest::keyClick(field.get(), Qt::Key_Delete);
    QCOMPARE(field->windowText(), u"ab\r\n"_qs);
}

// 40000 digits, CR LF, "cd"; from 16383 Right, Shift+Ctrl+End, Delete: exactly the first 16384 digits remain.
void TestFieldFaults::selectToEndAfterRightAtABoundary()
{
    const QString text = digits(40000) + u"\r\ncd"_qs;
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    field->setSelection(16383, 16383);
    QTest::keyClick(field.get(), Qt::Key_Right);
    QCOMPARE(field->caretPosition(), 16384);
    QTest::keyClick(field.get(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(field->selection(), std::make_pair(16384, int(text.size())));
    QTest::keyClick(field.get(), Qt::Key_Delete);
    QCOMPARE(field->windowText(), text.left(16384));
}

void TestFieldFaults::enterOverPiecesAddsOneBreak_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
}

// 40000 digits and a CR LF, 20000 to the end selected, Enter: one CR LF in place of the selection, none more.
void TestFieldFaults::enterOverPiecesAddsOneBreak()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const QString text = digits(40000) + u"\r\n"_qs;
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    field->setSelection(20000, int(text.size()));
    QTest::keyClick(field.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->windowText(), text.left(20000) + u"\r\n"_qs);
    QCOMPARE(field->caretPosition(), 20002);
    QCOMPARE(piecesFault(*field), QString());
}

void TestFieldFaults::commitsKeepTheirBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<QString>("committed");
    QTest::newRow("LF in a long line") << digits(40000) << 20000 << u"x\ny"_qs;
    QTest::newRow("LF in a short line") << u"ab"_qs << 1 << u"x\ny"_qs;
    QTest::newRow("CR") << u"ab"_qs << 1 << u"x\ry"_qs;
    QTest::newRow("CR LF") << digits(40000) << 16384 << u"x\r\ny"_qs;
    QTest::newRow("line separator") << u"ab"_qs << 2 << u"x\u2028y"_qs;
    QTest::newRow("paragraph separator") << u"ab"_qs << 0 << u"\u2029"_qs;
}

void TestFieldFaults::commitsKeepTheirBreaks()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(QString, committed);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    field->setSelection(at, at);
    testsupport::commitText(field.get(), committed);
    QCOMPARE(field->windowText(), text.left(at) + committed + text.mid(at));
    QCOMPARE(field->caretPosition(), at + committed.size());
}

void TestFieldFaults::lineBreaksRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("LF") << u"a\nb"_qs;
    QTest::newRow("CR") << u"a\rb"_qs;
    QTest::newRow("CR LF") << u"a\r\nb"_qs;
    QTest::newRow("line separator") << u"a\u2028b"_qs;
    QTest::newRow("paragraph separator") << u"a\u2029b"_qs;
    QTest::newRow("U+FDD0") << u"a\uFDD0b"_qs;
    QTest::newRow("U+FDD1") << u"a\uFDD1b"_qs;
    QTest::newRow("CR, then LF apart") << u"a\r\rb\n\nc\n\r"_qs;
    QTest::newRow("mixed") << u"\n1\r2\r\n3\u20284\u20295\uFDD06\uFDD17\r"_qs;
    QTest::newRow("mixed around long lines")
        << digits(20000) + u"\n"_qs + digits(40000) + u"\r"_qs + digits(17000) + u"\u2028\u2029"_qs + digits(70000);
}

// Every kind of line break is kept unit for unit: written by the program, pasted by the user, copied back.
void TestFieldFaults::lineBreaksRoundTrip()
{
    QFETCH(QString, text);
    const auto field = shownField<TextEditWidget>(QString());
    QVERIFY(field);
    int changes = 0;
    field->onChange = [&changes] { ++changes; };
    field->setWindowText(text);
    QCOMPARE(field->windowText(), text);
    QCOMPARE(changes, 0);
    QCOMPARE(field->selection(), std::make_pair(0, 0));

    field->setWindowText(QString());
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->windowText(), text);
    QVERIFY(changes > 0);

    QGuiApplication::clipboard()->setText(u"before"_qs);
    QTest::keyClick(field.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(testsupport::clipboardNow(), text);
    QVERIFY(testsupport::clipboardMarkedSecret());
    QCOMPARE(piecesFault(*field), QString());
}

void TestFieldFaults::keysAtAPieceBoundary_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("piece"); // which piece start
    QTest::addColumn<int>("from");  // caret, relative to it
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("caret"); // relative to the piece start
    QTest::addColumn<int>("removedAt");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("copiedAt"); // relative to the piece start
    const int none = kNothingCopied;
    QTest::newRow("Right, Left") << 40000 << 0 << -1 << QKeySequence(u"Right, Left"_qs) << -1 << 0 << 0 << none;
    QTest::newRow("Right, Right") << 40000 << 0 << -1 << QKeySequence(u"Right, Right"_qs) << 1 << 0 << 0 << none;
    QTest::newRow("Left, Left") << 40000 << 0 << 1 << QKeySequence(u"Left, Left"_qs) << -1 << 0 << 0 << none;
    QTest::newRow("Right, Backspace") << 40000 << 0 << -1 << QKeySequence(u"Right, Backspace"_qs) << -1 << -1 << 1
                                      << none;
    QTest::newRow("Right, Delete") << 40000 << 0 << -1 << QKeySequence(u"Right, Del"_qs) << 0 << 0 << 1 << none;
    QTest::newRow("Shift+Right, Ctrl+C") << 40000 << 0 << 0 << QKeySequence(u"Shift+Right, Ctrl+C"_qs) << 1 << 0 << 0
                                         << 0;
    QTest::newRow("Shift+Right, Backspace")
        << 40000 << 0 << 0 << QKeySequence(u"Shift+Right, Backspace"_qs) << 0 << 0 << 1 << none;
    QTest::newRow("Shift+Left, Ctrl+C") << 40000 << 0 << 0 << QKeySequence(u"Shift+Left, Ctrl+C"_qs) << -1 << 0 << 0
                                        << -1;
    QTest::newRow("Shift+Left, Delete") << 40000 << 0 << 0 << QKeySequence(u"Shift+Left, Del"_qs) << -1 << -1 << 1
                                        << none;
    QTest::newRow("32773 digits: Right, Backspace at the second piece")
        << 32773 << 1 << -1 << QKeySequence(u"Right, Backspace"_qs) << -1 << -1 << 1 << none;
    QTest::newRow("32773 digits: Right, Right, Backspace at the end")
        << 32773 << 1 << 3 << QKeySequence(u"Right, Right, Backspace"_qs) << 4 << 4 << 1 << none;
}

// At a piece start every key does what it does anywhere else: none is spent on the boundary.
void TestFieldFaults::keysAtAPieceBoundary()
{
    QFETCH(int, length);
    QFETCH(int, piece);
    QFETCH(int, from);
    QFETCH(QKeySequence, keys);
    QFETCH(int, caret);
    QFETCH(int, removedAt);
    QFETCH(int, removed);
    QFETCH(int, copiedAt);
    const QString text = digits(length);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    const QList<qsizetype> pieces = field->pieceStarts();
    QVERIFY(pieces.size() > piece);
    const int start = int(pieces.at(piece));
    QGuiApplication::clipboard()->setText(u"before"_qs);
    field->setSelection(start + from, start + from);
    pressKeys(field.get(), keys);

    QString expected = text;
    expected.remove(start + removedAt, removed);
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(field->caretPosition(), start + caret);
    if (copiedAt != kNothingCopied) {
        QCOMPARE(testsupport::clipboardNow(), text.mid(start + copiedAt, 1));
        QVERIFY(testsupport::clipboardMarkedSecret());
    }
    QCOMPARE(piecesFault(*field), QString());
}

// A line of flags, held in pieces at flag boundaries. Backspace at a piece start takes one regional indicator, which
// pairs the rest anew: no piece may then start inside a flag, and Delete takes the whole next flag.
void TestFieldFaults::flagsAtAPieceBoundary()
{
    const QString text = kFlag.repeated(17500);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    const QList<qsizetype> pieces = field->pieceStarts();
    QVERIFY(!pieces.isEmpty());
    const int start = int(pieces.front());
    QCOMPARE(start % 4, 0);
    field->setSelection(start, start);
    QTest::keyClick(field.get(), Qt::Key_Backspace);
    QString expected = text;
    expected.remove(start - 2, 2);
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(piecesFault(*field), QString());

    QTest::keyClick(field.get(), Qt::Key_Delete);
    const qsizetype next = fieldmodel::nextGrapheme(expected, start - 2);
    expected.remove(start - 2, next - (start - 2));
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(piecesFault(*field), QString());
}

void TestFieldFaults::typingLimitsCountEveryUnit_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    const QList<QPair<const char*, QString>> typed = {
        {"emoji", kEmoji},
        {"flag", kFlag},
        {"zero-width joiner", u"\u200D"_qs},
        {"zero-width space", u"\u200B"_qs},
        {"soft hyphen", u"\u00AD"_qs},
        {"byte order mark", u"\uFEFF"_qs},
        {"private use", u"\uE000"_qs},
        {"CJK", u"中"_qs},
    };
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        for (const auto& [name, text] : typed) {
            // "ab" and a limit that leaves one unit less than the character needs, then just enough.
            const int tight = int(2 + text.size() - 1);
            QTest::addRow("%s, %s, limit %d", kind, name, tight) << multiLine << tight << false << text << false;
            QTest::addRow("%s, %s, limit %d", kind, name, tight + 1) << multiLine << tight + 1 << false << text << true;
            QTest::addRow("%s, %s, digits only", kind, name) << multiLine << -1 << true << text << false;
        }
        QTest::addRow("%s, full-width digit, digits only", kind) << multiLine << -1 << true << u"３"_qs << false;
        QTest::addRow("%s, digit, digits only", kind) << multiLine << -1 << true << u"3"_qs << true;
    }
}

// The limit counts every unit a typed character adds, and the digit style refuses everything but 0 to 9.
void TestFieldFaults::typingLimitsCountEveryUnit()
{
    QFETCH(bool, multiLine);
    QFETCH(int, limit);
    QFETCH(bool, digitsOnly);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    const QString text = digitsOnly ? u"12"_qs : u"ab"_qs;
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, text);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setTypingLimit(limit);
    field->setNumberStyle(digitsOnly);
    field->setSelection(2, 2);
    testsupport::typeText(widget.get(), typed);
    QCOMPARE(field->windowText(), taken ? text + typed : text);

    // A commit of the input method is cut to the room left, as a paste is.
    if (digitsOnly && !multiLine)
        return;
    field->setWindowText(text);
    field->setSelection(2, 2);
    testsupport::commitText(widget.get(), typed);
    const QString committed =
        digitsOnly ? (fieldmodel::allDigits(typed) ? typed : QString()) : fitToClusters(typed, limit - 2);
    QCOMPARE(field->windowText(), text + committed);
}

void TestFieldFaults::enterAgainstTheLimit_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("taken");
    const QList<QPair<const char*, QPair<int, int>>> keys = {
        {"Enter", {Qt::Key_Return, Qt::NoModifier}},
        {"keypad Enter", {Qt::Key_Enter, Qt::KeypadModifier}},
        {"Shift+Enter", {Qt::Key_Return, Qt::ShiftModifier}},
    };
    for (const auto& [name, key] : keys) {
        QTest::addRow("%s, limit 3", name) << key.first << key.second << 3 << false << 0 << false;
        QTest::addRow("%s, limit 4", name) << key.first << key.second << 4 << false << 0 << true;
        QTest::addRow("%s over one unit, limit 3", name) << key.first << key.second << 3 << false << 1 << true;
        QTest::addRow("%s, digits only", name) << key.first << key.second << -1 << true << 0 << false;
    }
}

// Enter adds a CR LF: two units under the limit, and no digit.
void TestFieldFaults::enterAgainstTheLimit()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, limit);
    QFETCH(bool, digitsOnly);
    QFETCH(int, selected);
    QFETCH(bool, taken);
    const QString text = u"12"_qs;
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    field->setTypingLimit(limit);
    field->setNumberStyle(digitsOnly);
    field->setSelection(2 - selected, 2);
    QTest::keyClick(field.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(field->windowText(), taken ? text.left(2 - selected) + u"\r\n"_qs : text);
}

void TestFieldFaults::cutsNeverLeaveHalfAPair_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("kept");
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        QTest::addRow("%s, emoji first, room 1", kind) << multiLine << 3 << kEmoji + u"x"_qs << QString();
        QTest::addRow("%s, emoji first, room 2", kind) << multiLine << 4 << kEmoji + u"x"_qs << kEmoji;
        QTest::addRow("%s, emoji last, room 2", kind) << multiLine << 4 << u"x"_qs + kEmoji << u"x"_qs;
        QTest::addRow("%s, flag, room 3", kind) << multiLine << 5 << kFlag << QString();
        QTest::addRow("%s, two flags, room 6", kind) << multiLine << 8 << kFlag + kFlag << kFlag;
        QTest::addRow("%s, letter and mark, room 2", kind) << multiLine << 4 << u"xe\u0301"_qs << u"x"_qs;
        // Flags pair from the start of their run, whatever stands before it.
        QTest::addRow("%s, flags after an emoji, room 6", kind)
            << multiLine << 8 << kEmoji + kFlag + u"🇫🇷"_qs << kEmoji + kFlag;
        QTest::addRow("%s, flags after an emoji, room 8", kind)
            << multiLine << 10 << kEmoji + kFlag + u"🇫🇷"_qs << kEmoji + kFlag;
    }
    QTest::addRow("multi-line, CR LF, room 1") << true << 3 << u"\r\nx"_qs << QString();
    QTest::addRow("multi-line, CR LF, room 2") << true << 4 << u"\r\nx"_qs << u"\r\n"_qs;
    // To the multi-line field U+FDD0 is a line break, which a joiner after it cannot join.
    QTest::addRow("multi-line, U+FDD0 before a joiner, room 3")
        << true << 5 << kEmoji + u"\uFDD0\u200Dab"_qs << kEmoji + u"\uFDD0"_qs;
}

// A paste or a commit that does not fit is cut to the room left, never inside a character: a pair, a flag, a
// letter and its marks stay whole.
void TestFieldFaults::cutsNeverLeaveHalfAPair()
{
    QFETCH(bool, multiLine);
    QFETCH(int, limit);
    QFETCH(QString, inserted);
    QFETCH(QString, kept);
    const QString text = u"ab"_qs;
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, text);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setTypingLimit(limit);

    field->setSelection(2, 2);
    QGuiApplication::clipboard()->setText(inserted);
    QTest::keyClick(widget.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->windowText(), text + kept);

    field->setWindowText(text);
    field->setSelection(2, 2);
    testsupport::commitText(widget.get(), inserted);
    QCOMPARE(field->windowText(), text + kept);
}

// A program write of any length stays whole in a single-line field, is reported, and leaves the caret at the end;
// past the typing limit it takes nothing more typed and keeps what it has.
void TestFieldFaults::singleLineTakesLongProgramWrites()
{
    const QString text = digits(40000);
    const auto field = shownField<LineEditWidget>(QString());
    QVERIFY(field);
    int changes = 0;
    field->onChange = [&changes] { ++changes; };
    field->setWindowText(text);
    QCOMPARE(field->windowText(), text);
    QVERIFY(changes > 0);
    QCOMPARE(field->selection(), std::make_pair(40000, 40000));

    field->setTypingLimit(10);
    field->setWindowText(text + u"9"_qs);
    QCOMPARE(field->windowText(), text + u"9"_qs);
    testsupport::typeText(field.get(), u"5"_qs);
    QCOMPARE(field->windowText(), text + u"9"_qs);
    QTest::keyClick(field.get(), Qt::Key_Backspace);
    QCOMPARE(field->windowText(), text);

    // Nor does Qt's own maximum length cut a paste.
    field->setTypingLimit(-1);
    field->setWindowText(QString());
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->windowText(), text);
}

void TestFieldFaults::compositionOverASelection_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("expected");
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        QTest::addRow("%s, preedit, then commit", kind) << multiLine << u"apart"_qs << u"abXef"_qs;
        QTest::addRow("%s, preedit and commit in one event", kind) << multiLine << u"together"_qs << u"abXef"_qs;
        QTest::addRow("%s, preedit given up", kind) << multiLine << u"given up"_qs << u"abcdef"_qs;
        QTest::addRow("%s, typed", kind) << multiLine << u"typed"_qs << u"abXef"_qs;
    }
}

// "abcdef", "cd" selected: an input method's composition replaces the selection as a typed key does, in one step
// to undo, and Qt never finds a cursor outside its text.
void TestFieldFaults::compositionOverASelection()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, way);
    QFETCH(QString, expected);
    const QString text = u"abcdef"_qs;
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, text);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setSelection(2, 4);
    const CursorWarnings warnings;
    const int before = CursorWarnings::count();
    if (way == u"apart"_qs) {
        testsupport::composeText(widget.get(), u"zh"_qs);
        testsupport::commitText(widget.get(), u"X"_qs);
    } else if (way == u"together"_qs) {
        // As an input method sends it: the caret in the preedit, and where the caret goes in the text.
        const QList<QInputMethodEvent::Attribute> attributes = {
            QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1),
            QInputMethodEvent::Attribute(QInputMethodEvent::Selection, 6, 0),
        };
        QInputMethodEvent event(u"zh"_qs, attributes);
        event.setCommitString(u"X"_qs);
        QApplication::sendEvent(widget.get(), &event);
        testsupport::composeText(widget.get(), QString());
    } else if (way == u"given up"_qs) {
        testsupport::composeText(widget.get(), u"zh"_qs);
        testsupport::composeText(widget.get(), QString());
    } else {
        testsupport::typeText(widget.get(), u"X"_qs);
    }
    QCOMPARE(CursorWarnings::count() - before, 0);
    QCOMPARE(field->windowText(), expected);
    // What the widget shows is the same text.
    const QString shown = multiLine ? static_cast<QPlainTextEdit*>(widget.get())->toPlainText()
                                    : static_cast<QLineEdit*>(widget.get())->text();
    QCOMPARE(shown, expected);
    if (expected == text) {
        QCOMPARE(field->selection(), std::make_pair(2, 4));
        return;
    }
    QCOMPARE(field->selection(), std::make_pair(3, 3));
    undoKey(widget.get());
    QCOMPARE(field->windowText(), text);
    redoKey(widget.get());
    QCOMPARE(field->windowText(), expected);
}

void TestFieldFaults::compositionWithNoRoomEndsThere_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("multi-line") << true;
    QTest::newRow("single-line") << false;
}

// A commit with no room left ends its composition as one given up: the selection it started over comes back then,
// and a later composition elsewhere cannot bring it back a second time.
void TestFieldFaults::compositionWithNoRoomEndsThere()
{
    QFETCH(bool, multiLine);
    const QString text = u"abcdefghij"_qs;
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, text);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setTypingLimit(5);
    field->setSelection(2, 4);
    testsupport::composeText(widget.get(), u"zh"_qs);
    testsupport::commitText(widget.get(), u"X"_qs);
    QCOMPARE(field->windowText(), text);
    QCOMPARE(field->selection(), std::make_pair(2, 4));
    field->setSelection(10, 10);
    testsupport::composeText(widget.get(), u"ni"_qs);
    testsupport::commitText(widget.get(), u"Y"_qs);
    QCOMPARE(field->windowText(), text);
    QCOMPARE(field->selection(), std::make_pair(10, 10));
}

void TestFieldFaults::refusedCommitKeepsTheSelection_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("multi-line") << true;
    QTest::newRow("single-line") << false;
}

// A digits-only field, "34" selected: a commit of letters, with the next preedit in the same event, is refused;
// once the preedit ends, the text and the selection are as they were.
void TestFieldFaults::refusedCommitKeepsTheSelection()
{
    QFETCH(bool, multiLine);
    const QString text = u"123456"_qs;
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, text);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setNumberStyle(true);
    field->setSelection(2, 4);
    QInputMethodEvent event(u"zh"_qs, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1)});
    event.setCommitString(u"a\r\nb"_qs);
    QApplication::sendEvent(widget.get(), &event);
    testsupport::composeText(widget.get(), QString());
    QCOMPARE(field->windowText(), text);
    QCOMPARE(field->selection(), std::make_pair(2, 4));
}

// A commit that puts the caret on a line of its own: the preedit shown on the first line goes with it, and a
// refused commit later over a selection there keeps that selection (Qt took an empty event for input while its old
// preedit stayed, and took the selection away).
void TestFieldFaults::commitIntoAnotherLineLeavesNoPreedit()
{
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(true, u"1234"_qs);
    QVERIFY(widget);
    auto* field = dynamic_cast<TextEditWidget*>(widget.get());
    QVERIFY(field);
    field->setSelection(2, 2);
    testsupport::composeText(widget.get(), u"中"_qs);
    testsupport::commitText(widget.get(), u"5\n6"_qs);
    QCOMPARE(field->windowText(), u"125\n634"_qs);
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next())
        QCOMPARE(block.layout()->preeditAreaText(), QString());
    field->setNumberStyle(true);
    field->setSelection(0, 2);
    testsupport::commitText(widget.get(), u"ab"_qs);
    QCOMPARE(field->windowText(), u"125\n634"_qs);
    QCOMPARE(field->selection(), std::make_pair(0, 2));
}

void TestFieldFaults::givenUpCompositionKeepsRedo_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("multi-line") << true;
    QTest::newRow("single-line") << false;
}

// A composition over a selection, given up, changes nothing: what there was to redo is still there.
void TestFieldFaults::givenUpCompositionKeepsRedo()
{
    QFETCH(bool, multiLine);
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, u"abc"_qs);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setSelection(3, 3);
    testsupport::typeText(widget.get(), u"x"_qs);
    undoKey(widget.get());
    QCOMPARE(field->windowText(), u"abc"_qs);
    field->setSelection(0, 1);
    testsupport::composeText(widget.get(), u"zh"_qs);
    testsupport::composeText(widget.get(), QString());
    QCOMPARE(field->windowText(), u"abc"_qs);
    redoKey(widget.get());
    QCOMPARE(field->windowText(), u"abcx"_qs);
}

void TestFieldFaults::undoBringsBackTextOverTheLimit_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("edited");
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        QTest::addRow("%s, Shift+Home from 3, Delete", kind) << multiLine << u"Delete"_qs << u"defghij"_qs;
        QTest::addRow("%s, Ctrl+A, x", kind) << multiLine << u"type"_qs << u"x"_qs;
        QTest::addRow("%s, Ctrl+A, Ctrl+X", kind) << multiLine << u"Ctrl+X"_qs << QString();
        QTest::addRow("%s, Ctrl+A, paste", kind) << multiLine << u"paste"_qs << u"01234"_qs;
    }
}

// Limit 5, a program write of ten characters: the user's edit, then undo gives back exactly the ten, redo the edit.
void TestFieldFaults::undoBringsBackTextOverTheLimit()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, edit);
    QFETCH(QString, edited);
    const QString text = u"abcdefghij"_qs;
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, QString());
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setTypingLimit(5);
    field->setWindowText(text);
    QCOMPARE(field->windowText(), text);
    if (edit == u"Delete"_qs) {
        field->setSelection(3, 3);
        QTest::keyClick(widget.get(), Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(field->selection(), std::make_pair(0, 3));
        QTest::keyClick(widget.get(), Qt::Key_Delete);
    } else {
        QTest::keyClick(widget.get(), Qt::Key_A, Qt::ControlModifier);
        if (edit == u"type"_qs) {
            testsupport::typeText(widget.get(), u"x"_qs);
        } else if (edit == u"Ctrl+X"_qs) {
            QTest::keyClick(widget.get(), Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(testsupport::clipboardNow(), text);
        } else {
            QGuiApplication::clipboard()->setText(u"0123456789"_qs);
            QTest::keyClick(widget.get(), Qt::Key_V, Qt::ControlModifier);
        }
    }
    QCOMPARE(field->windowText(), edited);
    undoKey(widget.get());
    QCOMPARE(field->windowText(), text);
    redoKey(widget.get());
    QCOMPARE(field->windowText(), edited);
    undoKey(widget.get());
    QCOMPARE(field->windowText(), text);
    // The text over the limit takes nothing more typed.
    testsupport::typeText(widget.get(), u"y"_qs);
    QCOMPARE(field->windowText(), text);
}

void TestFieldFaults::cutPasteKeepsTheUndoSteps_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        QTest::addRow("%s, a paste cut by the limit", kind) << multiLine << u"0123456789"_qs << u"01234567"_qs;
        QTest::addRow("%s, a paste that fits", kind) << multiLine << u"0123"_qs << u"0123"_qs;
    }
}

// Limit 8, "hello" typed, all of it deleted, a paste: undo steps back through every edit to "hello".
void TestFieldFaults::cutPasteKeepsTheUndoSteps()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, QString());
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setTypingLimit(8);
    for (const QChar c : u"hello"_qs)
        testsupport::typeText(widget.get(), QString(c));
    QCOMPARE(field->windowText(), u"hello"_qs);
    QTest::keyClick(widget.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget.get(), Qt::Key_Delete);
    QCOMPARE(field->windowText(), QString());
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keyClick(widget.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->windowText(), kept);
    undoKey(widget.get());
    QCOMPARE(field->windowText(), QString());
    undoKey(widget.get());
    QCOMPARE(field->windowText(), u"hello"_qs);
    undoKey(widget.get());
    QCOMPARE(field->windowText(), u"hell"_qs);
    redoKey(widget.get());
    redoKey(widget.get());
    redoKey(widget.get());
    QCOMPARE(field->windowText(), kept);
}

void TestFieldFaults::limitZero_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("multi-line") << true;
    QTest::newRow("single-line") << false;
}

// Limit 0 and a program write: nothing typed, pasted or committed goes in, the user's deletion does, and undo
// brings the text back.
void TestFieldFaults::limitZero()
{
    QFETCH(bool, multiLine);
    const QString text = u"abc"_qs;
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, QString());
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setTypingLimit(0);
    field->setWindowText(text);
    field->setSelection(3, 3);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(widget.get(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(field->selection(), std::make_pair(0, 3));
    QTest::keyClick(widget.get(), Qt::Key_Delete);
    QCOMPARE(field->windowText(), QString());
    undoKey(widget.get());
    QCOMPARE(field->windowText(), text);
    redoKey(widget.get());
    QCOMPARE(field->windowText(), QString());

    testsupport::typeText(widget.get(), u"x"_qs);
    QGuiApplication::clipboard()->setText(u"yz"_qs);
    QTest::keyClick(widget.get(), Qt::Key_V, Qt::ControlModifier);
    testsupport::commitText(widget.get(), u"w"_qs);
    dropAtCaret(widget.get(), u"v"_qs);
    QCOMPARE(field->windowText(), QString());
    undoKey(widget.get());
    QCOMPARE(field->windowText(), text);
}

void TestFieldFaults::limitKeepsCrLfWhole_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("way");
    for (const bool multiLine : {true, false}) {
        for (const char* way : {"paste", "commit", "drop"})
            QTest::addRow("%s, %s", multiLine ? "multi-line" : "single-line", way)
                << multiLine << QString::fromLatin1(way);
    }
}

// Limit 3 and "9": "a", CR LF, "b" put in keeps "a" and no half of the line break.
void TestFieldFaults::limitKeepsCrLfWhole()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, way);
    const QString inserted = u"a\r\nb"_qs;
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, u"9"_qs);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setTypingLimit(3);
    field->setSelection(1, 1);
    if (way == u"paste"_qs) {
        QGuiApplication::clipboard()->setText(inserted);
        QTest::keyClick(widget.get(), Qt::Key_V, Qt::ControlModifier);
    } else if (way == u"commit"_qs) {
        testsupport::commitText(widget.get(), inserted);
    } else {
        dropAtCaret(widget.get(), inserted);
    }
    QCOMPARE(field->windowText(), u"9a"_qs);
    field->setTypingLimit(4);
    field->setWindowText(u"9"_qs);
    field->setSelection(1, 1);
    QGuiApplication::clipboard()->setText(inserted);
    QTest::keyClick(widget.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->windowText(), u"9a\r\n"_qs);
}

void TestFieldFaults::crLfIsOneCharacter_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        QTest::addRow("%s, selection from inside the line break", kind)
            << multiLine << 2 << 4 << QString() << u"a\r\nb"_qs << 1 << 4;
        QTest::addRow("%s, Right over it", kind) << multiLine << 1 << 1 << u"Right"_qs << u"a\r\nb"_qs << 3 << 3;
        QTest::addRow("%s, Left over it", kind) << multiLine << 3 << 3 << u"Left"_qs << u"a\r\nb"_qs << 1 << 1;
        QTest::addRow("%s, Shift+Right over it", kind)
            << multiLine << 1 << 1 << u"Shift+Right"_qs << u"a\r\nb"_qs << 1 << 3;
        QTest::addRow("%s, Delete", kind) << multiLine << 1 << 1 << u"Del"_qs << u"ab"_qs << 1 << 1;
        QTest::addRow("%s, Backspace", kind) << multiLine << 3 << 3 << u"Backspace"_qs << u"ab"_qs << 1 << 1;
        QTest::addRow("%s, typed inside it", kind) << multiLine << 2 << 2 << u"X"_qs << u"ax\r\nb"_qs << 2 << 2;
    }
}

// "a", CR LF, "b" written by the program: the line break is one character to the caret, the selection and the
// deletions, in either kind of field.
void TestFieldFaults::crLfIsOneCharacter()
{
    QFETCH(bool, multiLine);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, u"a\r\nb"_qs);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setSelection(from, to);
    if (!keys.isEmpty())
        pressKeys(widget.get(), QKeySequence(keys));
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(field->selection(), std::make_pair(selectionStart, selectionEnd));
}

void TestFieldFaults::crLfBroughtTogetherKeepsTheCaretBefore_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("expectedCaret");
    const QString redo = QKeySequence(QKeySequence::Redo).toString();
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        QTest::addRow("%s, Backspace", kind) << multiLine << u"a\rX\nb"_qs << 3 << u"Backspace"_qs << u"a\r\nb"_qs << 1;
        QTest::addRow("%s, Delete", kind) << multiLine << u"a\rX\nb"_qs << 2 << u"Del"_qs << u"a\r\nb"_qs << 1;
        QTest::addRow("%s, undo of a typed character", kind)
            << multiLine << u"a\r\nb"_qs << 2 << u"X, Ctrl+Z"_qs << u"a\r\nb"_qs << 1;
        QTest::addRow("%s, redo of a deletion", kind)
            << multiLine << u"a\rX\nb"_qs << 3 << u"Backspace, Ctrl+Z, "_qs + redo << u"a\r\nb"_qs << 1;
    }
}

// A deletion, an undo or a redo that brings a CR and an LF together makes them one line break: the caret that
// stood between them is before it, never inside.
void TestFieldFaults::crLfBroughtTogetherKeepsTheCaretBefore()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, written);
    QFETCH(int, caret);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, expectedCaret);
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, written);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setSelection(caret, caret);
    pressKeys(widget.get(), QKeySequence(keys));
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(field->selection(), std::make_pair(expectedCaret, expectedCaret));
    // A key typed there goes before the line break, in one piece with the text before it.
    QTest::keyClicks(widget.get(), u"y"_qs);
    QCOMPARE(field->windowText(), expected.left(expectedCaret) + u"y"_qs + expected.mid(expectedCaret));
}

void TestFieldFaults::altKeysOverASelection_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("caret");
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        QTest::addRow("%s, Alt+1", kind) << multiLine << int(Qt::Key_1) << u"1"_qs << u"11345"_qs << 2;
        QTest::addRow("%s, Alt+a", kind) << multiLine << int(Qt::Key_A) << u"a"_qs << u"12345"_qs << -1;
    }
}

// A digits-only field, "2" of "12345" selected: Alt with a digit types the digit over the selection, Alt with a
// letter is refused and leaves the selection as it was.
void TestFieldFaults::altKeysOverASelection()
{
    QFETCH(bool, multiLine);
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(QString, expected);
    QFETCH(int, caret);
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, u"12345"_qs);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setNumberStyle(true);
    field->setSelection(1, 2);
    sendKey(widget.get(), Qt::Key(key), Qt::AltModifier, keyText);
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(field->selection(), caret < 0 ? std::make_pair(1, 2) : std::make_pair(caret, caret));
}

void TestFieldFaults::keysThatTypeNothing_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<bool>("digitsOnly");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("keyText");
    const int ctrlPad = int(Qt::ControlModifier | Qt::KeypadModifier);
    const QList<std::tuple<const char*, int, int, QString>> keys = {
        {"Ctrl+keypad *", Qt::Key_Asterisk, ctrlPad, u"*"_qs},
        {"Ctrl+keypad -", Qt::Key_Minus, ctrlPad, u"-"_qs},
        {"Ctrl+keypad .", Qt::Key_Period, ctrlPad, u"."_qs},
        {"Ctrl+keypad +", Qt::Key_Plus, ctrlPad, u"+"_qs},
        {"Ctrl+keypad /", Qt::Key_Slash, ctrlPad, u"/"_qs},
        {"Ctrl+keypad 5", Qt::Key_5, ctrlPad, u"5"_qs},
        {"Alt+Tab", Qt::Key_Tab, int(Qt::AltModifier), u"\t"_qs},
        {"Ctrl+Tab", Qt::Key_Tab, int(Qt::ControlModifier), u"\t"_qs},
        {"Escape", Qt::Key_Escape, int(Qt::NoModifier), u"\x1b"_qs},
    };
    for (const bool multiLine : {true, false}) {
        for (const bool digitsOnly : {true, false}) {
            for (const auto& [name, key, modifiers, text] : keys) {
                QTest::addRow("%s%s, %s", multiLine ? "multi-line" : "single-line", digitsOnly ? ", digits only" : "",
                              name)
                    << multiLine << digitsOnly << key << modifiers << text;
            }
        }
    }
}

// Keys that type nothing change neither the text nor the caret nor the selection, with or without the digit style.
void TestFieldFaults::keysThatTypeNothing()
{
    QFETCH(bool, multiLine);
    QFETCH(bool, digitsOnly);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, keyText);
    const QString text = u"12345"_qs;
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, text);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setNumberStyle(digitsOnly);
    const CursorWarnings warnings;
    const int before = CursorWarnings::count();
    for (const auto& [from, to] : {std::make_pair(1, 1), std::make_pair(1, 4)}) {
        field->setSelection(from, to);
        sendKey(widget.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers), keyText);
        QCOMPARE(field->windowText(), text);
        QCOMPARE(field->selection(), std::make_pair(from, to));
    }
    QVERIFY(!field->canUndo());
    QCOMPARE(CursorWarnings::count() - before, 0);
}

void TestFieldFaults::clicksSelectAcrossPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("clickAt");
    QTest::addColumn<int>("wordStart");
    QTest::addColumn<int>("wordEnd");
    QTest::addColumn<int>("lineEnd"); // with its line break
    QTest::newRow("a 45000-digit number") << digits(45000) << 20000 << 0 << 45000 << 45000;
    QTest::newRow("a number between words and lines")
        << u"ab cd\r\n"_qs + digits(45000) + u" ef\r\nxy"_qs << 30000 << 7 << 45007 << 45012;
    QTest::newRow("a number in the first piece") << digits(40000) << 100 << 0 << 40000 << 40000;
}

// A double click selects the whole word of the window text, a triple click its whole line, whatever pieces the
// line is held in; Ctrl+C copies all of it.
void TestFieldFaults::clicksSelectAcrossPieces()
{
    QFETCH(QString, text);
    QFETCH(int, clickAt);
    QFETCH(int, wordStart);
    QFETCH(int, wordEnd);
    QFETCH(int, lineEnd);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    QVERIFY(!field->pieceStarts().isEmpty());
    field->setSelection(clickAt, clickAt);
    field->ensureCursorVisible();
    const QPoint point = field->cursorRect().center();
    QTest::mouseDClick(field->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(field->selection(), std::make_pair(wordStart, wordEnd));
    QGuiApplication::clipboard()->setText(u"before"_qs);
    QTest::keyClick(field.get(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(testsupport::clipboardNow(), text.mid(wordStart, wordEnd - wordStart));
    QVERIFY(testsupport::clipboardMarkedSecret());

    field->setSelection(clickAt, clickAt);
    field->ensureCursorVisible();
    const QPoint again = field->cursorRect().center();
    QTest::mouseDClick(field->viewport(), Qt::LeftButton, {}, again);
    QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, again);
    const int lineStart = int(text.lastIndexOf(u'\n', clickAt) + 1);
    QCOMPARE(field->selection(), std::make_pair(lineStart, lineEnd));
}

// A single line of some 16000 units of flags after one letter, so that Qt's layout finds places that fall inside
// a surrogate pair: neither a click nor a drop there leaves the caret or the dropped text inside one.
void TestFieldFaults::singleLineClicksAndDropsKeepPairsWhole()
{
    const QString text = u"a"_qs + u"🇩🇪🇫🇷🇯🇵"_qs.repeated(1366);
    const auto field = shownField<LineEditWidget>(text);
    QVERIFY(field);
    const auto whole = [](const QString& in, int at) {
        return at <= 0 || at >= in.size() || !(in.at(at - 1).isHighSurrogate() && in.at(at).isLowSurrogate());
    };
    for (const int caret : {8, 6527, 12001, 16383}) {
        for (int x = 4; x < field->width(); x += 37) {
            field->setCursorPosition(caret);
            const QPoint point(x, field->height() / 2);
            QTest::mouseClick(field.get(), Qt::LeftButton, {}, point);
            const auto [start, end] = field->selection();
            QVERIFY2(whole(text, start) && whole(text, end), qPrintable(QStringLiteral("click at %1").arg(x)));
        }
        field->setCursorPosition(caret);
        dropAtCaret(field.get(), u"XY"_qs);
        const QString now = field->windowText();
        const qsizetype at = now.indexOf(u"XY"_qs);
        QVERIFY(at >= 0);
        QCOMPARE(now.left(at) + now.mid(at + 2), text);
        QVERIFY2(whole(text, int(at)), qPrintable(QStringLiteral("dropped at %1").arg(at)));
        QTest::keyClick(field.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(field->windowText(), text);
    }
}

// A program write of 40012 CJK units into a single-line field with a limit: whole, reported once, and the keys after
// it are the model's (no validator takes a second look at the whole text).
void TestFieldFaults::singleLineTakesLongCjkWrites()
{
    const QString text = filler(Filler::Cjk, 40012);
    const auto field = shownField<LineEditWidget>(QString());
    QVERIFY(field);
    testsupport::Watchdog watchdog;
    watchdog.step(u"a program write of 40012 CJK units"_qs);
    field->setTypingLimit(16);
    int changes = 0;
    field->onChange = [&changes] { ++changes; };
    field->setWindowText(text);
    QCOMPARE(changes, 1);
    QCOMPARE(field->windowText(), text);
    testsupport::typeText(field.get(), u"x"_qs);
    QCOMPARE(field->windowText(), text);
    QTest::keyClick(field.get(), Qt::Key_Backspace);
    QCOMPARE(field->windowText(), text.left(40011));
    QCOMPARE(changes, 2);
    undoKey(field.get());
    QCOMPARE(field->windowText(), text);
}

void TestFieldFaults::lineBreaksEndClusters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("expected");
    const QString joined = u"\uFDD0\u200D\uFEFF\r\nab"_qs;
    QTest::newRow("U+FDD0, ZWJ: Right at 0") << joined << 0 << u"Right"_qs << 1 << joined;
    QTest::newRow("U+FDD0, ZWJ: Delete at 0") << joined << 0 << u"Delete"_qs << 0 << joined.mid(1);
    QTest::newRow("U+FDD0, ZWJ: Left at 2") << joined << 2 << u"Left"_qs << 1 << joined;
    const QString ending = u"中文\r\n\u2029\uFDD0\u200D"_qs;
    QTest::newRow("ZWJ after U+FDD0 at the end: Left") << ending << 7 << u"Left"_qs << 6 << ending;
    QTest::newRow("ZWJ after U+FDD0 at the end: Shift+Left, Delete")
        << ending << 7 << u"Shift+Left, Delete"_qs << 6 << ending.left(6);
    const QString mark = u"a\uFDD1\u0301b"_qs;
    QTest::newRow("a mark after U+FDD1: Right at 1") << mark << 1 << u"Right"_qs << 2 << mark;
    QTest::newRow("a mark after U+FDD1: Delete at 1") << mark << 1 << u"Delete"_qs << 1 << u"a\u0301b"_qs;
}

// A line break is a character of its own: what follows it starts a cluster, for the caret and for Delete alike.
void TestFieldFaults::lineBreaksEndClusters()
{
    QFETCH(QString, text);
    QFETCH(int, from);
    QFETCH(QString, key);
    QFETCH(int, caret);
    QFETCH(QString, expected);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    field->setSelection(from, from);
    pressKeys(field.get(), QKeySequence(key));
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(field->caretPosition(), caret);
}

void TestFieldFaults::flagsPairFromTheirRun_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("removedAt");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    // Three flags after five emoji: 10..14, 14..18 and 18..22, however Qt pairs them.
    for (const bool multiLine : {true, false}) {
        const char* kind = multiLine ? "multi-line" : "single-line";
        QTest::addRow("%s, Delete inside a flag", kind) << multiLine << 12 << u"Del"_qs << 12 << 2 << 12 << 12;
        QTest::addRow("%s, Delete at a flag", kind) << multiLine << 10 << u"Del"_qs << 10 << 4 << 10 << 10;
        QTest::addRow("%s, Right at a flag", kind) << multiLine << 10 << u"Right"_qs << 0 << 0 << 14 << 14;
        QTest::addRow("%s, Right inside a flag", kind) << multiLine << 12 << u"Right"_qs << 0 << 0 << 14 << 14;
        QTest::addRow("%s, Left after a flag", kind) << multiLine << 18 << u"Left"_qs << 0 << 0 << 14 << 14;
        QTest::addRow("%s, Left inside a flag", kind) << multiLine << 16 << u"Left"_qs << 0 << 0 << 14 << 14;
        QTest::addRow("%s, Shift+Right twice", kind)
            << multiLine << 10 << u"Shift+Right, Shift+Right"_qs << 0 << 0 << 10 << 18;
        QTest::addRow("%s, Shift+Left from the end", kind) << multiLine << 22 << u"Shift+Left"_qs << 0 << 0 << 22 << 18;
        QTest::addRow("%s, Shift+Right, Delete", kind)
            << multiLine << 14 << u"Shift+Right, Del"_qs << 14 << 4 << 14 << 14;
        QTest::addRow("%s, Right, Backspace", kind) << multiLine << 10 << u"Right, Backspace"_qs << 12 << 2 << 12 << 12;
    }
}

// Unicode pairs the regional indicators of a run from the run's start; Qt 6.4 counts an emoji before the run in and
// pairs them one off. The caret, Delete and the selection keep the flags whole as Unicode has them.
void TestFieldFaults::flagsPairFromTheirRun()
{
    QFETCH(bool, multiLine);
    QFETCH(int, from);
    QFETCH(QString, keys);
    QFETCH(int, removedAt);
    QFETCH(int, removed);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    const QString text = u"😀😺😀😺😀🇩🇪🇫🇷🇯🇵"_qs;
    QCOMPARE(fieldmodel::nextGrapheme(text, 10), 14);
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, text);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    field->setSelection(from, from);
    pressKeys(widget.get(), QKeySequence(keys));
    QString expected = text;
    expected.remove(removedAt, removed);
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(field->selection(), std::make_pair(std::min(anchor, caret), std::max(anchor, caret)));
    const int now = multiLine ? static_cast<TextEditWidget*>(widget.get())->caretPosition()
                              : static_cast<QLineEdit*>(widget.get())->cursorPosition();
    QCOMPARE(now, caret);
}

void TestFieldFaults::clicksAndDropsAmongFlagsAfterAnEmoji_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("way");
    for (const bool multiLine : {true, false}) {
        for (const char* way : {"click", "drag", "drop"})
            QTest::addRow("%s, %s", multiLine ? "multi-line" : "single-line", way)
                << multiLine << QString::fromLatin1(way);
    }
}

// Qt's layout stops the caret between the regional indicators it pairs, one off after an emoji: a click, a drag and
// a drop there go to the field's own stops, at whole flags.
void TestFieldFaults::clicksAndDropsAmongFlagsAfterAnEmoji()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, way);
    const QString text = kEmoji + u"🇩🇪🇫🇷🇯🇵"_qs.repeated(8);
    const std::unique_ptr<QWidget> widget = shownFieldOfKind(multiLine, text);
    QVERIFY(widget);
    EditControl* field = EditControl::fromWidget(widget.get());
    auto* plain = qobject_cast<QPlainTextEdit*>(widget.get());
    QWidget* target = plain ? plain->viewport() : widget.get();
    const int y = plain ? plain->cursorRect().center().y() : widget->height() / 2;
    const auto caretNow = [&] {
        return plain ? static_cast<TextEditWidget*>(widget.get())->caretPosition()
                     : static_cast<QLineEdit*>(widget.get())->cursorPosition();
    };
    const auto whole = [&text](qsizetype at) { return fieldmodel::isGraphemeBoundary(text, at); };
    int reached = 0;
    for (int x = 2; x < target->width(); x += 3) {
        const QPoint point(x, y);
        field->setWindowText(text);
        field->setSelection(0, 0);
        if (way == u"click") {
            QTest::mouseClick(target, Qt::LeftButton, {}, point);
            reached = std::max(reached, caretNow());
            QVERIFY2(whole(caretNow()), qPrintable(QStringLiteral("click at x %1: caret %2").arg(x).arg(caretNow())));
        } else if (way == u"drag") {
            // From the emoji over the flags: whole flags are selected.
            QTest::mousePress(target, Qt::LeftButton, {}, QPoint(1, y));
            QMouseEvent move(QEvent::MouseMove, QPointF(point), target->mapToGlobal(QPointF(point)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QTest::mouseRelease(target, Qt::LeftButton, {}, point);
            const auto [start, end] = field->selection();
            reached = std::max(reached, end);
            QVERIFY2(whole(start) && whole(end),
                     qPrintable(QStringLiteral("drag to x %1: selection (%2, %3)").arg(x).arg(start).arg(end)));
        } else {
            testsupport::dropOn(target, u"XY"_qs, point);
            const QString now = field->windowText();
            const qsizetype at = now.indexOf(u"XY"_qs);
            QVERIFY(at >= 0);
            QCOMPARE(now.left(at) + now.mid(at + 2), text);
            reached = std::max(reached, int(at));
            QVERIFY2(whole(at), qPrintable(QStringLiteral("drop at x %1: at %2").arg(x).arg(at)));
        }
    }
    // The places went along the flags, past the first few.
    QVERIFY2(reached >= 18, qPrintable(QString::number(reached)));
}

void TestFieldFaults::longFlagRunsArePiecedAtFlags_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    const QString flags = u"🇩🇪🇫🇷🇯🇵"_qs;
    const QString run = flags.repeated(10924); // 65544 units
    QString dotted = run;
    // Emoji near the piece marks start runs that Qt pairs one off.
    for (const int at : {49150, 32770, 16382})
        dotted.insert(at, kEmoji);
    QTest::newRow("a run after an emoji") << kEmoji + run << 0 << 0 << QString();
    QTest::newRow("emoji near the piece marks") << dotted << 0 << 0 << QString();
    QTest::newRow("an emoji typed into the run") << run << 30002 << 0 << kEmoji;
    QTest::newRow("one indicator deleted after an emoji") << kEmoji + run << 18 << 2 << QString();
    QTest::newRow("flags pasted after an emoji into the run") << run << 20000 << 0 << kEmoji + run.left(40000);
    QTest::newRow("a flag run replacing an emoji's neighbours") << dotted << 32000 << 900 << run.left(17002);
}

// A run of flags longer than a piece is held in pieces that each start at a flag of the whole text, however the run
// pairs after an emoji and after an edit: no piece starts between the two halves of one.
void TestFieldFaults::longFlagRunsArePiecedAtFlags()
{
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    const auto field = shownField<TextEditWidget>(text);
    QVERIFY(field);
    QVERIFY(!field->pieceStarts().isEmpty());
    QCOMPARE(piecesFault(*field), QString());
    if (removed == 0 && inserted.isEmpty())
        return;
    field->setSelection(at, at + removed);
    QGuiApplication::clipboard()->setText(inserted);
    if (inserted.isEmpty())
        QTest::keyClick(field.get(), Qt::Key_Delete);
    else
        QTest::keyClick(field.get(), Qt::Key_V, Qt::ControlModifier);
    QString expected = text;
    expected.replace(at, removed, inserted);
    QCOMPARE(field->windowText(), expected);
    QCOMPARE(piecesFault(*field), QString());
    // Each piece start is a stop of the caret: Right from it goes over one whole flag or emoji.
    for (const qsizetype start : field->pieceStarts()) {
        field->setSelection(int(start), int(start));
        QTest::keyClick(field.get(), Qt::Key_Right);
        QCOMPARE(field->caretPosition(), int(fieldmodel::nextGrapheme(expected, start)));
    }
}

void TestFieldFaults::tripleClickKeepsTheView_data()
{
    QTest::addColumn<int>("clickAt");
    QTest::newRow("in the last piece") << 34482;
    QTest::newRow("near the end") << 40000;
    QTest::newRow("in the second piece") << 30000;
    QTest::newRow("in the first piece") << 100;
}

// A click, a double click and a third click on one place of a long number, the view coming from the text's end:
// Qt scrolls to the end of the word it selects and lays out more blocks on the way, so the view must stay where the
// user clicked, or the third click falls elsewhere and selects nothing.
void TestFieldFaults::tripleClickKeepsTheView()
{
    QFETCH(int, clickAt);
    const QString text = u"ab "_qs + digits(43046) + u" 12"_qs;
    // Written once the field is shown, as a page writes its fields: Qt lays the blocks out as they come into view.
    const auto field = shownField<TextEditWidget>(QString());
    QVERIFY(field);
    field->setWindowText(text);
    QVERIFY(!field->pieceStarts().isEmpty());
    field->setSelection(int(text.size()), int(text.size()));
    field->ensureCursorVisible();
    QCoreApplication::processEvents();
    field->setSelection(clickAt, clickAt);
    field->ensureCursorVisible();
    const QPoint point = field->cursorRect().center();
    QWidget* target = field->viewport();
    QTest::mouseClick(target, Qt::LeftButton, {}, point);
    QCOMPARE(field->caretPosition(), clickAt);
    QTest::mouseDClick(target, Qt::LeftButton, {}, point);
    QTest::mouseRelease(target, Qt::LeftButton, {}, point);
    QCOMPARE(field->selection(), std::make_pair(3, 43049));
    QTest::mousePress(target, Qt::LeftButton, {}, point);
    QTest::mouseRelease(target, Qt::LeftButton, {}, point);
    QCOMPARE(field->selection(), std::make_pair(0, int(text.size())));
}

QTEST_MAIN(TestFieldFaults)
#include "TestFieldFaults.moc"
