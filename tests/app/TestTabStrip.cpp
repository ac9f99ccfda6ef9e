#include "app/CVeltraneDlg.h"
#include "app/Globals.h"
#include "platform/CTabCtrl.h"
#include "platform/ResourceRegistry.h"
#include "platform/WidgetProperties.h"
#include "res/Resource.h"
#include "tests/support/StandInBrowser.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XTestInput.h"

#include <QApplication>
#include <QEvent>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

// The main window's tab strip under real mouse and wheel events from the X server: only a click on a tab does
// anything, and that selects the tab and focuses the strip. Anywhere else on the tab control, and the wheel
// anywhere over it, neither the page nor the focus changes, so what the user types next still goes to the field.

namespace {

// Counts what Qt delivers, to know when the server's events have arrived.
class DeliveryCounter final : public QObject
{
public:
    explicit DeliveryCounter(QEvent::Type type) : m_type(type) { qApp->installEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == m_type && watched->isWidgetType())
            ++m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int m_count = 0;
};

// Sends the events and waits until Qt has delivered one of the given type.
bool deliver(QEvent::Type type, const std::function<void()>& send)
{
    const DeliveryCounter counter(type);
    send();
    return QTest::qWaitFor([&] { return counter.count() > 0; });
}

bool realClick(QWidget* widget, QPoint at)
{
    return deliver(QEvent::MouseButtonRelease, [&] { xtestinput::click(widget->mapToGlobal(at)); });
}

bool realWheel(QWidget* widget, QPoint at, bool up)
{
    return deliver(QEvent::Wheel, [&] { xtestinput::wheel(widget->mapToGlobal(at), up); });
}

bool realKey(const char* keysymName)
{
    return deliver(QEvent::KeyRelease, [&] { xtestinput::key(keysymName); });
}

enum class Spot
{
    Tab,         // the middle of the tab given
    RightOfTabs, // the strip's empty part, right of the last tab
    FrameBelow,  // the tab control's border below the pages
    FrameRight,  // the tab control's border right of the pages
};

enum class Action
{
    Click,
    WheelUp,
    WheelDown,
};

// The point of the spot in the tab control's own coordinates; the strip is a child of the tab control.
QPoint pointOf(Spot spot, int tab, const QTabBar* bar, const QWidget* tabControl)
{
    const QRect last = bar->tabRect(bar->count() - 1);
    switch (spot) {
    case Spot::Tab:
        return bar->mapTo(tabControl, bar->tabRect(tab).center());
    case Spot::RightOfTabs:
        return bar->mapTo(tabControl, QPoint((last.right() + bar->width()) / 2, last.center().y()));
    case Spot::FrameBelow:
        return {tabControl->width() / 2, tabControl->height() - 1};
    case Spot::FrameRight:
        return {tabControl->width() - 2, tabControl->height() / 2};
    }
    return {};
}

CDialog* pageOfTab(int tab)
{
    CDialog* pages[] = {&g_dlgEncrypt, &g_dlgDecrypt, &g_dlgTools, &g_dlgAbout};
    return pages[tab];
}

QString describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("no focus");
    const QVariant id = widget->property(platform::kControlIdProperty);
    return QString::fromLatin1(widget->metaObject()->className()) +
           (id.isValid() ? QStringLiteral(" %1").arg(id.toInt()) : QString());
}

} // namespace

Q_DECLARE_METATYPE(Spot)
Q_DECLARE_METATYPE(Action)

class TestTabStrip final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!xtestinput::available())
            QFAIL("needs an X server with XTEST: run it through tests/support/on-xvfb.sh");
        testsupport::registerResources();
        StandInBrowser::registerAsBrowserControl();
    }

    void onlyATabAnswers_data()
    {
        QTest::addColumn<int>("fromTab");
        QTest::addColumn<int>("field");
        QTest::addColumn<Spot>("spot");
        QTest::addColumn<int>("spotTab");
        QTest::addColumn<Action>("action");
        QTest::addColumn<int>("selectedAfter");
        QTest::addColumn<bool>("stripFocused");

        const int input = IDC_INPUT_TEXT;
        const int count = IDC_GLYPH_COUNT;
        QTest::newRow("click right of 关于") << 0 << input << Spot::RightOfTabs << 0 << Action::Click << 0 << false;
        QTest::newRow("click right of 关于, 工具 page")
            << 2 << count << Spot::RightOfTabs << 0 << Action::Click << 2 << false;
        QTest::newRow("click on the frame below") << 0 << input << Spot::FrameBelow << 0 << Action::Click << 0 << false;
        QTest::newRow("click on the frame right") << 1 << input << Spot::FrameRight << 0 << Action::Click << 1 << false;
        QTest::newRow("wheel down on 加密") << 0 << input << Spot::Tab << 0 << Action::WheelDown << 0 << false;
        QTest::newRow("wheel down on 关于") << 0 << input << Spot::Tab << 3 << Action::WheelDown << 0 << false;
        QTest::newRow("wheel up on 工具") << 2 << count << Spot::Tab << 2 << Action::WheelUp << 2 << false;
        QTest::newRow("wheel down right of 关于")
            << 1 << input << Spot::RightOfTabs << 0 << Action::WheelDown << 1 << false;
        QTest::newRow("wheel up on the frame below")
            << 1 << input << Spot::FrameBelow << 0 << Action::WheelUp << 1 << false;
        QTest::newRow("click on 工具") << 0 << input << Spot::Tab << 2 << Action::Click << 2 << true;
        QTest::newRow("click on 加密, already selected") << 0 << input << Spot::Tab << 0 << Action::Click << 0 << true;
    }

    void onlyATabAnswers()
    {
        QFETCH(int, fromTab);
        QFETCH(int, field);
        QFETCH(Spot, spot);
        QFETCH(int, spotTab);
        QFETCH(Action, action);
        QFETCH(int, selectedAfter);
        QFETCH(bool, stripFocused);

        CVeltraneDlg dlg;
        int selected = -1;
        bool onlyItsPageShown = false;
        QString focusAfter;
        QString expectedFocus;
        QString fieldBefore;
        QString fieldAfter;
        QTimer::singleShot(0, [&] {
            const auto end = qScopeGuard([&] { dlg.EndDialog(IDOK); });
            QWidget* window = dlg.GetSafeHwnd();
            QVERIFY(testsupport::showActive(window));
            QVERIFY(QTest::qWaitForWindowExposed(window));
            auto* tab = dynamic_cast<CTabCtrl*>(dlg.GetDlgItem(IDC_TAB));
            QTabBar* bar = tab->tabBar();
            QWidget* tabControl = tab->GetSafeHwnd();

            // As the user gets there: a click on the tab, a click into the field.
            QVERIFY(realClick(bar, bar->tabRect(fromTab).center()));
            QCOMPARE(bar->currentIndex(), fromTab);
            QWidget* fieldWidget = pageOfTab(fromTab)->GetDlgItem(field)->GetSafeHwnd();
            QVERIFY(realClick(fieldWidget, fieldWidget->rect().center()));
            QCOMPARE(QApplication::focusWidget(), fieldWidget);
            fieldBefore = pageOfTab(fromTab)->GetDlgItem(field)->GetWindowText();

            const QPoint at = pointOf(spot, spotTab, bar, tabControl);
            QVERIFY(tabControl->rect().contains(at));
            if (action == Action::Click)
                QVERIFY(realClick(tabControl, at));
            else
                QVERIFY(realWheel(tabControl, at, action == Action::WheelUp));
            QTest::qWait(50);

            selected = bar->currentIndex();
            onlyItsPageShown = true;
            for (int i = 0; i < 4; ++i)
                onlyItsPageShown = onlyItsPageShown && bool(pageOfTab(i)->IsWindowVisible()) == (i == selected);
            focusAfter = describe(QApplication::focusWidget());
            expectedFocus = describe(stripFocused ? static_cast<QWidget*>(bar) : fieldWidget);
            // The next key goes where the focus is: into the field, or to the strip, which takes no text.
            QVERIFY(realKey("5"));
            fieldAfter = pageOfTab(fromTab)->GetDlgItem(field)->GetWindowText();
        });
        dlg.DoModal();

        QCOMPARE(selected, selectedAfter);
        QVERIFY(onlyItsPageShown);
        QCOMPARE(focusAfter, expectedFocus);
        QCOMPARE(fieldAfter.size(), fieldBefore.size() + (stripFocused ? 0 : 1));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestTabStrip test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestTabStrip.moc"
