/*
 * Checks that installing the application's Qt translations switches the standard edit context
 * menus from Qt's English to Chinese. initTestCase creates and shows an encryption page and a
 * tools page once; the single case first confirms an English entry on one field, then calls
 * installQtTranslations and compares the whole menu of five fields across both pages. main forces
 * an English locale before QApplication exists, so the starting state does not depend on the
 * user's system.
 */
#include "app/CVeltraneApp.h"
#include "cipher/ControlIds.h"
#include "pages/CDialog1.h"
#include "res/Resource.h"
#include "tests/support/TestSupport.h"
#include "tools/CDialog4.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

// Opens the field's context menu with a right click on its window, as the user does, and reads
// its entries without the shortcut column; the menu is closed again without choosing anything.
QStringList contextMenuOf(QWidget* field)
{
    // For scrolled fields such as multi-line edits the click must land on the viewport, where
    // their mouse events arrive.
    auto* area = qobject_cast<QAbstractScrollArea*>(field);
    QWidget* target = area ? area->viewport() : field;
    if (!testsupport::showActive(target))
        return {QStringLiteral("<window not active>")};
    QWidget* window = target->window();
    // The click goes to the top-level window handle at the field's centre mapped into window
    // coordinates, so Qt routes it as a real click.
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, target->mapTo(window, target->rect().center()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return {QStringLiteral("<no menu>")};
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text().section(u'\t', 0, 0);
    }
    // Closing the popup keeps it from catching the next right click.
    menu->close();
    return entries;
}

QWidget* controlOf(CWnd& page, int id)
{
    CWnd* control = page.GetDlgItem(id);
    // Null when the page has no control with that id.
    return control ? control->GetSafeHwnd() : nullptr;
}

} // namespace

class TestQtTranslations final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::registerResources();
        m_encrypt = std::make_unique<CDialog1>();
        QVERIFY(m_encrypt->Create(IDD_ENCRYPT_PAGE, nullptr));
        m_tools = std::make_unique<CDialog4>();
        QVERIFY(m_tools->Create(IDD_TOOLS_PAGE, nullptr));
        m_encrypt->ShowWindow(SW_SHOWNORMAL);
        m_tools->ShowWindow(SW_SHOWNORMAL);
    }

    void cleanupTestCase()
    {
        // The pages are destroyed before QApplication goes away at the end of main.
        m_encrypt.reset();
        m_tools.reset();
    }

    void menusSpeakChineseOnAnEnglishSystem()
    {
        // Before: Qt's own English, on a system whose locale is English.
        QCOMPARE(QLocale().language(), QLocale::English);
        QWidget* runeKey = controlOf(*m_encrypt, IDC_RUNE_KEY);
        QVERIFY(runeKey);
        // &Paste is Qt's untranslated entry.
        QVERIFY(contextMenuOf(runeKey).contains(QStringLiteral("&Paste")));

        QVERIFY(CVeltraneApp::installQtTranslations());

        // Seven entries in order; only the first five carry a mnemonic marker.
        const QStringList expected{"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除", "全选"};
        struct Field
        {
            CWnd* page;
            int id;
        };
        for (const Field& f : {Field{m_encrypt.get(), IDC_RUNE_KEY}, Field{m_encrypt.get(), IDC_INPUT_TEXT},
                               Field{m_encrypt.get(), IDC_CELL_AA}, Field{m_tools.get(), IDC_GLYPH_COUNT},
                               Field{m_tools.get(), IDC_RUNE_KEY_OUT}}) {
            QWidget* field = controlOf(*f.page, f.id);
            QVERIFY(field);
            QCOMPARE(contextMenuOf(field), expected);
        }
    }

private:
    std::unique_ptr<CDialog1> m_encrypt;
    std::unique_ptr<CDialog4> m_tools;
};

int main(int argc, char** argv)
{
    // The user's locale does not matter: take an English one.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LANGUAGE", "en_US");
    // Makes QLocale() English for the case's first check.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    TestQtTranslations test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestQtTranslations.moc"
