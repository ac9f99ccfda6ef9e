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

// A grapheme boundary from which a finder sees what one over the whole text sees: the start of the text or of a
// line, a place between two plain characters, or one between two flags of a run.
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
    return (isPlain(before) && isPlain(text.at(at))) ||
           (isRegionalIndicator(text, at - 2) && isRegionalIndicator(text, at));
}

// A place before pos from which a boundary finder sees the same boundaries as one run over the whole text; never
// before floor, a boundary the caller knows.
qsizetype contextStart(QStringView text, qsizetype pos, qsizetype floor)
{
    if (floor < 0 || floor > pos || !isSafeRestart(text, floor))
        floor = 0;
    constexpr qsizetype kReach = 512;
    const qsizetype low = std::max<qsizetype>(floor + 1, pos - kReach);
    for (qsizetype at = pos - 1; at >= low; --at) {
        if (isPlain(text.at(at - 1)) && isPlain(text.at(at)))
            return at;
    }
    if (low <= floor + 1)
        return floor;
    // Other scripts' clusters are short: the reach is enough. Flags pair up from the start of their run, and Qt
    // counts them with what stands before the run (an emoji sequence changes the count): where such characters
    // stand, the finder starts at the last place it cannot get wrong, however far back that is, or at the floor.
    const QStringView reach = text.mid(low, pos - low);
    if (std::none_of(reach.begin(), reach.end(), [](QChar c) { return c.isSurrogate(); }))
        return text.at(low).isLowSurrogate() ? low - 1 : low;
    for (qsizetype at = low - 1; at >= floor + 1; --at) {
        if (isPlain(text.at(at - 1)) && isPlain(text.at(at)))
            return at;
    }
    return floor;
}

} // namespace

bool isGraphemeBoundary(QStringView text, qsizetype pos, qsizetype floor)
{
    if (pos <= 0 || pos >= text.size())
        return true;
    if (text.at(pos).isLowSurrogate() && text.at(pos - 1).isHighSurrogate())
        return false;
    if (isPlain(text.at(pos - 1)) && isPlain(text.at(pos)))
        return true;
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
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.mid(from, to - from));
        finder.setPosition(pos - from);
        const qsizetype next = finder.toNextBoundary();
        // The end of the window is a boundary only where the text ends there.
        if (next != -1 && (from + next < to || to == text.size()))
            return from + next;
    }
}

qsizetype previousGraphemeBoundary(QStringView text, qsizetype pos, qsizetype floor)
{
    if (pos <= 0)
        return 0;
    pos = std::min(pos, text.size());
    const qsizetype from = contextStart(text, pos - 1, floor);
    const qsizetype to = std::min(text.size(), pos + 4);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.mid(from, to - from));
    finder.setPosition(pos - from);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? from : from + previous;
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
    for (qsizetype at = finder.isAtBoundary() ? limit - start : finder.toPreviousBoundary();
         at != -1 && start + at >= low; at = finder.toPreviousBoundary()) {
        if (isGraphemeBoundary(line, start + at, from))
            return start + at;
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
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line.mid(start, end - start));
    finder.setPosition(limit - start);
    const qsizetype at = finder.toPreviousBoundary();
    if (at > 0 && start + at > from)
        return start + at;
    // A cluster longer than the reach: look at the whole span once.
    const qsizetype wholeStart = contextStart(line, from + 1, from);
    QTextBoundaryFinder whole(QTextBoundaryFinder::Grapheme, line.mid(wholeStart, end - wholeStart));
    whole.setPosition(limit - wholeStart);
    const qsizetype far = whole.toPreviousBoundary();
    return far >= 0 && wholeStart + far > from ? wholeStart + far : -1;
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
