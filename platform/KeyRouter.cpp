/*
 * An application-wide event filter turns each key press into a WM_KEYDOWN message. It offers that
 * message to PreTranslateMessage of the window objects from the target widget outward, stopping at
 * a window, at a widget that keeps its keys, or at the first object that takes it. A key that is
 * taken is swallowed.
 */
#include "platform/KeyRouter.h"

#include "platform/CWnd.h"
#include "platform/HandleMap.h"
#include "platform/WidgetProperties.h"
#include "platform/Win.h"

#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

// Modifiers of the key being routed, for GetAsyncKeyState during PreTranslateMessage.
Qt::KeyboardModifiers s_routedModifiers;
bool s_routing = false;

// Return and Enter give VK_RETURN, and Tab and Backtab give VK_TAB. Letters and digits give their
// uppercase ASCII codes, as Qt::Key_C gives 'C'. Any other key gives 0xFF.
WPARAM virtualKey(const QKeyEvent* event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    default:
        break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return WPARAM('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return WPARAM('0' + (key - Qt::Key_0));
    return WPARAM(0xFF);
}

class KeyRouter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target)
            return false;
        // Qt offers an ignored key to the parents too; route it only once, at its target.
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus != target && target->isAncestorOf(focus))
            return false;

        auto* key = static_cast<QKeyEvent*>(event);
        MSG msg{target, WM_KEYDOWN, virtualKey(key), 0};
        s_routedModifiers = key->modifiers();
        // Qt reports Shift+Tab as Backtab; adding Shift lets GetAsyncKeyState(VK_SHIFT) read it as
        // held.
        if (key->key() == Qt::Key_Backtab)
            s_routedModifiers |= Qt::ShiftModifier;
        // Set only around the walk, so GetAsyncKeyState outside routing reads the live keyboard.
        s_routing = true;
        bool swallowed = false;
        for (QWidget* w = target; w; w = w->parentWidget()) {
            // A control that takes its keys first (the browser) keeps them.
            if (w->property(platform::kKeysToControlProperty).toBool())
                break;
            CWnd* wnd = platform::handles::lookup(w);
            if (wnd && wnd->PreTranslateMessage(&msg)) {
                swallowed = true;
                break;
            }
            if (w->isWindow())
                break;
        }
        s_routing = false;
        return swallowed;
    }
};

} // namespace

void platform::installKeyRouting()
{
    static KeyRouter* router = nullptr;
    // Installs only once an application exists; clearing the pointer on destruction lets a later
    // call install again.
    if (!router && QCoreApplication::instance()) {
        router = new KeyRouter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(router);
        QObject::connect(router, &QObject::destroyed, [] { router = nullptr; });
    }
}

short GetAsyncKeyState(int vk)
{
    const Qt::KeyboardModifiers mods = s_routing ? s_routedModifiers : QGuiApplication::queryKeyboardModifiers();
    bool down = false;
    if (vk == int(VK_CONTROL))
        down = mods & Qt::ControlModifier;
    else if (vk == int(VK_SHIFT))
        down = mods & Qt::ShiftModifier;
    // The high bit marks a key that is down. Only Ctrl and Shift are reported; any other vk reads
    // as up.
    return down ? short(0x8000) : short(0);
}
