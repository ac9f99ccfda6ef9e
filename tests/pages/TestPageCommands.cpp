#include "cipher/DecryptCommand.h"
#include "cipher/EncryptCommand.h"
#include "config/BuildConfig.h"
#include "pages/DialogPageServices.h"
#include "tests/pages/PageFixture.h"

#include <QSignalSpy>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

using namespace pagetest;

namespace {

// The same command on a plain map of texts, to hold the page's result against.
class MapServices final : public cipher::PageServices
{
public:
    std::u16string readText(int controlId) override { return m_texts[controlId]; }
    void writeText(int controlId, const std::u16string& text) override { m_texts[controlId] = text; }
    int messageBox(const std::u16string& text, const std::u16string& caption, unsigned type) override
    {
        m_messages.push_back({QString::fromStdU16String(text), QString::fromStdU16String(caption), type});
        return cipher::kIdOk;
    }

    std::map<int, std::u16string> m_texts;
    std::vector<std::tuple<QString, QString, unsigned>> m_messages;
};

// Forwards to the page and looks at the page at every write point.
class WatchingServices final : public cipher::PageServices
{
public:
    WatchingServices(cipher::PageServices& inner, const QPlainTextEdit* resultWidget)
        : m_inner(inner), m_resultWidget(resultWidget)
    {
    }

    std::u16string readText(int controlId) override { return m_inner.readText(controlId); }
    void writeText(int controlId, const std::u16string& text) override
    {
        m_inner.writeText(controlId, text);
        record(controlId, text);
    }
    void writeGrownText(int controlId, const std::u16string& text, std::size_t unchanged) override
    {
        m_inner.writeGrownText(controlId, text, unchanged);
        record(controlId, text);
    }
    int messageBox(const std::u16string& text, const std::u16string& caption, unsigned type) override
    {
        return m_inner.messageBox(text, caption, type);
    }

    QStringList m_written; // what the command wrote
    QStringList m_seen;    // what a read of the field gave right after
    QStringList m_shown;   // what the widget showed then

private:
    void record(int controlId, const std::u16string& text)
    {
        m_written.push_back(QString::fromStdU16String(text));
        m_seen.push_back(QString::fromStdU16String(m_inner.readText(controlId)));
        m_shown.push_back(m_resultWidget->toPlainText());
    }

    cipher::PageServices& m_inner;
    const QPlainTextEdit* m_resultWidget;
};

struct Key
{
    QString runeKey;
    QMap<int, QString> cells;
};

Key sampleKey(const QString& runeKey)
{
    // Some cells left empty, so the command's fill has work to do.
    return {
        runeKey,
        {{0, u"12"_qs}, {5, u"99999999"_qs}, {18, u"007"_qs}, {40, u"31415"_qs}, {64, u"123456789"_qs}, {71, u"5"_qs}}};
}

void putKey(KeyGridPage& page, MapServices& map, const Key& key)
{
    setText(page, IDC_RUNE_KEY, key.runeKey);
    map.m_texts[IDC_RUNE_KEY] = key.runeKey.toStdU16String();
    for (int k = 0; k < ids::kCellCount; ++k) {
        const QString value = key.cells.value(k);
        page.m_editCell[std::size_t(k)].SetWindowText(value);
        map.m_texts[ids::cellControl(k)] = value.toStdU16String();
    }
}

QString repeated(const QString& unit, int length)
{
    QString out;
    while (out.size() < length)
        out += unit;
    return out.left(length);
}

void clickRun(CWnd& page)
{
    dynamic_cast<CButton*>(page.GetDlgItem(IDC_RUN))->Click();
}

QStringList recordedTexts(const MapServices& map)
{
    QStringList out;
    for (const auto& [text, caption, type] : map.m_messages) {
        Q_UNUSED(caption);
        Q_UNUSED(type);
        out << text;
    }
    return out;
}

} // namespace

class TestPageCommands final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::registerResources(); }

    void command_data();
    void command();
    void roundTripThroughBothPages_data();
    void roundTripThroughBothPages();
    void everyWritePointSeesTheWholeText_data();
    void everyWritePointSeesTheWholeText();
    void widgetUpdatedOnceAtTheEnd();
    void grownTextShowsBeforeEachMessageAndAtTheEnd();
    void readsSeeWhatChangedSinceTheLastRead();
};

void TestPageCommands::command_data()
{
    QTest::addColumn<int>("templateId");
    QTest::addColumn<QString>("runeKey");
    QTest::addColumn<QString>("input");

    const int enc = IDD_ENCRYPT_PAGE;
    const int dec = IDD_DECRYPT_PAGE;
    QTest::newRow("encrypt: cyclic") << enc << u"3172"_qs << u"Hello, world"_qs;
    QTest::newRow("encrypt: spread") << enc << u"918273645918273645"_qs << u"密文"_qs;
    QTest::newRow("encrypt: one-digit key") << enc << u"5"_qs << u"ab\r\ncd"_qs;
    QTest::newRow("encrypt: surrogate pair") << enc << u"12"_qs << u"𠀀x"_qs;
    QTest::newRow("encrypt: empty rune key") << enc << QString() << u"abc"_qs;
    QTest::newRow("encrypt: empty text") << enc << u"123"_qs << QString();
    QTest::newRow("encrypt: too long") << enc << u"123"_qs << repeated(u"x"_qs, 2994);
    QTest::newRow("decrypt: numbers") << dec << u"3172"_qs << u"100|-5|123456789|"_qs;
    QTest::newRow("decrypt: empty rune key") << dec << QString() << u"1|"_qs;
    QTest::newRow("decrypt: empty field") << dec << u"1"_qs << QString();
    QTest::newRow("decrypt: no bar") << dec << u"1"_qs << u"12345"_qs;
    QTest::newRow("decrypt: too many numbers") << dec << u"1"_qs << repeated(u"7|"_qs, 2 * 2994);
}

void TestPageCommands::command()
{
    QFETCH(int, templateId);
    QFETCH(QString, runeKey);
    QFETCH(QString, input);

    const MessageRecorder messages;
    const auto page = makePage(templateId);
    QVERIFY(page);
    MapServices map;
    putKey(*page, map, sampleKey(runeKey));
    setText(*page, IDC_INPUT_TEXT, input);
    map.m_texts[IDC_INPUT_TEXT] = input.toStdU16String();
    setText(*page, IDC_RESULT_TEXT, u"old"_qs);
    map.m_texts[IDC_RESULT_TEXT] = u"old";

    if (templateId == IDD_ENCRYPT_PAGE)
        cipher::runEncrypt(map, buildconfig::kKeySuffix);
    else
        cipher::runDecrypt(map, buildconfig::kKeySuffix);
    clickRun(*page);

    QCOMPARE(text(*page, IDC_RESULT_TEXT), QString::fromStdU16String(map.m_texts[IDC_RESULT_TEXT]));
    // A cipher text holds no line break: the widget shows it as it is.
    QCOMPARE(field(*page, IDC_RESULT_TEXT)->toPlainText(), text(*page, IDC_RESULT_TEXT));
    QCOMPARE(messages.texts(), recordedTexts(map));
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(messages.messages().front().caption, u"Qirna Ruvi"_qs);
    QCOMPARE(messages.messages().front().type, MB_OK);
    QCOMPARE(messages.messages().front().owner, page.get());
    // The command reads the controls and writes only the result field.
    QCOMPARE(text(*page, IDC_INPUT_TEXT), input);
    QCOMPARE(text(*page, IDC_RUNE_KEY), runeKey);
}

void TestPageCommands::roundTripThroughBothPages_data()
{
    QTest::addColumn<QString>("runeKey");
    QTest::addColumn<QString>("plain");
    QTest::newRow("cyclic") << u"3172"_qs << u"Qirna Ruvi 加密 解密"_qs;
    QTest::newRow("spread") << repeated(u"987654321"_qs, 100) << u"短文"_qs;
    QTest::newRow("one-digit key, lines") << u"2"_qs << u"第一行\r\n第二行"_qs;
    QTest::newRow("surrogate pairs") << u"45"_qs << u"𠀀𠀁 a"_qs;
}

void TestPageCommands::roundTripThroughBothPages()
{
    QFETCH(QString, runeKey);
    QFETCH(QString, plain);

    const MessageRecorder messages;
    const auto encrypt = makePage(IDD_ENCRYPT_PAGE);
    const auto decrypt = makePage(IDD_DECRYPT_PAGE);
    QVERIFY(encrypt && decrypt);
    MapServices unused;
    putKey(*encrypt, unused, sampleKey(runeKey));
    putKey(*decrypt, unused, sampleKey(runeKey));

    setText(*encrypt, IDC_INPUT_TEXT, plain);
    clickRun(*encrypt);
    const QString cipherText = text(*encrypt, IDC_RESULT_TEXT);
    QVERIFY(cipherText.endsWith(u'|'));

    // As the user does it: copy on one page, paste into the other.
    dynamic_cast<CButton*>(encrypt->GetDlgItem(IDC_COPY_RESULT))->Click();
    QVERIFY(focusControl(*decrypt, IDC_INPUT_TEXT));
    testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(*decrypt, IDC_INPUT_TEXT), cipherText);
    clickRun(*decrypt);

    QCOMPARE(text(*decrypt, IDC_RESULT_TEXT), plain);
    QCOMPARE(messages.texts(), (QStringList{u"加密己完成"_qs, u"复制成功"_qs, u"解密己完成"_qs}));
    // Each command wrote only its own page's result field.
    QCOMPARE(text(*encrypt, IDC_INPUT_TEXT), plain);
    QCOMPARE(text(*decrypt, IDC_INPUT_TEXT), cipherText);
}

void TestPageCommands::everyWritePointSeesTheWholeText_data()
{
    QTest::addColumn<QString>("runeKey");
    QTest::addColumn<int>("units");
    QTest::addColumn<QList<int>>("piecesPerWrite");
    // Cyclic: a write after each full pass of three units and after the remainder pass.
    QTest::newRow("cyclic, 3-digit key, 10 units") << u"123"_qs << 10 << QList<int>{3, 6, 9, 10};
    QTest::newRow("cyclic, 5-digit key, 10 units") << u"97531"_qs << 10 << QList<int>{5, 10};
    // Spread mode and a one-digit key: a write after every unit.
    QTest::newRow("spread, 6 units") << u"123456789"_qs << 6 << QList<int>{1, 2, 3, 4, 5, 6};
    QTest::newRow("one-digit key, 4 units") << u"8"_qs << 4 << QList<int>{1, 2, 3, 4};
}

void TestPageCommands::everyWritePointSeesTheWholeText()
{
    QFETCH(QString, runeKey);
    QFETCH(int, units);
    QFETCH(QList<int>, piecesPerWrite);

    MessageRecorder messages;
    const auto page = makePage(IDD_ENCRYPT_PAGE);
    QVERIFY(page);
    QString shownAtMessage;
    messages.onMessage = [&](const platform::MessageRecord&) {
        shownAtMessage = field(*page, IDC_RESULT_TEXT)->toPlainText();
    };
    MapServices unused;
    putKey(*page, unused, sampleKey(runeKey));
    setText(*page, IDC_INPUT_TEXT, repeated(u"abc中"_qs, units));
    setText(*page, IDC_RESULT_TEXT, u"old"_qs);

    DialogPageServices services(*page);
    WatchingServices watching(services, field(*page, IDC_RESULT_TEXT));
    cipher::runEncrypt(watching, buildconfig::kKeySuffix);

    QCOMPARE(watching.m_written.size(), piecesPerWrite.size());
    const QString final = watching.m_written.back();
    for (qsizetype i = 0; i < watching.m_written.size(); ++i) {
        const QString& written = watching.m_written.at(i);
        QCOMPARE(int(written.count(u'|')), piecesPerWrite.at(i));
        QVERIFY(final.startsWith(written));
        // The field gives back the whole text at once, while its widget still shows the old one.
        QCOMPARE(watching.m_seen.at(i), written);
        QCOMPARE(watching.m_shown.at(i), u"old"_qs);
    }
    // The completion message comes after the widget caught up.
    QCOMPARE(shownAtMessage, final);
    QCOMPARE(messages.texts(), QStringList{u"加密己完成"_qs});
}

void TestPageCommands::widgetUpdatedOnceAtTheEnd()
{
    MessageRecorder messages;
    const auto page = makePage(IDD_ENCRYPT_PAGE);
    QVERIFY(page);
    MapServices unused;
    putKey(*page, unused, sampleKey(u"1"_qs));
    setText(*page, IDC_INPUT_TEXT, repeated(u"xyz"_qs, 300));
    QPlainTextEdit* result = field(*page, IDC_RESULT_TEXT);
    QStringList shownAtMessage;
    messages.onMessage = [&](const platform::MessageRecord&) { shownAtMessage << result->toPlainText(); };

    QSignalSpy updates(result, &QPlainTextEdit::textChanged);
    clickRun(*page);
    // 300 write points, one widget update.
    QCOMPARE(updates.count(), 1);
    QCOMPARE(int(result->toPlainText().count(u'|')), 300);
    QCOMPARE(shownAtMessage, QStringList{result->toPlainText()});
    // The field's text is the text its widget shows: nothing is held back anywhere.
    QCOMPARE(text(*page, IDC_RESULT_TEXT), result->toPlainText());

    // Nothing is left for a later turn of the event loop.
    QCoreApplication::processEvents();
    QCOMPARE(updates.count(), 1);
}

void TestPageCommands::grownTextShowsBeforeEachMessageAndAtTheEnd()
{
    MessageRecorder messages;
    const auto page = makePage(IDD_ENCRYPT_PAGE);
    QVERIFY(page);
    QPlainTextEdit* result = field(*page, IDC_RESULT_TEXT);
    QStringList shownAtMessage;
    messages.onMessage = [&](const platform::MessageRecord&) { shownAtMessage << result->toPlainText(); };
    setText(*page, IDC_RESULT_TEXT, u"old"_qs);
    QSignalSpy updates(result, &QPlainTextEdit::textChanged);
    {
        DialogPageServices services(*page);
        services.writeGrownText(IDC_RESULT_TEXT, u"ab", 0);
        services.writeGrownText(IDC_RESULT_TEXT, u"abcd", 2);
        // Read back whole at once; the widget still shows the old text.
        QCOMPARE(services.readText(IDC_RESULT_TEXT), u"abcd");
        QCOMPARE(result->toPlainText(), u"old"_qs);

        services.messageBox(u"一", u"Qirna Ruvi", cipher::kMbOk);
        services.writeGrownText(IDC_RESULT_TEXT, u"abcdef", 4);
        // Of the text, only the characters said to be unchanged are kept: the rest is taken from the write.
        services.writeGrownText(IDC_RESULT_TEXT, u"abXYZ", 2);
        QCOMPARE(services.readText(IDC_RESULT_TEXT), u"abXYZ");
        services.messageBox(u"二", u"Qirna Ruvi", cipher::kMbOk);
        // A message with nothing new to show leaves the widget alone.
        services.messageBox(u"三", u"Qirna Ruvi", cipher::kMbOk);
        services.writeGrownText(IDC_RESULT_TEXT, u"abXYZ\r\n!", 5);
        QCOMPARE(result->toPlainText(), u"abXYZ"_qs);
    }
    QCOMPARE(shownAtMessage, (QStringList{u"abcd"_qs, u"abXYZ"_qs, u"abXYZ"_qs}));
    QCOMPARE(result->toPlainText(), u"abXYZ\n!"_qs);
    QCOMPARE(text(*page, IDC_RESULT_TEXT), u"abXYZ\r\n!"_qs);
    // Once per message that had something new, once at the end.
    QCOMPARE(updates.count(), 3);

    // A plain write replaces the grown text at once, and the next grown write starts from nothing.
    {
        DialogPageServices services(*page);
        services.writeGrownText(IDC_RESULT_TEXT, u"12", 0);
        services.writeText(IDC_RESULT_TEXT, u"plain");
        QCOMPARE(result->toPlainText(), u"plain"_qs);
        services.writeGrownText(IDC_RESULT_TEXT, u"plainer", 5);
        QCOMPARE(services.readText(IDC_RESULT_TEXT), u"plainer");
    }
    QCOMPARE(result->toPlainText(), u"plainer"_qs);
}

void TestPageCommands::readsSeeWhatChangedSinceTheLastRead()
{
    MessageRecorder messages;
    const auto page = makePage(IDD_ENCRYPT_PAGE);
    QVERIFY(page);
    page->GetSafeHwnd()->show();
    setText(*page, IDC_INPUT_TEXT, u"one"_qs);
    DialogPageServices services(*page);
    QCOMPARE(services.readText(IDC_INPUT_TEXT), u"one");
    QCOMPARE(services.readText(IDC_INPUT_TEXT), u"one");

    // The user types while a message box is open: the next read has it.
    messages.onMessage = [&](const platform::MessageRecord&) {
        field(*page, IDC_INPUT_TEXT)->moveCursor(QTextCursor::End);
        QTest::keyClicks(field(*page, IDC_INPUT_TEXT), u" two"_qs);
    };
    services.messageBox(u"?", u"Qirna Ruvi", cipher::kMbOk);
    QCOMPARE(services.readText(IDC_INPUT_TEXT), u"one two");

    // A write to a cell runs its digit filter, which writes again: the next read has the filtered text.
    QCOMPARE(services.readText(IDC_CELL_AA), u"");
    services.writeText(IDC_CELL_AA, u"12a3");
    QCOMPARE(services.readText(IDC_CELL_AA), u"12");
}

QTEST_MAIN(TestPageCommands)
#include "TestPageCommands.moc"
