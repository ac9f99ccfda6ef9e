#include "app/BrowserHost.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QTest>
#include <QVBoxLayout>

#include <dlfcn.h>

QOpenGLContext* qt_gl_global_share_context();

// The about page's place for the browser: the browser comes from its module only after the window's first paint,
// once, and is given what was opened before it existed.
class TestBrowserHost final : public QObject
{
    Q_OBJECT

    static QStringList navigations(const BrowserHost* host)
    {
        return host->browser() ? host->browser()->property("navigations").toStringList() : QStringList();
    }

    static int browserCount(const BrowserHost* host)
    {
        return int(host->findChildren<BrowserControl*>(QStringLiteral("recording browser")).size());
    }

private slots:
    // The window answers while the browser is made: the module's own libraries are opened in turns of the event loop
    // before the browser exists, not all in one call. First of all, while nothing has opened the module yet.
    void librariesOpenInTurnsBeforeTheBrowser()
    {
        const char* network = "libQt6Network.so.6";
        QVERIFY2(!dlopen(network, RTLD_NOW | RTLD_NOLOAD), "the test itself must not load the module's library");
        QDialog window;
        auto* host = new BrowserHost(&window, QStringLiteral(RECORDING_BROWSER_MODULE));
        window.show();
        bool openBeforeBrowser = false;
        QElapsedTimer waited;
        waited.start();
        while (!host->browser() && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            if (!host->browser() && dlopen(network, RTLD_NOW | RTLD_NOLOAD))
                openBeforeBrowser = true;
        }
        QVERIFY(host->browser());
        QVERIFY(openBeforeBrowser);
        // Qt WebEngine's context is there by then, and belongs to the GUI thread although made on another.
        QVERIFY(qt_gl_global_share_context());
        QCOMPARE(qt_gl_global_share_context()->thread(), QCoreApplication::instance()->thread());
    }

    void browserComesAfterTheFirstPaint()
    {
        QDialog window;
        auto* host = new BrowserHost(&window, QStringLiteral(RECORDING_BROWSER_MODULE));
        host->navigate(QStringLiteral("https://example.invalid/one"));
        // Not while the window has never been painted.
        QTest::qWait(50);
        QVERIFY(!host->browser());

        window.show();
        QTRY_VERIFY(host->browser());
        QCOMPARE(host->browser()->parentWidget(), host);
        QCOMPARE(navigations(host), QStringList{"https://example.invalid/one"});

        host->navigate(QStringLiteral("https://example.invalid/two"));
        QCOMPARE(navigations(host), (QStringList{"https://example.invalid/one", "https://example.invalid/two"}));

        // Later paints make no second browser.
        window.hide();
        window.show();
        window.repaint();
        QTest::qWait(50);
        QCOMPARE(browserCount(host), 1);
    }

    void browserFillsItsPlace()
    {
        QDialog window;
        auto* host = new BrowserHost(&window, QStringLiteral(RECORDING_BROWSER_MODULE));
        host->setGeometry(7, 9, 320, 200);
        window.resize(400, 300);
        window.show();
        QTRY_VERIFY(host->browser());
        QTRY_COMPARE(host->browser()->geometry(), QRect(0, 0, 320, 200));
    }

    void hostMovedIntoAnotherWindowWaitsForThatWindow()
    {
        QDialog first;
        QDialog second;
        auto* host = new BrowserHost(&first, QStringLiteral(RECORDING_BROWSER_MODULE));
        host->setParent(&second);
        first.show();
        QTest::qWait(50);
        QVERIFY(!host->browser());
        second.show();
        QTRY_VERIFY(host->browser());
    }

    void neededLibrariesComeLastNamedFirst()
    {
        const QStringList needed = BrowserHost::neededLibraries(QStringLiteral(RECORDING_BROWSER_MODULE));
        QVERIFY(needed.contains(QStringLiteral("libQt6Network.so.6")));
        QVERIFY(needed.contains(QStringLiteral("libc.so.6")));
        // The linker lists the C library after the libraries that need it.
        QVERIFY(needed.indexOf(QStringLiteral("libc.so.6")) < needed.indexOf(QStringLiteral("libQt6Network.so.6")));
        QVERIFY(BrowserHost::neededLibraries(QStringLiteral(NOT_A_LIBRARY)).isEmpty());
        QVERIFY(BrowserHost::neededLibraries(QStringLiteral("/nonexistent/module.so")).isEmpty());
    }

    void noBrowserWhenTheModuleCannotBeOpened_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/qirna-ruvi-browser.so");
        QTest::newRow("not a library") << QStringLiteral(NOT_A_LIBRARY);
        QTest::newRow("no entry point") << QStringLiteral(LIBRARY_WITHOUT_ENTRY);
    }

    void noBrowserWhenTheModuleCannotBeOpened()
    {
        QFETCH(QString, path);
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* host = new BrowserHost(&window, path);
        layout->addWidget(host);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The about page has no browser: .+"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(host->filled());
        QTest::qWait(50);
        QVERIFY(!host->browser());
        QVERIFY(host->findChildren<QWidget*>().isEmpty());
        // Opening an address stays harmless, and the window goes on working.
        host->navigate(QStringLiteral("https://example.invalid/"));
        window.repaint();
        QVERIFY(window.isVisible());
    }
};

QTEST_MAIN(TestBrowserHost)
#include "TestBrowserHost.moc"
