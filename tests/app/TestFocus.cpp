#include "app/CVeltraneDlg.h"
#include "app/Globals.h"
#include "platform/CTabCtrl.h"
#include "platform/ResourceRegistry.h"
#include "platform/WidgetProperties.h"
#include "res/Resource.h"
#include "tests/support/StandInBrowser.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// This result marks a window closed by runMainWindow itself, as opposed to IDCANCEL, which the
// tests expect when Escape ends the window.
constexpr INT_PTR kStillOpen = -2;

// Runs the main window modally; `inside` runs in its modal loop. A window that is still open
// afterwards is ended with kStillOpen.
INT_PTR runMainWindow(CVeltraneDlg& dlg, const std::function<void()>& inside)
{
    // A zero timer fires once an event loop runs, which is DoModal's loop started on the next
    // line. The references captured stay valid because DoModal does not return until the window
    // ends.
    QTimer::singleShot(0, [&] {
        // If the window cannot be shown active, the body is skipped, and the values it would
        // record keep their initial values.
        if (testsupport::showActive(dlg.GetSafeHwnd()))
            inside();
        // A window already closed by a key in the body is left alone, so DoModal returns that
        // key's result. A failed QVERIFY in the body returns only from the lambda, and this still
        // closes the window.
        if (dlg.GetSafeHwnd() && dlg.GetSafeHwnd()->isVisible())
            dlg.EndDialog(int(kStillOpen));
    });
    return dlg.DoModal();
}

QTabBar* tabBarOf(CVeltraneDlg& dlg)
{
    // tab is null when the item at IDC_TAB is not a CTabCtrl.
    auto* tab = dynamic_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
    return tab ? tab->tabBar() : nullptr;
}

CDialog* pageOfTab(int tab)
{
    // Indices follow the tab order 0 to 3; tab must lie in that range.
    CDialog* pages[] = {&g_dlgEncrypt, &g_dlgDecrypt, &g_dlgTools, &g_dlgAbout};
    return pages[tab];
}

QWidget* controlOf(CDialog& page, int id)
{
    CWnd* control = page.GetDlgItem(id);
    return control ? control->GetSafeHwnd() : nullptr;
}

QLabel* labelOf(CDialog& page, const QString& text)
{
    // Matches the exact text, searching all descendants; the first match wins.
    for (QLabel* label : page.GetSafeHwnd()->findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// A point of the page that no control covers.
QPoint emptySpotOf(CDialog& page)
{
    QWidget* widget = page.GetSafeHwnd();
    // Samples a grid every 5 pixels from (2,2). It returns (-1,-1) when every sampled point lies
    // on a child, and callers check x >= 0.
    for (int y = 2; y < widget->height(); y += 5) {
        for (int x = 2; x < widget->width(); x += 5) {
            if (!widget->childAt(x, y))
                return {x, y};
        }
    }
    return {-1, -1};
}

// Which widget it is, readable after the window is gone: its class and its control number.
QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("no focus");
    // The control number is a dynamic property. Widgets without it, such as the tab strip, read as
    // the class name alone, hence expectations like "QTabBar" next to "QPlainTextEdit <id>".
    const QVariant id = widget->property(platform::kControlIdProperty);
    return QString::fromLatin1(widget->metaObject()->className()) +
           (id.isValid() ? QStringLiteral(" %1").arg(id.toInt()) : QString());
}

QString focusNow()
{
    return describe(QApplication::focusWidget());
}

void clickAt(QWidget* widget, QPoint pos = {})
{
    // A null pos means the widget's centre, so an explicit click at (0,0) falls back to the
    // centre.
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos.isNull() ? widget->rect().center() : pos);
}

void selectTab(CVeltraneDlg& dlg, int tab)
{
    QTabBar* bar = tabBarOf(dlg);
    // Clicks the tab's own rectangle, switching pages the way a user would.
    clickAt(bar, bar->tabRect(tab).center());
}

} // namespace

class TestFocus final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::registerResources();
        // Registered once, before any test creates a CVeltraneDlg and so the about page's browser
        // control.
        StandInBrowser::registerAsBrowserControl();
    }

    void clickWhereNoFocusCanGoKeepsIt_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("label"); // empty: the page's background
        QTest::addColumn<int>("key");

        const int enter = Qt::Key_Return;
        const int escape = Qt::Key_Escape;
        // Row values are the tab, the field to focus and type into, the label text to click (empty
        // for a background spot) and the key to press.
        QTest::newRow("加密 label, Enter") << 0 << IDC_INPUT_TEXT << "待加密文->" << enter;
        QTest::newRow("加密 label, Escape") << 0 << IDC_INPUT_TEXT << "待加密文->" << escape;
        QTest::newRow("加密 background, Enter") << 0 << IDC_RUNE_KEY << "" << enter;
        QTest::newRow("加密 background, Escape") << 0 << IDC_CELL_AA << "" << escape;
        QTest::newRow("解密 row label, Escape") << 1 << IDC_INPUT_TEXT << "A" << escape;
        QTest::newRow("工具 label, Enter") << 2 << IDC_GLYPH_COUNT << "随机符文 :" << enter;
        QTest::newRow("工具 background, Enter") << 2 << IDC_RUNE_KEY_OUT << "" << enter;
    }

    // A click on a label or a page's background leaves the focus in the field, so Enter and
    // Escape stay the page's and never end the program.
    void clickWhereNoFocusCanGoKeepsIt()
    {
        QFETCH(int, tab);
        QFETCH(int, field);
        QFETCH(QString, label);
        QFETCH(int, key);

        CVeltraneDlg dlg;
        QString focusAfterClick;
        QString fieldName;
        QString textAfterKey;
        const INT_PTR ended = runMainWindow(dlg, [&] {
            if (tab != 0)
                selectTab(dlg, tab);
            CDialog& page = *pageOfTab(tab);
            QWidget* fieldWidget = controlOf(page, field);
            QVERIFY(fieldWidget);
            fieldName = describe(fieldWidget);
            // The click gives the field focus, and "12" is text that must still be there after the
            // key.
            clickAt(fieldWidget);
            QTest::keyClicks(fieldWidget, QStringLiteral("12"));
            QCOMPARE(QApplication::focusWidget(), fieldWidget);

            if (label.isEmpty()) {
                const QPoint spot = emptySpotOf(page);
                // On failure QVERIFY leaves only the lambda, so the checks after runMainWindow
                // fail as well.
                QVERIFY(spot.x() >= 0);
                clickAt(page.GetSafeHwnd(), spot);
            } else {
                QLabel* target = labelOf(page, label);
                QVERIFY(target);
                clickAt(target);
            }
            focusAfterClick = focusNow();
            // The key goes to whichever widget holds focus after the click, as a user's key would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            textAfterKey = page.GetDlgItem(field)->GetWindowText();
        });
        QCOMPARE(focusAfterClick, fieldName);
        // kStillOpen shows that only runMainWindow closed the window: neither Enter nor Escape
        // ended it.
        QCOMPARE(ended, kStillOpen);
        QCOMPARE(textAfterKey, QStringLiteral("12"));
    }

    void clickOnTheTabStripFocusesIt()
    {
        CVeltraneDlg dlg;
        bool stripFocused = false;
        const INT_PTR ended = runMainWindow(dlg, [&] {
            clickAt(controlOf(g_dlgEncrypt, IDC_INPUT_TEXT));
            QTabBar* bar = tabBarOf(dlg);
            // Clicking the current tab switches nothing, so only the focus moves.
            clickAt(bar, bar->tabRect(0).center()); // the tab already selected
            stripFocused = QApplication::focusWidget() == bar;
            // On the strip Escape is the main window's Cancel.
            QTest::keyClick(bar, Qt::Key_Escape);
        });
        QVERIFY(stripFocused);
        // IDCANCEL here shows that Escape on the strip ended the dialog.
        QCOMPARE(ended, INT_PTR(IDCANCEL));
    }

    void clickOnTheTabControlsFrameMovesNoFocus()
    {
        CVeltraneDlg dlg;
        QString focus;
        runMainWindow(dlg, [&] {
            clickAt(controlOf(g_dlgEncrypt, IDC_RUNE_KEY));
            // The border below the pages belongs to the tab control itself, not to its strip.
            QWidget* tabs = dlg.GetDlgItem(IDC_TAB)->GetSafeHwnd();
            // The bottom row of the tab control lies below its strip. The focus must stay in the
            // rune key field.
            clickAt(tabs, QPoint(tabs->width() / 2, tabs->height() - 1));
            focus = focusNow();
        });
        QCOMPARE(focus, QStringLiteral("QPlainTextEdit %1").arg(IDC_RUNE_KEY));
    }

    // Escape hides the tools page; the focus goes with it to the tab control, so what is typed
    // next never reaches the hidden fields.
    void escapeOnTheToolsPageHandsTheFocusToTheTabControl_data()
    {
        QTest::addColumn<int>("field");
        QTest::newRow("rune key output") << IDC_RUNE_KEY_OUT;
        QTest::newRow("glyph count") << IDC_GLYPH_COUNT;
        QTest::newRow("generate button") << IDC_GENERATE_RUNE_KEY;
    }

    void escapeOnTheToolsPageHandsTheFocusToTheTabControl()
    {
        QFETCH(int, field);
        CVeltraneDlg dlg;
        bool hidden = false;
        QString focus;
        QStringList textsAfter;
        QStringList textsBefore;
        runMainWindow(dlg, [&] {
            selectTab(dlg, 2);
            // Known text in both fields, so that unchanged text after select-all, Delete and
            // typing shows none of those keys reached them.
            g_dlgTools.GetDlgItem(IDC_RUNE_KEY_OUT)->SetWindowText(QStringLiteral("123456789"));
            g_dlgTools.GetDlgItem(IDC_GLYPH_COUNT)->SetWindowText(QStringLiteral("7"));
            for (int id : {IDC_RUNE_KEY_OUT, IDC_GLYPH_COUNT})
                textsBefore << g_dlgTools.GetDlgItem(id)->GetWindowText();
            QWidget* target = controlOf(g_dlgTools, field);
            QVERIFY(target);
            if (field == IDC_GENERATE_RUNE_KEY)
                g_dlgTools.GetDlgItem(field)->SetFocus(); // a click would press the button
            else
                clickAt(target);
            // The target must hold focus before Escape, or the test would not exercise Escape from
            // that field.
            QCOMPARE(QApplication::focusWidget(), target);

            QTest::keyClick(target, Qt::Key_Escape);
            // Recorded inside the body, while the window is still open.
            hidden = !g_dlgTools.IsWindowVisible();
            focus = focusNow();
            // What the user does next: select all, delete, type.
            testsupport::keyToFocus(Qt::Key_A, Qt::ControlModifier);
            testsupport::keyToFocus(Qt::Key_Delete);
            testsupport::typeToFocus(QStringLiteral("5"));
            for (int id : {IDC_RUNE_KEY_OUT, IDC_GLYPH_COUNT})
                textsAfter << g_dlgTools.GetDlgItem(id)->GetWindowText();
        });
        QVERIFY(hidden);
        // "QTabBar" has no control number, because the strip carries no control id property.
        QCOMPARE(focus, QStringLiteral("QTabBar"));
        QCOMPARE(textsAfter, textsBefore);
    }

    void escapeOnTheAboutPageHandsTheFocusToTheTabControl()
    {
        CVeltraneDlg dlg;
        bool hidden = false;
        QString focus;
        QTabBar* bar = nullptr;
        runMainWindow(dlg, [&] {
            bar = tabBarOf(dlg);
            selectTab(dlg, 3);
            // The browser keeps its own keys; Escape is the page's where the page itself has the focus.
            g_dlgAbout.SetFocus();
            // The page widget itself, not the browser, must hold focus for Escape to reach the
            // page.
            QCOMPARE(QApplication::focusWidget(), g_dlgAbout.GetSafeHwnd());
            QTest::keyClick(g_dlgAbout.GetSafeHwnd(), Qt::Key_Escape);
            hidden = !g_dlgAbout.IsWindowVisible();
            focus = focusNow();
        });
        QVERIFY(hidden);
        QCOMPARE(focus, QStringLiteral("QTabBar"));
    }

    // A tab selected without the strip taking the focus (as an assistive technology selects one): the page that
    // had the focus is hidden with the focus inside.
    void tabSwitchHandsTheFocusOfTheHiddenPageToTheTabControl_data()
    {
        QTest::addColumn<int>("fromTab");
        QTest::addColumn<int>("field"); // 0: the about page's browser
        QTest::newRow("加密 input") << 0 << IDC_INPUT_TEXT;
        QTest::newRow("关于 browser") << 3 << 0;
    }

    void tabSwitchHandsTheFocusOfTheHiddenPageToTheTabControl()
    {
        QFETCH(int, fromTab);
        QFETCH(int, field);
        CVeltraneDlg dlg;
        bool switched = false;
        QString focus;
        QTabBar* bar = nullptr;
        runMainWindow(dlg, [&] {
            bar = tabBarOf(dlg);
            if (fromTab != 0)
                selectTab(dlg, fromTab);
            CDialog& page = *pageOfTab(fromTab);
            // Field 0 selects the browser control, IDC_EXPLORER, of the about page.
            QWidget* target = field ? controlOf(page, field) : controlOf(page, IDC_EXPLORER);
            QVERIFY(target);
            clickAt(target);
            QCOMPARE(QApplication::focusWidget(), target);

            // setCurrentIndex changes the tab without a click, so the strip never takes focus. It
            // moves from tab 0 to 1, or from tab 3 to 2.
            bar->setCurrentIndex(fromTab == 0 ? 1 : 2);
            // Both the index change and the old page being hidden are required.
            switched = bar->currentIndex() != fromTab && !page.IsWindowVisible();
            focus = focusNow();
        });
        QVERIFY(switched);
        QCOMPARE(focus, QStringLiteral("QTabBar"));
    }

    void hidingAPageWithoutTheFocusLeavesTheFocus()
    {
        CVeltraneDlg dlg;
        QString focus;
        runMainWindow(dlg, [&] {
            clickAt(controlOf(g_dlgEncrypt, IDC_RUNE_KEY));
            // Neither hidden page holds focus, so focus must stay in the encrypt page's field.
            g_dlgTools.ShowWindow(SW_HIDE);
            g_dlgDecrypt.ShowWindow(SW_HIDE);
            focus = focusNow();
        });
        QCOMPARE(focus, QStringLiteral("QPlainTextEdit %1").arg(IDC_RUNE_KEY));
    }
};

int main(int argc, char** argv)
{
    // A QApplication is created here, unlike the appless main, because widgets, clicks and focus
    // need one.
    QApplication app(argc, argv);
    TestFocus test;
    // qExec runs initTestCase first, then each test slot in the order declared.
    return QTest::qExec(&test, argc, argv);
}

#include "TestFocus.moc"
