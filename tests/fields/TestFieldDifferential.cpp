#include "platform/LineEditWidget.h"
#include "platform/TextEditWidget.h"
#include "tests/fields/FieldModel.h"
#include "tests/support/FieldDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Watchdog.h"

#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>
#include <type_traits>

using namespace fieldmodel;
using testsupport::escaped;
using testsupport::firstDifference;

// Random edits of both field kinds, each step checked against a plain string. The seeds below run in CI; a longer
// run by hand: QIRNA_FIELD_SECONDS=600 (seeds one after another, from QIRNA_FIELD_SEED if set), or
// QIRNA_FIELD_SEED=n alone to replay one seed; QIRNA_FIELD_STEPS sets the steps per seed.
namespace {

constexpr int kDefaultSteps = 90;
constexpr quint64 kMultiLineSeeds[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr quint64 kSingleLineSeeds[] = {1, 2, 3, 4, 5, 6};

int envNumber(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// Each seed fixes its own typing limit and digit style, so that a seed alone replays a run.
Rules rulesFor(quint64 seed)
{
    Random random(seed * 7919 + 17);
    Rules rules;
    switch (seed % 3) {
    case 0:
        break;
    case 1:
        rules.limit = int(random.between(0, 60));
        break;
    default: {
        static constexpr int kLimits[] = {16383, 16386, 40004, 65536, 65539, 70002, 100010};
        rules.limit = random.pick(kLimits);
        break;
    }
    }
    rules.numberStyle = (seed / 3) % 2 == 1;
    return rules;
}

enum class Op
{
    Write,
    Select,
    Type,
    Enter,
    Backspace,
    Delete,
    Cut,
    Copy,
    Paste,
    Commit,
    Compose,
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
    {Op::Write, 3},   {Op::Select, 13}, {Op::Type, 16},       {Op::Enter, 4},     {Op::Backspace, 8},
    {Op::Delete, 8},  {Op::Cut, 3},     {Op::Copy, 3},        {Op::Paste, 7},     {Op::Commit, 4},
    {Op::Compose, 1}, {Op::Drop, 2},    {Op::Undo, 5},        {Op::Redo, 3},      {Op::MenuDelete, 1},
    {Op::Right, 4},   {Op::Left, 4},    {Op::ShiftRight, 3},  {Op::ShiftLeft, 3}, {Op::SelectAll, 2},
    {Op::ToStart, 1}, {Op::ToEnd, 1},   {Op::SelectToEnd, 2}, {Op::OtherMove, 3}, {Op::Burst, 8},
};

const QList<QList<Op>> kBursts = {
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
};

constexpr Weighted kSingleLineOps[] = {
    {Op::Write, 6},     {Op::Select, 14},   {Op::Type, 22},   {Op::Enter, 2}, {Op::Backspace, 10}, {Op::Delete, 10},
    {Op::Cut, 4},       {Op::Copy, 4},      {Op::Paste, 12},  {Op::Right, 4}, {Op::Left, 4},       {Op::ShiftRight, 3},
    {Op::ShiftLeft, 3}, {Op::SelectAll, 2}, {Op::ToStart, 1}, {Op::ToEnd, 1},
};

const QStringList kTyped = {u"a"_qs,      u"7"_qs,      u"0"_qs,      u"12"_qs,     u"x"_qs,
                            u"中"_qs,     u"😀"_qs,      u"🇩🇪"_qs,     u"\u200D"_qs, u"\u200B"_qs,
                            u"\u00AD"_qs, u"\uFEFF"_qs, u"\uE000"_qs, u"\u00A0"_qs, u"e"_qs,
                            u"\u0301"_qs, u" "_qs,      u"𠀀"_qs,     u"３"_qs};
const QStringList kDigits = {u"1"_qs, u"5"_qs, u"9"_qs, u"0"_qs, u"42"_qs};
const QStringList kCommits = {u"中文"_qs, u"x\ny"_qs,    u"123"_qs,    u"😀"_qs,    u"a\r\nb"_qs,
                              u"7"_qs,    u"e\u0301"_qs, u"\u2028"_qs, u"a\rb"_qs, u"\u200D"_qs};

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

// What a step must leave behind.
struct Expected
{
    State state;
    // Taken from the widget (only checked to be a valid place), for moves whose target depends on the layout.
    bool adoptSelection = false;
    // When not empty: the caret is one of these, the anchor the other end of the selection.
    QList<qsizetype> caretChoices;
    std::optional<QString> clipboard;
    // Other outcomes the rules allow (a single-line text the program made longer than the limit); their selection
    // is taken from the widget.
    QList<State> alternatives;
};

class Run
{
public:
    Run(EditControl& control, QWidget& widget, TextEditWidget* multiLine, quint64 seed, Rules rules,
        testsupport::Watchdog& watchdog)
        : m_control(control), m_widget(widget), m_multiLine(multiLine), m_seed(seed), m_rules(rules), m_random(seed),
          m_texts(m_random, multiLine != nullptr), m_watchdog(watchdog)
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
                return QStringLiteral("seed %1 (limit %2%3), step %4: %5\n  %6\n  steps before: %7")
                    .arg(QString::number(m_seed), QString::number(m_rules.limit),
                         m_rules.numberStyle ? u", digits only"_qs : QString(), QString::number(m_step), m_op, failure,
                         m_history.join(u"; "_qs));
            }
            // A step that would have changed nothing was left out.
            if (m_op.isEmpty())
                continue;
            m_history.append(m_op);
            if (m_history.size() > 6)
                m_history.removeFirst();
        }
        return {};
    }

private:
    bool isMulti() const { return m_multiLine != nullptr; }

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
        m_queued = m_random.pick(kBursts);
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

    void pasteWith(int way, Expected& expected, QString& name)
    {
        const QString pasted = m_texts.inserted();
        testsupport::putClipboard(pasted);
        const QString cut = m_state.fitted(m_rules, pasted);
        if (!cut.isEmpty() || m_state.hasSelection())
            expected.state.replaceSelection(cut);
        static const QStringList kWays = {u"Ctrl+V"_qs, u"Shift+Insert"_qs, u"Ctrl+Shift+V"_qs, u"pasteClipboard()"_qs,
                                          u"the context menu's Paste"_qs};
        name = QStringLiteral("paste by %1 of \"%2\" at %3").arg(kWays.at(way), escaped(pasted), selectionText());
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

    // Single-line: a text the program made longer than the limit may keep what it has or take the edit.
    void allowOverlongOutcomes(Expected& expected, const QString& inserted, bool whole)
    {
        if (isMulti() || m_rules.limit < 0 || m_state.text.size() <= m_rules.limit)
            return;
        expected.alternatives.append(m_state);
        const qsizetype room =
            std::max<qsizetype>(m_rules.limit, m_state.text.size()) - (m_state.text.size() - m_state.selectedLength());
        if (whole && inserted.size() > room)
            return;
        State taken = m_state;
        taken.replaceSelection(fitToRoom(inserted, room));
        expected.alternatives.append(taken);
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
        switch (op) {
        case Op::Write: {
            const QString written = m_random.chance(isMulti() ? 50 : 30) ? m_texts.large() : m_texts.small();
            announce(u"program write of \""_qs + escaped(written) + u'"');
            m_control.setWindowText(written);
            next.programWrite(written);
            if (!isMulti())
                next.anchor = next.caret = written.size();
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
            expected.caretChoices = {placed(from), placed(to)};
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
        case Op::Type: {
            const QString typed =
                m_rules.numberStyle && m_random.chance(50) ? m_random.pick(kDigits) : m_random.pick(kTyped);
            const bool shifted = typed.front().isLetter() && typed.front().unicode() < 0x80 && m_random.chance(30);
            const QString sent = shifted ? typed.toUpper() : typed;
            if (m_state.takesTyped(m_rules, sent)) {
                next.replaceSelection(sent);
                // An edit that leaves the text as it was may or may not be a step to undo: such steps are left out.
                if (next.text == text)
                    return {};
            } else if (!isMulti()) {
                expected.adoptSelection = true;
            }
            allowOverlongOutcomes(expected, sent, true);
            announce(u"type \""_qs + escaped(sent) + u"\" at "_qs + selectionText());
            testsupport::typeText(&m_widget, sent, shifted ? Qt::ShiftModifier : Qt::NoModifier);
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
            const int way = int(m_random.below(isMulti() ? 5 : 4));
            QString name;
            pasteWith(way, expected, name);
            if (expected.state.undo.size() > m_state.undo.size() && next.text == text)
                return {};
            allowOverlongOutcomes(expected, testsupport::clipboardNow(), false);
            announce(name);
            failure = performPaste(way);
            break;
        }
        case Op::Commit: {
            const QString committed = m_random.chance(20) ? m_texts.inserted() : m_random.pick(kCommits);
            if (!m_rules.numberStyle || allDigits(committed)) {
                const QString cut = m_state.fitted(m_rules, committed);
                if (!cut.isEmpty() || m_state.hasSelection())
                    next.replaceSelection(cut);
                if (next.text == text && next.undo.size() > m_state.undo.size())
                    return {};
            }
            announce(u"input-method commit of \""_qs + escaped(committed) + u"\" at "_qs + selectionText());
            testsupport::commitText(&m_widget, committed);
            break;
        }
        case Op::Compose:
            announce(u"input-method composition at "_qs + selectionText());
            testsupport::composeText(&m_widget, u"zh"_qs);
            testsupport::composeText(&m_widget, QString());
            expected.adoptSelection = true;
            break;
        case Op::Drop: {
            const qsizetype at = pickPosition();
            const QString dropped = m_texts.inserted();
            announce(QStringLiteral("drop of \"%1\" at %2 of %3").arg(escaped(dropped)).arg(at).arg(length));
            m_control.setSelection(int(at), int(at));
            m_multiLine->ensureCursorVisible();
            const QPoint point = m_multiLine->cursorRect().center();
            next.select(placed(at), placed(at));
            const QString cut = next.fitted(m_rules, dropped);
            testsupport::dropText(m_multiLine, dropped, point);
            expected.adoptSelection = true;
            if (cut.isEmpty())
                break;
            next.replaceSelection(cut);
            // The drop point is where the widget puts it: any one place that explains the new text will do.
            const QString actual = m_control.windowText();
            if (actual != next.text && actual.size() == length + cut.size()) {
                qsizetype same = 0;
                while (same < length && text.at(same) == actual.at(same))
                    ++same;
                for (qsizetype y = same; y >= std::max<qsizetype>(0, same - cut.size()); --y) {
                    if (QStringView(actual).mid(y, cut.size()) == cut &&
                        QStringView(actual).mid(y + cut.size()) == QStringView(text).mid(y) && !insidePair(text, y) &&
                        !insideCrLf(text, y)) {
                        next = m_state;
                        next.select(y, y);
                        next.replaceSelection(cut);
                        break;
                    }
                }
            }
            break;
        }
        case Op::Undo: {
            next.undoStep();
            expected.adoptSelection = true;
            const bool byMenu = m_random.chance(30);
            announce(byMenu ? u"the context menu's Undo"_qs : u"Ctrl+Z"_qs);
            if (byMenu)
                failure = menu(u"edit-undo"_qs);
            else
                testsupport::pressKey(&m_widget, Qt::Key_Z, Qt::ControlModifier);
            break;
        }
        case Op::Redo: {
            next.redoStep();
            expected.adoptSelection = true;
            const int way = int(m_random.below(3));
            announce(way == 0 ? u"Ctrl+Y"_qs : way == 1 ? u"Ctrl+Shift+Z"_qs : u"the context menu's Redo"_qs);
            if (way == 0)
                testsupport::pressKey(&m_widget, Qt::Key_Y, Qt::ControlModifier);
            else if (way == 1)
                testsupport::pressKey(&m_widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            else
                failure = menu(u"edit-redo"_qs);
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
            expected.caretChoices = {0, length};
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
            announce(QStringLiteral("Shift+Ctrl+End at %1, caret %2").arg(selectionText()).arg(m_state.caret));
            testsupport::pressKey(&m_widget, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
            break;
        case Op::OtherMove: {
            static const QList<QPair<QString, Qt::Key>> kMoves = {
                {u"Home"_qs, Qt::Key_Home}, {u"End"_qs, Qt::Key_End},       {u"Up"_qs, Qt::Key_Up},
                {u"Down"_qs, Qt::Key_Down}, {u"PageUp"_qs, Qt::Key_PageUp}, {u"PageDown"_qs, Qt::Key_PageDown},
            };
            const auto& [name, key] = m_random.pick(kMoves);
            moveBy(key, Qt::NoModifier, name, expected);
            break;
        }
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
        bool adopt = expected.adoptSelection;
        if (actual != taken->text) {
            for (State& other : expected.alternatives) {
                if (actual == other.text) {
                    taken = &other;
                    adopt = true;
                    break;
                }
            }
        }
        if (actual != taken->text)
            return u"window text: "_qs + firstDifference(taken->text, actual);

        const auto [start, end] = m_control.selection();
        const qsizetype caret =
            isMulti() ? m_multiLine->caretPosition() : static_cast<QLineEdit&>(m_widget).cursorPosition();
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
        if (adopt) {
            taken->select(caret == start ? end : start, caret);
        } else {
            const auto [wantStart, wantEnd] = taken->selection();
            if (start != wantStart || end != wantEnd)
                return QStringLiteral("%1, expected selection (%2, %3)").arg(got).arg(wantStart).arg(wantEnd);
            if (!expected.caretChoices.isEmpty()) {
                if (!expected.caretChoices.contains(caret))
                    return u"caret not at an end of the selection: "_qs + got;
                taken->select(caret == start ? end : start, caret);
            } else if (caret != taken->caret) {
                return QStringLiteral("%1, expected caret %2").arg(got).arg(taken->caret);
            }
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
        if (pieces.isEmpty())
            return {};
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
    State m_state;
    int m_step = 0;
    QString m_op;
    QStringList m_history;
    QList<Op> m_queued;
};

// A fresh field of either kind, shown and focused, as the pages hold them.
template <typename Field> QString runSeed(quint64 seed, int steps, testsupport::Watchdog& watchdog)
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
    Run run(*field, *field, multiLine, seed, rulesFor(seed), watchdog);
    return run.run(steps);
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
        if (seconds <= 0) {
            const QString failure = runSeed<Field>(seed, steps, watchdog);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
            return;
        }
        const QDeadlineTimer deadline(std::chrono::seconds{seconds});
        int runs = 0;
        for (quint64 next = seed; !deadline.hasExpired(); ++next, ++runs) {
            const QString failure = runSeed<Field>(next, steps, watchdog);
            QVERIFY2(failure.isEmpty(), qPrintable(failure));
        }
        qInfo("%d seeds from %llu, %d steps each", runs, static_cast<unsigned long long>(seed), steps);
    }
};

QTEST_MAIN(TestFieldDifferential)
#include "TestFieldDifferential.moc"
