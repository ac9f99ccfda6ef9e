#include "platform/LongLines.h"

#include "platform/TextBoundaries.h"

#include <algorithm>

namespace platform {

namespace {

using Block = LongLines::Block;

// The hot loop's test: most characters are far from every line break.
inline bool isBreakUnit(char16_t c)
{
    if (c > u'\r' && c < 0x2028)
        return false;
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

} // namespace

bool isLineBreak(QChar c)
{
    return isBreakUnit(c.unicode());
}

qsizetype breakLength(BlockBreak kind)
{
    switch (kind) {
    case BlockBreak::None:
    case BlockBreak::Piece:
        return 0;
    case BlockBreak::CrLf:
        return 2;
    default:
        return 1;
    }
}

BlockBreak lineBreakAt(QStringView text, qsizetype pos)
{
    if (pos < 0 || pos >= text.size())
        return BlockBreak::None;
    switch (text.at(pos).unicode()) {
    case u'\r':
        return pos + 1 < text.size() && text.at(pos + 1) == u'\n' ? BlockBreak::CrLf : BlockBreak::Cr;
    case u'\n':
        return BlockBreak::Lf;
    case 0x2028:
        return BlockBreak::LineSeparator;
    case 0x2029:
        return BlockBreak::ParagraphSeparator;
    case 0xFDD0:
        return BlockBreak::Fdd0;
    case 0xFDD1:
        return BlockBreak::Fdd1;
    default:
        return BlockBreak::None;
    }
}

LongLines::LongLines() : m_blocks{Block{}}
{
}

QStringView LongLines::blockText(int index) const
{
    const Block& block = m_blocks[std::size_t(index)];
    return QStringView(m_text).mid(block.start, block.length);
}

LongLines::Change LongLines::setText(const QString& text)
{
    const Block& last = m_blocks.back();
    const Change change{0, int(m_blocks.size()), 0, 0, last.docStart + last.length};
    m_text = text;
    std::vector<Block> fresh;
    layOut(0, m_text.size(), BlockBreak::None, 0, {}, false, fresh);
    m_blocks = std::move(fresh);
    return {change.first, change.removed, int(m_blocks.size()), change.docFrom, change.docTo};
}

LongLines::Change LongLines::replace(qsizetype start, qsizetype end, QStringView inserted)
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    end = std::clamp<qsizetype>(end, start, m_text.size());
    const qsizetype delta = inserted.size() - (end - start);
    int first = lineFirstBlock(blockAt(start));
    int last = lineLastBlock(blockAt(end));

    // In place, with room to grow: a key in a long text moves its tail, it does not copy it.
    if (end > start)
        m_text.remove(start, end - start);
    if (!inserted.isEmpty())
        m_text.insert(start, inserted.data(), inserted.size());

    const int count = int(m_blocks.size());
    const qsizetype size = m_text.size();
    const auto regionEnd = [&] {
        return m_blocks[std::size_t(last)].start + m_blocks[std::size_t(last)].length + delta;
    };
    // A CR and an LF that meet across the edited lines are one line break.
    for (bool grown = true; grown;) {
        grown = false;
        const qsizetype from = breakStart(first);
        if (first > 0 && from > 0 && m_text.at(from - 1) == u'\r' && m_text.at(from) == u'\n') {
            first = lineFirstBlock(first - 1);
            grown = true;
        }
        const qsizetype to = regionEnd();
        if (last + 1 < count && to > 0 && to < size && m_text.at(to - 1) == u'\r' && m_text.at(to) == u'\n') {
            last = lineLastBlock(last + 1);
            grown = true;
        }
    }

    // Piece starts away from the edit stay where they are, as long as they still fall between two clusters.
    // Past the first of them after the edit the text is as it was: where that one is still a boundary, so are the
    // others, since a finder from there sees what it saw before.
    std::vector<qsizetype> kept;
    bool checked = false;
    for (int i = first + 1; i <= last; ++i) {
        const Block& block = m_blocks[std::size_t(i)];
        if (block.before != BlockBreak::Piece)
            continue;
        if (block.start < start) {
            kept.push_back(block.start);
        } else if (block.start > end) {
            if (!checked) {
                const qsizetype floor =
                    kept.empty() ? breakStart(first) + breakLength(m_blocks[std::size_t(first)].before) : kept.back();
                // Where it is not, the flags after the edit pair anew: the rest of the line is cut afresh.
                if (!isGraphemeBoundary(m_text, block.start + delta, floor))
                    break;
                checked = true;
            }
            kept.push_back(block.start + delta);
        }
    }
    // The piece starts next to the edit go where their neighbours fit into half a piece, so that edits in one
    // place leave no ever smaller pieces behind, and a merged piece still has room for the next keys.
    const qsizetype editEnd = start + inserted.size();
    const auto upper = std::lower_bound(kept.begin(), kept.end(), editEnd);
    const auto dropIfFits = [&kept](std::size_t index, qsizetype lineFrom, qsizetype lineTo) {
        const qsizetype before = index > 0 ? kept[index - 1] : lineFrom;
        const qsizetype after = index + 1 < kept.size() ? kept[index + 1] : lineTo;
        if (after - before <= kPieceLength / 2)
            kept.erase(kept.begin() + qsizetype(index));
    };
    const std::size_t right = std::size_t(upper - kept.begin());
    const qsizetype from = breakStart(first);
    const qsizetype to = regionEnd();
    if (right < kept.size())
        dropIfFits(right, from, to);
    if (right > 0)
        dropIfFits(right - 1, from, to);

    const Block& firstOld = m_blocks[std::size_t(first)];
    const Block& lastOld = m_blocks[std::size_t(last)];
    std::vector<Block> fresh;
    layOut(from, to, first > 0 ? lineBreakAt(m_text, from) : BlockBreak::None, firstOld.docStart, kept, true, fresh);

    // Only blocks whose text changed are handed to the document: a block wholly before the edit, or wholly after
    // it with its break, that keeps its place and length keeps its text.
    const int oldCount = last - first + 1;
    const int newCount = int(fresh.size());
    const auto sameBefore = [start](const Block& was, const Block& now) {
        return was.before == now.before && was.start == now.start && was.length == now.length &&
               was.start + was.length <= start;
    };
    const auto sameAfter = [end, delta](const Block& was, const Block& now) {
        return was.before == now.before && was.start + delta == now.start && was.length == now.length &&
               was.start - breakLength(was.before) >= end;
    };
    int prefix = 0;
    while (prefix < oldCount && prefix < newCount &&
           sameBefore(m_blocks[std::size_t(first + prefix)], fresh[std::size_t(prefix)]))
        ++prefix;
    int suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           sameAfter(m_blocks[std::size_t(last - suffix)], fresh[std::size_t(newCount - 1 - suffix)]))
        ++suffix;
    // The document's first block is never removed, only rewritten.
    if (first + prefix == 0 && (oldCount - prefix - suffix == 0 || newCount - prefix - suffix == 0) && suffix > 0)
        --suffix;

    Change change;
    change.first = first + prefix;
    change.removed = oldCount - prefix - suffix;
    change.added = newCount - prefix - suffix;
    if (change.removed > 0) {
        const Block& lastRemoved = m_blocks[std::size_t(change.first + change.removed - 1)];
        change.docFrom = change.first > 0 ? m_blocks[std::size_t(change.first)].docStart - 1 : 0;
        change.docTo = lastRemoved.docStart + lastRemoved.length;
    } else {
        const Block& before = m_blocks[std::size_t(change.first - 1)];
        change.docFrom = change.docTo = before.docStart + before.length;
    }

    const qsizetype docDelta = (fresh.back().docStart + fresh.back().length) - (lastOld.docStart + lastOld.length);
    const auto at = m_blocks.begin() + first;
    if (oldCount == newCount) {
        std::copy(fresh.begin(), fresh.end(), at);
    } else {
        m_blocks.erase(at, at + oldCount);
        m_blocks.insert(m_blocks.begin() + first, fresh.begin(), fresh.end());
    }
    for (std::size_t i = std::size_t(first + newCount); i < m_blocks.size(); ++i) {
        m_blocks[i].start += delta;
        m_blocks[i].docStart += docDelta;
    }
    return change;
}

void LongLines::layOut(qsizetype from, qsizetype to, BlockBreak firstBreak, qsizetype docStart,
                       const std::vector<qsizetype>& kept, bool evenPieces, std::vector<Block>& out) const
{
    BlockBreak before = firstBreak;
    qsizetype pos = from + breakLength(firstBreak);
    for (;;) {
        const auto* units = reinterpret_cast<const char16_t*>(m_text.constData());
        qsizetype lineEnd = pos;
        while (lineEnd < to && !isBreakUnit(units[lineEnd]))
            ++lineEnd;
        layOutLine(pos, lineEnd, before, docStart, kept, evenPieces, out);
        if (lineEnd >= to)
            break;
        before = lineBreakAt(m_text, lineEnd);
        pos = lineEnd + breakLength(before);
    }
}

void LongLines::layOutLine(qsizetype from, qsizetype to, BlockBreak before, qsizetype& docStart,
                           const std::vector<qsizetype>& kept, bool evenPieces, std::vector<Block>& out) const
{
    const auto add = [&](qsizetype start, qsizetype end) {
        out.push_back(Block{start, end - start, docStart, before});
        docStart += end - start + 1;
        before = BlockBreak::Piece;
    };
    const QStringView text(m_text);
    if (!needsPieces(text.mid(from, to - from))) {
        add(from, to);
        return;
    }
    qsizetype at = from;
    // A whole line is laid out in full pieces; a span an edit made too long is split evenly, so that the keys that
    // follow find room in its pieces and change one block each.
    const auto addSpan = [&](qsizetype spanEnd) {
        const qsizetype parts = (spanEnd - at + kPieceLength - 1) / kPieceLength;
        const qsizetype length = evenPieces ? std::min(kPieceLength, (spanEnd - at) / parts + 64) : kPieceLength;
        while (spanEnd - at > kPieceLength) {
            const qsizetype end = pieceEnd(text, at, spanEnd, length);
            add(at, end);
            at = end;
        }
        add(at, spanEnd);
        at = spanEnd;
    };
    const auto begin = std::upper_bound(kept.begin(), kept.end(), from);
    const auto end = std::lower_bound(begin, kept.end(), to);
    for (auto it = begin; it != end; ++it)
        addSpan(*it);
    addSpan(to);
}

int LongLines::blockAt(qsizetype windowPos) const
{
    // The last block whose break starts before the position: a position at the end of a block stays with it.
    int low = 0;
    int high = int(m_blocks.size());
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (breakStart(mid) < windowPos)
            low = mid;
        else
            high = mid;
    }
    return low;
}

int LongLines::lineFirstBlock(int block) const
{
    while (block > 0 && m_blocks[std::size_t(block)].before == BlockBreak::Piece)
        --block;
    return block;
}

int LongLines::lineLastBlock(int block) const
{
    while (block + 1 < int(m_blocks.size()) && m_blocks[std::size_t(block + 1)].before == BlockBreak::Piece)
        ++block;
    return block;
}

qsizetype LongLines::breakStart(int block) const
{
    const Block& b = m_blocks[std::size_t(block)];
    return b.start - breakLength(b.before);
}

qsizetype LongLines::toWindow(qsizetype documentPos) const
{
    const auto it = std::partition_point(m_blocks.begin() + 1, m_blocks.end(),
                                         [documentPos](const Block& b) { return b.docStart <= documentPos; });
    const Block& block = *(it - 1);
    return block.start + std::clamp<qsizetype>(documentPos - block.docStart, 0, block.length);
}

qsizetype LongLines::toDocument(qsizetype windowPos) const
{
    windowPos = std::clamp<qsizetype>(windowPos, 0, m_text.size());
    const auto it = std::partition_point(m_blocks.begin() + 1, m_blocks.end(),
                                         [windowPos](const Block& b) { return b.start <= windowPos; });
    const Block& block = *(it - 1);
    return block.docStart + std::min(windowPos - block.start, block.length);
}

std::vector<qsizetype> LongLines::pieceStarts() const
{
    std::vector<qsizetype> starts;
    for (const Block& block : m_blocks) {
        if (block.before == BlockBreak::Piece)
            starts.push_back(block.start);
    }
    return starts;
}

QString LongLines::documentText() const
{
    const Block& last = m_blocks.back();
    QString out;
    out.reserve(last.docStart + last.length);
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        if (i > 0)
            out.append(u'\n');
        out.append(blockText(int(i)));
    }
    return out;
}

qsizetype LongLines::lineEnd(qsizetype windowPos) const
{
    const qsizetype doc = toDocument(windowPos);
    const auto it =
        std::partition_point(m_blocks.begin() + 1, m_blocks.end(), [doc](const Block& b) { return b.docStart <= doc; });
    const Block& last = m_blocks[std::size_t(lineLastBlock(int(it - m_blocks.begin()) - 1))];
    return last.start + last.length;
}

qsizetype LongLines::lineStart(qsizetype windowPos) const
{
    const qsizetype doc = toDocument(windowPos);
    const auto it =
        std::partition_point(m_blocks.begin() + 1, m_blocks.end(), [doc](const Block& b) { return b.docStart <= doc; });
    return m_blocks[std::size_t(lineFirstBlock(int(it - m_blocks.begin()) - 1))].start;
}

qsizetype LongLines::blockStartBefore(qsizetype windowPos) const
{
    return m_blocks[std::size_t(blockAt(std::clamp<qsizetype>(windowPos, 0, m_text.size())))].start;
}

qsizetype LongLines::nextCluster(qsizetype pos) const
{
    return nextGraphemeBoundary(m_text, pos);
}

} // namespace platform
