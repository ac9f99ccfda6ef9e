#include "platform/LineEditWidget.h"
#include "platform/TextEditWidget.h"
#include "tests/fields/FieldModel.h"
#include "tests/support/FieldDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Watchdog.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMap>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>
#include <optional>
#include <type_traits>

using namespace fieldmodel;
using testsupport::escaped;
using testsupport::firstDifference;

// Random edits of both field kinds, each step checked against a plain string. The seeds below run in CI; a longer
// run by hand: QIRNA_FIELD_SECONDS=600 (seeds one after another, from QIRNA_FIELD_SEED if set), or
// QIRNA_FIELD_SEED=n alone to replay one seed; QIRNA_FIELD_STEPS sets the steps per seed.
//
// Some actions meet faults the fields are known to have; they are made only once kKnownFaults says the fault is
// mended or QIRNA_FIELD_KNOWN_FAULTS asks for them, and are otherwise left out of a run as a step that changes
// nothing is.
namespace {

constexpr int kDefaultSteps = 90;
// 401737659 pressed PageUp in a text of long lines, where Qt's own page move never ended.
constexpr quint64 kMultiLineSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 401737659};
constexpr quint64 kSingleLineSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// The faults the fields still have, each an action the generator makes only when the switch is on.
enum class Known
{
    // An input-method composition that starts over a selection (multi-line).
    ComposeOverSelection,
    // Single-line undo and redo: Qt's own, which joins steps, cuts what it brings back to the limit and forgets
    // everything after a cut paste.
    SingleLineUndo,
    // Typing, pasting, committing or dropping into a single-line text the program made longer than the limit.
    SingleLineOverLimit,
    // A line break put into a single-line field: it splits CR LF, and its caret joins a CR to a following mark.
    SingleLineBreaks,
    // A cut by the typing limit that a field makes inside a character: a cluster cut in two.
    CutInsideCharacter,
    // Ctrl with a keypad key, Alt+Tab, and in the multi-line field any Alt key: keys that insert nothing.
    KeysInsertingNothing,
    // Double or triple click on a word or line longer than a piece.
    ClickOnLongRun,
    // A single-line text of tens of thousands of CJK characters (each edit lays it out slowly).
    LongCjkLine,
    // Delete at U+FDD0 or U+FDD1 before a mark: the multi-line field deletes the mark with the break.
    BreakBeforeMark,
    // A single-line drop or click in a long run of surrogate pairs (flags, emoji): it lands inside a pair.
    SingleLinePointInPairs,
    // Caret moves and Delete in a text where an emoji stands before flags: the fields pair the flags as Qt 6.4
    // does, one regional indicator off.
    FlagsAfterEmoji,
    // A multi-line run of flags longer than a piece: a piece starts inside a flag.
    LongFlagRun,
};

struct KnownFault
{
    Known fault;
    const char* name;
    const char* what;
    // Once the fields are mended, true: every run then makes these actions.
    bool mended;
};

constexpr KnownFault kKnownFaults[] = {
    {Known::ComposeOverSelection, "compose", "composition over a selection (multi-line)", true},
    {Known::SingleLineUndo, "single-undo", "single-line undo and redo", true},
    {Known::SingleLineOverLimit, "single-over-limit", "single-line insertion into a text over the limit", true},
    {Known::SingleLineBreaks, "single-breaks", "line breaks into the single-line field", true},
    {Known::CutInsideCharacter, "cut-inside", "cut by the limit inside a character", true},
    {Known::KeysInsertingNothing, "no-text-keys", "keys that insert nothing (Ctrl+keypad, Alt)", true},
    {Known::ClickOnLongRun, "long-click", "double or triple click on a run longer than a piece", true},
    {Known::LongCjkLine, "single-cjk", "long single-line CJK text", true},
    {Known::BreakBeforeMark, "break-mark", "Delete at a line break before a mark (multi-line)", true},
    {Known::SingleLinePointInPairs, "single-pair-point", "single-line drop or click in a long run of pairs", true},
    {Known::FlagsAfterEmoji, "flags-after-emoji", "caret moves, Delete and cuts among flags after an emoji", true},
    {Known::LongFlagRun, "long-flags", "a multi-line run of flags longer than a piece", true},
};

// Qt Test ends a test function after five minutes unless QTEST_FUNCTION_TIMEOUT (ms) says otherwise, and reads it
// at the first function: a long run is one function, so its time is set before main.
[[maybe_unused]] const bool kTimeoutForLongRuns = [] {
    const int seconds = envNumber("QIRNA_FIELD_SECONDS", 0);
    if (seconds > 0 && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number((qint64(seconds) + 600) * 1000));
    return true;
}();

constexpr bool knownFaultsInOrder()
{
    for (std::size_t i = 0; i < std::size(kKnownFaults); ++i) {
        if (int(kKnownFaults[i].fault) != int(i))
            return false;
    }
    return true;
}
static_assert(knownFaultsInOrder());

// QIRNA_FIELD_KNOWN_FAULTS=1 (or "all") makes every action of a known fault; a list of their names separated by
// commas makes those.
bool madeAnyway(Known fault)
{
    static const QStringList chosen = qEnvironmentVariable("QIRNA_FIELD_KNOWN_FAULTS").split(u',', Qt::SkipEmptyParts);
    const KnownFault& known = kKnownFaults[int(fault)];
    return known.mended || chosen.contains(u"1"_qs) || chosen.contains(u"all"_qs) ||
           chosen.contains(QLatin1String(known.name));
}

// Each seed fixes its own typing limit and digit style, so that a seed alone replays a run.
Rules rulesFor(quint64 seed)
{
    Random random(seed * 7919 + 17);
    Rules rules;
    switch (seed % 4) {
    case 0:
        break;
    case 1:
        rules.limit = int(random.between(0, 60));
        break;
    case 2:
        rules.limit = int(random.pick(std::initializer_list<int>{0, 1, 2, 3, 5, 8}));
        break;
    default: {
        static constexpr int kLimits[] = {16383, 16386, 40004, 65536, 65539, 70002, 100010};
        rules.limit = random.pick(kLimits);
        break;
    }
    }
    rules.numberStyle = (seed / 4) % 2 == 1;
    return rules;
}

enum class Op
{
    Write,
    WriteOverLimit,
    // A long number among words, for the clicks.
    WriteNumber,
    Select,
    Type,
    TypeKeypad,
    CtrlKeypad,
    AltKey,
    Enter,
    Backspace,
    Delete,
    Cut,
    Copy,
    Paste,
    Commit,
    ComposeCommit,
    ComposeInOne,
    ComposeCancel,
    Drop,
    Undo,
    Redo,
    MenuDelete,
    Right,
    Left,
    ShiftRight,
    ShiftLeft,
    SelectAll,
    ToStart,
    ToEnd,
    SelectToEnd,
    OtherMove,
    DoubleClick,
    TripleClick,
    // The caret put at a piece start or next to it.
    NearPiece,
    // A short run of ops that reach the places where pieces and keys meet.
    Burst,
};

struct Weighted
{
    Op op;
    int weight;
};

constexpr Weighted kMultiLineOps[] = {
    {Op::Write, 3},        {Op::WriteOverLimit, 1}, {Op::Select, 13}, {Op::Type, 14},       {Op::TypeKeypad, 2},
    {Op::CtrlKeypad, 2},   {Op::AltKey, 2},         {Op::Enter, 4},   {Op::Backspace, 8},   {Op::Delete, 8},
    {Op::Cut, 3},          {Op::Copy, 3},           {Op::Paste, 7},   {Op::Commit, 4},      {Op::ComposeCommit, 3},
    {Op::ComposeInOne, 2}, {Op::ComposeCancel, 1},  {Op::Drop, 2},    {Op::Undo, 6},        {Op::Redo, 3},
    {Op::MenuDelete, 1},   {Op::Right, 4},          {Op::Left, 4},    {Op::ShiftRight, 3},  {Op::ShiftLeft, 3},
    {Op::SelectAll, 2},    {Op::ToStart, 1},        {Op::ToEnd, 1},   {Op::SelectToEnd, 2}, {Op::OtherMove, 3},
    {Op::DoubleClick, 2},  {Op::TripleClick, 1},    {Op::Burst, 8},
};

constexpr Weighted kSingleLineOps[] = {
    {Op::Write, 5},        {Op::WriteOverLimit, 2}, {Op::Select, 14},     {Op::Type, 18},       {Op::TypeKeypad, 2},
    {Op::CtrlKeypad, 2},   {Op::AltKey, 2},         {Op::Enter, 2},       {Op::Backspace, 10},  {Op::Delete, 10},
    {Op::Cut, 4},          {Op::Copy, 4},           {Op::Paste, 12},      {Op::Commit, 4},      {Op::ComposeCommit, 3},
    {Op::ComposeInOne, 2}, {Op::ComposeCancel, 1},  {Op::Drop, 2},        {Op::Undo, 6},        {Op::Redo, 3},
    {Op::Right, 4},        {Op::Left, 4},           {Op::ShiftRight, 3},  {Op::ShiftLeft, 3},   {Op::SelectAll, 2},
    {Op::ToStart, 1},      {Op::ToEnd, 1},          {Op::SelectToEnd, 1}, {Op::DoubleClick, 2}, {Op::TripleClick, 1},
    {Op::Burst, 4},
};

const QList<QList<Op>> kMultiLineBursts = {
    {Op::NearPiece, Op::Right, Op::Left},
    {Op::NearPiece, Op::Left, Op::Right},
    {Op::NearPiece, Op::Right, Op::Backspace},
    {Op::NearPiece, Op::Left, Op::Delete},
    {Op::NearPiece, Op::ShiftRight, Op::Copy, Op::Backspace},
    {Op::NearPiece, Op::ShiftLeft, Op::ShiftLeft, Op::Type},
    {Op::NearPiece, Op::Right, Op::SelectToEnd, Op::Delete},
    {Op::NearPiece, Op::Enter, Op::Backspace},
    {Op::NearPiece, Op::Type, Op::Type, Op::Undo, Op::Redo},
    {Op::SelectAll, Op::Delete, Op::Backspace},
    {Op::SelectAll, Op::Type, Op::ToStart, Op::Backspace},
    {Op::SelectAll, Op::Cut, Op::Undo, Op::Left},
    {Op::ToStart, Op::Left, Op::Backspace},
    {Op::Select, Op::ComposeCommit, Op::Undo, Op::Redo, Op::Undo},
    {Op::WriteOverLimit, Op::Select, Op::Delete, Op::Undo, Op::Redo, Op::Undo},
    {Op::Undo, Op::Undo, Op::Undo, Op::Redo, Op::Redo, Op::Redo},
    {Op::WriteNumber, Op::DoubleClick, Op::Copy, Op::TripleClick, Op::Cut, Op::Undo},
};

const QList<QList<Op>> kSingleLineBursts = {
    {Op::WriteOverLimit, Op::Select, Op::Delete, Op::Undo, Op::Redo, Op::Undo},
    {Op::WriteOverLimit, Op::SelectAll, Op::Type, Op::Undo},
    {Op::WriteOverLimit, Op::Select, Op::Cut, Op::Undo, Op::Paste},
    {Op::Select, Op::ComposeCommit, Op::Undo, Op::Redo},
    {Op::SelectAll, Op::Delete, Op::Paste, Op::Undo, Op::Undo},
    {Op::Undo, Op::Undo, Op::Undo, Op::Redo, Op::Redo, Op::Redo},
    {Op::WriteNumber, Op::DoubleClick, Op::Copy, Op::TripleClick, Op::Cut, Op::Undo},
};

const QStringList kTyped = {u"a"_qs,      u"7"_qs,      u"0"_qs,      u"12"_qs,     u"x"_qs,
                            u"中"_qs,     u"😀"_qs,      u"🇩🇪"_qs,     u"\u200D"_qs, u"\u200B"_qs,
                            u"\u00AD"_qs, u"\uFEFF"_qs, u"\uE000"_qs, u"\u00A0"_qs, u"e"_qs,
                            u"\u0301"_qs, u" "_qs,      u"𠀀"_qs,     u"３"_qs,     u"🇺"_qs};
const QStringList kDigits = {u"1"_qs, u"5"_qs, u"9"_qs, u"0"_qs, u"42"_qs};
const QStringList kCommits = {u"中文"_qs,    u"x\ny"_qs,   u"123"_qs,  u"😀"_qs,      u"a\r\nb"_qs, u"7"_qs,
                              u"e\u0301"_qs, u"\u2028"_qs, u"a\rb"_qs, u"\u200D"_qs, u"🇩🇪🇫🇷"_qs,   u"42"_qs};

struct KeypadKey
{
    Qt::Key key;
    const char16_t* text;
};

constexpr KeypadKey kKeypad[] = {
    {Qt::Key_Asterisk, u"*"}, {Qt::Key_Minus, u"-"}, {Qt::Key_Period, u"."}, {Qt::Key_Plus, u"+"},
    {Qt::Key_Slash, u"/"},    {Qt::Key_5, u"5"},     {Qt::Key_0, u"0"},      {Qt::Key_Comma, u","},
};

// The longest run of surrogate pairs in a text, in units.
qsizetype longestPairRun(const QString& text)
{
    qsizetype longest = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c.isSurrogate() ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The longest stretch of a line with no place where Qt may wrap it.
qsizetype longestUnbrokenRun(const QString& line)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line);
    qsizetype longest = 0;
    qsizetype last = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        longest = std::max(longest, at - last);
        last = at;
    }
    return longest;
}

// Texts that put the piece length and the long-line length on the things that must not be split.
class TextMaker
{
public:
    TextMaker(Random& random, bool lineBreaksAllowed)
        : m_random(random), m_breaks(lineBreaksAllowed),
          m_features(lineBreaksAllowed ? features() : featuresWithoutBreaks())
    {
    }

    QString feature() { return m_random.pick(m_features); }

    QString lineBreak() { return m_breaks ? m_random.pick(lineBreaks()) : QString(); }

    // The kind of a long filler.
    Filler fillerKind()
    {
        const Filler kind = Filler(m_random.below(6));
        // A single-line field lays its whole line out at each edit, and slowly for CJK.
        if (!m_breaks && kind == Filler::Cjk && !madeAnyway(Known::LongCjkLine))
            return Filler::Words;
        if (m_breaks && kind == Filler::Flags && !madeAnyway(Known::LongFlagRun))
            return Filler::Emoji;
        return kind;
    }

    // A few units of anything.
    QString small()
    {
        QString out;
        const qsizetype tokens = m_random.below(10);
        for (qsizetype i = 0; i < tokens; ++i) {
            if (m_random.chance(60))
                out += feature();
            else
                out += filler(Filler(m_random.below(6)), m_random.between(1, 12));
        }
        return out;
    }

    // About so many units of anything.
    QString ofLength(qsizetype length)
    {
        QString out;
        while (out.size() < length)
            out += m_random.chance(50) ? feature() : filler(fillerKind(), m_random.between(1, 12));
        return out;
    }

    // One long line, its features on and next to every multiple of the piece length.
    QString longLine(qsizetype maxLength)
    {
        static constexpr qsizetype kLengths[] = {16383, 16384, 16385, 16386, 32768, 32773, 40000,
                                                 65535, 65536, 65537, 65538, 70000, 100000};
        qsizetype length = m_random.pick(kLengths);
        length = std::min(length, maxLength);
        QString line = filler(fillerKind(), length);
        for (qsizetype mark = 16384; mark < line.size() + 4; mark += 16384) {
            if (!m_random.chance(80))
                continue;
            qsizetype at = std::clamp<qsizetype>(mark - m_random.below(4), 0, line.size());
            if (insidePair(line, at))
                --at;
            line.insert(at, feature());
        }
        for (qsizetype extra = m_random.below(4); extra > 0; --extra) {
            qsizetype at = m_random.below(line.size() + 1);
            if (insidePair(line, at))
                --at;
            line.insert(at, feature());
        }
        return line;
    }

    // A whole field: a long line among short ones, now and then two long lines.
    QString large()
    {
        // A single-line field only needs to go past Qt's own maximum of 32767.
        if (!m_breaks)
            return longLine(40000);
        const qsizetype lines = m_random.between(1, 3);
        const qsizetype longOne = m_random.below(lines);
        const bool twoLong = lines > 1 && m_random.chance(20);
        QString out;
        for (qsizetype i = 0; i < lines; ++i) {
            if (i > 0)
                out += lineBreak();
            if (i == longOne)
                out += longLine(twoLong ? 45000 : 100000);
            else if (twoLong && i == (longOne + 1) % lines)
                out += longLine(45000);
            else
                out += small();
        }
        return out;
    }

    // What the user pastes, drops or commits: mostly short, sometimes long enough to make pieces of its own.
    QString inserted()
    {
        switch (m_random.below(8)) {
        case 0:
            return filler(fillerKind(), m_random.between(16380, 20000));
        case 1:
            return feature() + (m_breaks ? lineBreak() : QString()) + feature();
        default:
            return small() + feature();
        }
    }

private:
    Random& m_random;
    bool m_breaks;
    QStringList m_features;
};

// What a step must leave behind.
struct Expected
{
    State state;
    // Taken from the widget (only checked to be a valid place), for moves whose target depends on the layout.
    bool adoptSelection = false;
    // When not empty: the (anchor, caret) pairs allowed, in place of the state's own.
    QList<std::pair<qsizetype, qsizetype>> selections;
    std::optional<QString> clipboard;
    // Other outcomes the rules allow, told apart by their text; their selection is checked as the state's is.
    QList<State> alternatives;
};

// An outside text dropped at a point of the single-line field.
void dropOnLine(QLineEdit* field, const QString& text, QPoint pos)
{
    testsupport::dropOn(field, text, pos);
}

// What an input method sends: a preedit shown at the caret, a commit put into the text, or both at once.
void inputMethod(QWidget* target, const QString& preedit, const QString& commit)
{
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty())
        attributes.append({QInputMethodEvent::Cursor, int(preedit.size()), 1});
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit);
    QApplication::sendEvent(target, &event);
}

class Run
{
public:
    Run(EditControl& control, QWidget& widget, TextEditWidget* multiLine, quint64 seed, Rules rules,
        testsupport::Watchdog& watchdog, QMap<Known, int>& skipped)
        : m_control(control), m_widget(widget), m_multiLine(multiLine), m_seed(seed), m_rules(rules), m_random(seed),
          m_texts(m_random, multiLine != nullptr), m_watchdog(watchdog), m_skipped(skipped)
    {
    }

    // Empty when every step held; else what went wrong, where, and how to replay it.
    QString run(int steps)
    {
        m_control.setTypingLimit(m_rules.limit);
        m_control.setNumberStyle(m_rules.numberStyle);
        for (m_step = 0; m_step < steps; ++m_step) {
            m_op.clear();
            const QString failure = step();
            if (!failure.isEmpty()) {
                return QStringLiteral("%1 seed %2 (limit %3%4), step %5: %6\n  %7\n  expected %8\n  field    %9\n"
                                      "  steps before: %10")
                    .arg(isMulti() ? u"multi-line"_qs : u"single-line"_qs, QString::number(m_seed),
                         QString::number(m_rules.limit), m_rules.numberStyle ? u", digits only"_qs : QString(),
                         QString::number(m_step), m_op, failure, m_expectedText, fieldText(), m_history.join(u"; "_qs));
            }
            // A step that would have changed nothing was left out.
            if (m_op.isEmpty())
                continue;
            m_history.append(m_op);
            if (m_history.size() > 8)
                m_history.removeFirst();
        }
        return replayHistory();
    }

private:
    // Every step undone back to the last program write, then done again, each text checked on the way.
    QString replayHistory()
    {
        if (!isMulti() && leaveOut(Known::SingleLineUndo))
            return {};
        const qsizetype steps = m_state.undo.size();
        for (int pass = 0; pass < 2; ++pass) {
            const bool undo = pass == 0;
            for (qsizetype i = 0; i < steps; ++i, ++m_step) {
                Expected expected;
                expected.state = m_state;
                if (undo)
                    expected.state.undoStep();
                else
                    expected.state.redoStep();
                expected.adoptSelection = true;
                announce(QStringLiteral("replay: %1 %2 of %3")
                             .arg(undo ? u"Ctrl+Z"_qs : u"Ctrl+Y"_qs)
                             .arg(i + 1)
                             .arg(steps));
                testsupport::pressKey(&m_widget, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
                QCoreApplication::processEvents();
                QString failure = verify(expected);
                if (!failure.isEmpty()) {
                    return QStringLiteral("%1 seed %2 (limit %3%4), %5\n  %6\n  expected %7\n  field    %8")
                        .arg(isMulti() ? u"multi-line"_qs : u"single-line"_qs, QString::number(m_seed),
                             QString::number(m_rules.limit), m_rules.numberStyle ? u", digits only"_qs : QString(),
                             m_op, failure, m_expectedText, fieldText());
                }
            }
        }
        return {};
    }

    bool isMulti() const { return m_multiLine != nullptr; }

    // True when the action meets a known fault and the run leaves it out.
    bool leaveOut(Known fault)
    {
        if (madeAnyway(fault))
            return false;
        ++m_skipped[fault];
        m_queued.clear();
        return true;
    }

    // A text by its length and what stands around a place in it (the selection's start).
    static QString around(const QString& text, qsizetype at)
    {
        at = std::clamp<qsizetype>(at, 0, text.size());
        const qsizetype from = std::max<qsizetype>(0, at - 8);
        return QStringLiteral("%1 units, at %2: \"%3\" | \"%4\"")
            .arg(text.size())
            .arg(at)
            .arg(escaped(QStringView(text).mid(from, at - from), 8), escaped(QStringView(text).mid(at), 8));
    }

    QString describe(const State& state) const
    {
        const auto [start, end] = state.selection();
        return QStringLiteral("%1, selection (%2, %3) caret %4, %5 undo / %6 redo steps")
            .arg(around(state.text, start))
            .arg(start)
            .arg(end)
            .arg(state.caret)
            .arg(state.undo.size())
            .arg(state.redo.size());
    }

    int caretNow() const
    {
        return isMulti() ? m_multiLine->caretPosition() : static_cast<QLineEdit&>(m_widget).cursorPosition();
    }

    QString fieldText() const
    {
        const auto [start, end] = m_control.selection();
        return QStringLiteral("%1, selection (%2, %3) caret %4")
            .arg(around(m_control.windowText(), start))
            .arg(start)
            .arg(end)
            .arg(caretNow());
    }

    Op pickOp()
    {
        const auto pickFrom = [this](const auto& table) {
            int total = 0;
            for (const Weighted& entry : table)
                total += entry.weight;
            qsizetype roll = m_random.below(total);
            for (const Weighted& entry : table) {
                if (roll < entry.weight)
                    return entry.op;
                roll -= entry.weight;
            }
            return Op::Select;
        };
        // The field starts with a program write, as every page's field does.
        if (m_step == 0)
            return Op::Write;
        if (!m_queued.isEmpty())
            return m_queued.takeFirst();
        const Op op = isMulti() ? pickFrom(kMultiLineOps) : pickFrom(kSingleLineOps);
        if (op != Op::Burst)
            return op;
        m_queued = m_random.pick(isMulti() ? kMultiLineBursts : kSingleLineBursts);
        return m_queued.takeFirst();
    }

    // A place to select or drop at: near piece starts, multiples of the piece length, line breaks, the ends.
    qsizetype pickPosition()
    {
        const QString& text = m_state.text;
        const qsizetype length = text.size();
        qsizetype at = 0;
        switch (m_random.below(10)) {
        case 0:
        case 1:
        case 2:
            at = m_random.below(length + 1);
            break;
        case 3:
        case 4: {
            const QList<qsizetype> pieces = isMulti() ? m_multiLine->pieceStarts() : QList<qsizetype>();
            at = pieces.isEmpty() ? m_random.below(length + 1) : m_random.pick(pieces) + m_random.between(-2, 2);
            break;
        }
        case 5:
            at = 16384 * m_random.between(1, 6) + m_random.between(-2, 2);
            break;
        case 6: {
            static const QRegularExpression anyBreak(u"[\r\n\u2028\u2029\uFDD0\uFDD1]"_qs);
            const qsizetype found = text.indexOf(anyBreak, m_random.below(length + 1));
            at = found < 0 ? m_random.below(length + 1) : found + m_random.between(0, 2);
            break;
        }
        case 7:
            at = 0;
            break;
        case 8:
            at = length;
            break;
        default:
            at = length + m_random.between(1, 3);
            break;
        }
        at = std::max<qsizetype>(0, at);
        // Selections are made only at code points.
        if (insidePair(text, at))
            --at;
        return at;
    }

    // Where a selection request puts a position.
    qsizetype placed(qsizetype at) const
    {
        at = std::clamp<qsizetype>(at, 0, m_state.text.size());
        return insideCrLf(m_state.text, at) ? at - 1 : at;
    }

    void announce(const QString& op)
    {
        m_op = op;
        m_watchdog.step(
            QStringLiteral("seed %1, step %2: %3").arg(QString::number(m_seed), QString::number(m_step), op));
    }

    static QString pieceList(const QList<qsizetype>& pieces)
    {
        QStringList out;
        for (const qsizetype at : pieces.mid(0, 6))
            out.append(QString::number(at));
        if (pieces.size() > 6)
            out.append(u"..."_qs);
        return out.join(u' ');
    }

    QString selectionText() const
    {
        const auto [start, end] = m_state.selection();
        return QStringLiteral("selection (%1, %2) of %3").arg(start).arg(end).arg(m_state.text.size());
    }

    // The widget's own moves: a layout decides where, the field's text stays.
    void moveBy(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& name, Expected& expected)
    {
        announce(name + u" at "_qs + selectionText());
        testsupport::pressKey(&m_widget, key, modifiers);
        expected.adoptSelection = true;
    }

    // A user's insertion that the limit may cut (a paste, a drop, a commit): the edit it makes in the model, or
    // false when the run leaves it out.
    bool insert(State& next, const QString& inserted)
    {
        if (!isMulti() && m_rules.limit >= 0 && m_state.text.size() > m_rules.limit &&
            leaveOut(Known::SingleLineOverLimit))
            return false;
        if (!isMulti() && holdsLineBreak(inserted) && leaveOut(Known::SingleLineBreaks))
            return false;
        const QString cut = m_state.fitted(m_rules, inserted);
        if (cut.size() != inserted.size() && cut != fitToRoom(inserted, m_state.room(m_rules)) &&
            leaveOut(Known::CutInsideCharacter))
            return false;
        // The fields cut by Qt's clusters, which pair flags after an emoji one off.
        if (cut.size() != inserted.size() && boundariesOf(inserted).mispairedByQt() && leaveOut(Known::FlagsAfterEmoji))
            return false;
        if (!cut.isEmpty() || m_state.hasSelection())
            next.replaceSelection(cut);
        return true;
    }

    QString performPaste(int way)
    {
        switch (way) {
        case 0:
            testsupport::pressKey(&m_widget, Qt::Key_V, Qt::ControlModifier);
            break;
        case 1:
            testsupport::pressKey(&m_widget, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case 2:
            testsupport::pressKey(&m_widget, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case 3:
            m_control.pasteClipboard();
            break;
        default:
            return menu(u"edit-paste"_qs);
        }
        return {};
    }

    QString menu(const QString& entry)
    {
        switch (testsupport::clickContextMenu(&m_widget, entry)) {
        case testsupport::MenuResult::Clicked:
        case testsupport::MenuResult::Disabled:
            return {};
        case testsupport::MenuResult::NoEntry:
            return u"the context menu has no entry "_qs + entry;
        case testsupport::MenuResult::NoMenu:
            break;
        }
        return u"no context menu opened"_qs;
    }

    // Where the caret at a window position shows, for a click there.
    QPoint pointAt(qsizetype at)
    {
        m_control.setSelection(int(at), int(at));
        if (isMulti()) {
            m_multiLine->ensureCursorVisible();
            return m_multiLine->cursorRect().center();
        }
        QCoreApplication::processEvents();
        return m_widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    }

    QWidget* mouseTarget() { return isMulti() ? m_multiLine->viewport() : &m_widget; }

    // A place inside a word of ASCII letters and digits that spaces, line breaks or the text's ends bound: a word
    // by every rule a field may follow (Unicode's words, Qt's separators, the platform's spaces). -1 where none is.
    qsizetype placeInWord()
    {
        const QString& text = m_state.text;
        static const QRegularExpression word(
            u"(?<![^ \\t\\r\\n\\x{2028}\\x{2029}\\x{FDD0}\\x{FDD1}])[A-Za-z0-9]{2,}(?![^ \\t\\r\\n\\x{2028}\\x{2029}\\x{FDD0}\\x{FDD1}])"_qs);
        QList<std::pair<qsizetype, qsizetype>> words;
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            words.append({match.capturedStart(), match.capturedLength()});
        }
        if (words.isEmpty())
            return -1;
        const auto [start, length] = m_random.pick(words);
        return start + m_random.between(1, length - 1);
    }

    // A double or triple click in a word: the whole word or the whole line of the window text, however the field
    // lays it out.
    QString clickStep(bool triple, Expected& expected)
    {
        const qsizetype at = placeInWord();
        if (at < 0)
            return {};
        if (!isMulti() && longestPairRun(m_state.text) >= 1024 && leaveOut(Known::SingleLinePointInPairs))
            return {};
        const Boundaries& bounds = boundariesOf(m_state.text);
        const auto word = bounds.wordAround(at);
        // A single-line field is one line, whatever characters it holds.
        const auto line = isMulti() ? bounds.lineAround(at) : std::pair<qsizetype, qsizetype>(0, m_state.text.size());
        const auto [from, to] = triple ? line : word;
        const QList<qsizetype> pieces = isMulti() ? m_multiLine->pieceStarts() : QList<qsizetype>();
        const bool acrossPieces =
            std::any_of(pieces.begin(), pieces.end(), [from, to](qsizetype at) { return at > from && at < to; });
        if ((acrossPieces || to - from > TextEditWidget::kPieceLength) && leaveOut(Known::ClickOnLongRun))
            return {};
        // The run of letters and digits around the place is the word by Unicode's rules too.
        const auto alnum = [this](qsizetype i) {
            const char16_t c = m_state.text.at(i).unicode();
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        };
        qsizetype runStart = at;
        while (runStart > 0 && alnum(runStart - 1))
            --runStart;
        qsizetype runEnd = at;
        while (runEnd < m_state.text.size() && alnum(runEnd))
            ++runEnd;
        if (word != std::pair{runStart, runEnd})
            return u"the model's word (%1, %2) is not the run of letters and digits (%3, %4)"_qs.arg(word.first)
                .arg(word.second)
                .arg(runStart)
                .arg(runEnd);
        announce(QStringLiteral("%1 click at %2 in the word (%3, %4), line (%5, %6) of %7")
                     .arg(triple ? u"triple"_qs : u"double"_qs)
                     .arg(at)
                     .arg(word.first)
                     .arg(word.second)
                     .arg(line.first)
                     .arg(line.second)
                     .arg(m_state.text.size()));
        const QPoint point = pointAt(at);
        QWidget* target = mouseTarget();
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
        if (caretNow() != at) {
            // The layout put the point elsewhere: the click is a plain one.
            expected.adoptSelection = true;
            return {};
        }
        QTest::mouseDClick(target, Qt::LeftButton, {}, point);
        QTest::mouseRelease(target, Qt::LeftButton, {}, point);
        State& next = expected.state;
        if (!triple) {
            next.select(word.first, word.second);
            expected.selections = {{word.first, word.second}, {word.second, word.first}};
            return {};
        }
        QTest::mousePress(target, Qt::LeftButton, {}, point);
        QTest::mouseRelease(target, Qt::LeftButton, {}, point);
        // The line, with or without the break that ends it.
        const qsizetype withBreak = line.second + bounds.breakLength(line.second);
        next.select(line.first, line.second);
        expected.selections = {{line.first, line.second}, {line.second, line.first}};
        if (withBreak != line.second)
            expected.selections += {{line.first, withBreak}, {withBreak, line.first}};
        return {};
    }

    // A composition the user starts over the selection either removes the selection, as a typed key would (an
    // edit of its own), or leaves the text as it is until the commit.
    void compositionStarts(Expected& expected)
    {
        if (!m_state.hasSelection())
            return;
        State removed = m_state;
        removed.replaceSelection({});
        expected.alternatives.append(removed);
    }

    QString compose(Op op, Expected& expected)
    {
        if (isMulti() && m_state.hasSelection() && leaveOut(Known::ComposeOverSelection))
            return {};
        const QString committed =
            op == Op::ComposeCancel ? QString() : (m_random.chance(20) ? m_texts.inserted() : m_random.pick(kCommits));
        const bool takes = !m_rules.numberStyle || allDigits(committed);
        const QString preedit = m_random.pick(QStringList{u"zh"_qs, u"ni"_qs, u"中"_qs, u"ｎ"_qs});
        const QString where = selectionText();
        if (op == Op::ComposeInOne) {
            State& next = expected.state;
            if (takes && !insert(next, committed))
                return {};
            // A commit that puts nothing in leaves the composition's own start over the selection.
            if (next.undo.size() == m_state.undo.size())
                compositionStarts(expected);
            if (next.text == m_state.text && next.undo.size() > m_state.undo.size())
                return {};
            announce(QStringLiteral("input method: commit \"%1\" with the preedit \"%2\" in one event, then the "
                                    "preedit ended, at %3")
                         .arg(escaped(committed), preedit, where));
            inputMethod(&m_widget, preedit, committed);
            QCoreApplication::processEvents();
            inputMethod(&m_widget, {}, {});
            return {};
        }
        // The preedit first: checked as a step of its own.
        const State before = m_state;
        Expected started;
        started.state = m_state;
        compositionStarts(started);
        announce(QStringLiteral("input method: preedit \"%1\" at %2").arg(preedit, where));
        inputMethod(&m_widget, preedit, {});
        QCoreApplication::processEvents();
        const QString failure = verify(started);
        if (!failure.isEmpty())
            return failure;
        const bool removedFirst = m_state.text != expected.state.text;
        expected.state = m_state;
        announce(QStringLiteral("input method: preedit \"%1\" at %2, %3 the selection, then %4")
                     .arg(preedit, where, removedFirst ? u"which removed"_qs : u"which kept"_qs,
                          op == Op::ComposeCancel ? u"the preedit ended"_qs
                                                  : u"commit of \""_qs + escaped(committed) + u'"'));
        // A composition given up, or a commit that puts nothing in, may also bring back the selection it started over,
        // with its text: nothing the user did not replace is lost.
        const auto mayComeBack = [&] {
            if (removedFirst && expected.state.text == m_state.text)
                expected.alternatives.append(before);
        };
        if (takes && !committed.isEmpty() && !insert(expected.state, committed)) {
            // Left out: the composition ends with nothing committed.
            mayComeBack();
            inputMethod(&m_widget, {}, {});
            return {};
        }
        mayComeBack();
        // The commit takes the place of the selection its composition took away in that same step, as a typed key
        // would: one undo brings the selection's text back.
        QList<Edit>& undo = expected.state.undo;
        if (removedFirst && undo.size() == m_state.undo.size() + 1 && undo.size() >= 2) {
            const Edit commit = undo.takeLast();
            Edit& removal = undo.last();
            if (removal.at == commit.at && removal.inserted.isEmpty() && commit.removed.isEmpty())
                removal.inserted = commit.inserted;
            else
                undo.append(commit);
        }
        inputMethod(&m_widget, {}, committed);
        return {};
    }

    QString step()
    {
        Expected expected;
        expected.state = m_state;
        State& next = expected.state;
        const QString& text = m_state.text;
        const qsizetype length = text.size();
        QString failure;
        const QString sentinel = QStringLiteral("clipboard before step %1").arg(m_step);

        const Op op = pickOp();
        const bool byCharacters = op == Op::Right || op == Op::Left || op == Op::ShiftRight || op == Op::ShiftLeft ||
                                  op == Op::Delete || op == Op::Drop;
        if (byCharacters && boundariesOf(text).mispairedByQt() && leaveOut(Known::FlagsAfterEmoji))
            return {};
        switch (op) {
        case Op::Write:
        case Op::WriteOverLimit:
        case Op::WriteNumber: {
            QString written;
            if (op == Op::WriteNumber)
                written = u"ab "_qs + filler(Filler::Digits, m_random.between(10, 50000)) + u" 12"_qs +
                          m_texts.lineBreak() + u"xy"_qs;
            else if (op == Op::WriteOverLimit && m_rules.limit >= 0)
                written = m_texts.ofLength(m_rules.limit + m_random.between(1, 24));
            else
                written = m_random.chance(isMulti() ? 50 : 30) ? m_texts.large() : m_texts.small();
            announce(u"program write of \""_qs + escaped(written) + u'"');
            m_control.setWindowText(written);
            next.programWrite(written);
            // The caret goes to one end of the new text.
            expected.selections = {{0, 0}, {written.size(), written.size()}};
            break;
        }
        case Op::Select: {
            qsizetype from = pickPosition();
            qsizetype to = m_random.chance(25) ? from : pickPosition();
            if (from > to && m_random.chance(80))
                std::swap(from, to);
            announce(QStringLiteral("setSelection(%1, %2) of %3").arg(from).arg(to).arg(length));
            m_control.setSelection(int(from), int(to));
            next.select(placed(from), placed(to));
            expected.selections = {{placed(from), placed(to)}, {placed(to), placed(from)}};
            break;
        }
        case Op::NearPiece: {
            const QList<qsizetype> pieces = m_multiLine->pieceStarts();
            const qsizetype base = pieces.isEmpty() ? 16384 * m_random.between(1, 3) : m_random.pick(pieces);
            qsizetype at = std::clamp<qsizetype>(base + m_random.between(-1, 1), 0, length);
            if (insidePair(text, at))
                --at;
            announce(QStringLiteral("caret to %1 (piece starts %2) of %3").arg(at).arg(pieceList(pieces)).arg(length));
            m_control.setSelection(int(at), int(at));
            next.select(placed(at), placed(at));
            break;
        }
        case Op::Burst:
        case Op::Type:
        case Op::TypeKeypad: {
            QString typed;
            Qt::Key key = Qt::Key_unknown;
            Qt::KeyboardModifiers modifiers = Qt::NoModifier;
            if (op == Op::TypeKeypad) {
                const KeypadKey& pad = m_random.pick(kKeypad);
                typed = QString::fromUtf16(pad.text);
                key = pad.key;
                modifiers = Qt::KeypadModifier;
            } else {
                typed = m_rules.numberStyle && m_random.chance(50) ? m_random.pick(kDigits) : m_random.pick(kTyped);
                if (typed.front().isLetter() && typed.front().unicode() < 0x80 && m_random.chance(30)) {
                    typed = typed.toUpper();
                    modifiers = Qt::ShiftModifier;
                }
            }
            if (!isMulti() && m_rules.limit >= 0 && length > m_rules.limit && leaveOut(Known::SingleLineOverLimit))
                return {};
            if (m_state.takesTyped(m_rules, typed)) {
                next.replaceSelection(typed);
                // An edit that leaves the text as it was may or may not be a step to undo: such steps are left out.
                if (next.text == text)
                    return {};
            }
            announce(
                QStringLiteral("type \"%1\"%2 at %3")
                    .arg(escaped(typed), op == Op::TypeKeypad ? u" on the keypad"_qs : QString(), selectionText()));
            if (op == Op::TypeKeypad) {
                QTest::keyClick(&m_widget, key, modifiers);
            } else {
                testsupport::typeText(&m_widget, typed, modifiers);
            }
            break;
        }
        case Op::CtrlKeypad: {
            if (leaveOut(Known::KeysInsertingNothing))
                return {};
            // Ctrl with a keypad key is no typing, whatever the key's text.
            const KeypadKey& pad = m_random.pick(kKeypad);
            const bool shift = m_random.chance(25);
            announce(QStringLiteral("Ctrl+%1keypad \"%2\" at %3")
                         .arg(shift ? u"Shift+"_qs : QString(), QString::fromUtf16(pad.text), selectionText()));
            QKeyEvent press(QEvent::KeyPress, pad.key,
                            Qt::ControlModifier | Qt::KeypadModifier | (shift ? Qt::ShiftModifier : Qt::NoModifier),
                            QString::fromUtf16(pad.text));
            QApplication::sendEvent(&m_widget, &press);
            QKeyEvent release(QEvent::KeyRelease, pad.key, press.modifiers(), press.text());
            QApplication::sendEvent(&m_widget, &release);
            break;
        }
        case Op::AltKey: {
            const bool tab = m_random.chance(50);
            if (tab) {
                if (leaveOut(Known::KeysInsertingNothing))
                    return {};
                announce(u"Alt+Tab at "_qs + selectionText());
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::AltModifier, u"\t"_qs);
                QApplication::sendEvent(&m_widget, &press);
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::AltModifier, u"\t"_qs);
                QApplication::sendEvent(&m_widget, &release);
                break;
            }
            if (!isMulti() && m_rules.limit >= 0 && length > m_rules.limit && leaveOut(Known::SingleLineOverLimit))
                return {};
            if (isMulti() && leaveOut(Known::KeysInsertingNothing))
                return {};
            // An Alt+letter either types its letter or does nothing at all.
            const QString letter = m_random.pick(QStringList{u"a"_qs, u"x"_qs, u"1"_qs});
            State typedIn = m_state;
            if (m_state.takesTyped(m_rules, letter)) {
                typedIn.replaceSelection(letter);
                // Typing a letter over itself would look like doing nothing: left out.
                if (typedIn.text == text)
                    return {};
                expected.alternatives.append(typedIn);
            }
            announce(QStringLiteral("Alt+%1 at %2").arg(letter, selectionText()));
            testsupport::typeText(&m_widget, letter, Qt::AltModifier);
            break;
        }
        case Op::Enter: {
            static const QList<QPair<QString, QPair<Qt::Key, Qt::KeyboardModifiers>>> kEnters = {
                {u"Enter"_qs, {Qt::Key_Return, Qt::NoModifier}},
                {u"keypad Enter"_qs, {Qt::Key_Enter, Qt::KeypadModifier}},
                {u"Shift+Enter"_qs, {Qt::Key_Return, Qt::ShiftModifier}},
            };
            const auto& [name, key] = m_random.pick(kEnters);
            if (isMulti() && m_state.takesTyped(m_rules, u"\r\n"_qs)) {
                next.replaceSelection(u"\r\n"_qs);
                if (next.text == text)
                    return {};
            }
            announce(name + u" at "_qs + selectionText());
            testsupport::pressKey(&m_widget, key.first, key.second);
            break;
        }
        case Op::Backspace:
            if (m_state.hasSelection())
                next.replaceSelection({});
            else if (m_state.caret > 0) {
                next.select(previousCodePoint(text, m_state.caret), m_state.caret);
                next.replaceSelection({});
            }
            announce(u"Backspace at "_qs + selectionText());
            testsupport::pressKey(&m_widget, Qt::Key_Backspace);
            break;
        case Op::Delete:
            if (m_state.hasSelection())
                next.replaceSelection({});
            else if (m_state.caret < length) {
                if (m_state.caret + 1 < length &&
                    (text.at(m_state.caret) == QChar(0xFDD0) || text.at(m_state.caret) == QChar(0xFDD1))) {
                    QTextBoundaryFinder unicode(QTextBoundaryFinder::Grapheme, text);
                    unicode.setPosition(m_state.caret + 1);
                    if (!unicode.isAtBoundary() && leaveOut(Known::BreakBeforeMark))
                        return {};
                }
                next.select(m_state.caret, nextGrapheme(text, m_state.caret));
                next.replaceSelection({});
            }
            announce(u"Delete at "_qs + selectionText());
            testsupport::pressKey(&m_widget, Qt::Key_Delete);
            break;
        case Op::Cut:
        case Op::Copy: {
            const bool isCut = op == Op::Cut;
            const bool second = m_random.chance(50);
            testsupport::putClipboard(sentinel);
            expected.clipboard = m_state.hasSelection() ? m_state.selectedText() : sentinel;
            if (isCut && m_state.hasSelection())
                next.replaceSelection({});
            const QString name =
                isCut ? (second ? u"Shift+Delete"_qs : u"Ctrl+X"_qs) : (second ? u"Ctrl+Insert"_qs : u"Ctrl+C"_qs);
            announce(name + u" at "_qs + selectionText());
            if (isCut)
                testsupport::pressKey(&m_widget, second ? Qt::Key_Delete : Qt::Key_X,
                                      second ? Qt::ShiftModifier : Qt::ControlModifier);
            else
                testsupport::pressKey(&m_widget, second ? Qt::Key_Insert : Qt::Key_C, Qt::ControlModifier);
            break;
        }
        case Op::Paste: {
            const int way = int(m_random.below(5));
            const QString pasted = m_texts.inserted();
            testsupport::putClipboard(pasted);
            if (!insert(next, pasted))
                return {};
            if (next.undo.size() > m_state.undo.size() && next.text == text)
                return {};
            static const QStringList kWays = {u"Ctrl+V"_qs, u"Shift+Insert"_qs, u"Ctrl+Shift+V"_qs,
                                              u"pasteClipboard()"_qs, u"the context menu's Paste"_qs};
            announce(
                QStringLiteral("paste by %1 of \"%2\" at %3").arg(kWays.at(way), escaped(pasted), selectionText()));
            failure = performPaste(way);
            break;
        }
        case Op::Commit: {
            const QString committed = m_random.chance(20) ? m_texts.inserted() : m_random.pick(kCommits);
            if (!m_rules.numberStyle || allDigits(committed)) {
                if (!insert(next, committed))
                    return {};
                if (next.text == text && next.undo.size() > m_state.undo.size())
                    return {};
            }
            announce(u"input-method commit of \""_qs + escaped(committed) + u"\" at "_qs + selectionText());
            testsupport::commitText(&m_widget, committed);
            break;
        }
        case Op::ComposeCommit:
        case Op::ComposeInOne:
        case Op::ComposeCancel:
            failure = compose(op, expected);
            if (m_op.isEmpty() && failure.isEmpty())
                return {};
            break;
        case Op::Drop: {
            if (!isMulti() && longestPairRun(text) >= 1024 && leaveOut(Known::SingleLinePointInPairs))
                return {};
            const qsizetype at = pickPosition();
            const QString dropped = m_texts.inserted();
            const QPoint point = pointAt(placed(at));
            next.select(placed(at), placed(at));
            const State before = next;
            m_state.select(placed(at), placed(at));
            if (!insert(next, dropped)) {
                m_state = before;
                return {};
            }
            m_state = before;
            announce(QStringLiteral("drop of \"%1\" at %2 of %3").arg(escaped(dropped)).arg(at).arg(length));
            if (isMulti())
                testsupport::dropText(m_multiLine, dropped, point);
            else
                dropOnLine(static_cast<QLineEdit*>(&m_widget), dropped, point);
            expected.adoptSelection = true;
            if (next.text == text)
                break;
            // The drop point is where the widget puts it: any one place that explains the new text will do.
            const QString cut = next.undo.back().inserted;
            const QString actual = m_control.windowText();
            if (actual != next.text && actual.size() == length + cut.size()) {
                qsizetype same = 0;
                while (same < length && text.at(same) == actual.at(same))
                    ++same;
                qsizetype tail = 0;
                while (tail < length && text.at(length - 1 - tail) == actual.at(actual.size() - 1 - tail))
                    ++tail;
                for (qsizetype y = same; y >= std::max<qsizetype>(0, length - tail); --y) {
                    if (QStringView(actual).mid(y, cut.size()) == cut && isGraphemeBoundary(text, y)) {
                        next = before;
                        next.select(y, y);
                        next.replaceSelection(cut);
                        break;
                    }
                }
            }
            break;
        }
        case Op::Undo:
        case Op::Redo: {
            State peek = m_state;
            if (op == Op::Undo)
                peek.undoStep();
            else
                peek.redoStep();
            if (!isMulti() && leaveOut(Known::SingleLineUndo))
                return {};
            next = peek;
            expected.adoptSelection = true;
            const int way = int(m_random.below(op == Op::Undo ? 2 : 3));
            if (op == Op::Undo) {
                announce(way == 0 ? u"Ctrl+Z"_qs : u"the context menu's Undo"_qs);
                if (way == 0)
                    testsupport::pressKey(&m_widget, Qt::Key_Z, Qt::ControlModifier);
                else
                    failure = menu(u"edit-undo"_qs);
            } else {
                announce(way == 0 ? u"Ctrl+Y"_qs : way == 1 ? u"Ctrl+Shift+Z"_qs : u"the context menu's Redo"_qs);
                if (way == 0)
                    testsupport::pressKey(&m_widget, Qt::Key_Y, Qt::ControlModifier);
                else if (way == 1)
                    testsupport::pressKey(&m_widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
                else
                    failure = menu(u"edit-redo"_qs);
            }
            break;
        }
        case Op::MenuDelete:
            if (m_state.hasSelection())
                next.replaceSelection({});
            announce(u"the context menu's Delete at "_qs + selectionText());
            failure = menu(u"edit-delete"_qs);
            break;
        case Op::Right:
        case Op::Left: {
            const bool right = op == Op::Right;
            if (m_state.hasSelection()) {
                expected.adoptSelection = true;
            } else if (right && m_state.caret < length) {
                next.anchor = next.caret = nextGrapheme(text, m_state.caret);
            } else if (!right && m_state.caret > 0) {
                next.anchor = next.caret = previousGrapheme(text, m_state.caret);
            }
            announce((right ? u"Right at "_qs : u"Left at "_qs) + selectionText());
            testsupport::pressKey(&m_widget, right ? Qt::Key_Right : Qt::Key_Left);
            break;
        }
        case Op::ShiftRight:
            if (m_state.caret < length)
                next.caret = nextGrapheme(text, m_state.caret);
            announce(QStringLiteral("Shift+Right at %1, caret %2").arg(selectionText()).arg(m_state.caret));
            testsupport::pressKey(&m_widget, Qt::Key_Right, Qt::ShiftModifier);
            break;
        case Op::ShiftLeft:
            if (m_state.caret > 0)
                next.caret = previousGrapheme(text, m_state.caret);
            announce(QStringLiteral("Shift+Left at %1, caret %2").arg(selectionText()).arg(m_state.caret));
            testsupport::pressKey(&m_widget, Qt::Key_Left, Qt::ShiftModifier);
            break;
        case Op::SelectAll:
            next.select(0, length);
            expected.selections = {{0, length}, {length, 0}};
            announce(u"Ctrl+A"_qs);
            testsupport::pressKey(&m_widget, Qt::Key_A, Qt::ControlModifier);
            break;
        case Op::ToStart:
            next.select(0, 0);
            announce(isMulti() ? u"Ctrl+Home"_qs : u"Home"_qs);
            testsupport::pressKey(&m_widget, Qt::Key_Home, isMulti() ? Qt::ControlModifier : Qt::NoModifier);
            break;
        case Op::ToEnd:
            next.select(length, length);
            announce(isMulti() ? u"Ctrl+End"_qs : u"End"_qs);
            testsupport::pressKey(&m_widget, Qt::Key_End, isMulti() ? Qt::ControlModifier : Qt::NoModifier);
            break;
        case Op::SelectToEnd:
            next.caret = length;
            announce(QStringLiteral("Shift+%1End at %2, caret %3")
                         .arg(isMulti() ? u"Ctrl+"_qs : QString(), selectionText())
                         .arg(m_state.caret));
            testsupport::pressKey(&m_widget, Qt::Key_End,
                                  isMulti() ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ShiftModifier);
            break;
        case Op::OtherMove: {
            static const QList<QPair<QString, QPair<Qt::Key, Qt::KeyboardModifiers>>> kMoves = {
                {u"Home"_qs, {Qt::Key_Home, Qt::NoModifier}},
                {u"End"_qs, {Qt::Key_End, Qt::NoModifier}},
                {u"Up"_qs, {Qt::Key_Up, Qt::NoModifier}},
                {u"Down"_qs, {Qt::Key_Down, Qt::NoModifier}},
                {u"PageUp"_qs, {Qt::Key_PageUp, Qt::NoModifier}},
                {u"PageDown"_qs, {Qt::Key_PageDown, Qt::NoModifier}},
                {u"Ctrl+Left"_qs, {Qt::Key_Left, Qt::ControlModifier}},
                {u"Ctrl+Right"_qs, {Qt::Key_Right, Qt::ControlModifier}},
                {u"Shift+Ctrl+Left"_qs, {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}},
                {u"Shift+Down"_qs, {Qt::Key_Down, Qt::ShiftModifier}},
            };
            const auto& [name, key] = m_random.pick(kMoves);
            moveBy(key.first, key.second, name, expected);
            break;
        }
        case Op::DoubleClick:
        case Op::TripleClick:
            failure = clickStep(op == Op::TripleClick, expected);
            if (m_op.isEmpty() && failure.isEmpty())
                return {};
            break;
        }
        if (!failure.isEmpty())
            return failure;
        QCoreApplication::processEvents();
        return verify(expected);
    }

    QString verify(Expected& expected)
    {
        const QString actual = m_control.windowText();
        State* taken = &expected.state;
        if (actual != taken->text) {
            for (State& other : expected.alternatives) {
                if (actual == other.text) {
                    taken = &other;
                    break;
                }
            }
        }
        m_expectedText = describe(*taken);
        if (actual != taken->text)
            return u"window text: "_qs + firstDifference(taken->text, actual);

        const auto [start, end] = m_control.selection();
        const qsizetype caret = caretNow();
        const QString got = QStringLiteral("selection (%1, %2), caret %3").arg(start).arg(end).arg(caret);
        const QString& now = taken->text;
        if (start > end || start < 0 || end > now.size())
            return u"selection out of the text: "_qs + got;
        for (const qsizetype at : {qsizetype(start), qsizetype(end)}) {
            if (insideCrLf(now, at) || insidePair(now, at))
                return QStringLiteral("selection end %1 splits a pair: %2").arg(at).arg(got);
        }
        if (caret != start && caret != end)
            return u"caret off the selection: "_qs + got;
        const qsizetype anchor = caret == start ? end : start;
        if (expected.adoptSelection) {
            taken->select(anchor, caret);
        } else if (!expected.selections.isEmpty() && taken == &expected.state) {
            if (!expected.selections.contains(std::pair{anchor, caret})) {
                QStringList allowed;
                for (const auto& [a, c] : expected.selections)
                    allowed.append(QStringLiteral("(%1, %2)").arg(a).arg(c));
                return QStringLiteral("%1, expected anchor and caret one of %2").arg(got, allowed.join(u' '));
            }
            taken->select(anchor, caret);
        } else {
            const auto [wantStart, wantEnd] = taken->selection();
            if (start != wantStart || end != wantEnd)
                return QStringLiteral("%1, expected selection (%2, %3)").arg(got).arg(wantStart).arg(wantEnd);
            if (caret != taken->caret)
                return QStringLiteral("%1, expected caret %2").arg(got).arg(taken->caret);
        }

        if (expected.clipboard) {
            const QString clip = testsupport::clipboardNow();
            if (clip != *expected.clipboard)
                return u"clipboard: "_qs + firstDifference(*expected.clipboard, clip);
            if (m_state.hasSelection() && !testsupport::clipboardMarkedSecret())
                return u"the copy is not marked secret"_qs;
        }

        if (isMulti()) {
            const QString layout = checkPieces(now);
            if (!layout.isEmpty())
                return layout;
        }
        m_state = *taken;
        return {};
    }

    QString checkPieces(const QString& now) const
    {
        const QTextDocument* document = m_multiLine->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QString blockText = block.text();
            if (blockText.size() <= TextEditWidget::kPieceLength)
                continue;
            // Only a whole line that Qt can wrap anyway may stay in one block.
            const bool wholeLine = !platform::continuesLine(block) && !platform::continuesLine(block.next());
            if (!wholeLine || blockText.size() > TextEditWidget::kLongLine ||
                longestUnbrokenRun(blockText) > TextEditWidget::kPieceLength) {
                return QStringLiteral("a block of %1 units at document position %2%3")
                    .arg(blockText.size())
                    .arg(block.position())
                    .arg(wholeLine ? QString() : u", a piece of a longer line"_qs);
            }
        }
        const QList<qsizetype> pieces = m_multiLine->pieceStarts();
        qsizetype last = 0;
        for (const qsizetype at : pieces) {
            if (at < last || at > now.size())
                return QStringLiteral("piece starts out of order or of the text: %1 after %2 of %3")
                    .arg(at)
                    .arg(last)
                    .arg(now.size());
            last = at;
            if (insidePair(now, at) || !isGraphemeBoundary(now, at)) {
                return QStringLiteral("a piece starts inside a character at %1: \"%2\" | \"%3\"")
                    .arg(at)
                    .arg(escaped(QStringView(now).mid(std::max<qsizetype>(0, at - 6), std::min<qsizetype>(at, 6))),
                         escaped(QStringView(now).mid(at, 6)));
            }
        }
        return {};
    }

    EditControl& m_control;
    QWidget& m_widget;
    TextEditWidget* m_multiLine;
    const quint64 m_seed;
    const Rules m_rules;
    Random m_random;
    TextMaker m_texts;
    testsupport::Watchdog& m_watchdog;
    QMap<Known, int>& m_skipped;
    State m_state;
    int m_step = 0;
    QString m_op;
    QString m_expectedText;
    QStringList m_history;
    QList<Op> m_queued;
};

// A fresh field of either kind, shown and focused, as the pages hold them.
template <typename Field>
QString runSeed(quint64 seed, int steps, testsupport::Watchdog& watchdog, QMap<Known, int>& skipped)
{
    QWidget window;
    window.resize(420, 240);
    auto* field = new Field(&window);
    field->setGeometry(10, 10, 400, 220);
    if (!testsupport::showActive(&window))
        return u"the window did not become active"_qs;
    field->setFocus();
    TextEditWidget* multiLine = nullptr;
    if constexpr (std::is_same_v<Field, TextEditWidget>)
        multiLine = field;
    Run run(*field, *field, multiLine, seed, rulesFor(seed), watchdog, skipped);
    return run.run(steps);
}

// Qt Test cuts a long failure message short: the whole of it goes to the error output first.
void printWhole(const QString& failure)
{
    if (!failure.isEmpty())
        std::fprintf(stderr, "differential failure: %s\n", qPrintable(failure));
}

void reportSkipped(const QMap<Known, int>& skipped)
{
    for (auto it = skipped.begin(); it != skipped.end(); ++it)
        qInfo("left out (QIRNA_FIELD_KNOWN_FAULTS=%s makes them): %d x %s", kKnownFaults[int(it.key())].name,
              it.value(), kKnownFaults[int(it.key())].what);
}

} // namespace

class TestFieldDifferential final : public QObject
{
    Q_OBJECT

private slots:
    void multiLine_data() { seeds(kMultiLineSeeds); }
    void multiLine() { runAll<TextEditWidget>(); }
    void singleLine_data() { seeds(kSingleLineSeeds); }
    void singleLine() { runAll<LineEditWidget>(); }

    // A line break ends a line, so no cluster runs on past it: U+FDD0 is a break to the field, though Unicode
    // joins a mark to it.
    void caretAtLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expectedCaret");
        QTest::addColumn<QString>("expectedText");
        const QString longText = filler(Filler::Digits, 16403) + u"\u2029\uFDD0\u200D"_qs;
        QTest::newRow("Left at the end of 16406 units, a joiner after U+FDD0")
            << longText << 16406 << int(Qt::Key_Left) << 16405 << longText;
        const QString joined = u"\uFDD0\u200D\uFEFF\r\n😀"_qs;
        QTest::newRow("Right from U+FDD0 before a joiner") << joined << 0 << int(Qt::Key_Right) << 1 << joined;
        QTest::newRow("Left from a joiner after U+FDD0")
            << u"ab\uFDD0\u200D"_qs << 4 << int(Qt::Key_Left) << 3 << u"ab\uFDD0\u200D"_qs;
        QTest::newRow("Delete of U+FDD0 before a joiner")
            << u"\uFDD0\u200Dx"_qs << 0 << int(Qt::Key_Delete) << 0 << u"\u200Dx"_qs;
        QTest::newRow("Right over CR LF") << u"a\r\n\u0301"_qs << 1 << int(Qt::Key_Right) << 3 << u"a\r\n\u0301"_qs;
        QTest::newRow("Left over U+2028 after a joiner")
            << u"a\u200D\u2028b"_qs << 3 << int(Qt::Key_Left) << 2 << u"a\u200D\u2028b"_qs;
    }

    void caretAtLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(int, key);
        QFETCH(int, expectedCaret);
        QFETCH(QString, expectedText);
        if (key == Qt::Key_Delete && !madeAnyway(Known::BreakBeforeMark))
            QSKIP("a known fault of the field: QIRNA_FIELD_KNOWN_FAULTS=break-mark runs it");
        // The model's rule first, then the field against it.
        const Boundaries bounds(text);
        if (key == Qt::Key_Left)
            QCOMPARE(bounds.previousGrapheme(caret), expectedCaret);
        else
            QCOMPARE(bounds.nextGrapheme(caret), key == Qt::Key_Delete ? 1 : expectedCaret);
        const std::unique_ptr<TextEditWidget> field = testsupport::shownField<TextEditWidget>(text);
        QVERIFY(field);
        field->setSelection(caret, caret);
        testsupport::pressKey(field.get(), Qt::Key(key));
        QCOMPARE(field->windowText(), expectedText);
        QCOMPARE(field->caretPosition(), expectedCaret);
        QCOMPARE(field->selection(), std::pair(expectedCaret, expectedCaret));
    }

    // A program write of 40012 units, most of them CJK, into the single-line field, then keys at its end.
    void longCjkLine()
    {
        QString text = filler(Filler::Cjk, 40000);
        text.insert(32768, u"e\u0301"_qs);
        text.insert(16384, u"😀"_qs);
        text += u"中文🇩🇪12"_qs;
        QCOMPARE(text.size(), 40012);
        testsupport::Watchdog watchdog;
        watchdog.step(u"a program write of 40012 units into the single-line field"_qs);
        const std::unique_ptr<LineEditWidget> field = testsupport::shownField<LineEditWidget>(QString());
        QVERIFY(field);
        field->setWindowText(text);
        QCOMPARE(field->windowText(), text);
        field->setSelection(int(text.size()), int(text.size()));
        watchdog.step(u"a key at the end of 40012 units"_qs);
        testsupport::typeText(field.get(), u"中"_qs);
        QCOMPARE(field->windowText(), text + u"中"_qs);
        testsupport::pressKey(field.get(), Qt::Key_Left);
        testsupport::pressKey(field.get(), Qt::Key_Left);
        testsupport::pressKey(field.get(), Qt::Key_Backspace);
        QCOMPARE(field->windowText(), text.left(text.size() - 2) + u"2中"_qs);
        QCOMPARE(field->cursorPosition(), int(text.size()) - 2);
    }

private:
    template <std::size_t N> static void seeds(const quint64 (&fixed)[N])
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("seconds");
        const int seconds = envNumber("QIRNA_FIELD_SECONDS", 0);
        bool chosen = false;
        const quint64 seed = qEnvironmentVariable("QIRNA_FIELD_SEED").toULongLong(&chosen);
        if (seconds > 0) {
            // Seeds that a failure message prints and QIRNA_FIELD_SEED takes back.
            const quint64 first = chosen ? seed : quint64(QDateTime::currentMSecsSinceEpoch() % 1000000000);
            QTest::addRow("%d s from seed %llu", seconds, static_cast<unsigned long long>(first)) << first << seconds;
        } else if (chosen) {
            QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed << 0;
        } else {
            for (const quint64 seed : fixed)
                QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed << 0;
        }
    }

    template <typename Field> static void runAll()
    {
        QFETCH(quint64, seed);
        QFETCH(int, seconds);
        const int steps = envNumber("QIRNA_FIELD_STEPS", kDefaultSteps);
        testsupport::Watchdog watchdog;
        QMap<Known, int> skipped;
        if (seconds <= 0) {
            const QString failure = runSeed<Field>(seed, steps, watchdog, skipped);
            reportSkipped(skipped);
            printWhole(failure);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            return;
        }
        const QDeadlineTimer deadline(std::chrono::seconds{seconds});
        int runs = 0;
        for (quint64 next = seed; !deadline.hasExpired(); ++next, ++runs) {
            const QString failure = runSeed<Field>(next, steps, watchdog, skipped);
            printWhole(failure);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
        reportSkipped(skipped);
        qInfo("%d seeds from %llu, %d steps each", runs, static_cast<unsigned long long>(seed), steps);
    }
};

QTEST_MAIN(TestFieldDifferential)
#include "TestFieldDifferential.moc"
