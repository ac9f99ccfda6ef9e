/*
 * Checks that a plain text with each kind of line break survives encryption on one page and
 * decryption on the other. A MapPage runs cipher::runEncrypt on the same key and text as a
 * reference, and the encrypt page's result must equal it. For the round trip, the result is
 * copied, pasted into the decrypt page, and decrypted back to the plain text. putKey gives every
 * page and map the same key before any command runs.
 */
#include "cipher/EncryptCommand.h"
#include "config/BuildConfig.h"
#include "tests/cipher/MapPage.h"
#include "tests/pages/PageFixture.h"

#include <map>
#include <string>

using namespace pagetest;

// A plain text with any kind of line break goes through the encrypt page, over to the decrypt page and back out
// unit for unit: the breaks are enciphered as they were typed, not as the field happens to store them.
namespace {

// Four cells are filled. QMap::value gives an empty string for every other cell, so putKey clears
// the rest.
const QString kRuneKey = u"31729"_qs;
const QMap<int, QString> kCells = {{0, u"12"_qs}, {7, u"99999999"_qs}, {30, u"5"_qs}, {71, u"123456789"_qs}};

void putKey(KeyGridPage& page, MapPage* map)
{
    setText(page, IDC_RUNE_KEY, kRuneKey);
    for (int k = 0; k < ids::kCellCount; ++k)
        page.m_editCell[std::size_t(k)].SetWindowText(kCells.value(k));
    // With a null map only the page gets the key, which is how the decrypt page is set up, since
    // it needs no reference.
    if (!map)
        return;
    map->setText(IDC_RUNE_KEY, kRuneKey.toStdU16String());
    for (int k = 0; k < ids::kCellCount; ++k)
        map->setText(ids::cellControl(k), kCells.value(k).toStdU16String());
}

void clickButton(CWnd& page, int id)
{
    // Presses the button directly, without going through the event loop; the id must name a button
    // control.
    dynamic_cast<CButton*>(page.GetDlgItem(id))->Click();
}

} // namespace

class TestLineBreakCipher final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::registerResources(); }
    void roundTrip_data();
    void roundTrip();
    void decryptGivesTheBreaksBack_data() { breakKinds(); }
    void decryptGivesTheBreaksBack();

private:
    static QList<QPair<const char*, QString>> texts();
    static void breakKinds();
};

QList<QPair<const char*, QString>> TestLineBreakCipher::texts()
{
    // Each text has one break kind between two lines. The mixed text also has a leading break,
    // doubled LF and CR, a reversed LF CR pair and a trailing CR LF.
    return {
        {"LF", u"第一行\n第二行"_qs},
        {"CR", u"第一行\r第二行"_qs},
        {"CR LF", u"第一行\r\n第二行"_qs},
        {"line separator", u"第一行\u2028第二行"_qs},
        {"paragraph separator", u"第一行\u2029第二行"_qs},
        {"mixed", u"\n1\r2\r\n3\u20284\u20295\n\n6\r\r7\n\r8\r\n"_qs},
    };
}

void TestLineBreakCipher::breakKinds()
{
    QTest::addColumn<QString>("plain");
    for (const auto& [name, text] : texts())
        QTest::addRow("%s", name) << text;
}

// Each text is tried twice: once set directly, and once pasted with Ctrl+V into the focused input
// field.
void TestLineBreakCipher::roundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::addColumn<bool>("pasted");
    for (const auto& [name, text] : texts()) {
        QTest::addRow("%s, written", name) << text << false;
        QTest::addRow("%s, pasted", name) << text << true;
    }
}

void TestLineBreakCipher::roundTrip()
{
    QFETCH(QString, plain);
    QFETCH(bool, pasted);

    const MessageRecorder messages;
    const auto encrypt = makePage(IDD_ENCRYPT_PAGE);
    const auto decrypt = makePage(IDD_DECRYPT_PAGE);
    QVERIFY(encrypt && decrypt);
    MapPage map;
    putKey(*encrypt, &map);
    putKey(*decrypt, nullptr);

    if (pasted) {
        putClipboardText(plain);
        QVERIFY(focusControl(*encrypt, IDC_INPUT_TEXT));
        testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier);
    } else {
        setText(*encrypt, IDC_INPUT_TEXT, plain);
    }
    // The field must give the text back exactly, breaks included, whichever way it was entered.
    QCOMPARE(text(*encrypt, IDC_INPUT_TEXT), plain);

    map.setText(IDC_INPUT_TEXT, plain.toStdU16String());
    // The reference cipher is computed from the plain text with its breaks exactly as given.
    cipher::runEncrypt(map, buildconfig::kKeySuffix);
    clickButton(*encrypt, IDC_RUN);
    const QString cipherText = text(*encrypt, IDC_RESULT_TEXT);
    QCOMPARE(cipherText, QString::fromStdU16String(map.text(IDC_RESULT_TEXT)));

    // Copied on one page, pasted into the other, as the user moves it.
    clickButton(*encrypt, IDC_COPY_RESULT);
    QVERIFY(focusControl(*decrypt, IDC_INPUT_TEXT));
    testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(*decrypt, IDC_INPUT_TEXT), cipherText);
    clickButton(*decrypt, IDC_RUN);
    QCOMPARE(text(*decrypt, IDC_RESULT_TEXT), plain);
    // Exactly three messages, one per click, in the order of the clicks.
    QCOMPARE(messages.texts(), (QStringList{u"加密己完成"_qs, u"复制成功"_qs, u"解密己完成"_qs}));
}

// A cipher text made from a plain text with these breaks (as a peer's program makes it) decrypts to exactly that
// plain text.
void TestLineBreakCipher::decryptGivesTheBreaksBack()
{
    QFETCH(QString, plain);
    const MessageRecorder messages;
    MapPage map;
    const auto decrypt = makePage(IDD_DECRYPT_PAGE);
    QVERIFY(decrypt);
    putKey(*decrypt, &map);
    map.setText(IDC_INPUT_TEXT, plain.toStdU16String());
    cipher::runEncrypt(map, buildconfig::kKeySuffix);
    const QString cipherText = QString::fromStdU16String(map.text(IDC_RESULT_TEXT));
    // The reference cipher text must end with a bar.
    QVERIFY(cipherText.endsWith(u'|'));

    // The text is set directly, not pasted, so only the decrypt page and the reference cipher take
    // part.
    setText(*decrypt, IDC_INPUT_TEXT, cipherText);
    clickButton(*decrypt, IDC_RUN);
    QCOMPARE(text(*decrypt, IDC_RESULT_TEXT), plain);
    QCOMPARE(messages.texts(), QStringList{u"解密己完成"_qs});
}

QTEST_MAIN(TestLineBreakCipher)
#include "TestLineBreakCipher.moc"
