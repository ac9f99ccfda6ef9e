/*
 * Builds a Qt window from a dialog template and runs it as a dialog. createWindow finds the
 * template, scales its dialog units by base units taken from the chosen font, and makes each
 * control through createControl. createControl wraps the widget in a window object, records its
 * number and tab stop, and sends edit changes, button clicks and tab switches to OnCmdMsg. Create
 * shows the dialog modelessly and DoModal runs it; both call OnInitDialog, whose UpdateData(FALSE)
 * loads the controls, while OnOK saves and checks them before EndDialog. PreTranslateMessage gives
 * Tab, Enter and Escape their dialog meaning.
 */
#include "platform/CDialog.h"

#include "platform/CButton.h"
#include "platform/CDataExchange.h"
#include "platform/CEdit.h"
#include "platform/CStatic.h"
#include "platform/CTabCtrl.h"
#include "platform/DialogWidget.h"
#include "platform/EditControl.h"
#include "platform/KeyRouter.h"
#include "platform/LineEditWidget.h"
#include "platform/ResourceRegistry.h"
#include "platform/TabControlWidget.h"
#include "platform/TextEditWidget.h"
#include "platform/WidgetProperties.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

#include <cstdint>

namespace {

// The 52 letters of both cases; the base width is their average advance.
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Computes value * numerator / denominator in 64 bits, rounded half away from zero: mulDiv(10, 7,
// 4) is 70 / 4 = 17.5, giving 18, and mulDiv(-10, 1, 4) is -2.5, giving -3.
int mulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// The templates ask for "MS Shell Dlg", which Chinese systems show in a CJK font. A CJK font
// here too keeps the proportions the layouts were made for: with a wide Latin font the pages
// come out wider than the tab control that holds them.
QFont dialogFont(const DlgTemplate& t)
{
    QFont font = QApplication::font();
    if (t.fontName && QLatin1String(t.fontName) == QLatin1String("MS Shell Dlg")) {
        // Searched once per process, by the first template that asks for it; the first installed
        // of the three names wins, and with none installed the application font's family stays.
        static const QString family = [] {
            const QStringList installed = QFontDatabase::families();
            for (const char* name : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC"}) {
                if (installed.contains(QLatin1String(name)))
                    return QString::fromLatin1(name);
            }
            return QString();
        }();
        if (!family.isEmpty())
            font.setFamily(family);
    }
    // A size of zero or less keeps the application font's size.
    if (t.fontPointSize > 0)
        font.setPointSize(t.fontPointSize);
    return font;
}

// A static text as a screen reader says it: the mnemonic marker dropped, a doubled one kept as one.
QString withoutMnemonic(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Example: "&&Save &As" gives "&Save As", and a lone "&" at the very end is dropped.
        if (text[i] == u'&') {
            if (i + 1 >= text.size())
                break;
            ++i;
        }
        plain += text[i];
    }
    return plain;
}

// An edit control is named by the static text just before it in its template, as the platform's accessibility
// names it; that label is also its buddy, so that its mnemonic reaches the field.
void nameAfterLabel(QWidget* field, QWidget* previous, const DlgItemTemplate* previousItem)
{
    auto* label = qobject_cast<QLabel*>(previous);
    // Nothing is named when the control before the edit is not a static text, or when the edit is
    // the template's first control.
    if (!label || !previousItem || previousItem->kind != ControlKind::Static)
        return;
    field->setAccessibleName(withoutMnemonic(QString::fromUtf8(previousItem->text ? previousItem->text : "")));
    label->setBuddy(field);
}

} // namespace

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent)
{
}

// Destroying the object takes its window and all its controls with it.
CDialog::~CDialog()
{
    DestroyWindow();
}

void CDialog::DestroyWindow()
{
    // The controls are Qt children of the dialog widget, so deleting it deletes them. The lists,
    // which only pointed at them and owned their wrappers, are emptied to match.
    QWidget* widget = Detach();
    if (auto* dialog = dynamic_cast<DialogWidget*>(widget))
        dialog->detachOwner();
    delete widget;
    m_tabOrder.clear();
    m_controlsById.clear();
    m_controls.clear();
}

QRect CDialog::MapDialogRect(int x, int y, int cx, int cy) const
{
    // Maps dialog units to pixels: x and width in quarters of the base width, y and height in
    // eighths of the base height. With base units 7 and 16, (100, 50) becomes (175, 100).
    return QRect(mulDiv(x, m_baseX, 4), mulDiv(y, m_baseY, 8), mulDiv(cx, m_baseX, 4), mulDiv(cy, m_baseY, 8));
}

QWidget* CDialog::createWindow(QWidget* parentWidget, bool child)
{
    m_template = platform::findDialogTemplate(int(m_nIDTemplate));
    if (!m_template)
        return nullptr;
    // A second call replaces the earlier window. A template that cannot be found returns before
    // this line and leaves the old window standing.
    DestroyWindow();
    platform::installKeyRouting();

    auto* widget = new DialogWidget(this, parentWidget, child);
    const QFont font = dialogFont(*m_template);
    widget->setFont(font);
    const QFontMetrics metrics(font);
    // The dialog base units: average width of the 52 letters, and the font's height.
    m_baseX = (metrics.horizontalAdvance(QString::fromLatin1(kLetters)) / 26 + 1) / 2;
    m_baseY = metrics.height();

    // Only the size of this rectangle is used; the template's x and y are never applied to the
    // window.
    const QRect size = MapDialogRect(m_template->x, m_template->y, m_template->cx, m_template->cy);
    if (m_template->caption)
        widget->setWindowTitle(QString::fromUtf8(m_template->caption));
    // A child window only gets its size. A top-level one gets a fixed size, a title bar with
    // system menu and close box, and a minimise box only when the template's style asks for it.
    if (child) {
        widget->resize(size.size());
    } else {
        Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
        if (m_template->style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        widget->setWindowFlags(flags);
        widget->setFixedSize(size.size());
    }
    Attach(widget, 0);

    QWidget* previous = nullptr;
    const DlgItemTemplate* previousItem = nullptr;
    // Controls are made in template order, which sets the tab order and lets each edit be named
    // after the static text just before it.
    for (const DlgItemTemplate& item : m_template->controls) {
        QWidget* control = createControl(item, widget);
        if (!control) {
            // One control that cannot be made ends the whole dialog.
            DestroyWindow();
            return nullptr;
        }
        if (item.kind == ControlKind::Edit)
            nameAfterLabel(control, previous, previousItem);
        previous = control;
        previousItem = &item;
    }
    return widget;
}

QWidget* CDialog::createControl(const DlgItemTemplate& item, QWidget* parent)
{
    const QString text = QString::fromUtf8(item.text ? item.text : "");
    const int id = item.id;
    QWidget* widget = nullptr;
    std::unique_ptr<CWnd> wrapper;

    switch (item.kind) {
    case ControlKind::Edit: {
        EditControl* edit = nullptr;
        // Multiline edits wrap at the widget's width unless ES_AUTOHSCROLL is set. Both edit kinds
        // lose their frame when neither WS_BORDER nor WS_EX_CLIENTEDGE is set.
        if (item.style & ES_MULTILINE) {
            auto* field = new TextEditWidget(parent);
            field->setVerticalScrollBarPolicy((item.style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                                        : Qt::ScrollBarAlwaysOff);
            field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            field->setLineWrapMode((item.style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                                 : QPlainTextEdit::WidgetWidth);
            if (!(item.style & WS_BORDER) && !(item.exStyle & WS_EX_CLIENTEDGE))
                field->setFrameShape(QFrame::NoFrame);
            field->setReadOnly(item.style & ES_READONLY);
            widget = field;
            edit = field;
        } else {
            auto* field = new LineEditWidget(parent);
            field->setFrame((item.style & WS_BORDER) || (item.exStyle & WS_EX_CLIENTEDGE));
            field->setAlignment((item.style & ES_CENTER) ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
            field->setReadOnly(item.style & ES_READONLY);
            widget = field;
            edit = field;
        }
        edit->setNumberStyle(item.style & ES_NUMBER);
        // The template's text goes in before onChange is set. From then on, each change sends
        // EN_CHANGE with this control's number to the message map.
        edit->setWindowText(text);
        edit->onChange = [this, id] { notifyCommand(id, EN_CHANGE); };
        wrapper = std::make_unique<CEdit>();
        break;
    }
    case ControlKind::Button: {
        auto* button = new QPushButton(text, parent);
        // No button becomes the default by taking focus; only one marked BS_DEFPUSHBUTTON is the
        // default.
        button->setAutoDefault(false);
        button->setDefault(item.style & BS_DEFPUSHBUTTON);
        QObject::connect(button, &QPushButton::clicked, button, [this, id] { notifyCommand(id, BN_CLICKED); });
        widget = button;
        wrapper = std::make_unique<CButton>();
        break;
    }
    case ControlKind::Static: {
        auto* label = new QLabel(text, parent);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        widget = label;
        wrapper = std::make_unique<CStatic>();
        break;
    }
    case ControlKind::Tab: {
        auto* tabs = new TabControlWidget(parent);
        // A tab switch goes out as WM_NOTIFY with a header naming the tab widget, the control
        // number and TCN_SELCHANGE; the handler's result is never read.
        tabs->onSelChange = [this, id, tabs] {
            NMHDR header{tabs, std::uintptr_t(id), TCN_SELCHANGE};
            LRESULT result = 0;
            OnCmdMsg(WM_NOTIFY, TCN_SELCHANGE, id, &header, &result);
        };
        widget = tabs;
        wrapper = std::make_unique<CTabCtrl>();
        break;
    }
    case ControlKind::ActiveX: {
        // A name with no registered control gives null, and createWindow then destroys the whole
        // dialog.
        widget = platform::createRegisteredControl(text, parent);
        if (!widget)
            return nullptr;
        widget->setProperty(platform::kKeysToControlProperty, true);
        wrapper = std::make_unique<CWnd>();
        break;
    }
    }

    // The geometry is in the dialog's units and relative to the dialog widget, since the control
    // is its child.
    widget->setGeometry(MapDialogRect(item.x, item.y, item.cx, item.cy));
    widget->setProperty(platform::kControlIdProperty, id);
    // A click on what takes no focus leaves the focus where it is: Qt would hand it to the nearest
    // ancestor that takes one, the tab control. Of the tab control only its strip takes a click.
    if (!(item.style & WS_TABSTOP) && item.kind != ControlKind::Edit) {
        const bool takesNoFocus = item.kind == ControlKind::Static || item.kind == ControlKind::Tab;
        widget->setFocusPolicy(takesNoFocus ? Qt::NoFocus : Qt::ClickFocus);
    }
    // Tab stops are kept in template order; DoModal's first focus and NextDlgCtrl read this list.
    if (item.style & WS_TABSTOP)
        m_tabOrder.push_back(widget);

    // The wrapper is bound to the widget under the control's number and stays owned by the dialog
    // until DestroyWindow.
    wrapper->attachStandIn(widget, id);
    m_controls.push_back(std::move(wrapper));
    // Of two controls with one number the first made is the one found, as a search in template order finds it.
    m_controlsById.try_emplace(id, widget);
    return widget;
}

QWidget* CDialog::controlWidget(int id) const
{
    const auto it = m_controlsById.find(id);
    // An unknown number gives nullptr.
    return it == m_controlsById.end() ? nullptr : it->second.data();
}

bool CDialog::contains(QWidget* widget) const
{
    QWidget* self = GetSafeHwnd();
    // True for the dialog widget itself or any widget below it; false when there is no window or
    // no widget.
    return self && widget && (widget == self || self->isAncestorOf(widget));
}

void CDialog::notifyCommand(int id, UINT code)
{
    // Edit changes and button clicks arrive here as WM_COMMAND carrying the notification code and
    // the control number, for the message map to route.
    OnCmdMsg(WM_COMMAND, code, id);
}

// Modeless creation builds a child window when the template has WS_CHILD, else a top-level one.
// OnInitDialog runs before the window is shown, and the window is shown only when the template has
// WS_VISIBLE. FALSE means no template or a control that could not be made.
BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    m_pParentWnd = parent;
    m_modal = false;
    QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
    const DlgTemplate* t = platform::findDialogTemplate(int(templateId));
    if (!t)
        return FALSE;
    if (!createWindow(parentWidget, (t->style & WS_CHILD) != 0))
        return FALSE;
    OnInitDialog();
    if (t->style & WS_VISIBLE)
        GetSafeHwnd()->show();
    return TRUE;
}

// Returns -1 when no window could be made, else the result EndDialog recorded; that is -1 when
// nothing called EndDialog.
INT_PTR CDialog::DoModal()
{
    QWidget* parentWidget = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    auto* widget = static_cast<DialogWidget*>(createWindow(parentWidget, false));
    if (!widget)
        return -1;
    m_modal = true;
    m_nModalResult = -1;
    // Focus is set only when OnInitDialog returns nonzero; a dialog that set its own focus returns
    // FALSE.
    if (OnInitDialog()) {
        // The dialog manager's initial focus: the first tab stop, or else the first control.
        QWidget* first = m_tabOrder.empty() ? nullptr : m_tabOrder.front();
        if (!first && !m_controls.empty())
            first = m_controls.front()->GetSafeHwnd();
        // A tab control's focus goes to its tab bar, the part that takes keys.
        if (auto* tabs = dynamic_cast<TabControlWidget*>(first))
            first = tabs->bar();
        if (first)
            first->setFocus(Qt::OtherFocusReason);
    }
    // If OnInitDialog already called EndDialog, the result is no longer -1 and the dialog closes
    // without running its loop.
    if (m_nModalResult == -1)
        widget->exec();
    const int result = m_nModalResult;
    // The result is read first, because the window and its controls are gone once DoModal returns.
    DestroyWindow();
    m_modal = false;
    return result;
}

void CDialog::EndDialog(int result)
{
    // The result is stored even without a window, for DoModal to return. A modal dialog ends its
    // loop; a modeless one is only hidden, not destroyed.
    m_nModalResult = result;
    QWidget* widget = GetSafeHwnd();
    if (!widget)
        return;
    if (m_modal)
        static_cast<QDialog*>(widget)->done(result);
    else
        ShowWindow(SW_HIDE);
}

BOOL CDialog::OnInitDialog()
{
    // Loads the members into the controls. A page that binds its controls and sets their length
    // limits in DoDataExchange does so here.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    // A failed check only sets a flag, so every field is still exchanged and each failing check
    // shows its own message. The result is FALSE if any check failed.
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return exchange.failed() ? FALSE : TRUE;
}

void CDialog::OnOK()
{
    // The dialog stays open when any check fails.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // Only key-downs aimed at this dialog or a control inside it are handled; everything else goes
    // on with FALSE.
    if (msg->message != WM_KEYDOWN || !contains(msg->hwnd))
        return FALSE;
    switch (msg->wParam) {
    case VK_TAB:
        // Ctrl+Tab is left to the focused widget. Tab moves forward and Shift+Tab back through the
        // tab stops.
        if (GetAsyncKeyState(int(VK_CONTROL)))
            return FALSE;
        NextDlgCtrl(GetAsyncKeyState(int(VK_SHIFT)) != 0);
        return TRUE;
    case VK_RETURN: {
        // Enter presses the focused push button, or else gives the OK command.
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        // A focused button outside this dialog does not count, and Enter then falls through to the
        // OK command.
        if (button && contains(button)) {
            button->click();
            return TRUE;
        }
        OnCmdMsg(WM_COMMAND, BN_CLICKED, IDOK);
        return TRUE;
    }
    case VK_ESCAPE:
        // Sent as a click of IDCANCEL whether or not the template has such a button, so the
        // message map's IDCANCEL entry handles it.
        OnCmdMsg(WM_COMMAND, BN_CLICKED, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

void CDialog::NextDlgCtrl(bool previous)
{
    QWidget* self = GetSafeHwnd();
    std::vector<QWidget*> stops;
    // Stops that are hidden within the dialog or disabled are skipped for this move only.
    for (QWidget* w : m_tabOrder) {
        if (w->isVisibleTo(self) && w->isEnabled())
            stops.push_back(w);
    }
    if (stops.empty())
        return;
    QWidget* focus = QApplication::focusWidget();
    int current = -1;
    for (int i = 0; i < int(stops.size()); ++i) {
        // The focus also counts as on a stop when it sits inside one, such as a tab control's bar.
        if (stops[i] == focus || stops[i]->isAncestorOf(focus)) {
            current = i;
            break;
        }
    }
    const int count = int(stops.size());
    // With no stop focused, forward goes to the first stop and back to the last. Otherwise it
    // wraps: with 5 stops, back from 0 is (0 + 4) % 5 = 4 and forward from 4 is (4 + 1) % 5 = 0.
    const int next = current < 0 ? (previous ? count - 1 : 0) : (current + (previous ? count - 1 : 1)) % count;
    stops[next]->setFocus(previous ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}
