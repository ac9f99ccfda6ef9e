#pragma once

class CWnd;
class QWidget;

// Widget -> window object. A member that took a control over (DDX_Control, Attach) wins over the stand-in
// that its dialog made with the control. An entry goes when its widget or its window object does.
namespace platform::handles {

void attach(QWidget* widget, CWnd* wnd);
void attachStandIn(QWidget* widget, CWnd* wnd);
// Drops the widget's entry when it belongs to wnd.
void detach(QWidget* widget, const CWnd* wnd);
// Drops every entry of a window object that ends.
void forget(const CWnd* wnd);
// The window object of exactly this widget, nullptr when it has none.
CWnd* lookup(const QWidget* widget);

} // namespace platform::handles
