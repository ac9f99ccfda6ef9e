#include "platform/LineEditWidget.h"
#include "platform/TextEditWidget.h"
#include "tests/fields/FieldModel.h"
#include "tests/support/FieldDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Watchdog.h"

#include <QApplication>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <memory>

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
        digitsOnly ? (fieldmodel::allDigits(typed) ? typed : QString()) : fieldmodel::fitToRoom(typed, limit - 2);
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
        QTest::addRow("%s, flag, room 3", kind) << multiLine << 5 << kFlag << kFlag.left(2);
    }
    QTest::addRow("multi-line, CR LF, room 1") << true << 3 << u"\r\nx"_qs << QString();
    QTest::addRow("multi-line, CR LF, room 2") << true << 4 << u"\r\nx"_qs << u"\r\n"_qs;
}

// A paste or a commit that does not fit is cut to the room left, never between the halves of a pair.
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

QTEST_MAIN(TestFieldFaults)
#include "TestFieldFaults.moc"
