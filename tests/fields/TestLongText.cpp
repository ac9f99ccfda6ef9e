#include "platform/TextEditWidget.h"
#include "tests/fields/FieldsFixture.h"
#include "tests/support/LongTexts.h"

#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QTextDocument>

using namespace fieldstest;

Q_DECLARE_METATYPE(fieldstest::Page)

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

    const QList<QPair<const char*, QString>> kinds = longtexts::megabyteTexts();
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
    QVERIFY(longtexts::longestBlock(*field->document()) <= TextEditWidget::kPieceLength);

    testsupport::keyToFocus(Qt::Key_End, Qt::ControlModifier);
    testsupport::typeToFocus(u"7"_qs);
    QCoreApplication::processEvents();
    const bool takesTheKey = id != IDC_RUNE_KEY || page == Page::Tools || kept.size() < ids::kRuneKeyLimit;
    QCOMPARE(testsupport::text(target, id), takesTheKey ? kept + u"7"_qs : kept);
}

QTEST_MAIN(TestLongText)
#include "TestLongText.moc"
