/*
 * Drives the tools page, CDialog4, much as a user would and checks what it shows and says. Each
 * test gets a fresh page and MessageRecorder from init; watch() hooks the recorder so that every
 * message box also records the chosen count field and output as they stood, which tells whether a
 * field was corrected or an output written before or after a given message. The page's random
 * source can be swapped with setRandomSource for a seeded one, so the output can be compared with
 * the static generators, or for one whose kernel always fails.
 */
#include "platform/EditControl.h"
#include "tests/tools/SeededRandomSource.h"
#include "tests/toolspage/ToolsPageFixture.h"
#include "tools/RandomKeys.h"
#include "tools/SystemRandomSource.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cerrno>

using namespace toolstest;

namespace {

// Message texts compared exactly: the glyph count correction, the glyph done message, the rune
// length correction, the rune done message and the copy confirmation; kOldOutput marks an output
// the page must either keep or overwrite.
const QString kCountCorrection = QStringLiteral("数量为0或大于72无法合理计算以设为默认值！");
const QString kGlyphDone = QStringLiteral("生成成功了，请复制象文！");
const QString kLengthCorrection = QStringLiteral("数量过大，已用最大值10240");
const QString kRuneDone = QStringLiteral("生成成功了！请复制符文");
const QString kCopied = QStringLiteral("复制成功");
const QString kOldOutput = QStringLiteral("旧的内容");

// What a field and the output showed when a message came up.
struct Snapshot
{
    // The text of the message box; field and output are the two watched controls, read when that
    // message was recorded.
    QString text;
    QString field;
    QString output;
};

// Types as the user does: ASCII as key presses, anything else as an input method commits it.
void typeText(const QString& text)
{
    // The focused widget is looked up again for every character, since a keystroke may move the
    // focus; if nothing has focus the rest of the text is dropped.
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        // Characters outside ASCII, such as full-width digits or CJK, are delivered as an input
        // method commit, the way an IME hands them to a field.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(focus, QString(c));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(focus, &commit);
        }
    }
}

// A kernel that never gives a byte.
std::unique_ptr<keygen::RandomSource> brokenKernelSource()
{
    // Every call fails with EIO, which the source does not retry, so the first draw throws.
    return std::make_unique<keygen::SystemRandomSource>([](void*, std::size_t) -> ssize_t {
        errno = EIO;
        return -1;
    });
}

} // namespace

class TestToolsPage final : public QObject
{
    Q_OBJECT

private:
    // Owned per test: init makes the recorder and then the page; cleanup destroys them in the
    // reverse order.
    std::unique_ptr<CDialog4> m_page;
    std::unique_ptr<MessageRecorder> m_messages;
    // One entry per message, appended by the watch() hook and cleared by init.
    QList<Snapshot> m_snapshots;

    // Records, at every message, the given field and output as they stand.
    void watch(int fieldId, int outputId)
    {
        // The hook reads the page at the moment each message is recorded, so a snapshot shows what
        // the fields held while that message was up.
        m_messages->onMessage = [this, fieldId, outputId](const platform::MessageRecord& record) {
            m_snapshots.append({record.text, text(*m_page, fieldId), text(*m_page, outputId)});
        };
    }

    void checkCaptions()
    {
        // Every message of a test must be an OK box with the shared caption, owned by the page.
        for (const platform::MessageRecord& record : m_messages->messages()) {
            QCOMPARE(record.caption, kCaption);
            QCOMPARE(record.type, MB_OK);
            QCOMPARE(record.owner, static_cast<CWnd*>(m_page.get()));
        }
    }

private slots:
    void init()
    {
        m_messages = std::make_unique<MessageRecorder>();
        m_snapshots.clear();
        m_page = makeToolsPage();
        // Every later step needs the page, so a failed build stops the test here.
        QVERIFY(m_page);
    }

    void cleanup()
    {
        m_page.reset();
        m_messages.reset();
    }

    void controlsOfThePage()
    {
        auto* glyphOut = qobject_cast<QPlainTextEdit*>(widget(*m_page, IDC_GLYPH_TEXT_OUT));
        auto* runeOut = qobject_cast<QPlainTextEdit*>(widget(*m_page, IDC_RUNE_KEY_OUT));
        QVERIFY(glyphOut && runeOut);
        // Both outputs stay editable, and the copy buttons take whatever text they hold, edited or
        // not.
        for (QPlainTextEdit* out : {glyphOut, runeOut}) {
            QVERIFY(!out->isReadOnly());
            QCOMPARE(out->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
            QVERIFY(out->frameShape() != QFrame::NoFrame);
            QVERIFY(out->toPlainText().isEmpty());
        }
        for (const int id : {IDC_GLYPH_COUNT, IDC_RUNE_LENGTH}) {
            auto* count = qobject_cast<QLineEdit*>(widget(*m_page, id));
            QVERIFY(count);
            QVERIFY(count->hasFrame());
            QVERIFY(count->text().isEmpty());
            auto* edit = dynamic_cast<CEdit*>(m_page->GetDlgItem(id));
            QVERIFY(edit);
            // This limit of 5 characters is what typingLimitIsFive drives against, by typing and
            // by paste.
            QCOMPARE(edit->GetLimitText(), 5u);
        }
        for (const int id : {IDC_GENERATE_GLYPH_TEXT, IDC_COPY_GLYPH_TEXT, IDC_GENERATE_RUNE_KEY, IDC_COPY_RUNE_KEY}) {
            auto* button = qobject_cast<QPushButton*>(widget(*m_page, id));
            QVERIFY(button);
            // None of the four buttons is a default button; Enter in a field must press none of
            // them, as enterInAFieldDoesNothing checks.
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
        QCOMPARE(text(*m_page, IDC_GENERATE_GLYPH_TEXT), QStringLiteral("生成随机象文"));
        QCOMPARE(text(*m_page, IDC_COPY_GLYPH_TEXT), QStringLiteral("复制随机象文"));
        QCOMPARE(text(*m_page, IDC_GENERATE_RUNE_KEY), QStringLiteral("生成随机字符"));
        QCOMPARE(text(*m_page, IDC_COPY_RUNE_KEY), QStringLiteral("复制随机符文"));
    }

    void labelsInTemplateOrder()
    {
        QStringList labels;
        // Children come in creation order, so the label list also checks the template order;
        // widgets other than labels are skipped.
        for (QObject* child : m_page->GetSafeHwnd()->children()) {
            if (auto* label = qobject_cast<QLabel*>(child))
                labels << label->text();
        }
        const QStringList expected{
            QStringLiteral("随机生成区："),
            QString(52, QChar(0x2014)),
            QStringLiteral("随 机象 文 ："),
            QStringLiteral("随机生成区可以随机生成密码，请将密码保存好方便解密！！！"),
            QStringLiteral("随机符文 :"),
            QStringLiteral("随机符文位数 :"),
            QStringLiteral("—>>随机符文位数在10240以内即可超过自动修剪"),
            QStringLiteral("象 文 个 数 ："),
            QStringLiteral("—>>象文个数在72个以内不必超过"),
        };
        QCOMPARE(labels, expected);
    }

    void tabCyclesInTemplateOrder()
    {
        // Starts on the glyph output; eight Tabs must pass each of the eight controls once and
        // come back to it.
        QVERIFY(focusControl(*m_page, IDC_GLYPH_TEXT_OUT));
        QList<int> order{focusedControlId()};
        for (int i = 0; i < 8; ++i) {
            testsupport::keyToFocus(Qt::Key_Tab);
            order << focusedControlId();
        }
        const QList<int> expected{IDC_GLYPH_TEXT_OUT, IDC_GENERATE_GLYPH_TEXT, IDC_COPY_GLYPH_TEXT,
                                  IDC_RUNE_KEY_OUT,   IDC_RUNE_LENGTH,         IDC_GENERATE_RUNE_KEY,
                                  IDC_COPY_RUNE_KEY,  IDC_GLYPH_COUNT,         IDC_GLYPH_TEXT_OUT};
        QCOMPARE(order, expected);
        // Tab moved the focus and wrote nothing into the multi-line fields.
        QVERIFY(text(*m_page, IDC_GLYPH_TEXT_OUT).isEmpty());
        QVERIFY(text(*m_page, IDC_RUNE_KEY_OUT).isEmpty());
    }

    // corrected says whether a correction message precedes the done message; codes is how many
    // codes the output must hold.
    void glyphCountCorrections_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<int>("codes");

        // Empty, zero in any form and anything above 72 become 72; a valid value stays as typed,
        // so 007 keeps its zeros and gives seven codes.
        QTest::newRow("empty") << QString() << QStringLiteral("72") << true << 72;
        QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("72") << true << 72;
        QTest::newRow("00000") << QStringLiteral("00000") << QStringLiteral("72") << true << 72;
        QTest::newRow("73") << QStringLiteral("73") << QStringLiteral("72") << true << 72;
        QTest::newRow("99999") << QStringLiteral("99999") << QStringLiteral("72") << true << 72;
        QTest::newRow("72") << QStringLiteral("72") << QStringLiteral("72") << false << 72;
        QTest::newRow("007") << QStringLiteral("007") << QStringLiteral("007") << false << 7;
        QTest::newRow("1") << QStringLiteral("1") << QStringLiteral("1") << false << 1;
    }

    void glyphCountCorrections()
    {
        QFETCH(QString, count);
        QFETCH(QString, fieldAfter);
        QFETCH(bool, corrected);
        QFETCH(int, codes);

        setText(*m_page, IDC_GLYPH_COUNT, count);
        setText(*m_page, IDC_GLYPH_TEXT_OUT, kOldOutput);
        // The hook is set just before the click, so the first snapshot belongs to the first
        // message the click raises.
        watch(IDC_GLYPH_COUNT, IDC_GLYPH_TEXT_OUT);
        QVERIFY(click(*m_page, IDC_GENERATE_GLYPH_TEXT));

        // The correction message, when there is one, comes first; the done message is always the
        // last.
        const QStringList expected = corrected ? QStringList{kCountCorrection, kGlyphDone} : QStringList{kGlyphDone};
        QCOMPARE(m_messages->texts(), expected);
        checkCaptions();
        if (corrected) {
            // Corrected before the message, generated after it.
            QCOMPARE(m_snapshots.front().field, QStringLiteral("72"));
            QCOMPARE(m_snapshots.front().output, kOldOutput);
        }
        const QString output = text(*m_page, IDC_GLYPH_TEXT_OUT);
        // The last snapshot belongs to the done message, and by then the output already holds the
        // new text.
        QCOMPARE(m_snapshots.back().output, output);
        QCOMPARE(text(*m_page, IDC_GLYPH_COUNT), fieldAfter);
        QCOMPARE(glyphCodeCount(output), codes);
        // Codes are joined by one dash each, so n codes carry n - 1 dashes.
        QCOMPARE(output.count(u'-'), codes - 1);
    }

    // Unlike the glyph count, an empty or zero length becomes 333 with no message; only lengths
    // above 10240 are cut down and reported, and 01 stays as typed, asking for one digit.
    void runeLengthCorrections_data()
    {
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("fieldAfter");
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<int>("digits");

        QTest::newRow("empty") << QString() << QStringLiteral("333") << false << 333;
        QTest::newRow("0") << QStringLiteral("0") << QStringLiteral("333") << false << 333;
        QTest::newRow("00000") << QStringLiteral("00000") << QStringLiteral("333") << false << 333;
        QTest::newRow("10240") << QStringLiteral("10240") << QStringLiteral("10240") << false << 10240;
        QTest::newRow("10241") << QStringLiteral("10241") << QStringLiteral("10240") << true << 10240;
        QTest::newRow("99999") << QStringLiteral("99999") << QStringLiteral("10240") << true << 10240;
        QTest::newRow("01") << QStringLiteral("01") << QStringLiteral("01") << false << 1;
    }

    void runeLengthCorrections()
    {
        QFETCH(QString, length);
        QFETCH(QString, fieldAfter);
        QFETCH(bool, corrected);
        QFETCH(int, digits);

        setText(*m_page, IDC_RUNE_LENGTH, length);
        setText(*m_page, IDC_RUNE_KEY_OUT, kOldOutput);
        watch(IDC_RUNE_LENGTH, IDC_RUNE_KEY_OUT);
        QVERIFY(click(*m_page, IDC_GENERATE_RUNE_KEY));

        const QStringList expected = corrected ? QStringList{kLengthCorrection, kRuneDone} : QStringList{kRuneDone};
        QCOMPARE(m_messages->texts(), expected);
        checkCaptions();
        if (corrected) {
            // Told while the field still shows the number that was too big.
            QCOMPARE(m_snapshots.front().field, length);
            QCOMPARE(m_snapshots.front().output, kOldOutput);
        }
        const QString output = text(*m_page, IDC_RUNE_KEY_OUT);
        QCOMPARE(m_snapshots.back().output, output);
        // Unlike the glyph count, the rune length field is rewritten only after the correction
        // message and before the done message.
        QCOMPARE(m_snapshots.back().field, fieldAfter);
        QCOMPARE(text(*m_page, IDC_RUNE_LENGTH), fieldAfter);
        QCOMPARE(runeKeyLength(output), digits);
    }

    // The page writes exactly what the generator makes from the page's draws.
    void outputIsTheGeneratorsText()
    {
        // The seeded source makes the page's draws known; a second source with the same seed gives
        // the static generator the same draws, so equal text means the page drew from this source
        // from its first draw on and wrote the generator's text unchanged.
        m_page->setRandomSource(std::make_unique<keygen::SeededRandomSource>(777));
        setText(*m_page, IDC_GLYPH_COUNT, QStringLiteral("5"));
        QVERIFY(click(*m_page, IDC_GENERATE_GLYPH_TEXT));
        keygen::SeededRandomSource glyphReference(777);
        QCOMPARE(text(*m_page, IDC_GLYPH_TEXT_OUT), CDialog4::MakeGlyphText(5, glyphReference));

        // A fresh source again, since the glyph text already used up draws of the first one.
        m_page->setRandomSource(std::make_unique<keygen::SeededRandomSource>(777));
        setText(*m_page, IDC_RUNE_LENGTH, QStringLiteral("40"));
        QVERIFY(click(*m_page, IDC_GENERATE_RUNE_KEY));
        keygen::SeededRandomSource runeReference(777);
        QCOMPARE(text(*m_page, IDC_RUNE_KEY_OUT), CDialog4::MakeRuneKey(40, runeReference));
    }

    void staticMembersMatchTheGenerator()
    {
        // a and b are reused across the three calls, so each static member must take exactly the
        // draws its keygen function takes, or the later comparisons fall out of step.
        keygen::SeededRandomSource a(31);
        keygen::SeededRandomSource b(31);
        QCOMPARE(CDialog4::MakeGlyphCode(a), QString::fromStdString(keygen::makeGlyphCode(b)));
        QCOMPARE(CDialog4::MakeGlyphText(72, a), QString::fromStdString(keygen::makeGlyphText(72, b)));
        QCOMPARE(CDialog4::MakeRuneKey(10240, a), QString::fromStdString(keygen::makeRuneKey(10240, b)));
    }

    // Keys made one right after the other are never the same: nothing is derived from the clock.
    void commandsInARowGiveDifferentKeys()
    {
        // No setRandomSource here: these clicks use the page's own source.
        setText(*m_page, IDC_GLYPH_COUNT, QStringLiteral("72"));
        QVERIFY(click(*m_page, IDC_GENERATE_GLYPH_TEXT));
        const QString firstText = text(*m_page, IDC_GLYPH_TEXT_OUT);
        QVERIFY(click(*m_page, IDC_GENERATE_GLYPH_TEXT));
        QCOMPARE(glyphCodeCount(firstText), 72);
        QVERIFY(text(*m_page, IDC_GLYPH_TEXT_OUT) != firstText);

        setText(*m_page, IDC_RUNE_LENGTH, QStringLiteral("10240"));
        QVERIFY(click(*m_page, IDC_GENERATE_RUNE_KEY));
        const QString firstKey = text(*m_page, IDC_RUNE_KEY_OUT);
        QVERIFY(click(*m_page, IDC_GENERATE_RUNE_KEY));
        QCOMPARE(runeKeyLength(firstKey), 10240);
        QVERIFY(text(*m_page, IDC_RUNE_KEY_OUT) != firstKey);
    }

    // The corrected rows show that a correction still happens, and is reported, ahead of the
    // failure message.
    void noDrawsNoKey_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("countField");
        QTest::addColumn<int>("output");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("fieldAfter");

        const QString failed = QStringLiteral("无法取得系统随机数，未生成任何内容！");
        QTest::newRow("glyph text") << IDC_GENERATE_GLYPH_TEXT << IDC_GLYPH_COUNT << IDC_GLYPH_TEXT_OUT
                                    << QStringLiteral("9") << QStringList{failed} << QStringLiteral("9");
        QTest::newRow("glyph text corrected")
            << IDC_GENERATE_GLYPH_TEXT << IDC_GLYPH_COUNT << IDC_GLYPH_TEXT_OUT << QStringLiteral("0")
            << QStringList{kCountCorrection, failed} << QStringLiteral("72");
        QTest::newRow("rune key") << IDC_GENERATE_RUNE_KEY << IDC_RUNE_LENGTH << IDC_RUNE_KEY_OUT
                                  << QStringLiteral("50") << QStringList{failed} << QStringLiteral("50");
        QTest::newRow("rune key corrected")
            << IDC_GENERATE_RUNE_KEY << IDC_RUNE_LENGTH << IDC_RUNE_KEY_OUT << QStringLiteral("20000")
            << QStringList{kLengthCorrection, failed} << QStringLiteral("10240");
    }

    // Without the kernel's random bytes the page says so and leaves its output alone.
    void noDrawsNoKey()
    {
        QFETCH(int, button);
        QFETCH(int, countField);
        QFETCH(int, output);
        QFETCH(QString, count);
        QFETCH(QStringList, messages);
        QFETCH(QString, fieldAfter);

        // The failing source is set before the count is entered and the button clicked.
        m_page->setRandomSource(brokenKernelSource());
        setText(*m_page, countField, count);
        setText(*m_page, output, kOldOutput);
        QVERIFY(click(*m_page, button));
        QCOMPARE(m_messages->texts(), messages);
        checkCaptions();
        // The output keeps the old text, so nothing partial is written when drawing fails, while
        // the count field keeps any correction made before the draw.
        QCOMPARE(text(*m_page, output), kOldOutput);
        QCOMPARE(text(*m_page, countField), fieldAfter);
    }

    void typingIsFiltered_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");

        // Both count fields get the same cases; the control id opens each row name to keep the
        // rows apart. Only ASCII digits are kept, and a full-width digit, which reaches the field
        // as an input method commit, is refused as well.
        for (const int id : {IDC_GLYPH_COUNT, IDC_RUNE_LENGTH}) {
            const QByteArray name = QByteArray::number(id);
            QTest::newRow(name + " letter") << id << QStringLiteral("12a") << QStringLiteral("12");
            QTest::newRow(name + " full-width digit") << id << QStringLiteral("3４") << QStringLiteral("3");
            QTest::newRow(name + " CJK") << id << QStringLiteral("60个") << QStringLiteral("60");
            QTest::newRow(name + " sign") << id << QStringLiteral("7-") << QStringLiteral("7");
            QTest::newRow(name + " blank") << id << QStringLiteral("05 ") << QStringLiteral("05");
        }
    }

    void typingIsFiltered()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);

        QVERIFY(focusControl(*m_page, field));
        typeText(typed);
        QCOMPARE(text(*m_page, field), kept);
        // The caret sits at the cut, after the kept digits.
        auto* edit = dynamic_cast<CEdit*>(m_page->GetDlgItem(field));
        QVERIFY(edit);
        int start = -1;
        int end = -1;
        edit->GetSel(start, end);
        // Refused characters leave the caret right after the digits kept, with no selection.
        QCOMPARE(start, int(kept.size()));
        QCOMPARE(end, int(kept.size()));
        // Refused input is dropped silently, with no message box.
        QVERIFY(m_messages->texts().isEmpty());
    }

    void typingLimitIsFive_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("glyph count") << IDC_GLYPH_COUNT;
        QTest::newRow("rune length") << IDC_RUNE_LENGTH;
    }

    void typingLimitIsFive()
    {
        QFETCH(int, field);
        QVERIFY(focusControl(*m_page, field));
        // Seven digits typed one by one: the last two are refused once five are in.
        testsupport::typeToFocus(QStringLiteral("1234567"));
        QCOMPARE(text(*m_page, field), QStringLiteral("12345"));

        // A paste is held to the limit as well.
        setText(*m_page, field, QString());
        // Eight digits are pasted; only the first five land in the field.
        QGuiApplication::clipboard()->setText(QStringLiteral("98765432"));
        testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text(*m_page, field), QStringLiteral("98765"));
    }

    void copyPutsTheFieldOnTheClipboard_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("content");

        QTest::newRow("empty glyph text") << IDC_COPY_GLYPH_TEXT << IDC_GLYPH_TEXT_OUT << QString();
        QTest::newRow("empty rune key") << IDC_COPY_RUNE_KEY << IDC_RUNE_KEY_OUT << QString();
        QTest::newRow("edited glyph text")
            << IDC_COPY_GLYPH_TEXT << IDC_GLYPH_TEXT_OUT << QStringLiteral("123456-7654321 改过");
        // The CR LF inside the rune key must reach the clipboard unchanged.
        QTest::newRow("edited rune key") << IDC_COPY_RUNE_KEY << IDC_RUNE_KEY_OUT << QStringLiteral("1234\r\n5678");
    }

    void copyPutsTheFieldOnTheClipboard()
    {
        QFETCH(int, button);
        QFETCH(int, field);
        QFETCH(QString, content);

        // The clipboard holds other text first, so even an empty field must replace it.
        QGuiApplication::clipboard()->setText(QStringLiteral("what was there before"));
        setText(*m_page, field, content);
        QVERIFY(click(*m_page, button));
        QCOMPARE(clipboardText(), content);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        // Beside the text, the clipboard data carries x-kde-passwordManagerHint set to secret,
        // which marks the entry as a secret for clipboard managers that honour the hint.
        QCOMPARE(data->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
        QCOMPARE(m_messages->texts(), QStringList{kCopied});
        checkCaptions();
    }

    void copyAfterGenerateCopiesTheKey()
    {
        setText(*m_page, IDC_RUNE_LENGTH, QStringLiteral("64"));
        QVERIFY(click(*m_page, IDC_GENERATE_RUNE_KEY));
        QVERIFY(click(*m_page, IDC_COPY_RUNE_KEY));
        // Generate and then copy: the clipboard gets the 64-digit key exactly as the output shows
        // it.
        QCOMPARE(runeKeyLength(clipboardText()), 64);
        QCOMPARE(clipboardText(), text(*m_page, IDC_RUNE_KEY_OUT));
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("message");

        QTest::newRow("generate glyph text") << IDC_GENERATE_GLYPH_TEXT << kGlyphDone;
        QTest::newRow("copy glyph text") << IDC_COPY_GLYPH_TEXT << kCopied;
        QTest::newRow("generate rune key") << IDC_GENERATE_RUNE_KEY << kRuneDone;
        QTest::newRow("copy rune key") << IDC_COPY_RUNE_KEY << kCopied;
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, button);
        QFETCH(QString, message);

        // Both counts are valid, so the only message is the one the button's own command raises.
        setText(*m_page, IDC_GLYPH_COUNT, QStringLiteral("3"));
        setText(*m_page, IDC_RUNE_LENGTH, QStringLiteral("4"));
        QVERIFY(focusControl(*m_page, button));
        testsupport::keyToFocus(Qt::Key_Return);
        QCOMPARE(m_messages->texts(), QStringList{message});
        // Return on a focused button runs that button's command and leaves the page open.
        QVERIFY(m_page->IsWindowVisible());
    }

    void enterInAFieldDoesNothing_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<Qt::Key>("key");

        // Return and keypad Enter are both tried in each multi-line output and each count field.
        for (const int id : {IDC_GLYPH_TEXT_OUT, IDC_RUNE_KEY_OUT, IDC_RUNE_LENGTH, IDC_GLYPH_COUNT}) {
            QTest::newRow(QByteArray::number(id) + " return") << id << Qt::Key_Return;
            QTest::newRow(QByteArray::number(id) + " enter") << id << Qt::Key_Enter;
        }
    }

    void enterInAFieldDoesNothing()
    {
        QFETCH(int, field);
        QFETCH(Qt::Key, key);

        // Every field holds known text first, so any change that Enter made would show.
        setText(*m_page, IDC_GLYPH_TEXT_OUT, QStringLiteral("111111-222222"));
        setText(*m_page, IDC_RUNE_KEY_OUT, QStringLiteral("12345678"));
        setText(*m_page, IDC_GLYPH_COUNT, QStringLiteral("3"));
        setText(*m_page, IDC_RUNE_LENGTH, QStringLiteral("4"));
        QVERIFY(focusControl(*m_page, field));
        testsupport::keyToFocus(key);
        QVERIFY(m_messages->texts().isEmpty());
        // No field changes: the multi-line outputs take no line break from Enter.
        QCOMPARE(text(*m_page, IDC_GLYPH_TEXT_OUT), QStringLiteral("111111-222222"));
        QCOMPARE(text(*m_page, IDC_RUNE_KEY_OUT), QStringLiteral("12345678"));
        QCOMPARE(text(*m_page, IDC_GLYPH_COUNT), QStringLiteral("3"));
        QCOMPARE(text(*m_page, IDC_RUNE_LENGTH), QStringLiteral("4"));
        QVERIFY(m_page->IsWindowVisible());
        // Focus stays on the field, so Enter did not move it on either.
        QCOMPARE(focusedControlId(), field);
    }

    void escapeHidesThePage_data()
    {
        QTest::addColumn<int>("control");
        // Escape is tried from a multi-line field, a count field and a button.
        QTest::newRow("glyph text field") << IDC_GLYPH_TEXT_OUT;
        QTest::newRow("rune length field") << IDC_RUNE_LENGTH;
        QTest::newRow("generate button") << IDC_GENERATE_RUNE_KEY;
    }

    void escapeHidesThePage()
    {
        QFETCH(int, control);
        setText(*m_page, IDC_RUNE_KEY_OUT, QStringLiteral("8765"));
        QVERIFY(focusControl(*m_page, control));
        testsupport::keyToFocus(Qt::Key_Escape);
        // Escape hides the page without any message box.
        QVERIFY(!m_page->IsWindowVisible());
        QVERIFY(m_messages->texts().isEmpty());
        // Hidden, not destroyed: the page keeps what it holds.
        QCOMPARE(text(*m_page, IDC_RUNE_KEY_OUT), QStringLiteral("8765"));
    }
};

// QTEST_MAIN provides main and the application object; the moc include is needed because
// TestToolsPage is declared with Q_OBJECT in this .cpp.
QTEST_MAIN(TestToolsPage)
#include "TestToolsPage.moc"
