#include "app/BrowserProcessHost.h"
#include "tests/support/XTestInput.h"

#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

// The browser in a process of its own on X11, as a user meets it: its window inside the about page's place, the
// page drawn there, and the keyboard going into the page on a click or Tab and coming back when the focus moves on.
// Clicks and keys come from the X server (XTEST).
class TestBrowserProcess final : public QObject
{
    Q_OBJECT

    // A page that shows which key it was given last: blue after "a", red after "b".
    static QString keyPage()
    {
        return QStringLiteral("data:text/html,<body style='background:rgb(0,128,0)' onkeydown=\""
                              "document.body.style.background = event.key == 'a' ? 'rgb(0,0,255)' : "
                              "event.key == 'b' ? 'rgb(255,0,0)' : 'rgb(0,0,0)'\">");
    }

    static xcb_connection_t* connection()
    {
        return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    }

    static QColor middleColour(QWidget* place)
    {
        const QRect area(place->mapTo(place->window(), QPoint(0, 0)), place->size());
        const QImage shot = place->screen()
                                ->grabWindow(place->window()->winId(), area.x(), area.y(), area.width(), area.height())
                                .toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }

    static QList<quint32> childWindows(quint32 window)
    {
        QList<quint32> children;
        if (xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(connection(), xcb_query_tree(connection(), window), nullptr)) {
            const xcb_window_t* list = xcb_query_tree_children(tree);
            children = QList<quint32>(list, list + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        return children;
    }

    static QSize windowSize(quint32 window)
    {
        QSize size;
        if (xcb_get_geometry_reply_t* geometry =
                xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), window), nullptr)) {
            size = QSize(geometry->width, geometry->height);
            std::free(geometry);
        }
        return size;
    }

    struct Window
    {
        QDialog dialog;
        QLineEdit* field = new QLineEdit(&dialog);
        BrowserProcessHost* place = new BrowserProcessHost(&dialog, QStringLiteral(BROWSER_PROCESS));

        explicit Window(const QString& address)
        {
            auto* layout = new QVBoxLayout(&dialog);
            layout->addWidget(field);
            layout->addWidget(place);
            dialog.resize(400, 300);
            place->navigate(address);
            dialog.show();
            dialog.activateWindow();
        }
    };

private slots:
    void initTestCase()
    {
        if (!xtestinput::available())
            QSKIP("needs an X server with XTEST");
    }

    void drawsThePageInsideThePlace()
    {
        Window window(QStringLiteral("data:text/html,<body style='background:rgb(0,128,0)'>"));
        QVERIFY(QTest::qWaitForWindowExposed(&window.dialog));
        const WId shown = window.dialog.winId();
        QTRY_VERIFY_WITH_TIMEOUT(window.place->browserWindow() != 0, 30000);
        QVERIFY(childWindows(window.place->placeWindowId()).contains(window.place->browserWindow()));
        // The place itself stays a part of its window, not a window of its own.
        QVERIFY(!window.place->internalWinId());
        QVERIFY(!window.field->internalWinId());
        QTRY_COMPARE_WITH_TIMEOUT(middleColour(window.place), QColor(0, 128, 0), 30000);

        // It follows its place's size, and what is opened later is opened too.
        window.dialog.resize(500, 420);
        const qreal ratio = window.place->devicePixelRatio();
        QTRY_COMPARE(windowSize(window.place->browserWindow()), window.place->size() * ratio);
        window.place->navigate(QStringLiteral("data:text/html,<body style='background:rgb(255,0,0)'>"));
        QTRY_COMPARE_WITH_TIMEOUT(middleColour(window.place), QColor(255, 0, 0), 30000);

        // The main window stays the window it was, drawn without OpenGL.
        QCOMPARE(window.dialog.winId(), shown);
        QCOMPARE(window.dialog.windowHandle()->surfaceType(), QSurface::RasterSurface);
    }

    // The about page is not the page shown first: the browser starts in a place still hidden and draws once shown.
    void hiddenPlaceDrawsOnceShown()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* place = new BrowserProcessHost(&dialog, QStringLiteral(BROWSER_PROCESS));
        layout->addWidget(place);
        place->hide();
        place->navigate(QStringLiteral("data:text/html,<body style='background:rgb(0,128,0)'>"));
        dialog.resize(400, 300);
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(place->browserWindow() != 0, 30000);
        place->show();
        QTRY_COMPARE_WITH_TIMEOUT(middleColour(place), QColor(0, 128, 0), 30000);
        QTRY_COMPARE(windowSize(place->browserWindow()), place->size() * place->devicePixelRatio());
    }

    void keyboardGoesIntoThePageAndComesBack()
    {
        Window window(keyPage());
        QTRY_VERIFY_WITH_TIMEOUT(window.place->browserWindow() != 0, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(middleColour(window.place), QColor(0, 128, 0), 30000);
        window.field->setFocus();
        QTRY_VERIFY(window.field->hasFocus());

        // A click in the page: the place takes the focus, and keys reach the page.
        xtestinput::click(window.place->mapToGlobal(window.place->rect().center()));
        QTRY_VERIFY(window.place->hasFocus());
        QVERIFY(xtestinput::key("a"));
        QTRY_COMPARE_WITH_TIMEOUT(middleColour(window.place), QColor(0, 0, 255), 10000);
        // Longer than Qt waits before it counts a window that lost the keyboard as inactive: the main window is
        // still the active one.
        QTest::qWait(600);
        QVERIFY(window.dialog.isActiveWindow());

        // A click on the field: keys reach the field again, and no longer the page.
        xtestinput::click(window.field->mapToGlobal(window.field->rect().center()));
        QTRY_VERIFY(window.field->hasFocus());
        QVERIFY(xtestinput::key("b"));
        QTRY_COMPARE(window.field->text(), QStringLiteral("b"));
        QTest::qWait(300);
        QCOMPARE(middleColour(window.place), QColor(0, 0, 255));

        // Tab from the field goes into the page as well.
        QVERIFY(xtestinput::key("Tab"));
        QTRY_VERIFY(window.place->hasFocus());
        QVERIFY(xtestinput::key("b"));
        QTRY_COMPARE_WITH_TIMEOUT(middleColour(window.place), QColor(255, 0, 0), 10000);
        QCOMPARE(window.field->text(), QStringLiteral("b"));
    }

    void processGoesWithItsPlace()
    {
        auto window = std::make_unique<Window>(QStringLiteral("data:text/html,<body>"));
        QTRY_VERIFY_WITH_TIMEOUT(window->place->browserWindow() != 0, 30000);
        const qint64 pid = window->place->process()->processId();
        QVERIFY(pid > 0);
        // It ends on its own when told, not killed.
        std::optional<QProcess::ExitStatus> status;
        int code = -1;
        connect(window->place->process(), &QProcess::finished, this, [&](int exitCode, QProcess::ExitStatus how) {
            code = exitCode;
            status = how;
        });
        window.reset();
        QCOMPARE(status, std::optional(QProcess::NormalExit));
        QCOMPARE(code, 0);
        QCOMPARE(::kill(pid_t(pid), 0), -1);
        QCOMPARE(errno, ESRCH);
    }

    void noBrowserWhenItsProgramFails_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/qirna-ruvi-browser-process") << QStringLiteral(".+");
        QTest::newRow("ends at once") << QStringLiteral("/bin/false")
                                      << QStringLiteral("/bin/false ended with status 1");
    }

    void noBrowserWhenItsProgramFails()
    {
        QFETCH(QString, program);
        QFETCH(QString, why);
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* place = new BrowserProcessHost(&dialog, program);
        layout->addWidget(place);
        place->navigate(QStringLiteral("data:text/html,<body>"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^The about page has no browser: " + why + "$"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_VERIFY(place->filled() && !place->process());
        QCOMPARE(place->browserWindow(), 0u);
        // Opening an address stays harmless, and the window goes on working.
        place->navigate(QStringLiteral("data:text/html,<body>"));
        dialog.repaint();
        QVERIFY(dialog.isVisible());
    }
};

QTEST_MAIN(TestBrowserProcess)
#include "TestBrowserProcess.moc"
