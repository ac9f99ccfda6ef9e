#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>
#include <random>
#include <utility>

// A field as a plain string: what every edit must do to the window text, held against the real widgets.
namespace fieldmodel {

inline bool insidePair(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
}

inline bool insideCrLf(const QString& text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1) == u'\r' && text.at(at) == u'\n';
}

inline bool allDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Grapheme boundaries are looked for in a window around the position, not in the whole text: a field holds up to
// a few hundred thousand units and every step asks. A run of regional indicators pairs its flags from its start,
// so a window that would begin inside one begins well before the run instead.
inline bool regionalIndicatorBefore(const QString& text, qsizetype at)
{
    return at >= 2 && text.at(at - 2).unicode() == 0xD83C && text.at(at - 1).unicode() >= 0xDDE6 &&
           text.at(at - 1).unicode() <= 0xDDFF;
}

// A boundary this far into a window is the text's own: no cluster here is as long.
inline constexpr qsizetype kMargin = 64;

inline qsizetype windowStart(const QString& text, qsizetype at)
{
    qsizetype from = std::max<qsizetype>(0, at - kMargin);
    if (insidePair(text, from))
        --from;
    // Qt pairs the indicators of a run by what comes before the run too (an emoji sequence changes the count).
    if (regionalIndicatorBefore(text, from) || (from + 2 <= text.size() && regionalIndicatorBefore(text, from + 2))) {
        while (regionalIndicatorBefore(text, from))
            from -= 2;
        from = std::max<qsizetype>(0, from - kMargin);
        if (insidePair(text, from))
            --from;
    }
    return from;
}

class GraphemeWindow
{
public:
    GraphemeWindow(const QString& text, qsizetype at, qsizetype after)
        : m_from(windowStart(text, at)), m_to(std::min(text.size(), at + after)),
          m_finder(QTextBoundaryFinder::Grapheme, QStringView(text).mid(m_from, m_to - m_from))
    {
    }

    qsizetype from() const { return m_from; }
    qsizetype to() const { return m_to; }
    QTextBoundaryFinder& finder() { return m_finder; }

private:
    qsizetype m_from;
    qsizetype m_to;
    QTextBoundaryFinder m_finder;
};

inline bool isGraphemeBoundary(const QString& text, qsizetype at)
{
    GraphemeWindow window(text, at, kMargin);
    window.finder().setPosition(at - window.from());
    return window.finder().isAtBoundary();
}

inline qsizetype nextGrapheme(const QString& text, qsizetype at)
{
    for (qsizetype reach = kMargin;; reach *= 4) {
        GraphemeWindow window(text, at, reach);
        window.finder().setPosition(at - window.from());
        const qsizetype next = window.finder().toNextBoundary();
        // A cluster that runs to the end of the window may go on past it.
        if (next >= 0 && (window.from() + next < window.to() || window.to() == text.size()))
            return window.from() + next;
        if (window.to() == text.size())
            return text.size();
    }
}

inline qsizetype previousGrapheme(const QString& text, qsizetype at)
{
    for (qsizetype back = at;; back = std::max<qsizetype>(0, back - 256)) {
        GraphemeWindow window(text, back, at - back + 1);
        window.finder().setPosition(at - window.from());
        const qsizetype previous = window.finder().toPreviousBoundary();
        // Near its start the window may have begun inside a cluster.
        if (previous >= kMargin || window.from() == 0)
            return window.from() + std::max<qsizetype>(0, previous);
    }
}

// Where Backspace deletes from: one code point back, a CR LF pair as one.
inline qsizetype previousCodePoint(const QString& text, qsizetype at)
{
    if (at <= 0)
        return 0;
    if (at >= 2 && (insidePair(text, at - 1) || insideCrLf(text, at - 1)))
        return at - 2;
    return at - 1;
}

// An inserted text cut to the room the typing limit leaves, never ending in half a line break or a surrogate pair.
inline QString fitToRoom(const QString& inserted, qsizetype room)
{
    QString cut = inserted.left(std::max<qsizetype>(0, room));
    if (!cut.isEmpty() && cut.size() < inserted.size()) {
        const QChar last = cut.back();
        if ((last == u'\r' && inserted.at(cut.size()) == u'\n') || last.isHighSurrogate())
            cut.chop(1);
    }
    return cut;
}

struct Rules
{
    int limit = -1;
    bool numberStyle = false;
};

// One user edit, as it is undone and done again.
struct Edit
{
    qsizetype at = 0;
    QString removed;
    QString inserted;
};

struct State
{
    QString text;
    qsizetype anchor = 0;
    qsizetype caret = 0;
    QList<Edit> undo;
    QList<Edit> redo;

    std::pair<qsizetype, qsizetype> selection() const { return std::minmax(anchor, caret); }
    qsizetype selectedLength() const { return std::abs(caret - anchor); }
    bool hasSelection() const { return anchor != caret; }
    QString selectedText() const
    {
        const auto [start, end] = selection();
        return text.mid(start, end - start);
    }

    void select(qsizetype from, qsizetype to)
    {
        anchor = from;
        caret = to;
    }

    // A user edit: one step to undo, and nothing left to redo.
    void replaceSelection(const QString& inserted)
    {
        const auto [start, end] = selection();
        undo.append({start, text.mid(start, end - start), inserted});
        redo.clear();
        text.replace(start, end - start, inserted);
        anchor = caret = start + inserted.size();
    }

    void programWrite(const QString& written)
    {
        text = written;
        anchor = caret = 0;
        undo.clear();
        redo.clear();
    }

    bool undoStep()
    {
        if (undo.isEmpty())
            return false;
        const Edit edit = undo.takeLast();
        text.replace(edit.at, edit.inserted.size(), edit.removed);
        redo.append(edit);
        return true;
    }

    bool redoStep()
    {
        if (redo.isEmpty())
            return false;
        const Edit edit = redo.takeLast();
        text.replace(edit.at, edit.removed.size(), edit.inserted);
        undo.append(edit);
        return true;
    }

    bool takesTyped(const Rules& rules, const QString& typed) const
    {
        if (rules.numberStyle && !allDigits(typed))
            return false;
        return rules.limit < 0 || text.size() - selectedLength() + typed.size() <= rules.limit;
    }

    // What of a paste, a drop or a commit fits under the limit.
    QString fitted(const Rules& rules, const QString& inserted) const
    {
        if (rules.limit < 0)
            return inserted;
        return fitToRoom(inserted, rules.limit - (text.size() - selectedLength()));
    }
};

// A small, portable source of choices, the same for a seed everywhere.
class Random
{
public:
    explicit Random(quint64 seed) : m_engine(seed) {}

    qsizetype below(qsizetype n) { return n <= 0 ? 0 : qsizetype(m_engine() % quint64(n)); }
    qsizetype between(qsizetype low, qsizetype high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename List> const auto& pick(const List& list)
    {
        return *(std::begin(list) + below(qsizetype(std::size(list))));
    }

private:
    std::mt19937_64 m_engine;
};

inline const QStringList& lineBreaks()
{
    static const QStringList breaks = {u"\r\n"_qs,   u"\n"_qs,     u"\r"_qs,     u"\u2028"_qs,
                                       u"\u2029"_qs, u"\uFDD0"_qs, u"\uFDD1"_qs, u"\r\n"_qs};
    return breaks;
}

inline bool holdsLineBreak(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0xFDD0) ||
               c == QChar(0xFDD1);
    });
}

// The things no cut and no edit may split or lose: pairs, marks, flags, joined emoji, format characters, breaks.
inline const QStringList& features()
{
    static const QStringList list = [] {
        QStringList all = {
            u"😀"_qs,        u"e\u0301"_qs,         u"a\u0308\u0301"_qs, u"\u00A0"_qs, u"🇩🇪"_qs,     u"🇯🇵🇫🇷"_qs,
            u"👩\u200D💻"_qs, u"👨\u200D👩\u200D👧"_qs, u"中文"_qs,          u"𠀀"_qs,     u"\u200D"_qs, u"\uFEFF"_qs,
            u"\u00AD"_qs,   u"\u200B"_qs,          u"\uE000"_qs,        u" "_qs,      u"7"_qs,      u"ab"_qs};
        all += lineBreaks();
        return all;
    }();
    return list;
}

inline QStringList featuresWithoutBreaks()
{
    QStringList out;
    for (const QString& feature : features()) {
        if (!holdsLineBreak(feature))
            out.append(feature);
    }
    return out;
}

enum class Filler
{
    Digits,
    Cjk,
    Words,
    Flags,
    Emoji,
    Mixed,
};

inline QString filler(Filler kind, qsizetype length)
{
    QString out;
    out.reserve(length + 8);
    switch (kind) {
    case Filler::Digits:
        for (qsizetype i = 0; i < length; ++i)
            out.append(QChar(char16_t(u'0' + (i * 7 + i / 10) % 10)));
        return out;
    case Filler::Cjk:
        for (qsizetype i = 0; i < length; ++i)
            out.append(QChar(char16_t(0x4E00 + (i * 31) % 0x5000)));
        return out;
    case Filler::Words:
        while (out.size() < length)
            out += u"lorem ipsum dolor sit amet "_qs;
        break;
    case Filler::Flags:
        while (out.size() < length)
            out += u"🇩🇪🇫🇷🇯🇵"_qs;
        break;
    case Filler::Emoji:
        while (out.size() < length)
            out += u"😀😺"_qs;
        break;
    case Filler::Mixed:
        while (out.size() < length)
            out += u"12中e\u0301 😀\u00A0x"_qs;
        break;
    }
    out.truncate(length);
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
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

    // One long line, its features on and next to every multiple of the piece length.
    QString longLine(qsizetype maxLength)
    {
        static constexpr qsizetype kLengths[] = {16383, 16384, 16385, 16386, 32768, 32773, 40000,
                                                 65535, 65536, 65537, 65538, 70000, 100000};
        qsizetype length = m_random.pick(kLengths);
        length = std::min(length, maxLength);
        QString line = filler(Filler(m_random.below(6)), length);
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
        // A single-line field only needs to go past Qt's own maximum of 32767; it lays out its whole line at every
        // edit.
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
            return filler(Filler(m_random.below(6)), m_random.between(16380, 20000));
        case 1:
            return feature() + lineBreak() + feature();
        default:
            return small() + feature();
        }
    }

private:
    Random& m_random;
    bool m_breaks;
    QStringList m_features;
};

} // namespace fieldmodel
