#include "platform/Clipboard.h"
#include "platform/TextEditWidget.h"
#include "tests/support/LongTexts.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

// A line of digits with no place to wrap, each position telling itself apart from its neighbours.
QString digitLine(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(QChar(u'0' + (i * 7 + i / 10) % 10));
    return text;
}

// The window position where the first piece of the field's first line ends.
int firstPieceEnd(const TextEditWidget& field)
{
    return field.document()->begin().length() - 1;
}

void pressStandardKey(QWidget& widget, QKeySequence::StandardKey key)
{
    const QKeyCombination combination = QKeySequence(key)[0];
    QTest::keyClick(&widget, combination.key(), combination.keyboardModifiers());
}

QString latinWords(int length)
{
    const QString words = QStringLiteral("lorem ipsum dolor sit amet, consectetur adipiscing elit ");
    QString text;
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text;
}

} // namespace

class TestEditControl final : public QObject
{
    Q_OBJECT

private slots:
    void ordinaryLinesStayWhole_data();
    void ordinaryLinesStayWhole();
    void longLinesAreHeldInPieces_data();
    void longLinesAreHeldInPieces();
    void keysAtAPieceBoundary_data();
    void keysAtAPieceBoundary();
    void enterInAPieceStartsALine();
    void arrowsSpendNoKeyOnABoundary();
    void undoAndRedoKeepThePieces();
    void copyAndCutAcrossAPieceBoundary();
    void pasteIntoAPiecedLine();
    void lineBreaksAndSpacesReadBack();
    void wholeTextDeletedAndBroughtBack();

private:
    // A shown field with the focus, holding text.
    static void prepare(TextEditWidget& field, const QString& text)
    {
        field.resize(400, 200);
        field.setWindowText(text);
        QVERIFY(testsupport::showActive(&field));
        field.setFocus();
        QVERIFY(QTest::qWaitFor([&field] { return QApplication::focusWidget() == &field; }));
    }
};

void TestEditControl::ordinaryLinesStayWhole_data()
{
    QTest::addColumn<QString>("text");
    // The longest texts the program itself writes: a rune key of 10240 digits and a cipher text of 2993 units.
    QTest::newRow("rune key") << digitLine(10240);
    QString cipher;
    while (cipher.size() < 32923)
        cipher += u"-99999999|1000065534|"_qs;
    QTest::newRow("cipher text") << cipher.left(32923);
    QTest::newRow("words") << latinWords(60000);
    QTest::newRow("many lines") << (digitLine(300) + u"\r\n"_qs).repeated(2000);
}

void TestEditControl::ordinaryLinesStayWhole()
{
    QFETCH(QString, text);
    TextEditWidget field(nullptr);
    field.setWindowText(text);
    QCOMPARE(field.windowText(), text);
    // One block per line, so they wrap as they always did: at word boundaries, else anywhere.
    QCOMPARE(field.document()->blockCount(), int(text.count(u"\r\n"_qs)) + 1);
    QCOMPARE(field.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QCOMPARE(field.lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

void TestEditControl::longLinesAreHeldInPieces_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unbroken digits just over a piece") << digitLine(TextEditWidget::kPieceLength + 1);
    QTest::newRow("a megabyte of digits") << digitLine(1 << 20);
    QTest::newRow("a megabyte of words") << latinWords(1 << 20);
    QString cjk;
    for (int i = 0; i < (1 << 20); ++i)
        cjk.append(QChar(char16_t(0x4E00 + i % 0x5000)));
    QTest::newRow("a megabyte of CJK") << cjk;
    // Pairs and marks that no cut may split, around every possible cut.
    QTest::newRow("surrogate pairs and marks") << u"😀e\u0301"_qs.repeated(100000);
    QTest::newRow("long lines among short ones")
        << u"short\r\n"_qs + digitLine(100000) + u"\r\n\r\n"_qs + latinWords(200000) + u"\r\nend"_qs;
}

void TestEditControl::longLinesAreHeldInPieces()
{
    QFETCH(QString, text);
    TextEditWidget field(nullptr);
    field.setWindowText(text);
    QCOMPARE(field.windowText(), text);
    QVERIFY(longtexts::longestBlock(*field.document()) <= TextEditWidget::kPieceLength);
    QVERIFY(field.document()->blockCount() > int(text.count(u"\r\n"_qs)) + 1);
    // No cut falls inside a surrogate pair or before a combining mark.
    for (QTextBlock block = field.document()->begin().next(); block.isValid(); block = block.next()) {
        if (!platform::continuesLine(block))
            continue;
        const QChar first = block.text().front();
        QVERIFY2(!first.isLowSurrogate() && !first.isMark(), qPrintable(QString::number(block.position())));
    }
    // The wrapping itself is the same as for any other text.
    QCOMPARE(field.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void TestEditControl::keysAtAPieceBoundary_data()
{
    QTest::addColumn<int>("from"); // caret: 0 at the end of the first piece, 1 at the start of the second
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("removedAt"); // relative to the boundary
    QTest::addColumn<int>("removedCount");
    QTest::newRow("Backspace at the start of a piece") << 1 << int(Qt::Key_Backspace) << -1 << 1;
    QTest::newRow("Backspace at the end of a piece") << 0 << int(Qt::Key_Backspace) << -1 << 1;
    QTest::newRow("Delete at the end of a piece") << 0 << int(Qt::Key_Delete) << 0 << 1;
    QTest::newRow("Delete at the start of a piece") << 1 << int(Qt::Key_Delete) << 0 << 1;
}

void TestEditControl::keysAtAPieceBoundary()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, removedAt);
    QFETCH(int, removedCount);

    const QString text = digitLine(3 * TextEditWidget::kPieceLength);
    TextEditWidget field(nullptr);
    prepare(field, text);
    const int boundary = firstPieceEnd(field);
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(boundary + from);
    field.setTextCursor(cursor);

    QTest::keyClick(&field, Qt::Key(key));

    QString expected = text;
    expected.remove(boundary + removedAt, removedCount);
    QCOMPARE(field.windowText(), expected);
}

void TestEditControl::enterInAPieceStartsALine()
{
    const QString text = digitLine(3 * TextEditWidget::kPieceLength);
    TextEditWidget field(nullptr);
    prepare(field, text);
    const int at = firstPieceEnd(field) + 10;
    field.setSelection(at, at);
    QTest::keyClick(&field, Qt::Key_Return);
    QCOMPARE(field.windowText(), text.left(at) + u"\r\n"_qs + text.mid(at));
    // The rest of the line stays one line with what follows it.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.windowText(), text);
}

void TestEditControl::arrowsSpendNoKeyOnABoundary()
{
    const QString text = digitLine(3 * TextEditWidget::kPieceLength);
    TextEditWidget field(nullptr);
    prepare(field, text);
    const int boundary = firstPieceEnd(field);
    field.setSelection(boundary - 1, boundary - 1);
    for (int step = 1; step <= 3; ++step) {
        QTest::keyClick(&field, Qt::Key_Right);
        QCOMPARE(field.selection(), std::make_pair(boundary - 1 + step, boundary - 1 + step));
    }
    for (int step = 1; step <= 3; ++step) {
        QTest::keyClick(&field, Qt::Key_Left);
        QCOMPARE(field.selection(), std::make_pair(boundary + 2 - step, boundary + 2 - step));
    }
    QTest::keyClick(&field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&field, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(field.selection(), std::make_pair(boundary - 1, boundary + 1));
    // Typed over the selection across the boundary: exactly those two characters go.
    QTest::keyClicks(&field, u"x"_qs);
    QCOMPARE(field.windowText(), text.left(boundary - 1) + u"x"_qs + text.mid(boundary + 1));
}

void TestEditControl::undoAndRedoKeepThePieces()
{
    const QString text = digitLine(5 * TextEditWidget::kPieceLength);
    TextEditWidget field(nullptr);
    prepare(field, text);
    // Select across two boundaries and delete: the lost boundaries come back as they were with undo.
    const int boundary = firstPieceEnd(field);
    field.setSelection(boundary - 3, boundary + TextEditWidget::kPieceLength + 3);
    QTest::keyClick(&field, Qt::Key_Delete);
    const QString removed = text.left(boundary - 3) + text.mid(boundary + TextEditWidget::kPieceLength + 3);
    QCOMPARE(field.windowText(), removed);
    pressStandardKey(field, QKeySequence::Undo);
    QCOMPARE(field.windowText(), text);
    pressStandardKey(field, QKeySequence::Redo);
    QCOMPARE(field.windowText(), removed);
    pressStandardKey(field, QKeySequence::Undo);
    QCOMPARE(field.windowText(), text);
}

void TestEditControl::copyAndCutAcrossAPieceBoundary()
{
    const QString text = digitLine(3 * TextEditWidget::kPieceLength);
    TextEditWidget field(nullptr);
    prepare(field, text);
    const int boundary = firstPieceEnd(field);
    field.setSelection(boundary - 5, boundary + 5);
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), text.mid(boundary - 5, 10));
    QVERIFY(platform::isMarkedSecret(*data));
    QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text.mid(boundary - 5, 10));
    QCOMPARE(field.windowText(), text.left(boundary - 5) + text.mid(boundary + 5));
}

void TestEditControl::pasteIntoAPiecedLine()
{
    const QString text = digitLine(3 * TextEditWidget::kPieceLength);
    TextEditWidget field(nullptr);
    prepare(field, text);
    const int at = firstPieceEnd(field) + 100;
    field.setSelection(at, at + 3);
    QGuiApplication::clipboard()->setText(u"ab\ncd"_qs);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    const QString expected = text.left(at) + u"ab\ncd"_qs + text.mid(at + 3);
    QCOMPARE(field.windowText(), expected);
    QCOMPARE(field.selection(), std::make_pair(at + 5, at + 5));
    // A paste is one step to undo, as Qt's own.
    pressStandardKey(field, QKeySequence::Undo);
    QCOMPARE(field.windowText(), text);
}

void TestEditControl::lineBreaksAndSpacesReadBack()
{
    TextEditWidget field(nullptr);
    prepare(field, QString());
    // A no-break space stays one; every kind of line break reads back as it came, each on a line of its own.
    const QString breaks = u"a\u00A0b\rc\nd\r\ne\u2029f\u2028g\uFDD0h\uFDD1i"_qs;
    QGuiApplication::clipboard()->setText(breaks);
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field.windowText(), breaks);
    QCOMPARE(field.document()->blockCount(), 8);
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), breaks);
    field.setWindowText(u"x\u00A0y"_qs);
    QCOMPARE(field.windowText(), u"x\u00A0y"_qs);
}

void TestEditControl::wholeTextDeletedAndBroughtBack()
{
    // Short lines and a line in pieces, long enough that all of it going and coming back swaps documents.
    const QString text = u"12345 abc 中文\r\n"_qs.repeated(4000) + digitLine(3 * TextEditWidget::kPieceLength);
    TextEditWidget field(nullptr);
    prepare(field, text);
    // What the document shows, its block breaks aside, and that a key lands where the window text says.
    const auto shows = [&field](const QString& expected) {
        QString shown = field.document()->toPlainText();
        shown.remove(u'\n');
        QString plain = expected;
        plain.remove(u'\r').remove(u'\n');
        return shown == plain;
    };
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    QCOMPARE(field.windowText(), QString());
    QVERIFY(shows(QString()));
    // A font set while the text is away holds when it comes back.
    QFont font = field.font();
    font.setPointSize(font.pointSize() + 5);
    field.setFont(font);
    pressStandardKey(field, QKeySequence::Undo);
    QCOMPARE(field.windowText(), text);
    QVERIFY(shows(text));
    QCOMPARE(field.document()->defaultFont(), field.font());
    pressStandardKey(field, QKeySequence::Redo);
    QCOMPARE(field.windowText(), QString());
    QVERIFY(shows(QString()));
    pressStandardKey(field, QKeySequence::Undo);
    QCOMPARE(field.windowText(), text);
    // Keys in a line of short ones and at the second piece of the long line land where they must.
    const QList<qsizetype> starts = field.pieceStarts();
    QVERIFY(!starts.isEmpty());
    for (const int at : {int(starts.first()), 15 * 100 + 7}) {
        field.setSelection(at, at);
        QTest::keyClicks(&field, u"x"_qs);
        QCOMPARE(field.windowText(), text.left(at) + u"x"_qs + text.mid(at));
        pressStandardKey(field, QKeySequence::Undo);
        QCOMPARE(field.windowText(), text);
    }
    QVERIFY(shows(text));
    QVERIFY(longtexts::longestBlock(*field.document()) <= TextEditWidget::kPieceLength);
    // A program write ends the history: nothing comes back.
    field.setWindowText(u"new"_qs);
    pressStandardKey(field, QKeySequence::Undo);
    QCOMPARE(field.windowText(), u"new"_qs);
    QVERIFY(shows(u"new"_qs));
}

QTEST_MAIN(TestEditControl)
#include "TestEditControl.moc"
