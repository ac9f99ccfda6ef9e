/*
 * Tests the platform layer's dialog emulation through one five-control template, registered as 900
 * and built by a CDialogEx subclass whose message map turns edit-change and button notifications
 * into entries of a string list. Each test creates a fresh ProbeDialog, may show and activate it
 * through testsupport, then drives it with focus, keys or clipboard pastes. It compares texts,
 * geometry, focus order or the recorded events. initTestCase has to register the template before
 * any Create. DoDataExchange runs inside Create, so a value put in m_line beforehand shows in the
 * field, and the field then keeps a four-character limit.
 */
#include "platform/CDataExchange.h"
#include "platform/CDialogEx.h"
#include "platform/CEdit.h"
#include "platform/EditControl.h"
#include "platform/MessageBox.h"
#include "platform/ResourceRegistry.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Control IDs of the probe template, and the template's own ID, which every ProbeDialog passes to
// Create.
enum : int
{
    kLine = 10,
    kMulti = 11,
    kButton = 12,
    kOther = 13,
    kTemplateId = 900,
};

// Template order is also the Tab order: dialogManagerKeys expects 10, 11, 12, 13 and back to 10,
// and the static label, having no WS_TABSTOP, is skipped.
constexpr DlgItemTemplate kControls[] = {
    {kLine, ControlKind::Edit, "", 10, 10, 60, 12, ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE},
    {kMulti, ControlKind::Edit, "", 10, 30, 100, 40, ES_MULTILINE | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 0},
    {IDC_STATIC, ControlKind::Static, "标签", 10, 80, 40, 8, 0, 0},
    {kButton, ControlKind::Button, "按钮", 120, 10, 40, 14, WS_TABSTOP, 0},
    {kOther, ControlKind::Edit, "", 120, 30, 40, 12, WS_TABSTOP, WS_EX_CLIENTEDGE},
};

// WS_CHILD makes this a child dialog, which Escape hides rather than destroys; the font and its
// size set the dialog unit that MapDialogRect converts.
constexpr DlgTemplate kTemplate{kTemplateId, nullptr,        0, 0,        200, 120, WS_CHILD | WS_SYSMENU | DS_SETFONT,
                                0,           "MS Shell Dlg", 8, kControls};

// A small dialog that records what its map routes to it.
class ProbeDialog : public CDialogEx
{
public:
    ProbeDialog() : CDialogEx(kTemplateId) {}
    QStringList events;

protected:
    // Runs during Create: loads m_line into kLine, caps kLine at four characters, then binds
    // m_multi to the kMulti control.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kLine, m_line);
        DDV_MaxChars(pDX, m_line, 4);
        DDX_Control(pDX, kMulti, m_multi);
    }
    // Reads the control at notification time, so the entry holds the text after the change, as in
    // "line:7".
    void OnLineChanged() { events << QStringLiteral("line:") + GetDlgItem(kLine)->GetWindowText(); }
    void OnMultiChanged() { events << QStringLiteral("multi:") + GetDlgItem(kMulti)->GetWindowText(); }
    void OnButton() { events << QStringLiteral("button"); }
    // Records instead of closing, so Return in an edit field leaves the dialog open and only adds
    // "ok".
    void OnOK() override { events << QStringLiteral("ok"); }

    DECLARE_MESSAGE_MAP()

public:
    CString m_line;
    CEdit m_multi;
};

BEGIN_MESSAGE_MAP(ProbeDialog, CDialogEx)
    ON_EN_CHANGE(kLine, &ProbeDialog::OnLineChanged)
    ON_EN_CHANGE(kMulti, &ProbeDialog::OnMultiChanged)
    ON_BN_CLICKED(kButton, &ProbeDialog::OnButton)
END_MESSAGE_MAP()

} // namespace

class TestPlatform final : public QObject
{
    Q_OBJECT

private slots:
    // Must happen before any Create, because Create looks the template up by its ID.
    void initTestCase() { platform::registerDialogTemplate(&kTemplate); }

    void controlsAreMadeInTemplateOrderAtDialogUnits()
    {
        ProbeDialog dlg;
        QVERIFY(dlg.Create(kTemplateId, nullptr));
        QVERIFY(qobject_cast<QLineEdit*>(dlg.GetDlgItem(kLine)->GetSafeHwnd()));
        QVERIFY(qobject_cast<QPlainTextEdit*>(dlg.GetDlgItem(kMulti)->GetSafeHwnd()));
        QCOMPARE(dlg.GetDlgItem(kButton)->GetWindowText(), QStringLiteral("按钮"));
        // Dialog units scale with the font: 4 horizontal units are one average letter.
        const QRect button = dlg.GetDlgItem(kButton)->GetSafeHwnd()->geometry();
        // The button's widget geometry is its template rectangle (120, 10, 40, 14) converted from
        // dialog units.
        QCOMPARE(button, dlg.MapDialogRect(120, 10, 40, 14));
        // A 4 by 8 rectangle is one average character, so its height equals the dialog font's line
        // height.
        const QRect unit = dlg.MapDialogRect(0, 0, 4, 8);
        const QFontMetrics metrics(dlg.GetSafeHwnd()->font());
        QCOMPARE(unit.height(), metrics.height());
        QVERIFY(unit.width() > 0);
        // An ID that no template entry uses gives null.
        QVERIFY(dlg.GetDlgItem(999) == nullptr);
    }

    void typingLimitBindsTheUserOnly()
    {
        ProbeDialog dlg;
        QVERIFY(dlg.Create(kTemplateId, nullptr));
        QVERIFY(testsupport::showActive(dlg.GetSafeHwnd()));
        CWnd* line = dlg.GetDlgItem(kLine);
        line->SetFocus();
        // The limit of four from DDV_MaxChars drops every key after the fourth, so "123456" leaves
        // "1234".
        testsupport::typeToFocus(QStringLiteral("123456"));
        QCOMPARE(line->GetWindowText(), QStringLiteral("1234"));
        // A program write is not held to the limit.
        line->SetWindowText(QStringLiteral("1234567890"));
        QCOMPARE(line->GetWindowText(), QStringLiteral("1234567890"));
    }

    void pasteIsCutToTheLimit()
    {
        ProbeDialog dlg;
        QVERIFY(dlg.Create(kTemplateId, nullptr));
        QApplication::clipboard()->setText(QStringLiteral("abcdefgh"));
        auto* line = static_cast<CEdit*>(dlg.GetDlgItem(kLine));
        line->SetWindowText(QStringLiteral("1"));
        // With the caret after "1", the paste has room for three more characters: "abcdefgh"
        // becomes "1abc".
        line->SetSel(1, 1);
        line->Paste();
        QCOMPARE(line->GetWindowText(), QStringLiteral("1abc"));

        dlg.m_multi.SetLimitText(6);
        QApplication::clipboard()->setText(QStringLiteral("ab\r\ncdef"));
        // The limit of 6 takes a, b, CR, LF, c, d from "ab\r\ncdef".
        dlg.m_multi.Paste();
        // A CR LF counts as two characters; a lone LF, kept as it came, as one.
        QCOMPARE(dlg.m_multi.GetWindowText(), QStringLiteral("ab\r\ncd"));
        dlg.m_multi.SetWindowText(CString());
        QApplication::clipboard()->setText(QStringLiteral("ab\ncdef"));
        dlg.m_multi.Paste();
        // a, b, LF, c, d, e fill the six places.
        QCOMPARE(dlg.m_multi.GetWindowText(), QStringLiteral("ab\ncde"));
    }

    void changeNotifications()
    {
        ProbeDialog dlg;
        QVERIFY(dlg.Create(kTemplateId, nullptr));
        QVERIFY(testsupport::showActive(dlg.GetSafeHwnd()));
        // Drops whatever Create and showing produced, so only the writes below are compared.
        dlg.events.clear();
        // A single-line field reports program writes; a multi-line one only the user's edits.
        dlg.GetDlgItem(kLine)->SetWindowText(QStringLiteral("7"));
        dlg.m_multi.SetWindowText(QStringLiteral("program"));
        QCOMPARE(dlg.events, QStringList{QStringLiteral("line:7")});
        dlg.m_multi.SetFocus();
        // Select all, then collapse to the end, so the typed "x" lands after "program".
        dlg.m_multi.SetSel(0, -1);
        dlg.m_multi.SetSel(-1, -1); // drops the selection, keeps the caret at the end
        testsupport::typeToFocus(QStringLiteral("x"));
        QCOMPARE(dlg.events.last(), QStringLiteral("multi:programx"));
    }

    void multiLineTextReadsWithCrLf()
    {
        ProbeDialog dlg;
        QVERIFY(dlg.Create(kTemplateId, nullptr));
        dlg.m_multi.SetWindowText(QStringLiteral("一\r\n二\r\n"));
        auto* widget = static_cast<QPlainTextEdit*>(dlg.m_multi.GetSafeHwnd());
        // The widget holds LF only; GetWindowText turns each LF back into CR LF.
        QCOMPARE(widget->toPlainText(), QStringLiteral("一\n二\n"));
        QCOMPARE(dlg.m_multi.GetWindowText(), QStringLiteral("一\r\n二\r\n"));
        // Selections count the window text's characters.
        dlg.m_multi.SetSel(3, 3);
        int start = -1, end = -1;
        dlg.m_multi.GetSel(start, end);
        QCOMPARE(start, 3);
        // Window position 3 is just after "一\r\n"; in the widget's "一\n" that is position 2.
        QCOMPARE(widget->textCursor().position(), 2);
    }

    void dataExchangeLoadsAndBinds()
    {
        ProbeDialog dlg;
        dlg.m_line = QStringLiteral("42");
        QVERIFY(dlg.Create(kTemplateId, nullptr));
        QCOMPARE(dlg.GetDlgItem(kLine)->GetWindowText(), QStringLiteral("42"));
        // The limit comes from DDV_MaxChars(…, 4) run inside Create.
        QCOMPARE(static_cast<CEdit*>(dlg.GetDlgItem(kLine))->GetLimitText(), 4u);
        // After DDX_Control the member is the control's window object.
        QCOMPARE(dlg.GetDlgItem(kMulti), static_cast<CWnd*>(&dlg.m_multi));
        QVERIFY(testsupport::showActive(dlg.GetSafeHwnd()));
        dlg.m_multi.SetFocus();
        QCOMPARE(CWnd::GetFocus(), static_cast<CWnd*>(&dlg.m_multi));
    }

    void dialogManagerKeys()
    {
        ProbeDialog dlg;
        QVERIFY(dlg.Create(kTemplateId, nullptr));
        QVERIFY(testsupport::showActive(dlg.GetSafeHwnd()));
        // Tab walks the tab stops in template order and wraps.
        dlg.GetDlgItem(kLine)->SetFocus();
        QStringList walked;
        // Four Tabs from kLine visit every tab stop once and wrap back to kLine.
        for (int i = 0; i < 4; ++i) {
            testsupport::keyToFocus(Qt::Key_Tab);
            walked << QString::number(CWnd::GetFocus()->GetDlgCtrlID());
        }
        QCOMPARE(walked, (QStringList{"11", "12", "13", "10"}));
        testsupport::keyToFocus(Qt::Key_Backtab);
        // Backtab from kLine wraps to the last tab stop, kOther.
        QCOMPARE(CWnd::GetFocus()->GetDlgCtrlID(), int(kOther));

        dlg.events.clear();
        dlg.GetDlgItem(kButton)->SetFocus();
        // Return on the button clicks it ("button"); Return in the single-line field goes to OnOK
        // ("ok").
        testsupport::keyToFocus(Qt::Key_Return);
        dlg.GetDlgItem(kLine)->SetFocus();
        testsupport::keyToFocus(Qt::Key_Return);
        QCOMPARE(dlg.events, (QStringList{"button", "ok"}));

        // Escape ends a child dialog, which hides it.
        testsupport::keyToFocus(Qt::Key_Escape);
        QVERIFY(!dlg.IsWindowVisible());
        // Hidden, but the window object still exists.
        QVERIFY(dlg.GetSafeHwnd() != nullptr);
    }

    void messageBoxCaptions()
    {
        ProbeDialog dlg;
        QVERIFY(dlg.Create(kTemplateId, nullptr));
        MessageRecorder recorder;
        recorder.queueAnswer(IDCANCEL);
        // The queued IDCANCEL answers this box; the next one, with nothing queued, gets IDOK.
        QCOMPARE(dlg.MessageBox(QStringLiteral("确认？"), QStringLiteral("Qirna Ruvi"), MB_OKCANCEL), IDCANCEL);
        QCOMPARE(dlg.MessageBox(QStringLiteral("好")), IDOK);
        // The box without a caption is recorded with "TestPlatform" as its caption.
        QCOMPARE(recorder.captions(), (QStringList{"Qirna Ruvi", "TestPlatform"}));
        QCOMPARE(recorder.messages().first().type, MB_OKCANCEL);
    }

    void missingActiveXControlFailsTheDialog()
    {
        // An ActiveX control whose class this test never registers.
        static constexpr DlgItemTemplate controls[] = {
            {20, ControlKind::ActiveX, "{00000000-0000-0000-0000-000000000000}", 0, 0, 10, 10, 0, 0},
        };
        static constexpr DlgTemplate t{901, nullptr, 0, 0, 50, 50, WS_CHILD, 0, "MS Shell Dlg", 8, controls};
        platform::registerDialogTemplate(&t);
        // Turns on ActiveX hosting before Create, so the dialog does try to make the control.
        AfxEnableControlContainer();
        CDialogEx dlg(901);
        QVERIFY(!dlg.Create(901, nullptr));
        QVERIFY(!dlg.GetSafeHwnd());
        // With no window made, ShowWindow reports FALSE.
        QCOMPARE(dlg.ShowWindow(SW_SHOWNORMAL), FALSE);
    }
};

int main(int argc, char** argv)
{
    // The QApplication has to exist before any widget or the clipboard is used.
    QApplication app(argc, argv);
    TestPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "TestPlatform.moc"
