#include "platform/TextBoundaries.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace platform {

namespace {

// Characters between which a grapheme boundary always lies, whatever stands around them: they take part in no
// rule but the default one (ASCII and Latin-1 letters and signs, CJK ideographs).
bool isPlain(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF && u != 0xAD) || (u >= 0x3400 && u <= 0x4DBF) ||
           (u >= 0x4E00 && u <= 0x9FFF);
}

bool isRegionalIndicator(QStringView text, qsizetype at)
{
    return at >= 0 && at + 1 < text.size() && text.at(at).unicode() == 0xD83C && text.at(at + 1).unicode() >= 0xDDE6 &&
           text.at(at + 1).unicode() <= 0xDDFF;
}

// A place between two regional indicators: the one place where Qt's finder cannot be trusted. Unicode pairs the
// indicators of a run from its start, whatever stands before the run; Qt 6.4 counts an emoji before the run in,
// and so cuts every flag after it in two. Everywhere else the rules look at no indicator's count.
bool betweenIndicators(QStringView text, qsizetype pos)
{
    return isRegionalIndicator(text, pos - 2) && isRegionalIndicator(text, pos);
}

// Whether a place between two regional indicators ends a flag: an even number of them stands between it and the
// start of their run. The count stops at floor, a boundary the caller knows, and so at a flag's start.
bool endsFlag(QStringView text, qsizetype pos, qsizetype floor)
{
    floor = floor < 0 || floor > pos ? 0 : floor;
    qsizetype at = pos;
    while (at - 2 >= floor && isRegionalIndicator(text, at - 2))
        at -= 2;
    return (pos - at) % 4 == 0;
}

// A grapheme boundary from which a finder sees what one over the whole text sees: the start of the text or of a
// line, a place between two plain characters, or the end of a flag inside a run of them (the count of the run is
// taken from there, never from Qt).
bool isSafeRestart(QStringView text, qsizetype at)
{
    if (at <= 0)
        return true;
    if (at >= text.size())
        return false;
    const QChar before = text.at(at - 1);
    const char16_t b = before.unicode();
    if (b == u'\n' || b == u'\r' || b == 0x2028 || b == 0x2029 || b == 0xFDD0 || b == 0xFDD1)
        return true;
    return (isPlain(before) && isPlain(text.at(at))) || betweenIndicators(text, at);
}

// A place before pos from which a boundary finder sees the same boundaries as one run over the whole text, apart
// from those between two regional indicators; never before floor, a boundary the caller knows.
qsizetype contextStart(QStringView text, qsizetype pos, qsizetype floor)
{
    if (floor < 0 || floor > pos || !isSafeRestart(text, floor))
        floor = 0;
    constexpr qsizetype kReach = 512;
    const qsizetype low = std::max<qsizetype>(floor + 1, pos - kReach);
    // The end of a flag in a run is a boundary, and what comes after it looks back at no character before it.
    const auto restartsAt = [&](qsizetype at) {
        return (isPlain(text.at(at - 1)) && isPlain(text.at(at))) ||
               (betweenIndicators(text, at) && endsFlag(text, at, floor));
    };
    for (qsizetype at = pos - 1; at >= low; --at) {
        if (restartsAt(at))
            return at;
    }
    if (low <= floor + 1)
        return floor;
    // Other scripts' clusters are short: the reach is enough. An emoji sequence is not: where surrogates stand,
    // the finder starts at the last place it cannot get wrong, however far back that is, or at the floor.
    const QStringView reach = text.mid(low, pos - low);
    if (std::none_of(reach.begin(), reach.end(), [](QChar c) { return c.isSurrogate(); }))
        return text.at(low).isLowSurrogate() ? low - 1 : low;
    for (qsizetype at = low - 1; at >= floor + 1; --at) {
        if (restartsAt(at))
            return at;
    }
    return floor;
}

// The count of a run of regional indicators, taken once and then carried along the run: the places asked about
// are near each other.
class FlagCount
{
public:
    FlagCount(QStringView text, qsizetype floor) : m_text(text), m_floor(floor) {}

    // For a place between two regional indicators.
    bool endsFlag(qsizetype pos)
    {
        if (m_known >= 0) {
            const qsizetype low = std::min(pos, m_known);
            const qsizetype high = std::max(pos, m_known);
            bool sameRun = (high - low) % 2 == 0;
            for (qsizetype at = low; sameRun && at < high; at += 2)
                sameRun = isRegionalIndicator(m_text, at);
            if (sameRun)
                return m_knownEnds == ((high - low) % 4 == 0);
        }
        m_known = pos;
        m_knownEnds = platform::endsFlag(m_text, pos, m_floor);
        return m_knownEnds;
    }

private:
    QStringView m_text;
    qsizetype m_floor;
    qsizetype m_known = -1;
    bool m_knownEnds = false;
};

// Qt's grapheme finder over [from, to) of the text, each of its answers between two regional indicators replaced by
// the count of their run. Positions are the text's.
class Clusters
{
public:
    Clusters(QStringView text, qsizetype from, qsizetype to, qsizetype floor)
        : m_text(text), m_from(from), m_finder(QTextBoundaryFinder::Grapheme, text.mid(from, to - from)),
          m_flags(text, floor)
    {
    }

    // The next boundary after pos up to the window's end, which counts as one; -1 past it.
    qsizetype next(qsizetype pos)
    {
        m_finder.setPosition(pos - m_from);
        for (qsizetype low = pos;;) {
            const qsizetype found = m_finder.toNextBoundary();
            const qsizetype high = found < 0 ? -1 : m_from + found;
            // A flag's end that Qt saw inside a cluster of its own pairing.
            for (qsizetype at = low + 1; at < high; ++at) {
                if (betweenIndicators(m_text, at) && m_flags.endsFlag(at))
                    return at;
            }
            if (high < 0 || !betweenIndicators(m_text, high) || m_flags.endsFlag(high))
                return high;
            low = high;
        }
    }

    // The last boundary before pos down to the window's start, which counts as one; -1 where pos is the start.
    qsizetype previous(qsizetype pos)
    {
        m_finder.setPosition(pos - m_from);
        for (qsizetype high = pos;;) {
            const qsizetype found = m_finder.toPreviousBoundary();
            const qsizetype low = found < 0 ? -1 : m_from + found;
            for (qsizetype at = high - 1; at > low; --at) {
                if (betweenIndicators(m_text, at) && m_flags.endsFlag(at))
                    return at;
            }
            if (low < 0 || !betweenIndicators(m_text, low) || m_flags.endsFlag(low))
                return low;
            high = low;
        }
    }

private:
    QStringView m_text;
    qsizetype m_from;
    QTextBoundaryFinder m_finder;
    FlagCount m_flags;
};

} // namespace

bool isGraphemeBoundary(QStringView text, qsizetype pos, qsizetype floor)
{
    if (pos <= 0 || pos >= text.size())
        return true;
    if (text.at(pos).isLowSurrogate() && text.at(pos - 1).isHighSurrogate())
        return false;
    if (isPlain(text.at(pos - 1)) && isPlain(text.at(pos)))
        return true;
    if (betweenIndicators(text, pos))
        return endsFlag(text, pos, floor);
    const qsizetype from = contextStart(text, pos, floor);
    const qsizetype to = std::min(text.size(), pos + 4);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.mid(from, to - from));
    finder.setPosition(pos - from);
    return finder.isAtBoundary();
}

qsizetype nextGraphemeBoundary(QStringView text, qsizetype pos, qsizetype floor)
{
    if (pos >= text.size())
        return text.size();
    const qsizetype from = contextStart(text, pos, floor);
    for (qsizetype reach = 64;; reach *= 4) {
        const qsizetype to = std::min(text.size(), pos + reach);
        Clusters clusters(text, from, to, floor);
        const qsizetype next = clusters.next(pos);
        // The end of the window is a boundary only where the text ends there.
        if (next != -1 && (next < to || to == text.size()))
            return next;
    }
}

qsizetype previousGraphemeBoundary(QStringView text, qsizetype pos, qsizetype floor)
{
    if (pos <= 0)
        return 0;
    pos = std::min(pos, text.size());
    const qsizetype from = contextStart(text, pos - 1, floor);
    const qsizetype to = std::min(text.size(), pos + 4);
    const qsizetype previous = Clusters(text, from, to, floor).previous(pos);
    if (previous > from || isGraphemeBoundary(text, from, floor))
        return previous;
    // A cluster longer than the reach: the finder starts at the floor.
    const qsizetype start = floor < 0 || floor >= pos || !isSafeRestart(text, floor) ? 0 : floor;
    return std::max(start, Clusters(text, start, to, floor).previous(pos));
}

bool needsPieces(QStringView line)
{
    if (line.size() <= kPieceLength)
        return false;
    if (line.size() > kLongLine)
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line);
    qsizetype last = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        if (at - last > kPieceLength)
            return true;
        last = at;
    }
    return false;
}

namespace {

// The last place to wrap in (from, limit], looked for near limit only; -1 where there is none.
qsizetype wrapBefore(QStringView line, qsizetype from, qsizetype limit)
{
    constexpr qsizetype kReach = 256;
    constexpr qsizetype kContext = 16;
    const qsizetype low = std::max(from + 1, limit - kReach);
    const qsizetype start = std::max<qsizetype>(0, low - kContext);
    const qsizetype end = std::min(line.size(), limit + kContext);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line.mid(start, end - start));
    finder.setPosition(limit - start);
    FlagCount flags(line, from);
    for (qsizetype at = finder.isAtBoundary() ? limit - start : finder.toPreviousBoundary();
         at != -1 && start + at >= low; at = finder.toPreviousBoundary()) {
        const qsizetype pos = start + at;
        if (betweenIndicators(line, pos) ? flags.endsFlag(pos) : isGraphemeBoundary(line, pos, from))
            return pos;
    }
    return -1;
}

// The last grapheme boundary in (from, limit]; -1 where there is none.
qsizetype graphemeBefore(QStringView line, qsizetype from, qsizetype limit)
{
    if (isGraphemeBoundary(line, limit, from))
        return limit;
    const qsizetype start = contextStart(line, std::max(from + 1, limit - 256), from);
    const qsizetype end = std::min(line.size(), limit + 4);
    const qsizetype at = Clusters(line, start, end, from).previous(limit);
    if (at > start && at > from)
        return at;
    // A cluster longer than the reach: look at the whole span once.
    const qsizetype wholeStart = contextStart(line, from + 1, from);
    const qsizetype far = Clusters(line, wholeStart, end, from).previous(limit);
    return far > from ? far : -1;
}

} // namespace

// Where the piece that starts at from ends, for a span that runs to end, at most `length` on: where the line may
// wrap anyway, else between two grapheme clusters, so that no wrap point and no character is split.
qsizetype pieceEnd(QStringView line, qsizetype from, qsizetype end, qsizetype length)
{
    const qsizetype limit = from + length;
    if (limit >= end)
        return end;
    qsizetype at = wrapBefore(line, from, limit);
    if (at < 0)
        at = graphemeBefore(line, from, limit);
    if (at < 0) // one cluster of more than a piece: only the surrogate pair is kept whole
        at = line.at(limit).isLowSurrogate() ? limit - 1 : limit;
    return at;
}

} // namespace platform
