#pragma once

#include <QStringView>

// Where a multi-line field's text may be cut into pieces: between grapheme clusters (a surrogate pair, a letter and
// its marks, a flag, an emoji sequence stay whole), at places to wrap where it can. Each finder looks only near the
// position, from a place where it sees the same boundaries as a finder over the whole text.
namespace platform {

inline constexpr qsizetype kPieceLength = 16384;
inline constexpr qsizetype kLongLine = 4 * kPieceLength;

// `floor` is a grapheme boundary at or before pos that the caller knows, such as the start of the piece: the
// finders never look back past it, so that a key in a long run of flags does not count the run from its start.
bool isGraphemeBoundary(QStringView text, qsizetype pos, qsizetype floor = 0);
// The next grapheme boundary after pos (a CR LF is one cluster).
qsizetype nextGraphemeBoundary(QStringView text, qsizetype pos, qsizetype floor = 0);
// The last grapheme boundary before pos.
qsizetype previousGraphemeBoundary(QStringView text, qsizetype pos, qsizetype floor = 0);
// A line longer than kLongLine, or with a run longer than kPieceLength that offers no place to wrap.
bool needsPieces(QStringView line);
// Where the piece that starts at from ends, for a span that runs to end, at most `length` on.
qsizetype pieceEnd(QStringView text, qsizetype from, qsizetype end, qsizetype length);

} // namespace platform
