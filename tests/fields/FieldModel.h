#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <iterator>
#include <optional>
#include <random>
#include <utility>
#include <vector>

// A field as a plain string: what every edit must do to the window text, held against the real widgets. Its rules
// are the plain ones a user of an edit control counts on, each taken over the whole text: grapheme clusters and
// words as QTextBoundaryFinder finds them from the text's start, and the list of line breaks. Nothing here looks at
// how a field lays its text out.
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

// What a field shows as the end of a line: CR LF counts as one.
inline bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029) || c == QChar(0xFDD0) ||
           c == QChar(0xFDD1);
}

inline bool holdsLineBreak(const QString& text)
{
    return std::any_of(text.begin(), text.end(), isLineBreak);
}

// The places a caret may stop at and the words of one whole text. A line break ends a line, so no cluster goes on
// past it (Unicode joins U+FDD0 to a following mark, the field's line does not).
class Boundaries
{
public:
    explicit Boundaries(const QString& text) : m_text(text), m_grapheme(size_t(text.size()) + 1, false)
    {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype at = 0; at != -1; at = graphemes.toNextBoundary())
            m_grapheme[size_t(at)] = true;
        m_grapheme.back() = true;
        pairRegionalIndicators(text);
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (!isLineBreak(text.at(at)))
                continue;
            const qsizetype end = insideCrLf(text, at + 1) ? at + 2 : at + 1;
            m_grapheme[size_t(at)] = true;
            m_grapheme[size_t(end)] = true;
            at = end - 1;
        }
    }

    const QString& text() const { return m_text; }
    // True when Qt's own finder pairs some flags of the text otherwise.
    bool mispairedByQt() const { return m_mispairedByQt; }
    bool isGrapheme(qsizetype at) const { return at >= 0 && at <= m_text.size() && m_grapheme[size_t(at)]; }

    qsizetype nextGrapheme(qsizetype at) const
    {
        at = std::clamp<qsizetype>(at, 0, m_text.size());
        do
            ++at;
        while (at < m_text.size() && !m_grapheme[size_t(at)]);
        return std::min(at, m_text.size());
    }

    qsizetype previousGrapheme(qsizetype at) const
    {
        at = std::clamp<qsizetype>(at, 0, m_text.size());
        do
            --at;
        while (at > 0 && !m_grapheme[size_t(at)]);
        return std::max<qsizetype>(at, 0);
    }

    // The word segment around a place strictly inside it: [start, end) between two word boundaries.
    std::pair<qsizetype, qsizetype> wordAround(qsizetype at) const
    {
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, m_text);
        words.setPosition(at);
        qsizetype start = at;
        if (!words.isAtBoundary())
            start = words.toPreviousBoundary();
        words.setPosition(at);
        const qsizetype end = words.toNextBoundary();
        return {std::max<qsizetype>(0, start), end < 0 ? m_text.size() : end};
    }

    // The line around a place: from after the break before it to the break after it.
    std::pair<qsizetype, qsizetype> lineAround(qsizetype at) const
    {
        qsizetype start = std::clamp<qsizetype>(at, 0, m_text.size());
        while (start > 0 && !isLineBreak(m_text.at(start - 1)))
            --start;
        qsizetype end = std::clamp<qsizetype>(at, 0, m_text.size());
        while (end < m_text.size() && !isLineBreak(m_text.at(end)))
            ++end;
        return {start, end};
    }

    // The length of the line break that starts at a place, 0 where none does.
    qsizetype breakLength(qsizetype at) const
    {
        if (at >= m_text.size() || !isLineBreak(m_text.at(at)))
            return 0;
        return insideCrLf(m_text, at + 1) ? 2 : 1;
    }

private:
    static bool isRegionalIndicator(const QString& text, qsizetype at)
    {
        return at + 1 < text.size() && text.at(at).unicode() == 0xD83C && text.at(at + 1).unicode() >= 0xDDE6 &&
               text.at(at + 1).unicode() <= 0xDDFF;
    }

    // Unicode pairs the regional indicators of a run from its start, whatever stands before it (Qt 6.4 counts an
    // emoji before the run in, and so cuts every flag after it in two).
    void pairRegionalIndicators(const QString& text)
    {
        for (qsizetype at = 0; at < text.size();) {
            if (!isRegionalIndicator(text, at)) {
                ++at;
                continue;
            }
            const qsizetype start = at;
            while (isRegionalIndicator(text, at))
                at += 2;
            for (qsizetype inside = start + 2; inside < at; inside += 2) {
                const bool boundary = (inside - start) % 4 == 0;
                m_mispairedByQt = m_mispairedByQt || m_grapheme[size_t(inside)] != boundary;
                m_grapheme[size_t(inside)] = boundary;
            }
        }
    }

    QString m_text;
    std::vector<bool> m_grapheme;
    bool m_mispairedByQt = false;
};

// The boundaries of the last text asked about: a step asks several times about one text.
inline const Boundaries& boundariesOf(const QString& text)
{
    static std::optional<Boundaries> last;
    if (!last || (!last->text().isSharedWith(text) && last->text() != text))
        last.emplace(text);
    return *last;
}

inline bool isGraphemeBoundary(const QString& text, qsizetype at)
{
    return boundariesOf(text).isGrapheme(at);
}

inline qsizetype nextGrapheme(const QString& text, qsizetype at)
{
    return boundariesOf(text).nextGrapheme(at);
}

inline qsizetype previousGrapheme(const QString& text, qsizetype at)
{
    return boundariesOf(text).previousGrapheme(at);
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

// An inserted text cut to a number of units, never between CR and LF nor inside a surrogate pair.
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

// An inserted text cut to the room left, at the end of its last whole character: no cluster, pair or CR LF is
// split (each is one character to the user).
inline QString fitToRoomByCharacters(const QString& inserted, qsizetype room)
{
    if (room >= inserted.size())
        return inserted;
    if (room <= 0)
        return {};
    const Boundaries boundaries(inserted);
    qsizetype at = room;
    while (at > 0 && !boundaries.isGrapheme(at))
        --at;
    return inserted.left(at);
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
        // An edit that brings a CR and an LF together leaves the caret before the pair, never inside it.
        if (insideCrLf(text, caret))
            anchor = --caret;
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

    // The room the typing limit leaves for what replaces the selection; negative over a text the program made
    // longer than the limit.
    qsizetype room(const Rules& rules) const { return rules.limit - (text.size() - selectedLength()); }

    // A typed text goes in whole or not at all.
    bool takesTyped(const Rules& rules, const QString& typed) const
    {
        if (rules.numberStyle && !allDigits(typed))
            return false;
        return rules.limit < 0 || typed.size() <= room(rules);
    }

    // What of a paste, a drop or a commit fits under the limit.
    QString fitted(const Rules& rules, const QString& inserted) const
    {
        if (rules.limit < 0)
            return inserted;
        return fitToRoomByCharacters(inserted, room(rules));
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

// The things no cut and no edit may split or lose: pairs, marks, flags, joined emoji, format characters, breaks.
inline const QStringList& features()
{
    static const QStringList list = [] {
        QStringList all = {
            u"😀"_qs,        u"e\u0301"_qs,         u"a\u0308\u0301"_qs, u"\u00A0"_qs, u"🇩🇪"_qs,     u"🇯🇵🇫🇷"_qs,
            u"👩\u200D💻"_qs, u"👨\u200D👩\u200D👧"_qs, u"中文"_qs,          u"𠀀"_qs,     u"\u200D"_qs, u"\uFEFF"_qs,
            u"\u00AD"_qs,   u"\u200B"_qs,          u"\uE000"_qs,        u" "_qs,      u"7"_qs,      u"ab"_qs,
            u"🇺"_qs,        u"\u0301"_qs,          u"\uFDD0\u200D"_qs};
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

} // namespace fieldmodel
