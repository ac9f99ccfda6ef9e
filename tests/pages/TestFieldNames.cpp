// What a screen reader hears for each field: the static text just before the field in its template, through Qt's
// accessibility interface, on the real pages and on small templates of our own.
#include "pages/CDialog1.h"
#include "pages/CDialog2.h"
#include "platform/CDialog.h"
#include "platform/ResourceRegistry.h"
#include "res/Resource.h"
#include "tests/pages/PageFixture.h"
#include "tests/toolspage/ToolsPageFixture.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <map>
#include <memory>

using Names = QMap<int, QString>;

namespace {

// The accessible name and the labels that the accessibility relations give for a widget.
QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

QStringList labelRelations(QWidget* widget)
{
    QStringList labels;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    if (!iface)
        return {QStringLiteral("(no interface)")};
    for (const auto& [other, relation] : iface->relations(QAccessible::Label)) {
        if (relation & QAccessible::Label)
            labels << other->text(QAccessible::Name);
    }
    return labels;
}

// Every edit control of a page, by control number.
std::map<int, QWidget*> fields(const CWnd& page)
{
    std::map<int, QWidget*> found;
    for (QWidget* w : page.GetSafeHwnd()->findChildren<QWidget*>()) {
        if (dynamic_cast<EditControl*>(w))
            found.emplace(w->property(platform::kControlIdProperty).toInt(), w);
    }
    return found;
}

enum : int
{
    kTemplateId = 960,
    kMnemonic = 10,
    kDoubled,
    kTrailing,
    kMultiLine,
    kAfterButton,
    kButton,
    kAfterField,
};

constexpr DWORD kLine = ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DlgItemTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Static, "&Key:", 0, 0, 40, 8, 0, 0},
    {kMnemonic, ControlKind::Edit, "", 40, 0, 40, 12, kLine, WS_EX_CLIENTEDGE},
    {IDC_STATIC, ControlKind::Static, "Salt && pepper", 0, 20, 40, 8, 0, 0},
    {kDoubled, ControlKind::Edit, "", 40, 20, 40, 12, kLine, WS_EX_CLIENTEDGE},
    {IDC_STATIC, ControlKind::Static, "Last&", 0, 40, 40, 8, 0, 0},
    {kTrailing, ControlKind::Edit, "", 40, 40, 40, 12, kLine, WS_EX_CLIENTEDGE},
    {IDC_STATIC, ControlKind::Static, "多行&文本", 0, 60, 40, 8, 0, 0},
    {kMultiLine, ControlKind::Edit, "", 40, 60, 80, 30, ES_MULTILINE | WS_BORDER | WS_TABSTOP, 0},
    {IDC_STATIC, ControlKind::Static, "按钮前", 0, 100, 40, 8, 0, 0},
    {kButton, ControlKind::Button, "按钮", 40, 100, 40, 14, WS_TABSTOP, 0},
    {kAfterButton, ControlKind::Edit, "", 90, 100, 40, 12, kLine, WS_EX_CLIENTEDGE},
    {kAfterField, ControlKind::Edit, "", 140, 100, 40, 12, kLine, WS_EX_CLIENTEDGE},
};
constexpr DlgTemplate kTemplate{kTemplateId, nullptr,        0, 0,        200, 130, WS_CHILD | DS_SETFONT,
                                0,           "MS Shell Dlg", 8, kControls};

} // namespace

class TestFieldNames final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { platform::registerDialogTemplate(&kTemplate); }

    // The real pages: only the fields with a static text right before them in the template have a name, and the
    // label names them in the accessibility relations too.
    void realPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<Names>("named");
        const Names encrypt{{ids::cellControl(0), QStringLiteral("待加密文->")}};
        const Names decrypt{{ids::cellControl(0), QStringLiteral("待解密文->")}};
        const Names tools{
            {IDC_GLYPH_TEXT_OUT, QStringLiteral("随 机象 文 ：")},
            {IDC_RUNE_KEY_OUT, QStringLiteral("—>>随机符文位数在10240以内即可超过自动修剪")},
            {IDC_GLYPH_COUNT, QStringLiteral("象 文 个 数 ：")},
        };
        QTest::newRow("encrypt") << int(IDD_ENCRYPT_PAGE) << encrypt;
        QTest::newRow("decrypt") << int(IDD_DECRYPT_PAGE) << decrypt;
        QTest::newRow("tools") << int(IDD_TOOLS_PAGE) << tools;
    }
    void realPages()
    {
        QFETCH(int, page);
        QFETCH(Names, named);
        std::unique_ptr<CDialog> dialog;
        if (page == IDD_TOOLS_PAGE)
            dialog = toolstest::makeToolsPage();
        else
            dialog = pagetest::makePage(page);
        QVERIFY(dialog);

        const std::map<int, QWidget*> all = fields(*dialog);
        QVERIFY(all.size() > std::size_t(named.size()));
        for (auto it = named.cbegin(); it != named.cend(); ++it)
            QVERIFY2(all.count(it.key()), qPrintable(QString::number(it.key())));
        for (const auto& [id, field] : all) {
            const QString expected = named.value(id);
            QCOMPARE(accessibleName(field), expected);
            QCOMPARE(labelRelations(field), expected.isEmpty() ? QStringList() : QStringList{expected});
        }
        // The label whose text names a field has that field as its buddy.
        for (QLabel* label : dialog->GetSafeHwnd()->findChildren<QLabel*>()) {
            const auto id = named.key(label->text(), -1);
            QCOMPARE(label->buddy(), id == -1 ? nullptr : all.at(id));
        }
    }

    // The mnemonic marker is not said; a doubled one is a plain "&"; a field after a button or another field has no
    // name even where a static text stands before those.
    void mnemonicsAndGaps_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("marker") << int(kMnemonic) << QStringLiteral("Key:");
        QTest::newRow("doubled") << int(kDoubled) << QStringLiteral("Salt & pepper");
        QTest::newRow("trailing marker") << int(kTrailing) << QStringLiteral("Last");
        QTest::newRow("multi-line field") << int(kMultiLine) << QStringLiteral("多行文本");
        QTest::newRow("after a button") << int(kAfterButton) << QString();
        QTest::newRow("after a field") << int(kAfterField) << QString();
    }
    void mnemonicsAndGaps()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        testsupport::registerResources();
        CDialog dialog(kTemplateId);
        QVERIFY(dialog.Create(kTemplateId, nullptr));
        QWidget* field = testsupport::widget(dialog, id);
        QVERIFY(field);
        QCOMPARE(accessibleName(field), name);
        QCOMPARE(labelRelations(field).size(), name.isEmpty() ? 0 : 1);
    }

    // The label's mnemonic takes the keyboard to its field, as in a dialog of the platform.
    void mnemonicFocusesField()
    {
        testsupport::registerResources();
        CDialog dialog(kTemplateId);
        QVERIFY(dialog.Create(kTemplateId, nullptr));
        QWidget* window = dialog.GetSafeHwnd();
        QVERIFY(testsupport::showActive(window));
        testsupport::widget(dialog, kButton)->setFocus();
        QTest::keyClick(window, Qt::Key_K, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), testsupport::widget(dialog, kMnemonic));
    }
};

QTEST_MAIN(TestFieldNames)
#include "TestFieldNames.moc"
