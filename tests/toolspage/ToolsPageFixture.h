#pragma once

#include "CDialog4.h"
#include "Resource.h"
#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>

// Helpers for driving a real tools page, made as a window of its own.
namespace toolstest {

inline const QString kCaption = QStringLiteral("Qirna Ruvi");

inline std::unique_ptr<CDialog4> makeToolsPage()
{
    testsupport::registerResources();
    auto page = std::make_unique<CDialog4>();
    if (!page->Create(IDD_TOOLS_PAGE, nullptr))
        return nullptr;
    return page;
}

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

// As the user's click; false when there is no such button.
inline bool click(const CWnd& page, int id)
{
    auto* button = qobject_cast<QPushButton*>(widget(page, id));
    if (!button)
        return false;
    button->click();
    return true;
}

// Shows the page, makes it active and puts the focus on the control; false when that fails.
inline bool focusControl(CWnd& page, int id)
{
    QWidget* target = widget(page, id);
    if (!target || !testsupport::showActive(page.GetSafeHwnd()))
        return false;
    page.GetDlgItem(id)->SetFocus();
    return QTest::qWaitFor([target] { return QApplication::focusWidget() == target; });
}

inline int focusedControlId()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->property("ctrlId").toInt() : 0;
}

inline QString clipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QStringLiteral("<no data>");
}

// A glyph code: 6 to 8 digits, the first 1 to 8, none a 9.
inline bool isGlyphCode(const QString& code)
{
    if (code.size() < 6 || code.size() > 8 || code.front() < u'1' || code.front() > u'8')
        return false;
    return std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'8'; });
}

// Number of codes in a glyph text, or -1 when it is not one.
inline int glyphCodeCount(const QString& text)
{
    const QStringList codes = text.split(u'-');
    return std::all_of(codes.begin(), codes.end(), isGlyphCode) ? int(codes.size()) : -1;
}

// Length of a rune key of digits 1 to 8, or -1 when it is not one.
inline int runeKeyLength(const QString& text)
{
    const bool ok = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'8'; });
    return ok ? int(text.size()) : -1;
}

} // namespace toolstest
