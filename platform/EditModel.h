#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace platform {

// The rules of an edit control, apart from any widget: the window text, the selection, the steps to undo and redo,
// the typing limit and the number style. Both kinds of field keep their text here and only show it; every change
// the user makes is one of the edits below, so both follow the same rules:
// - a typed text goes in whole or not at all; a paste, a drop or an input-method commit is cut to the room left,
//   never inside a surrogate pair or between the CR and the LF of a line break;
// - a text the program wrote is never cut, however long, but by the user's own deletions;
// - every edit is one step, and undo and redo give back exactly the texts there were.
class EditModel final
{
public:
    // What an edit did to the text: [start, start + removed) of the old text became [start, start + added).
    struct Change
    {
        qsizetype start = 0;
        qsizetype removed = 0;
        qsizetype added = 0;
    };

    const QString& text() const { return m_text; }
    qsizetype length() const { return m_text.size(); }
    // Changes with every change of the text.
    quint64 revision() const { return m_revision; }

    qsizetype anchor() const { return m_anchor; }
    qsizetype caret() const { return m_caret; }
    qsizetype selectionStart() const { return std::min(m_anchor, m_caret); }
    qsizetype selectionEnd() const { return std::max(m_anchor, m_caret); }
    bool hasSelection() const { return m_anchor != m_caret; }
    QStringView selectedText() const;
    // Positions are clamped to the text.
    void select(qsizetype anchor, qsizetype caret);
    // The position, or the start of the surrogate pair or the CR LF it would split.
    qsizetype snapped(qsizetype pos) const;

    // -1 for none.
    void setLimit(int limit) { m_limit = limit; }
    int limit() const { return m_limit; }
    // Typed characters other than the digits 0 to 9 are refused, and so are commits that hold any.
    void setNumberStyle(bool on) { m_numberStyle = on; }
    bool numberStyle() const { return m_numberStyle; }

    // A program write: the whole text, whatever the limit; no step to undo, the caret at the start.
    void setText(const QString& text);

    // Whether a typed text may replace the selection: the number style and the room left.
    bool takesTyped(QStringView typed) const;
    bool refusedByNumberStyle(QStringView typed) const { return m_numberStyle && !allDigits(typed); }
    // What of an inserted text (a paste, a drop, a commit) fits in place of [start, end) under the limit.
    QString fitted(QStringView inserted, qsizetype start, qsizetype end) const;

    // The user's edit of [start, end): one step, the caret after the new text. Nothing when nothing changes.
    std::optional<Change> replace(qsizetype start, qsizetype end, const QString& inserted);
    std::optional<Change> replaceSelection(const QString& inserted)
    {
        return replace(selectionStart(), selectionEnd(), inserted);
    }
    // An input-method composition that starts over [start, end) takes it away at once, as a key would; its commit
    // takes its place in the same step, and a composition given up without a commit brings it back.
    std::optional<Change> startComposition(qsizetype start, qsizetype end);
    std::optional<Change> giveUpComposition();
    bool composingOverSelection() const { return m_composition.has_value(); }

    std::optional<Change> undo();
    std::optional<Change> redo();
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }

    // Where Backspace and Delete end: one code point back (a CR LF whole), one grapheme cluster on. A line break
    // is a cluster of its own, whatever follows it. `floor` is a cluster boundary at or before pos that the caller
    // knows (the start of a piece), so that no look goes back further.
    qsizetype previousDeletion(qsizetype pos) const;
    qsizetype nextCluster(qsizetype pos, qsizetype floor = 0) const;
    qsizetype previousCluster(qsizetype pos, qsizetype floor = 0) const;
    bool isClusterBoundary(qsizetype pos, qsizetype floor = 0) const;
    // A place that Qt's layout chose (a click, a drop, a key that Qt moves the caret by) on one of these stops:
    // where it falls inside a cluster, the cluster's start, or its end for a move forward. Qt pairs the flags of a
    // run otherwise where an emoji stands before it, and its layout may stop inside a surrogate pair.
    qsizetype onCluster(qsizetype pos, bool forward, qsizetype floor = 0) const;
    // A selection Qt chose, as {anchor, caret}, on those stops: after a key (caretBefore given) the caret goes on the
    // way it went and the anchor of a selection stays; after the mouse a selection takes in whole clusters. The
    // floors are as for onCluster, one for each end.
    std::pair<qsizetype, qsizetype> onClusters(qsizetype anchor, qsizetype caret, std::optional<qsizetype> caretBefore,
                                               qsizetype anchorFloor = 0, qsizetype caretFloor = 0) const;

    static bool allDigits(QStringView text);

private:
    struct Step
    {
        qsizetype start = 0;
        QString removed;
        QString inserted;
    };
    Change apply(qsizetype start, qsizetype end, const QString& inserted);

    struct Composition
    {
        qsizetype anchor = 0;
        qsizetype caret = 0;
        // What there was to redo: a composition given up changes nothing, so it comes back too.
        std::vector<Step> redo;
    };
    // The selection a composition took away; its step is the last one to undo.
    std::optional<Composition> m_composition;

    QString m_text;
    quint64 m_revision = 0;
    qsizetype m_anchor = 0;
    qsizetype m_caret = 0;
    int m_limit = -1;
    bool m_numberStyle = false;
    std::vector<Step> m_undo;
    std::vector<Step> m_redo;
};

} // namespace platform
