#pragma once

#include "platform/CWnd.h"
#include "platform/WidgetProperties.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

// Reaching a page's controls by number, as the tests of every page do.
namespace testsupport {

inline QWidget* widget(const CWnd& page, int id)
{
    const CWnd* control = page.GetDlgItem(id);
    return control ? control->GetSafeHwnd() : nullptr;
}

inline QString text(const CWnd& page, int id)
{
    const CWnd* control = page.GetDlgItem(id);
    return control ? control->GetWindowText() : QStringLiteral("<no control>");
}

inline void setText(CWnd& page, int id, const QString& value)
{
    if (CWnd* control = page.GetDlgItem(id))
        control->SetWindowText(value);
}

// Shows the page, makes it active and puts the focus on the control; false when that fails.
inline bool focusControl(CWnd& page, int id)
{
    QWidget* target = widget(page, id);
    if (!target || !showActive(page.GetSafeHwnd()))
        return false;
    page.GetDlgItem(id)->SetFocus();
    return QTest::qWaitFor([target] { return QApplication::focusWidget() == target; });
}

inline int focusedControlId()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->property(platform::kControlIdProperty).toInt() : 0;
}

inline QString clipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QStringLiteral("<no data>");
}

} // namespace testsupport
