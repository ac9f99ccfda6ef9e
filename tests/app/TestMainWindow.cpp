#include "app/CVeltraneDlg.h"
#include "app/Globals.h"
#include "platform/CTabCtrl.h"
#include "platform/ResourceRegistry.h"
#include "res/Resource.h"
#include "tests/support/StandInBrowser.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

// Runs the main window modally; `inside` runs in its modal loop and must end it.
INT_PTR runMainWindow(CVeltraneDlg& dlg, const std::function<void()>& inside)
{
    // The callback is queued with zero delay, so it runs only once DoModal's event loop is
    // spinning and the window exists; it captures by reference, which holds because DoModal blocks
    // until the loop ends.
    QTimer::singleShot(0, [&] {
        inside();
        // A check that failed returned early: end the loop anyway.
        if (dlg.GetSafeHwnd() && dlg.GetSafeHwnd()->isVisible())
            dlg.EndDialog(-2);
    });
    // Returns whatever EndDialog was given: IDOK from a check, -2 when the fallback ended the
    // loop, or IDCANCEL from the close box as closeBoxEndsTheProgram expects.
    return dlg.DoModal();
}

CTabCtrl* tabOf(CVeltraneDlg& dlg)
{
    // The callers use the result directly, so the control with IDC_TAB must be a CTabCtrl.
    return dynamic_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
}

// Visibility of the pages in the order encryption, decryption, about, tools.
QList<bool> visiblePages()
{
    // Each IsWindowVisible result is converted to bool so the list compares equal to QList<bool>
    // literals.
    return {bool(g_dlgEncrypt.IsWindowVisible()), bool(g_dlgDecrypt.IsWindowVisible()),
            bool(g_dlgAbout.IsWindowVisible()), bool(g_dlgTools.IsWindowVisible())};
}

} // namespace

// Each private slot is a Qt Test case; a slot with a _data twin runs once per row the twin adds.
class TestMainWindow final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        testsupport::registerResources();
        StandInBrowser::registerAsBrowserControl();
    }

    // Runs before each case; the navigation list outlives dialogs, so without clearing it later
    // cases would see earlier dialogs' navigations.
    void init() { StandInBrowser::navigations().clear(); }

    void startsOnTheEncryptionTab()
    {
        CVeltraneDlg dlg;
        QStringList tabs;
        // -2 differs from any valid index and from -1, no selection, so a callback that never ran
        // leaves a value that fails the comparison.
        int selected = -2;
        QList<bool> visible;
        runMainWindow(dlg, [&] {
            CTabCtrl* tab = tabOf(dlg);
            for (int i = 0; i < tab->GetItemCount(); ++i)
                tabs << tab->tabBar()->tabText(i);
            selected = tab->GetCurSel();
            visible = visiblePages();
            dlg.EndDialog(IDOK);
        });
        // Tab labels in tab order: encryption, decryption, tools, about.
        QCOMPARE(tabs, (QStringList{"加密", "解密", "工具", "关于"}));
        QCOMPARE(selected, 0);
        QCOMPARE(visible, (QList<bool>{true, false, false, false}));
    }

    void captionAndFixedSize()
    {
        CVeltraneDlg dlg;
        QString title;
        QSize minimum, maximum;
        runMainWindow(dlg, [&] {
            title = dlg.GetSafeHwnd()->windowTitle();
            minimum = dlg.GetSafeHwnd()->minimumSize();
            maximum = dlg.GetSafeHwnd()->maximumSize();
            dlg.EndDialog(IDOK);
        });
        // Compared exactly, trailing space included.
        QCOMPARE(title, QStringLiteral("Qirna Ruvi 3.3 241101 "));
        // Equal minimum and maximum sizes keep the window from being resized; the next check rules
        // out both being empty.
        QCOMPARE(minimum, maximum);
        QVERIFY(!minimum.isEmpty());
    }

    void selectionShowsItsPage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<bool>>("visible");
        // The tools page sits under the third tab, the about page under the fourth.
        QTest::newRow("加密") << 0 << QList<bool>{true, false, false, false};
        QTest::newRow("解密") << 1 << QList<bool>{false, true, false, false};
        QTest::newRow("工具") << 2 << QList<bool>{false, false, false, true};
        QTest::newRow("关于") << 3 << QList<bool>{false, false, true, false};
    }

    void selectionShowsItsPage()
    {
        QFETCH(int, tab);
        QFETCH(QList<bool>, visible);
        CVeltraneDlg dlg;
        QList<bool> seen;
        runMainWindow(dlg, [&] {
            // A fresh dialog starts on 0, and setCurrentIndex emits no change when the index
            // equals the current one.
            if (tab == 0)
                tabOf(dlg)->tabBar()->setCurrentIndex(1); // away first, so that 0 is a change
            tabOf(dlg)->tabBar()->setCurrentIndex(tab);
            seen = visiblePages();
            dlg.EndDialog(IDOK);
        });
        QCOMPARE(seen, visible);
    }

    void clickOnATabSwitches()
    {
        CVeltraneDlg dlg;
        QList<bool> seen;
        runMainWindow(dlg, [&] {
            QTabBar* bar = tabOf(dlg)->tabBar();
            // A synthesized click at the centre of the second tab, so the switch goes through
            // QTabBar's own mouse handling rather than setCurrentIndex.
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
            seen = visiblePages();
            dlg.EndDialog(IDOK);
        });
        QCOMPARE(seen, (QList<bool>{false, true, false, false}));
    }

    void selectionOutsideTheTabsChangesNothing()
    {
        CVeltraneDlg dlg;
        QList<bool> before, after;
        runMainWindow(dlg, [&] {
            // Starting from the decryption page makes an unwanted switch back to the encryption
            // page visible in the comparison.
            tabOf(dlg)->tabBar()->setCurrentIndex(1);
            before = visiblePages();
            // No selection at all: the notification finds -1.
            tabOf(dlg)->tabBar()->blockSignals(true);
            tabOf(dlg)->tabBar()->setCurrentIndex(-1);
            tabOf(dlg)->tabBar()->blockSignals(false);
            // The notification is sent directly with a zeroed header; result starts at 1 so the
            // check below shows the handler set it to 0.
            NMHDR header{};
            LRESULT result = 1;
            dlg.OnCmdMsg(WM_NOTIFY, TCN_SELCHANGE, IDC_TAB, &header, &result);
            after = visiblePages();
            QCOMPARE(result, LRESULT(0));
            dlg.EndDialog(IDOK);
        });
        QCOMPARE(before, (QList<bool>{false, true, false, false}));
        QCOMPARE(after, before);
    }

    void pageKeepsItsTextWhileHidden()
    {
        CVeltraneDlg dlg;
        QString kept;
        runMainWindow(dlg, [&] {
            CWnd* input = g_dlgEncrypt.GetDlgItem(1077);
            QVERIFY(input);
            input->SetWindowText(QStringLiteral("留言 hello"));
            // Index 2 is the tools tab, so the encryption page is hidden in between; the same
            // input pointer is read afterwards, so the field keeps its text while hidden.
            tabOf(dlg)->tabBar()->setCurrentIndex(2);
            tabOf(dlg)->tabBar()->setCurrentIndex(0);
            kept = input->GetWindowText();
            dlg.EndDialog(IDOK);
        });
        QCOMPARE(kept, QStringLiteral("留言 hello"));
    }

    void allPagesShareTheRectangleBelowTheStrip()
    {
        CVeltraneDlg dlg;
        QList<QRect> rects;
        QSize tabClient;
        runMainWindow(dlg, [&] {
            tabClient = tabOf(dlg)->GetSafeHwnd()->size();
            for (CDialog* page :
                 std::initializer_list<CDialog*>{&g_dlgEncrypt, &g_dlgDecrypt, &g_dlgAbout, &g_dlgTools})
                rects << page->GetSafeHwnd()->geometry();
            dlg.EndDialog(IDOK);
        });
        // Worked numbers: for a 582 by 525 tab control this is (1, 22) with width 578 and height
        // 501, the same inset pageRectArithmetic checks.
        const QRect expected(1, 22, tabClient.width() - 4, tabClient.height() - 24);
        for (const QRect& rect : rects)
            QCOMPARE(rect, expected);
    }

    void pageRectArithmetic()
    {
        // PageRect insets 1 on the left, 22 on top, 3 on the right and 2 at the bottom: 582 minus
        // 3 is 579 and 525 minus 2 is 523.
        const CRect page = CVeltraneDlg::PageRect(CRect{0, 0, 582, 525});
        QCOMPARE(page.left, 1);
        QCOMPARE(page.top, 22);
        QCOMPARE(page.right, 579);
        QCOMPARE(page.bottom, 523);
    }

    // Icon group 128: 13 images in this order, of these sizes and colour depths; the window carries them all.
    void windowIconIsTheIconGroup()
    {
        // Pairs of edge length in pixels and bits per pixel, in the order of the files.
        const QList<std::pair<int, int>> expected = {{32, 4},   {16, 4},  {48, 8},  {32, 8},  {16, 8},
                                                     {256, 32}, {64, 32}, {48, 32}, {40, 32}, {32, 32},
                                                     {24, 32},  {20, 32}, {16, 32}};
        const QStringList files = platform::iconGroupFiles(IDR_MAINFRAME);
        QCOMPARE(files.size(), expected.size());
        for (qsizetype i = 0; i < files.size(); ++i) {
            const QImage image(files.at(i));
            const auto [size, depth] = expected.at(i);
            QCOMPARE(image.size(), QSize(size, size));
            // 32-bit images must carry alpha; palette images must have between 1 and 2^depth
            // colours, at most 16 for depth 4 and 256 for depth 8.
            if (depth == 32)
                QVERIFY(image.hasAlphaChannel());
            else
                QVERIFY(image.colorCount() > 0 && image.colorCount() <= (1 << depth));
        }

        CVeltraneDlg dlg;
        QList<QSize> sizes;
        runMainWindow(dlg, [&] {
            sizes = dlg.GetSafeHwnd()->windowIcon().availableSizes();
            dlg.EndDialog(IDOK);
        });
        // Only distinct sizes are checked: 16, 32 and 48 come in several depths but appear once
        // each in availableSizes.
        for (const int size : {16, 20, 24, 32, 40, 48, 64, 256})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }

    void iconOriginTruncatesTowardZero_data()
    {
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<int>("x");
        // The expected values fit (client - 32 + 1) / 2 with C++ division truncating toward zero:
        // 33 gives 2/2 = 1, 32 gives 1/2 = 0, 30 gives -1/2 = 0 rather than -1, and 29 gives -2/2
        // = -1.
        QTest::newRow("one wider") << 33 << 1;
        QTest::newRow("as wide") << 32 << 0;
        QTest::newRow("two narrower") << 30 << 0;
        QTest::newRow("three narrower") << 29 << -1;
    }

    void iconOriginTruncatesTowardZero()
    {
        QFETCH(int, clientWidth);
        QFETCH(int, x);
        QCOMPARE(CVeltraneDlg::IconOrigin(clientWidth, 32, 32, 32).x(), x);
        // The same number passed as the second argument must give the same value on the y axis, so
        // both axes round alike.
        QCOMPARE(CVeltraneDlg::IconOrigin(32, clientWidth, 32, 32).y(), x);
    }

    void keysOnTheStripEndTheProgram_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // Escape on the strip ends the modal loop with IDCANCEL, Return with IDOK.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << IDCANCEL;
        QTest::newRow("Enter") << int(Qt::Key_Return) << IDOK;
    }

    void keysOnTheStripEndTheProgram()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        CVeltraneDlg dlg;
        const INT_PTR ended = runMainWindow(dlg, [&] {
            // The window must be active for the key to reach the strip; the callback never calls
            // EndDialog, so the key itself must end the loop, else the fallback returns -2 and the
            // comparison fails.
            QVERIFY(testsupport::showActive(dlg.GetSafeHwnd()));
            QTabBar* bar = tabOf(dlg)->tabBar();
            bar->setFocus();
            QTest::keyClick(bar, Qt::Key(key));
        });
        QCOMPARE(ended, INT_PTR(result));
    }

    void closeBoxEndsTheProgram()
    {
        CVeltraneDlg dlg;
        const INT_PTR ended = runMainWindow(dlg, [&] { dlg.GetSafeHwnd()->close(); });
        QCOMPARE(ended, INT_PTR(IDCANCEL));
        // After DoModal returns, the global encryption page has no window left.
        QVERIFY(!g_dlgEncrypt.GetSafeHwnd()); // the pages go with the main window
    }

    void escapeInsideTheToolsPageHidesIt()
    {
        CVeltraneDlg dlg;
        bool hiddenAfterEscape = false;
        bool shownAgain = false;
        QString kept;
        runMainWindow(dlg, [&] {
            QVERIFY(testsupport::showActive(dlg.GetSafeHwnd()));
            QTabBar* bar = tabOf(dlg)->tabBar();
            bar->setCurrentIndex(2);
            CWnd* count = g_dlgTools.GetDlgItem(IDC_GLYPH_COUNT);
            QVERIFY(count);
            count->SetWindowText(QStringLiteral("12"));
            count->SetFocus();
            // The key goes to the widget with focus, the glyph count field on the tools page.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // Escape hides only the tools page while the strip stays on index 2; leaving for 0 and
            // returning to 2 must show it again with its text intact.
            hiddenAfterEscape = !g_dlgTools.IsWindowVisible() && bar->currentIndex() == 2;
            bar->setCurrentIndex(0);
            bar->setCurrentIndex(2);
            shownAgain = g_dlgTools.IsWindowVisible();
            kept = count->GetWindowText();
            dlg.EndDialog(IDOK);
        });
        QVERIFY(hiddenAfterEscape);
        QVERIFY(shownAgain);
        QCOMPARE(kept, QStringLiteral("12"));
    }

    void aboutPageOpensItsAddressOnceAtStart()
    {
        CVeltraneDlg dlg;
        QStringList atStart;
        runMainWindow(dlg, [&] {
            // Read right after the dialog is created, before any tab change.
            atStart = StandInBrowser::navigations();
            // Three round trips through the about tab, index 3, must add no navigation.
            for (int i = 0; i < 3; ++i) {
                tabOf(dlg)->tabBar()->setCurrentIndex(3);
                tabOf(dlg)->tabBar()->setCurrentIndex(0);
            }
            dlg.EndDialog(IDOK);
        });
        QCOMPARE(atStart, QStringList{CDialog3::PageAddress()});
        QCOMPARE(StandInBrowser::navigations(), atStart);
        QVERIFY(CDialog3::PageAddress().startsWith(QStringLiteral("https://")));
        QVERIFY(CDialog3::PageAddress().endsWith(QStringLiteral("/ad/index.html")));
    }

    void alteredAddressIsNotOpened()
    {
        // Overrides only the built address; its scheme and host differ from PageAddress, so
        // creating this page must open nothing.
        class AlteredAboutPage final : public CDialog3
        {
        protected:
            QString BuildAddress() const override { return QStringLiteral("http://elsewhere.example/ad/index.html"); }
        };
        QVERIFY(CDialog3::IsAddressUnaltered(CDialog3::PageAddress()));
        // Any appended text, even a query, makes an address count as altered.
        QVERIFY(!CDialog3::IsAddressUnaltered(CDialog3::PageAddress() + QStringLiteral("?x")));

        AlteredAboutPage page;
        QVERIFY(page.Create(IDD_ABOUT_PAGE, nullptr));
        // Holds because init cleared the list before this case.
        QVERIFY(StandInBrowser::navigations().isEmpty());

        CDialog3 unaltered;
        QVERIFY(unaltered.Create(IDD_ABOUT_PAGE, nullptr));
        QCOMPARE(StandInBrowser::navigations(), QStringList{CDialog3::PageAddress()});
    }

    void enterOnTheAboutPageDoesNothing()
    {
        CDialog3 page;
        QVERIFY(page.Create(IDD_ABOUT_PAGE, nullptr));
        page.ShowWindow(SW_SHOWNORMAL);
        // MSG is filled positionally: window, message, wParam, lParam.
        MSG enter{page.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0};
        // PreTranslateMessage consumes both keys: Return leaves the page visible, Escape hides it.
        QVERIFY(page.PreTranslateMessage(&enter));
        QVERIFY(page.IsWindowVisible());
        MSG escape{page.GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 0};
        QVERIFY(page.PreTranslateMessage(&escape));
        QVERIFY(!page.IsWindowVisible());
    }

    void noBrowserAsRootWithoutTheSandboxSwitch()
    {
        if (geteuid() != 0)
            QSKIP("only root is refused the browser");
        const QByteArray saved = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        // The variable is removed for the check and put back from saved afterwards, so later cases
        // see the environment they started with.
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        QVERIFY(!CExplorer1::BrowserAllowed());
        QVERIFY(!CExplorer1::CreateBrowserWidget(nullptr));

        // The real factory: the about page cannot be made, everything else works.
        platform::registerControlClass(QString::fromLatin1(kWebBrowserClassId), &CExplorer1::CreateBrowserWidget);
        CVeltraneDlg dlg;
        bool aboutMissing = false;
        QList<bool> toolsTab;
        const INT_PTR ended = runMainWindow(dlg, [&] {
            // With the browser refused the about page gets no window, yet selecting its tab and
            // then tools still works and the dialog ends with IDOK.
            aboutMissing = g_dlgAbout.GetSafeHwnd() == nullptr;
            tabOf(dlg)->tabBar()->setCurrentIndex(3);
            tabOf(dlg)->tabBar()->setCurrentIndex(2);
            toolsTab = visiblePages();
            dlg.EndDialog(IDOK);
        });
        StandInBrowser::registerAsBrowserControl();
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
        QCOMPARE(ended, INT_PTR(IDOK));
        QVERIFY(aboutMissing);
        QCOMPARE(toolsTab, (QList<bool>{false, false, false, true}));

        // Setting the switch allows the browser even for root.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        QVERIFY(CExplorer1::BrowserAllowed());
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", saved);
    }

    void applicationNameIsTheProgramFileName()
    {
        // The application name is the executable's base name, here the test binary's, so captions
        // read TestMainWindow.
        QCOMPARE(AfxGetAppName(), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        MessageRecorder recorder;
        CDialog1 encrypt;
        QVERIFY(encrypt.Create(IDD_ENCRYPT_PAGE, nullptr));
        encrypt.MessageBox(QStringLiteral("复制成功"));
        QCOMPARE(recorder.captions(), QStringList{QStringLiteral("TestMainWindow")});
    }

    void registryKeyNamesTheOrganizationOnly()
    {
        CVeltraneApp app;
        app.m_pszAppName = QStringLiteral("qirna-ruvi");
        // SetRegistryKey sets the organization name and leaves the profile name equal to the
        // application name, as the comparisons check.
        app.SetRegistryKey(QString::fromUtf8(CVeltraneApp::kRegistryKey));
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("应用程序向导生成的本地应用程序"));
        QCOMPARE(app.m_pszProfileName, QStringLiteral("qirna-ruvi"));
        // Only the restart flag of the restart manager is expected.
        QCOMPARE(app.m_dwRestartManagerSupportFlags, DWORD(AFX_RESTART_MANAGER_SUPPORT_RESTART));
    }
};

// A QApplication must exist before any widget; qExec then runs every private slot in declaration
// order.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestMainWindow.moc"
