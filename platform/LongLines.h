#pragma once

#include "platform/TextBoundaries.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace platform {

// What stands before a block of a multi-line field's document. A piece break joins the block to the line of the
// block before it and holds no character of the window text; a line break is kept as the text has it.
enum class BlockBreak : std::uint8_t
{
    None, // the first block
    Piece,
    CrLf,
    Lf,
    Cr,
    LineSeparator,      // U+2028
    ParagraphSeparator, // U+2029
    Fdd0,               // U+FDD0 and U+FDD1, which Qt's text document reads as frame marks
    Fdd1,
};

// The characters that start a new block in Qt's text document, and so a new line of the field.
bool isLineBreak(QChar c);
// Window units of a break: CR LF 2, a piece break 0.
qsizetype breakLength(BlockBreak kind);
// The line break that starts at pos, BlockBreak::None where none does.
BlockBreak lineBreakAt(QStringView text, qsizetype pos);

// The window text of a multi-line field and the blocks its document shows it in. Each line break starts a block;
// a line longer than kLongLine, or with a run longer than kPieceLength that offers no place to wrap, is held in
// pieces of at most kPieceLength characters, each a block of its own: Qt lays out a whole block at every edit, and
// one long unbroken word costs it time that grows with its square. A piece never ends inside a surrogate pair or a
// grapheme cluster. Positions map between the window text and the document, whose blocks are separated by one
// character each.
class LongLines final
{
public:
    static constexpr qsizetype kPieceLength = platform::kPieceLength;
    static constexpr qsizetype kLongLine = platform::kLongLine;

    struct Block
    {
        qsizetype start = 0; // window position of the block's first character
        qsizetype length = 0;
        qsizetype docStart = 0; // document position of the same
        BlockBreak before = BlockBreak::None;
    };

    // What an edit did to the document: the old range [docFrom, docTo) goes, and blocks [first, first + added) of
    // the new layout take its place. Blocks outside that range keep their text.
    struct Change
    {
        int first = 0;
        int removed = 0;
        int added = 0;
        qsizetype docFrom = 0;
        qsizetype docTo = 0;
    };

    LongLines();

    const QString& text() const { return m_text; }
    const std::vector<Block>& blocks() const { return m_blocks; }
    QStringView blockText(int index) const;

    // Lays the whole text out anew.
    Change setText(const QString& text);
    // Replaces [start, end) of the window text. Only the lines the edit touches are laid out again, and their
    // pieces keep their places where they still may, so that a key in a long line changes one or two blocks.
    Change replace(qsizetype start, qsizetype end, QStringView inserted);

    qsizetype toWindow(qsizetype documentPos) const;
    // A position between the CR and the LF of a line break falls before the break; one at a piece break goes to
    // the start of the next piece.
    qsizetype toDocument(qsizetype windowPos) const;
    // Window positions where a piece that continues a line starts.
    std::vector<qsizetype> pieceStarts() const;
    // The document's text: the blocks, one LF between two.
    QString documentText() const;
    // Where the line that holds the position ends, before its line break, and where it starts.
    qsizetype lineEnd(qsizetype windowPos) const;
    qsizetype lineStart(qsizetype windowPos) const;
    // Where the block before the position starts: a grapheme boundary the finders need not look behind.
    qsizetype blockStartBefore(qsizetype windowPos) const;
    // The next grapheme boundary after pos in the window text (a CR LF is one cluster).
    qsizetype nextCluster(qsizetype pos) const;

private:
    int blockAt(qsizetype windowPos) const;
    int lineFirstBlock(int block) const;
    int lineLastBlock(int block) const;
    qsizetype breakStart(int block) const;
    // Lays out [from, to) of the new text as blocks, from docStart on; `kept` are piece starts that may stay.
    void layOut(qsizetype from, qsizetype to, BlockBreak firstBreak, qsizetype docStart,
                const std::vector<qsizetype>& kept, bool evenPieces, std::vector<Block>& out) const;
    void layOutLine(qsizetype from, qsizetype to, BlockBreak before, qsizetype& docStart,
                    const std::vector<qsizetype>& kept, bool evenPieces, std::vector<Block>& out) const;

    QString m_text;
    std::vector<Block> m_blocks;
};

} // namespace platform
