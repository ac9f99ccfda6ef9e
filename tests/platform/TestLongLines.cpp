#include "platform/LongLines.h"
#include "tests/fields/FieldModel.h"

#include <QRandomGenerator>
#include <QTest>

using platform::BlockBreak;
using platform::LongLines;

namespace {

constexpr qsizetype kPiece = LongLines::kPieceLength;

QString digits(qsizetype length, int seed = 0)
{
    QString text;
    text.reserve(length);
    for (qsizetype i = 0; i < length; ++i)
        text.append(QChar(char16_t(u'0' + (i * 7 + i / 10 + seed) % 10)));
    return text;
}

QString repeated(const QString& unit, qsizetype length)
{
    QString text = unit.repeated(length / unit.size() + 1);
    text.truncate(length);
    return text;
}

QString cjk(qsizetype length)
{
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text.append(QChar(char16_t(0x4E00 + (i * 31) % 0x5000)));
    return text;
}

QString breakText(BlockBreak kind)
{
    switch (kind) {
    case BlockBreak::None:
    case BlockBreak::Piece:
        return {};
    case BlockBreak::CrLf:
        return u"\r\n"_qs;
    case BlockBreak::Lf:
        return u"\n"_qs;
    case BlockBreak::Cr:
        return u"\r"_qs;
    case BlockBreak::LineSeparator:
        return u"\u2028"_qs;
    case BlockBreak::ParagraphSeparator:
        return u"\u2029"_qs;
    case BlockBreak::Fdd0:
        return u"\uFDD0"_qs;
    case BlockBreak::Fdd1:
        return u"\uFDD1"_qs;
    }
    return {};
}

// What every layout must hold: the blocks and their breaks give the text back, positions add up, no block is
// longer than a piece, and no piece starts inside a cluster.
void checkLayout(const LongLines& lines, const QString& expected)
{
    QCOMPARE(lines.text(), expected);
    const auto& blocks = lines.blocks();
    QVERIFY(!blocks.empty());
    QCOMPARE(blocks.front().before, BlockBreak::None);
    // Clusters of the whole text, flags paired from the start of their run.
    const fieldmodel::Boundaries clusters(expected);
    QString joined;
    qsizetype doc = 0;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto& block = blocks[i];
        if (i > 0)
            QVERIFY(block.before != BlockBreak::None);
        joined += breakText(block.before);
        QCOMPARE(block.start, joined.size());
        QCOMPARE(block.docStart, doc);
        // A line up to kLongLine that has places to wrap stays whole.
        const bool pieced =
            block.before == BlockBreak::Piece || (i + 1 < blocks.size() && blocks[i + 1].before == BlockBreak::Piece);
        QVERIFY2(block.length <= (pieced ? kPiece : LongLines::kLongLine), qPrintable(QString::number(block.length)));
        joined += lines.blockText(int(i));
        doc += block.length + 1;
        if (block.before == BlockBreak::Piece) {
            QVERIFY(block.length > 0);
            QVERIFY2(clusters.isGrapheme(block.start), qPrintable(QString::number(block.start)));
        }
        QCOMPARE(lines.toWindow(block.docStart), block.start);
        QCOMPARE(lines.toDocument(block.start), block.docStart);
        if (i + 1 == blocks.size() || blocks[i + 1].before != BlockBreak::Piece)
            QCOMPARE(lines.toDocument(block.start + block.length), block.docStart + block.length);
    }
    QCOMPARE(joined, expected);
}

int pieceCount(const LongLines& lines)
{
    return int(lines.pieceStarts().size());
}

} // namespace

class TestLongLines final : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void positions();
    void breaksKeptAsGiven();
    void editsKeepTheLayout_data();
    void editsKeepTheLayout();
    void anEditInALongLineChangesFewBlocks();
};

void TestLongLines::layout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pieces");              // -1: more than none, as the text needs
    QTest::addColumn<qsizetype>("firstPieceEnd"); // -1: not checked

    QTest::newRow("empty") << QString() << 0 << qsizetype(-1);
    QTest::newRow("digits 16383") << digits(kPiece - 1) << 0 << qsizetype(-1);
    QTest::newRow("digits 16384") << digits(kPiece) << 0 << qsizetype(-1);
    QTest::newRow("digits 16385") << digits(kPiece + 1) << 1 << kPiece;
    QTest::newRow("words 65536") << repeated(u"lorem ipsum "_qs, LongLines::kLongLine) << 0 << qsizetype(-1);
    QTest::newRow("words 65537") << repeated(u"lorem ipsum "_qs, LongLines::kLongLine + 1) << -1 << qsizetype(-1);
    QTest::newRow("digits 65537") << digits(LongLines::kLongLine + 1) << 4 << kPiece;
    QTest::newRow("CJK 70000") << cjk(70000) << -1 << qsizetype(-1);
    // The natural cut at 16384 would split the pair: the piece ends before it.
    QTest::newRow("boundary in a surrogate pair")
        << (digits(kPiece - 1) + u"😀"_qs + digits(LongLines::kLongLine)) << 5 << kPiece - 1;
    // A combining mark belongs to the character before it.
    QTest::newRow("boundary before a mark") << (digits(kPiece) + u"\u0301"_qs + digits(100)) << 1 << kPiece - 1;
    QTest::newRow("flag at the boundary")
        << (digits(kPiece - 2) + u"🇩🇪🇫🇷"_qs + digits(LongLines::kLongLine)) << 5 << kPiece - 2;
    QTest::newRow("CR LF right after a full piece")
        << (digits(kPiece) + u"\r\n"_qs + digits(kPiece)) << 0 << qsizetype(-1);
    QTest::newRow("CR LF right after an overlong run") << (digits(kPiece + 1) + u"\r\n"_qs + u"x"_qs) << 1 << kPiece;
    QTest::newRow("long lines among short ones")
        << (u"a\r\n"_qs + digits(40000) + u"\n\n"_qs + cjk(70000) + u"\u2028end"_qs) << -1 << qsizetype(-1);
}

void TestLongLines::layout()
{
    QFETCH(QString, text);
    QFETCH(int, pieces);
    QFETCH(qsizetype, firstPieceEnd);
    LongLines lines;
    lines.setText(text);
    checkLayout(lines, text);
    if (pieces >= 0)
        QCOMPARE(pieceCount(lines), pieces);
    else
        QVERIFY(pieceCount(lines) > 0);
    if (firstPieceEnd >= 0)
        QCOMPARE(lines.pieceStarts().front(), firstPieceEnd);
}

void TestLongLines::positions()
{
    LongLines lines;
    lines.setText(u"ab\r\ncd"_qs);
    // Document: "ab" LF "cd".
    QCOMPARE(lines.toDocument(2), 2);
    QCOMPARE(lines.toDocument(3), 2); // between CR and LF: before the break
    QCOMPARE(lines.toDocument(4), 3);
    QCOMPARE(lines.toWindow(3), 4);
    QCOMPARE(lines.toWindow(2), 2);
    QCOMPARE(lines.toDocument(99), 5);
    QCOMPARE(lines.lineEnd(0), 2);
    QCOMPARE(lines.lineEnd(4), 6);

    // At a piece break the window position goes to the start of the next piece.
    const QString text = digits(kPiece + 10);
    lines.setText(text);
    QCOMPARE(lines.toDocument(kPiece), kPiece + 1);
    QCOMPARE(lines.toWindow(kPiece), kPiece);
    QCOMPARE(lines.toWindow(kPiece + 1), kPiece);
    QCOMPARE(lines.lineEnd(3), text.size());

    // A CR LF is one cluster, a pair one character.
    lines.setText(u"a\r\nb😀c"_qs);
    QCOMPARE(lines.nextCluster(1), 3);
    QCOMPARE(lines.nextCluster(4), 6);
    QCOMPARE(lines.nextCluster(7), 7);
}

void TestLongLines::breaksKeptAsGiven()
{
    const QString text = u"a\nb\rc\r\nd\u2028e\u2029f\uFDD0g\uFDD1h\r"_qs;
    LongLines lines;
    lines.setText(text);
    checkLayout(lines, text);
    QCOMPARE(int(lines.blocks().size()), 9);
    QCOMPARE(lines.documentText(), u"a\nb\nc\nd\ne\nf\ng\nh\n"_qs);
    // A CR and an LF that an edit brings together are one break.
    lines.replace(4, 4, u"\n");
    checkLayout(lines, u"a\nb\r\nc\r\nd\u2028e\u2029f\uFDD0g\uFDD1h\r"_qs);
    QCOMPARE(int(lines.blocks().size()), 9);
    lines.replace(4, 5, {});
    checkLayout(lines, text);
}

void TestLongLines::editsKeepTheLayout_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<quint32>("seed");
    QTest::newRow("pairs, marks, CR LF and flags")
        << QStringList{digits(kPiece - 3), u"😀"_qs,      u"e\u0301"_qs, u"\r\n"_qs,     u"\n"_qs,
                       u"\r"_qs,           u"🇩🇪"_qs,     u"\u00A0"_qs,  u"中文"_qs,     u" "_qs,
                       digits(40000, 3),   u"\u2028"_qs, u"x"_qs,       u"👩\u200D💻"_qs, cjk(300)}
        << quint32(20261215);
    // Long runs of flags, which Qt pairs one off after an emoji, and single regional indicators that pair them anew.
    QTest::newRow("long flag runs after emoji")
        << QStringList{repeated(u"🇩🇪🇫🇷🇯🇵"_qs, 40000),  u"😀"_qs, u"🇺"_qs,      u"©"_qs,
                       repeated(u"🇩🇪"_qs, kPiece + 6), u"x"_qs, u"\u0301"_qs, u"\n"_qs,
                       repeated(u"😀🇫🇷"_qs, 20000)}
        << quint32(20261216);
}

void TestLongLines::editsKeepTheLayout()
{
    // Random edits on texts that put the piece limits on pairs, marks, CR LF and flags; after each, the layout
    // holds and the change, played on a copy of the document text, gives the new document.
    QFETCH(QStringList, parts);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    for (int round = 0; round < 40; ++round) {
        QString text;
        const int count = 1 + int(random.bounded(8));
        for (int i = 0; i < count; ++i)
            text += parts[random.bounded(int(parts.size()))];
        LongLines lines;
        lines.setText(text);
        QString document = lines.documentText();
        for (int step = 0; step < 30; ++step) {
            const qsizetype size = text.size();
            qsizetype start = random.bounded(int(size + 1));
            qsizetype end = std::min(size, start + qsizetype(random.bounded(step % 3 == 0 ? 40000 : 20)));
            const QString inserted =
                step % 2 ? parts[random.bounded(int(parts.size()))].left(random.bounded(50000)) : QString();
            const auto change = lines.replace(start, end, inserted);
            text.replace(start, end - start, inserted);
            checkLayout(lines, text);
            QString shown;
            for (int i = change.first; i < change.first + change.added; ++i) {
                if (i > 0)
                    shown += u'\n';
                shown += lines.blockText(i);
            }
            document.replace(change.docFrom, change.docTo - change.docFrom, shown);
            QCOMPARE(document, lines.documentText());
        }
    }
}

void TestLongLines::anEditInALongLineChangesFewBlocks()
{
    const QString text = digits(1 << 20);
    LongLines lines;
    lines.setText(text);
    const int blocks = int(lines.blocks().size());
    const auto typed = lines.replace(500000, 500000, u"7");
    QVERIFY2(typed.removed <= 2 && typed.added <= 2, qPrintable(QString::number(typed.added)));
    const auto deleted = lines.replace(500000, 500001, {});
    QVERIFY(deleted.removed <= 2 && deleted.added <= 2);
    checkLayout(lines, text);
    // Edits in one place leave no crumbs of pieces behind: the count of blocks does not grow with them.
    const auto typeAndDelete = [&lines](int times) {
        for (int i = 0; i < times; ++i) {
            lines.replace(kPiece - 1, kPiece - 1, u"12");
            lines.replace(kPiece - 1, kPiece + 1, {});
        }
    };
    typeAndDelete(10);
    const int settled = int(lines.blocks().size());
    typeAndDelete(200);
    checkLayout(lines, text);
    QCOMPARE(int(lines.blocks().size()), settled);
    QVERIFY2(settled <= blocks + 2, qPrintable(QString::number(settled - blocks)));
}

QTEST_GUILESS_MAIN(TestLongLines)
#include "TestLongLines.moc"
