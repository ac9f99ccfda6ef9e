/*
 * Checks the line protocol in browserprotocol without a browser process or a display. `read` turns
 * one line, without its LF, into a Line of kind Open, Size or Window, or into nothing when the
 * text breaks the format. `openLine`, `sizeLine` and `windowLine` write lines ending in LF, and
 * `takeLine` splits them off a buffer that grows piece by piece. The rows pin the grammar exactly:
 * one lower-case word and one space, then either an address kept byte for byte or decimal numbers
 * with no sign, leading zero or extra space.
 */
#include "app/BrowserProtocol.h"

#include <QTest>

// The lines between the program and its browser process, read and written without either process or a display.
class TestBrowserProtocol final : public QObject
{
    Q_OBJECT

    using Line = browserprotocol::Line;

private slots:
    // Each row holds the text, whether it should read, and the fields expected. Fields that a kind
    // does not use stay at their defaults: an empty address, an invalid QSize and window 0.
    // readsLines compares every field, so a parser that also fills a field of another kind fails.
    void readsLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("good");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<quint32>("window");

        const auto good = [](const char* name, const QByteArray& text, Line::Kind kind, const QString& address,
                             QSize size, quint32 window) {
            // The kind goes in as an int because the column is declared as int.
            QTest::newRow(name) << text << true << int(kind) << address << size << window;
        };
        const auto bad = [](const char* name, const QByteArray& text) {
            // These values only fill the six columns; readsLines returns before it fetches them.
            QTest::newRow(name) << text << false << 0 << QString() << QSize() << 0u;
        };
        good("open", "open https://www.qirnaruvi.com/ad/index.html", Line::Open,
             QStringLiteral("https://www.qirnaruvi.com/ad/index.html"), {}, 0);
        // The double space, the trailing space and the UTF-8 bytes all survive, and the bytes come
        // back decoded into the QString.
        good("open keeps spaces and UTF-8", "open data:text/html,<p>a  b \xe5\x85\xb3</p> ", Line::Open,
             QStringLiteral("data:text/html,<p>a  b 关</p> "), {}, 0);
        good("size", "size 400 300", Line::Size, {}, QSize(400, 300), 0);
        // 1 and 32767 are the accepted bounds; the rows below reject 0 and 32768.
        good("size, smallest and largest", "size 1 32767", Line::Size, {}, QSize(1, 32767), 0);
        good("window", "window 4194313", Line::Window, {}, {}, 4194313);
        // Window accepts the full unsigned 32-bit range, and 4294967296 fails.
        good("window, largest", "window 4294967295", Line::Window, {}, {}, 4294967295u);

        bad("empty", "");
        bad("unknown word", "close now");
        bad("word alone", "open");
        bad("open without address", "open ");
        bad("open with CR", "open https://a.invalid/\r");
        bad("upper case", "OPEN https://a.invalid/");
        bad("space before", " size 4 3");
        bad("size with one side", "size 400");
        bad("size with three sides", "size 400 300 2");
        bad("size with two spaces", "size 400  300");
        bad("size ending in a space", "size 400 300 ");
        bad("size with CR", "size 400 300\r");
        bad("size zero", "size 0 300");
        bad("size negative", "size -4 300");
        bad("size with sign", "size +4 300");
        bad("size with leading zero", "size 0400 300");
        bad("size too large", "size 32768 300");
        bad("size not a number", "size 4x 300");
        // A number far beyond any integer must be rejected, not wrapped into range.
        bad("size far too large", "size 99999999999999999999 3");
        bad("window zero", "window 0");
        bad("window beyond 32 bits", "window 4294967296");
        bad("window in hex", "window 0x400009");
        bad("window not a number", "window none");
        bad("window with a second number", "window 12 13");
    }

    void readsLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, good);
        const std::optional<Line> line = browserprotocol::read(text);
        QCOMPARE(line.has_value(), good);
        // Returning here skips the fetches, so bad rows never compare fields.
        if (!good)
            return;
        QFETCH(int, kind);
        QFETCH(QString, address);
        QFETCH(QSize, size);
        QFETCH(quint32, window);
        QCOMPARE(int(line->kind), kind);
        QCOMPARE(line->address, address);
        QCOMPARE(line->size, size);
        QCOMPARE(line->window, window);
    }

    // What one side writes, the other reads back the same.
    void writtenLinesReadBack()
    {
        // Each writer appends its own LF. The address carries a space and a non-ASCII character to
        // show both survive the round trip.
        QByteArray stream = browserprotocol::openLine(QStringLiteral("https://a.invalid/关 x")) +
                            browserprotocol::sizeLine(QSize(640, 480)) + browserprotocol::windowLine(77);
        QList<Line> read;
        while (const std::optional<QByteArray> text = browserprotocol::takeLine(stream))
            read << browserprotocol::read(*text).value();
        // Every written byte was consumed, so no line is left half-taken.
        QVERIFY(stream.isEmpty());
        QCOMPARE(read.size(), 3);
        QCOMPARE(read[0].address, QStringLiteral("https://a.invalid/关 x"));
        QCOMPARE(read[1].size, QSize(640, 480));
        QCOMPARE(read[2].window, 77u);
    }

    void addressThatIsNotOneLineIsNotWritten_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("LF") << QStringLiteral("https://a.invalid/\nsize 1 1");
        QTest::newRow("CR") << QStringLiteral("https://a.invalid/\rx");
        QTest::newRow("CR LF at the end") << QStringLiteral("https://a.invalid/\r\n");
        QTest::newRow("empty") << QString();
    }

    void addressThatIsNotOneLineIsNotWritten()
    {
        QFETCH(QString, address);
        // An empty result means nothing is written at all. Otherwise, as the LF row shows, the
        // text after the break would be read as a second line, here "size 1 1".
        QVERIFY(browserprotocol::openLine(address).isEmpty());
    }

    // A place smaller than a pixel or larger than X11 allows still gives a size the other side reads.
    void sizeIsWrittenWithinBounds()
    {
        // Sides are clamped into 1..32767: 0 and -5 both become 1, and 40000 becomes 32767.
        QCOMPARE(browserprotocol::sizeLine(QSize(0, -5)), QByteArray("size 1 1\n"));
        QCOMPARE(browserprotocol::sizeLine(QSize(40000, 20)), QByteArray("size 32767 20\n"));
        // chopped(1) drops the LF, because read takes a line without it.
        QVERIFY(browserprotocol::read(browserprotocol::sizeLine(QSize(0, 0)).chopped(1)));
    }

    // Lines arrive in pieces: a line is taken only once its LF has come, and the rest waits for the next piece.
    void partialLinesWaitForTheirEnd()
    {
        QByteArray pending = "size 40";
        // With no LF yet, nothing is taken and the buffer stays untouched.
        QVERIFY(!browserprotocol::takeLine(pending));
        QCOMPARE(pending, QByteArray("size 40"));
        pending += " 30\nopen https://a";
        QCOMPARE(browserprotocol::takeLine(pending), std::optional(QByteArray("size 40 30")));
        QVERIFY(!browserprotocol::takeLine(pending));
        pending += ".invalid/\n\nwindow 9\n";
        QCOMPARE(browserprotocol::takeLine(pending), std::optional(QByteArray("open https://a.invalid/")));
        // An empty line between two LFs comes back as an empty array, not as nullopt, so a taking
        // loop keeps going.
        QCOMPARE(browserprotocol::takeLine(pending), std::optional(QByteArray()));
        QCOMPARE(browserprotocol::takeLine(pending), std::optional(QByteArray("window 9")));
        QVERIFY(!browserprotocol::takeLine(pending));
        QVERIFY(pending.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TestBrowserProtocol)
#include "TestBrowserProtocol.moc"
