#include "platform/EditControl.h"
#include "tests/fields/FieldsFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QTextDocument>

using namespace fieldstest;

Q_DECLARE_METATYPE(fieldstest::Page)

namespace {

constexpr int kMegabyte = 1 << 20;

QString repeatedTo(const QString& unit, int length)
{
    QString text = unit.repeated(length / int(unit.size()) + 1);
    text.truncate(length);
    return text;
}

QString cjk(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(QChar(char16_t(0x4E00 + (i * 31) % 0x5000)));
    return text;
}

int longestBlock(const QTextDocument& document)
{
    int longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}

} // namespace

// A megabyte of text pasted into any multi-line field with Ctrl+V, then a key typed after it: nothing is lost or
// changed, and no line is held in one piece long enough to make Qt's layout slow.
class TestLongText final : public QObject
{
    Q_OBJECT

private slots:
    void pasteAndType_data();
    void pasteAndType();
};

void TestLongText::pasteAndType_data()
{
    QTest::addColumn<Page>("page");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    const QList<QPair<const char*, QString>> kinds = {
        {"digits", repeatedTo(u"3141592653"_qs, kMegabyte)},
        {"words", repeatedTo(u"lorem ipsum dolor sit amet "_qs, kMegabyte)},
        {"CJK", cjk(kMegabyte)},
        {"many lines", repeatedTo(u"1234567890 abc 中文\r\n"_qs, kMegabyte)},
    };
    for (const Field& field : kMultiLineFields) {
        for (const auto& [kind, text] : kinds) {
            QString kept = text;
            // The rune key takes 10240 characters, and its digit filter keeps only the digits 1 to 9 before the
            // first other character.
            if (field.id == IDC_RUNE_KEY && field.page != Page::Tools) {
                kept = text.left(ids::kRuneKeyLimit);
                const auto bad = std::find_if(kept.begin(), kept.end(), [](QChar c) { return c < u'1' || c > u'9'; });
                kept.truncate(bad - kept.begin());
            }
            QTest::addRow("%s: %s", field.name, kind) << field.page << field.id << text << kept;
        }
    }
}

void TestLongText::pasteAndType()
{
    QFETCH(Page, page);
    QFETCH(int, id);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);

    Pages pages;
    QVERIFY(pages.ok());
    CWnd& target = pages.page(page);
    QVERIFY(testsupport::focusControl(target, id));
    auto* field = dynamic_cast<TextEditWidget*>(testsupport::widget(target, id));
    QVERIFY(field);

    QGuiApplication::clipboard()->setText(pasted);
    testsupport::keyToFocus(Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(testsupport::text(target, id), kept);
    QVERIFY(longestBlock(*field->document()) <= TextEditWidget::kPieceLength);

    testsupport::keyToFocus(Qt::Key_End, Qt::ControlModifier);
    testsupport::typeToFocus(u"7"_qs);
    QCoreApplication::processEvents();
    const bool takesTheKey = id != IDC_RUNE_KEY || page == Page::Tools || kept.size() < ids::kRuneKeyLimit;
    QCOMPARE(testsupport::text(target, id), takesTheKey ? kept + u"7"_qs : kept);
}

QTEST_MAIN(TestLongText)
#include "TestLongText.moc"
