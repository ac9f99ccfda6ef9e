#include "app/BrowserProcessHost.h"
#include "tests/support/XTestInput.h"

#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

// The browser in a process of its own on X11, as a user meets it: its window inside the about page's place, the
// page drawn there, and the keys going into the page on a click or Tab, in order, and back to the window when the
// focus moves on, with no window manager on the X server. Clicks and keys come from the X server (XTEST).
class TestBrowserProcess final : public QObject
{
    Q_OBJECT

    static xcb_connection_t* connection()
    {
        return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    }

    // A page that shows, top down, a stripe for each key pressed in it: blue for "a", red for "b", yellow for "c",
    // black for any other; keyLog() reads them back.
    static QString keyLogPage()
    {
        return QStringLiteral("data:text/html,<body style='margin:0;background:rgb(0,128,0)' onkeydown=\""
                              "var s = document.createElement('div'); s.style.height = '6px'; s.style.background = "
                              "event.key == 'a' ? 'rgb(0,0,255)' : event.key == 'b' ? 'rgb(255,0,0)' : "
                              "event.key == 'c' ? 'rgb(255,255,0)' : 'rgb(0,0,0)'; document.body.appendChild(s)\">");
    }

    static QImage shotOf(QWidget* place)
    {
        const QRect area(place->mapTo(place->window(), QPoint(0, 0)), place->size());
        return place->screen()
            ->grabWindow(place->window()->winId(), area.x(), area.y(), area.width(), area.height())
            .toImage();
    }

    static QColor middleColour(QWidget* place)
    {
        const QImage shot = shotOf(place);
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    }

    // The keys the page has seen, in order, as letters ("?" for another key); empty before the page is drawn.
    static QString keyLog(QWidget* place)
    {
        const QImage shot = shotOf(place);
        const qreal ratio = place->devicePixelRatio();
        QString keys;
        for (int y = 3; y * ratio < shot.height(); y += 6) {
            const QColor colour = shot.pixelColor(shot.width() / 2, int(y * ratio));
            if (colour == QColor(0, 0, 255))
                keys += QLatin1Char('a');
            else if (colour == QColor(255, 0, 0))
                keys += QLatin1Char('b');
            else if (colour == QColor(255, 255, 0))
                keys += QLatin1Char('c');
            else if (colour == QColor(0, 0, 0))
                keys += QLatin1Char('?');
            else
                break;
        }
        return keys;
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

    static quint32 inputFocus(xcb_connection_t* on)
    {
        quint32 focus = 0;
        if (xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(on, xcb_get_input_focus(on), nullptr)) {
            focus = reply->focus;
            std::free(reply);
        }
        return focus;
    }

    // The pointer moved to a point of the screen without a click.
    static void movePointer(QPoint global)
    {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
        xcb_warp_pointer(connection(), XCB_NONE, root, 0, 0, 0, 0, qint16(global.x()), qint16(global.y()));
        std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
    }

    // Another program on the same X server: a small window of its own, which takes the keyboard when told to and
    // counts the keys it receives.
    struct OtherProgram
    {
        xcb_connection_t* link = xcb_connect(nullptr, nullptr);
        xcb_window_t window = 0;
        int keys = 0;

        OtherProgram()
        {
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(link)).data;
            window = xcb_generate_id(link);
            const quint32 events = XCB_EVENT_MASK_KEY_PRESS;
            xcb_create_window(link, XCB_COPY_FROM_PARENT, window, screen->root, 1200, 950, 30, 30, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
            xcb_map_window(link, window);
            xcb_flush(link);
        }
        ~OtherProgram() { xcb_disconnect(link); }
        OtherProgram(const OtherProgram&) = delete;
        OtherProgram& operator=(const OtherProgram&) = delete;

        // As a program given the keyboard by a tool (xdotool windowfocus) or its own click does it.
        void takeKeyboard()
        {
            xcb_set_input_focus(link, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
            xcb_flush(link);
        }
        bool hasKeyboard() { return inputFocus(link) == window; }
        int keysReceived()
        {
            std::free(xcb_get_input_focus_reply(link, xcb_get_input_focus(link), nullptr));
            while (xcb_generic_event_t* event = xcb_poll_for_event(link)) {
                keys += (event->response_type & 0x7f) == XCB_KEY_PRESS;
                std::free(event);
            }
            return keys;
        }
    };

    struct Window
    {
        QDialog dialog;
        QLineEdit* field = new QLineEdit(&dialog);
        BrowserProcessHost* place;

        explicit Window(const QString& address, const QString& program = QStringLiteral(BROWSER_PROCESS))
            : place(new BrowserProcessHost(&dialog, program))
        {
            auto* layout = new QVBoxLayout(&dialog);
            layout->addWidget(field);
            layout->addWidget(place);
            dialog.resize(400, 300);
            place->navigate(address);
            dialog.show();
            dialog.activateWindow();
        }

        quint32 shownWindow() const { return quint32(dialog.windowHandle()->winId()); }
        QPoint pageMiddle() const { return place->mapToGlobal(place->rect().center()); }
        // Each click on the field a little further right than the last: two at one spot could make a double click.
        QPoint nextFieldSpot()
        {
            return field->mapToGlobal(QPoint(10 + 12 * (fieldClicks++ % 25), field->height() / 2));
        }
        int fieldClicks = 0;
    };

    // A window whose page is drawn and which has the keyboard, its field the focus.
    static bool ready(Window& window)
    {
        if (!QTest::qWaitFor([&] { return window.place->browserWindow() != 0; }, 30000) ||
            !QTest::qWaitFor([&] { return middleColour(window.place) == QColor(0, 128, 0); }, 30000))
            return false;
        window.field->setFocus();
        return QTest::qWaitFor([&] { return window.field->hasFocus(); });
    }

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

    // Each key reaches the page or the field, never both, never neither, and in the order typed, even when typed at
    // once after the click or Tab that moves the focus. The X input focus stays on the main window throughout.
    void keysGoIntoThePageInOrderAndComeBack()
    {
        Window window(keyLogPage());
        QVERIFY(ready(window));

        // A click in the page and keys right after it, not waiting for anything.
        xtestinput::click(window.pageMiddle());
        QVERIFY(xtestinput::key("a"));
        QVERIFY(xtestinput::key("b"));
        QTRY_COMPARE_WITH_TIMEOUT(keyLog(window.place), QStringLiteral("ab"), 10000);
        QVERIFY(window.place->hasFocus());
        QCOMPARE(window.field->text(), QString());

        // A click on the field, and a key right after it: it is the field's.
        xtestinput::click(window.nextFieldSpot());
        QVERIFY(xtestinput::key("c"));
        QTRY_COMPARE(window.field->text(), QStringLiteral("c"));

        // Tab from the field, and keys right after it: they are the page's, after what it had.
        QVERIFY(xtestinput::key("Tab"));
        QVERIFY(xtestinput::key("c"));
        QVERIFY(xtestinput::key("a"));
        QTRY_COMPARE_WITH_TIMEOUT(keyLog(window.place), QStringLiteral("abca"), 10000);
        QCOMPARE(window.field->text(), QStringLiteral("c"));
        QCOMPARE(inputFocus(connection()), window.shownWindow());
        QVERIFY(window.dialog.isActiveWindow());

        // With the field focused, a key typed while the pointer rests over the page is still the field's.
        xtestinput::click(window.nextFieldSpot());
        movePointer(window.pageMiddle());
        QVERIFY(xtestinput::key("b"));
        QTRY_COMPARE(window.field->text(), QStringLiteral("cb"));
        xtestinput::click(window.pageMiddle());
        QVERIFY(xtestinput::key("b"));
        QTRY_COMPARE_WITH_TIMEOUT(keyLog(window.place), QStringLiteral("abcab"), 10000);
        QCOMPARE(window.field->text(), QStringLiteral("cb"));
    }

    // Without a window manager, a click in the page takes the keyboard back from another program that holds it, as
    // a click on a field does, each time; what is typed right after the click is the page's.
    void clickInThePageTakesTheKeyboardFromAnotherProgram()
    {
        Window window(keyLogPage());
        QVERIFY(ready(window));
        OtherProgram other;
        QString typed;
        for (const char* key : {"a", "b", "c"}) {
            // The click comes at once, whether or not the window has noticed its loss yet.
            other.takeKeyboard();
            QTRY_VERIFY(other.hasKeyboard());
            xtestinput::click(window.pageMiddle());
            QVERIFY(xtestinput::key(key));
            typed += QLatin1String(key);
            QTRY_COMPARE_WITH_TIMEOUT(keyLog(window.place), typed, 10000);
            QCOMPARE(inputFocus(connection()), window.shownWindow());
            QCOMPARE(other.keysReceived(), 0);

            // A click on a field between times, as before; that one works once the window has noticed its loss.
            other.takeKeyboard();
            QTRY_VERIFY(other.hasKeyboard());
            QTRY_VERIFY(!window.dialog.isActiveWindow());
            xtestinput::click(window.nextFieldSpot());
            QTRY_COMPARE(inputFocus(connection()), window.shownWindow());
            QVERIFY(xtestinput::key(key));
            QTRY_COMPARE(window.field->text(), typed);
            QCOMPARE(other.keysReceived(), 0);
        }
        QCOMPARE(keyLog(window.place), typed);
    }

    // The place going ends the browser's input and waits for nothing: the browser then ends on its own.
    void processEndsOnItsOwnAsItsPlaceGoes_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("running") << false;
        QTest::newRow("stopped") << true;
    }

    void processEndsOnItsOwnAsItsPlaceGoes()
    {
        QFETCH(bool, stopped);
        auto window = std::make_unique<Window>(QStringLiteral("data:text/html,<body>"));
        QTRY_VERIFY_WITH_TIMEOUT(window->place->browserWindow() != 0, 30000);
        const QProcess* process = window->place->process();
        const qint64 pid = process->processId();
        QVERIFY(pid > 0);
        std::optional<QProcess::ExitStatus> status;
        int code = -1;
        connect(process, &QProcess::finished, this, [&](int exitCode, QProcess::ExitStatus how) {
            code = exitCode;
            status = how;
        });
        if (stopped)
            QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        window.reset();
        // Not killed, nor waited for: a stopped browser is still there once its place has gone.
        if (stopped) {
            QCOMPARE(::kill(pid_t(pid), 0), 0);
            QVERIFY(!status);
            QCOMPARE(::kill(pid_t(pid), SIGCONT), 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(status.has_value(), 30000);
        QCOMPARE(*status, QProcess::NormalExit);
        QCOMPARE(code, 0);
        QCOMPARE(::kill(pid_t(pid), 0), -1);
        QCOMPARE(errno, ESRCH);
    }

    // The keyboard only ever goes to a window inside the place: a process that names another is not believed.
    void windowNotInsideThePlaceIsRefused_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("the screen's root") << QStringLiteral("root");
        QTest::newRow("the main window") << QStringLiteral("main");
        QTest::newRow("the place's own window") << QStringLiteral("place");
        QTest::newRow("another program's window") << QStringLiteral("other");
        QTest::newRow("no window at all") << QStringLiteral("window 4194303");
        QTest::newRow("window zero") << QStringLiteral("window 0");
        QTest::newRow("not a number") << QStringLiteral("window -1");
        QTest::newRow("not a line of the protocol") << QStringLiteral("windows 1");
    }

    void windowNotInsideThePlaceIsRefused()
    {
        QFETCH(QString, first);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        OtherProgram other;
        QDialog dialog;
        const quint32 root = xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
        const QHash<QString, quint32> named{{"root", root}, {"main", quint32(dialog.winId())}, {"other", other.window}};
        const QString windowFile = folder.filePath(QStringLiteral("window"));
        qputenv("STAND_IN_FIRST_LINE",
                named.contains(first) ? "window " + QByteArray::number(named[first]) : first.toUtf8());
        qputenv("STAND_IN_WINDOW_FILE", windowFile.toUtf8());
        auto* layout = new QVBoxLayout(&dialog);
        auto* place = new BrowserProcessHost(&dialog, QStringLiteral(STAND_IN_BROWSER_PROCESS));
        layout->addWidget(place);
        dialog.show();
        QTRY_VERIFY(place->placeWindowId() != 0);

        // Then a window that is inside the place: that one is taken, the first never was.
        const xcb_window_t inside = xcb_generate_id(connection());
        xcb_create_window(connection(), XCB_COPY_FROM_PARENT, inside, place->placeWindowId(), 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        std::free(xcb_get_input_focus_reply(connection(), xcb_get_input_focus(connection()), nullptr));
        QFile file(windowFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::number(inside));
        file.close();
        QTRY_COMPARE_WITH_TIMEOUT(place->browserWindow(), quint32(inside), 10000);
        xcb_destroy_window(connection(), inside);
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
