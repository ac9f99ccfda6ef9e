#include "platform/EditModel.h"

#include "platform/LongLines.h"
#include "platform/TextBoundaries.h"

#include <algorithm>

namespace platform {

QStringView EditModel::selectedText() const
{
    return QStringView(m_text).mid(selectionStart(), selectionEnd() - selectionStart());
}

void EditModel::select(qsizetype anchor, qsizetype caret)
{
    m_anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    m_caret = std::clamp<qsizetype>(caret, 0, m_text.size());
}

qsizetype EditModel::snapped(qsizetype pos) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_text.size());
    if (pos > 0 && pos < m_text.size() &&
        ((m_text.at(pos - 1) == u'\r' && m_text.at(pos) == u'\n') ||
         (m_text.at(pos - 1).isHighSurrogate() && m_text.at(pos).isLowSurrogate())))
        --pos;
    return pos;
}

void EditModel::setText(const QString& text)
{
    m_text = text;
    ++m_revision;
    m_anchor = m_caret = 0;
    m_composition.reset();
    m_undo.clear();
    m_redo.clear();
}

bool EditModel::allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool EditModel::takesTyped(QStringView typed) const
{
    if (refusedByNumberStyle(typed))
        return false;
    return m_limit < 0 || m_text.size() - (selectionEnd() - selectionStart()) + typed.size() <= m_limit;
}

QString EditModel::fitted(QStringView inserted, qsizetype start, qsizetype end) const
{
    if (m_limit < 0)
        return inserted.toString();
    // A text the program made longer than the limit has no room at all, however much of it is replaced.
    const qsizetype room = std::max<qsizetype>(0, m_limit - (m_text.size() - (end - start)));
    if (room >= inserted.size())
        return inserted.toString();
    // The cut falls between two clusters of the inserted text: no pair, no CR LF, no letter and its marks, no
    // flag is split (flags pair from the start of their run, whatever stands before it).
    qsizetype keep = isGraphemeBoundary(inserted, room) ? room : previousGraphemeBoundary(inserted, room);
    // A line break ends the cluster before it, even where the grapheme rules join what follows to it: the cut may
    // fall just after one (never between CR and LF).
    for (qsizetype at = room - 1; at >= keep; --at) {
        if (isLineBreak(inserted.at(at))) {
            const qsizetype end = at + breakLength(lineBreakAt(inserted, at));
            keep = end <= room ? end : at;
            break;
        }
    }
    return inserted.left(keep).toString();
}

EditModel::Change EditModel::apply(qsizetype start, qsizetype end, const QString& inserted)
{
    ++m_revision;
    // In place: a key in a long text moves its tail, it does not copy it.
    if (end > start)
        m_text.remove(start, end - start);
    if (!inserted.isEmpty())
        m_text.insert(start, inserted);
    return Change{start, end - start, inserted.size()};
}

std::optional<EditModel::Change> EditModel::replace(qsizetype start, qsizetype end, const QString& inserted)
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    end = std::clamp<qsizetype>(end, start, m_text.size());
    const qsizetype caret = start + inserted.size();
    const bool committing = std::exchange(m_composition, std::nullopt).has_value();
    if (committing && start == end && !m_undo.empty() && m_undo.back().start == start &&
        m_undo.back().inserted.isEmpty()) {
        // The commit of a composition that took the selection away: one step with it, as a typed key is.
        if (inserted.isEmpty())
            return std::nullopt;
        m_undo.back().inserted = inserted;
        const Change change = apply(start, end, inserted);
        m_anchor = m_caret = snapped(caret);
        return change;
    }
    if (QStringView(m_text).mid(start, end - start) == inserted) {
        // Nothing changes, and there is nothing to undo: only the caret goes after the text.
        m_anchor = m_caret = caret;
        return std::nullopt;
    }
    Step step{start, m_text.mid(start, end - start), inserted};
    const Change change = apply(start, end, inserted);
    m_undo.push_back(std::move(step));
    m_redo.clear();
    // An edit that brings a CR and an LF (or two halves of a pair) together leaves the caret before them.
    m_anchor = m_caret = snapped(caret);
    return change;
}

std::optional<EditModel::Change> EditModel::startComposition(qsizetype start, qsizetype end)
{
    Composition before{m_anchor, m_caret, m_redo};
    const auto change = replace(start, end, QString());
    if (change)
        m_composition = std::move(before);
    return change;
}

std::optional<EditModel::Change> EditModel::giveUpComposition()
{
    auto composition = std::exchange(m_composition, std::nullopt);
    if (!composition || m_undo.empty())
        return std::nullopt;
    // Nothing was typed: the text is as it was, with nothing to redo.
    const Step step = std::move(m_undo.back());
    m_undo.pop_back();
    const Change change = apply(step.start, step.start, step.removed);
    select(composition->anchor, composition->caret);
    m_redo = std::move(composition->redo);
    return change;
}

std::optional<EditModel::Change> EditModel::undo()
{
    m_composition.reset();
    if (m_undo.empty())
        return std::nullopt;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    const Change change = apply(step.start, step.start + step.inserted.size(), step.removed);
    m_anchor = m_caret = snapped(step.start + step.removed.size());
    m_redo.push_back(std::move(step));
    return change;
}

std::optional<EditModel::Change> EditModel::redo()
{
    m_composition.reset();
    if (m_redo.empty())
        return std::nullopt;
    Step step = std::move(m_redo.back());
    m_redo.pop_back();
    const Change change = apply(step.start, step.start + step.removed.size(), step.inserted);
    m_anchor = m_caret = snapped(step.start + step.inserted.size());
    m_undo.push_back(std::move(step));
    return change;
}

qsizetype EditModel::previousDeletion(qsizetype pos) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_text.size());
    if (pos == 0)
        return 0;
    qsizetype from = pos - 1;
    if (from > 0 && ((m_text.at(from).isLowSurrogate() && m_text.at(from - 1).isHighSurrogate()) ||
                     (m_text.at(from) == u'\n' && m_text.at(from - 1) == u'\r')))
        --from;
    return from;
}

qsizetype EditModel::nextCluster(qsizetype pos, qsizetype floor) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_text.size());
    if (pos == m_text.size())
        return pos;
    if (isLineBreak(m_text.at(pos)))
        return pos + breakLength(lineBreakAt(m_text, pos));
    const qsizetype next = nextGraphemeBoundary(m_text, pos, floor);
    // A line break ends the cluster before it, even where the grapheme rules would join what follows to it.
    for (qsizetype at = pos + 1; at < next; ++at) {
        if (isLineBreak(m_text.at(at)))
            return at;
    }
    return next;
}

bool EditModel::isClusterBoundary(qsizetype pos, qsizetype floor) const
{
    if (pos <= 0 || pos >= m_text.size())
        return true;
    if (m_text.at(pos - 1) == u'\r' && m_text.at(pos) == u'\n')
        return false;
    if (isLineBreak(m_text.at(pos - 1)) || isLineBreak(m_text.at(pos)))
        return true;
    return isGraphemeBoundary(m_text, pos, std::min(floor, pos));
}

qsizetype EditModel::onCluster(qsizetype pos, bool forward, qsizetype floor) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_text.size());
    if (isClusterBoundary(pos, floor))
        return pos;
    return forward ? nextCluster(pos, floor) : previousCluster(pos, floor);
}

std::pair<qsizetype, qsizetype> EditModel::onClusters(qsizetype anchor, qsizetype caret,
                                                      std::optional<qsizetype> caretBefore, qsizetype anchorFloor,
                                                      qsizetype caretFloor) const
{
    if (caretBefore) {
        const qsizetype wholeCaret = onCluster(caret, caret > *caretBefore, caretFloor);
        return {anchor == caret ? wholeCaret : anchor, wholeCaret};
    }
    return {onCluster(anchor, anchor > caret, anchorFloor), onCluster(caret, caret > anchor, caretFloor)};
}

qsizetype EditModel::previousCluster(qsizetype pos, qsizetype floor) const
{
    pos = std::clamp<qsizetype>(pos, 0, m_text.size());
    if (pos == 0)
        return 0;
    if (isLineBreak(m_text.at(pos - 1)))
        return pos >= 2 && m_text.at(pos - 1) == u'\n' && m_text.at(pos - 2) == u'\r' ? pos - 2 : pos - 1;
    const qsizetype previous = previousGraphemeBoundary(m_text, pos, std::min(floor, pos - 1));
    for (qsizetype at = pos - 1; at >= previous && at >= 0; --at) {
        if (isLineBreak(m_text.at(at)))
            return at + 1;
    }
    return previous;
}

} // namespace platform
