#include "app/BrowserHost.h"

#include <QDialog>
#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

// The real browser module in a shown window on X11: it loads a page and draws it, and the window it joins stays the
// same window (Qt rebuilds a shown window that gains an OpenGL-drawn child).
class TestWebBrowser final : public QObject
{
    Q_OBJECT

private slots:
    void drawsThePageInTheSameWindow()
    {
        QDialog window;
        auto* layout = new QVBoxLayout(&window);
        auto* host = new BrowserHost(&window, QStringLiteral(WEB_BROWSER_MODULE));
        layout->addWidget(host);
        window.resize(400, 300);
        host->navigate(QStringLiteral("data:text/html,<title>qirna</title><body style='background:rgb(0,128,0)'>"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const WId shown = window.winId();

        QTRY_VERIFY_WITH_TIMEOUT(host->browser(), 30000);
        QWidget* view = nullptr;
        for (QWidget* child : host->findChildren<QWidget*>())
            if (child->inherits("QWebEngineView"))
                view = child;
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(view->property("title").toString(), QStringLiteral("qirna"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(
            view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2) == QColor(0, 128, 0), 30000);

        QCOMPARE(window.winId(), shown);
        QCOMPARE(window.windowHandle()->surfaceType(), QSurface::RasterSurface);
    }
};

QTEST_MAIN(TestWebBrowser)
#include "TestWebBrowser.moc"
