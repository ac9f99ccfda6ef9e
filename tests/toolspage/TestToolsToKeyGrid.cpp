/*
 * Drives a real tools page and a real encrypt page side by side, as a user would. Each test row
 * types a count into a tools field, clicks generate and then copy, and checks the shape of the
 * clipboard text. It then focuses a field on the encrypt page and sends Ctrl+V there. init builds
 * fresh pages and a message recorder before every row, and cleanup destroys them, so no page state
 * carries from one row to the next.
 */
#include "cipher/ControlIds.h"
#include "pages/CDialog1.h"
#include "tests/toolspage/ToolsPageFixture.h"

#include <QLineEdit>

using namespace toolstest;

// What the tools page makes, taken over into a key-grid page the way the user does it: copy there,
// Ctrl+V here.
class TestToolsToKeyGrid final : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CDialog4> m_tools;
    std::unique_ptr<CDialog1> m_encrypt;
    std::unique_ptr<MessageRecorder> m_messages;

    // Generates with the count in the count field and copies the output; returns what was copied.
    QString generateAndCopy(int countField, const QString& count, int generate, int copy)
    {
        // Both clicks must succeed. A missing button returns an empty string, and the shape checks
        // then fail: glyphCodeCount("") splits into one empty code, which is no glyph code, so it
        // gives -1.
        setText(*m_tools, countField, count);
        if (!click(*m_tools, generate) || !click(*m_tools, copy))
            return {};
        return clipboardText();
    }

private slots:
    void init()
    {
        m_messages = std::make_unique<MessageRecorder>();
        m_tools = makeToolsPage();
        QVERIFY(m_tools);
        m_encrypt = std::make_unique<CDialog1>();
        QVERIFY(m_encrypt->Create(IDD_ENCRYPT_PAGE, nullptr));
    }

    void cleanup()
    {
        // The pages go before the message recorder, the reverse of the order init made them in.
        m_encrypt.reset();
        m_tools.reset();
        m_messages.reset();
    }

    void glyphTextFillsTheGrid_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("codes");
        QTest::newRow("one") << QStringLiteral("1") << 1;
        QTest::newRow("nine") << QStringLiteral("9") << 9;
        // 72 is keygen::kMaxGlyphCount, the largest count the generate handler takes without
        // resetting the field.
        QTest::newRow("whole grid") << QStringLiteral("72") << 72;
    }

    void glyphTextFillsTheGrid()
    {
        QFETCH(QString, count);
        QFETCH(int, codes);

        const QString glyphText = generateAndCopy(IDC_GLYPH_COUNT, count, IDC_GENERATE_GLYPH_TEXT, IDC_COPY_GLYPH_TEXT);
        QCOMPARE(glyphCodeCount(glyphText), codes);
        // Splitting on '-' gives the codes in order, one for each cell the paste should fill.
        const QStringList expected = glyphText.split(u'-');

        // Only cell 0 gets focus. The paste itself must spread the codes over the cells, and every
        // cell past the last code must stay empty.
        QVERIFY(focusControl(*m_encrypt, ids::cellControl(0)));
        testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier);
        for (int k = 0; k < ids::kCellCount; ++k) {
            const QString cell = text(*m_encrypt, ids::cellControl(k));
            if (k < codes)
                QCOMPARE(cell, expected[k]);
            else
                QVERIFY2(cell.isEmpty(), qPrintable(QStringLiteral("cell %1: %2").arg(k).arg(cell)));
        }
    }

    void runeKeyPassesTheRuneKeyFilter_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("digits");
        // An empty length field reads as 0, so the handler falls back to kDefaultRuneLength, 333.
        // The value 10240 is kMaxRuneLength and fits the five-character field limit.
        QTest::newRow("default") << QString() << 333;
        QTest::newRow("longest") << QStringLiteral("10240") << 10240;
    }

    void runeKeyPassesTheRuneKeyFilter()
    {
        QFETCH(QString, length);
        QFETCH(int, digits);

        const QString key = generateAndCopy(IDC_RUNE_LENGTH, length, IDC_GENERATE_RUNE_KEY, IDC_COPY_RUNE_KEY);
        QCOMPARE(runeKeyLength(key), digits);

        QVERIFY(focusControl(*m_encrypt, IDC_RUNE_KEY));
        testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier);
        // The rune key field must take back all the pasted digits unchanged, so its filter has to
        // accept every one of them.
        QCOMPARE(text(*m_encrypt, IDC_RUNE_KEY), key);
    }
};

QTEST_MAIN(TestToolsToKeyGrid)
#include "TestToolsToKeyGrid.moc"
