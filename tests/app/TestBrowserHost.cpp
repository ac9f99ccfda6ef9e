/*
 * Tests BrowserHost against a recording module whose browser logs every navigation in a property.
 * The tests check when the browser is created and that it replays earlier navigations. They check
 * its geometry, the effect of moving the host to another window, and three module paths that
 * cannot be used. Each test waits on real show and paint events through QTest::qWait and QTRY_*.
 */
#include "app/BrowserHost.h"

#include <QDialog>
#include <QTest>
#include <QVBoxLayout>

// The about page's place for the browser: the browser comes from its module only after the window's first paint,
// once, and is given what was opened before it existed.
class TestBrowserHost final : public QObject
{
    Q_OBJECT

    static QStringList navigations(const BrowserHost* host)
    {
        // Reads the recording browser's list, and gives an empty list while no browser exists.
        return host->browser() ? host->browser()->property("navigations").toStringList() : QStringList();
    }

    static int browserCount(const BrowserHost* host)
    {
        // Counts the children that carry the object name the recording module sets, so a second
        // creation would show as 2.
        return int(host->findChildren<BrowserControl*>(QStringLiteral("recording browser")).size());
    }

private slots:
    void browserComesAfterTheFirstPaint()
    {
        QDialog window;
        auto* host = new BrowserHost(&window, QStringLiteral(RECORDING_BROWSER_MODULE));
        // This navigation happens before any browser exists, and the compare below expects it as
        // the only entry once the browser appears.
        host->navigate(QStringLiteral("https://example.invalid/one"));
        // Not while the window has never been painted.
        QTest::qWait(50);
        // The window was never shown, so 50 ms of event processing brings no paint.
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
        // The host sits at (7, 9) in the window, but the browser's geometry is relative to the
        // host: it starts at (0, 0) with the host's 320 by 200.
        QTRY_COMPARE(host->browser()->geometry(), QRect(0, 0, 320, 200));
    }

    void hostMovedIntoAnotherWindowWaitsForThatWindow()
    {
        QDialog first;
        QDialog second;
        auto* host = new BrowserHost(&first, QStringLiteral(RECORDING_BROWSER_MODULE));
        // The host is reparented before any show, so showing the first window must not create the
        // browser.
        host->setParent(&second);
        first.show();
        QTest::qWait(50);
        QVERIFY(!host->browser());
        second.show();
        QTRY_VERIFY(host->browser());
    }

    void noBrowserWhenTheModuleCannotBeOpened_data()
    {
        QTest::addColumn<QString>("path");
        // There are three failing paths: no file, a file that is not a library, and a library
        // without the entry point.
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
        // ignoreMessage both silences the warning and requires it, so the test fails if it is
        // never printed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The about page has no browser: .+"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // After filled() turns true, the 50 ms wait that follows checks that no browser appears
        // late.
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

// Generates a main that runs each private slot as a test, with each _data slot supplying rows to
// the test of the same name.
QTEST_MAIN(TestBrowserHost)
#include "TestBrowserHost.moc"
