#include "platform/TextEditWidget.h"
#include "tests/fields/FieldModel.h"
#include "tests/support/FieldDriver.h"
#include "tests/support/TestSupport.h"
#include "tests/support/Watchdog.h"
#include "tests/support/XTestInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <memory>

// A multi-line field in a real window on a real X server, driven by keys and clicks that come through the server:
// the long-line faults once more, as a user meets them.
namespace {

constexpr int kWaitMs = 10000;

QString digits(qsizetype length)
{
    return fieldmodel::filler(fieldmodel::Filler::Digits, length);
}

// Lets Qt take the events until the field holds the text; a short message if it never does.
QString waitForText(const TextEditWidget& field, const QString& expected)
{
    if (QTest::qWaitFor([&] { return field.windowText() == expected; }, kWaitMs))
        return {};
    return testsupport::firstDifference(expected, field.windowText());
}

} // namespace

class TestFieldsX11 final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void selectAllDeleteBackspace();
    void keysAcrossAPieceBoundary();

private:
    // Types and waits; false when the key has no place on the keyboard map.
    bool press(const char* keysym, int modifiers = xtestinput::NoModifier)
    {
        QString name = QLatin1String(keysym);
        if (modifiers & xtestinput::Shift)
            name.prepend(u"Shift+"_qs);
        if (modifiers & xtestinput::Control)
            name.prepend(u"Ctrl+"_qs);
        m_sent.append(name);
        m_watchdog->step(u"keys sent so far: "_qs + m_sent.join(u", "_qs));
        return xtestinput::key(keysym, modifiers);
    }

    std::unique_ptr<QWidget> m_window;
    TextEditWidget* m_field = nullptr;
    std::unique_ptr<testsupport::Watchdog> m_watchdog;
    QStringList m_sent;
};

void TestFieldsX11::init()
{
    if (QGuiApplication::platformName() != u"xcb"_qs)
        QSKIP("needs a real X server (run under tests/support/on-xvfb.sh)");
    QVERIFY2(xtestinput::available(), "no X test extension on the display");
    m_watchdog = std::make_unique<testsupport::Watchdog>();
    m_window = std::make_unique<QWidget>();
    m_window->setGeometry(40, 40, 640, 360);
    m_field = new TextEditWidget(m_window.get());
    m_field->setGeometry(10, 10, 620, 340);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(testsupport::showActive(m_window.get()));
}

void TestFieldsX11::cleanup()
{
    m_field = nullptr;
    m_window.reset();
    m_watchdog.reset();
    m_sent.clear();
}

// One line of 40000 digits, clicked into, then Ctrl+A, Delete, Backspace: the field comes back empty at once and
// takes the next key.
void TestFieldsX11::selectAllDeleteBackspace()
{
    const QString text = digits(40000);
    m_field->setWindowText(text);
    m_watchdog->step(u"click into the field"_qs);
    xtestinput::click(m_field->viewport()->mapToGlobal(m_field->viewport()->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == m_field, kWaitMs);

    QVERIFY(press("a", xtestinput::Control));
    QTRY_COMPARE_WITH_TIMEOUT(m_field->selection(), std::make_pair(0, int(text.size())), kWaitMs);
    QVERIFY(press("Delete"));
    QVERIFY2(waitForText(*m_field, QString()).isEmpty(), "Delete after Ctrl+A");
    QVERIFY(press("BackSpace"));
    // The next key shows that the one before came back.
    QVERIFY(press("7"));
    const QString seven = waitForText(*m_field, u"7"_qs);
    QVERIFY2(seven.isEmpty(), qPrintable(seven));
    QVERIFY(press("BackSpace"));
    const QString empty = waitForText(*m_field, QString());
    QVERIFY2(empty.isEmpty(), qPrintable(empty));
}

// At the first piece start of a long line: a typed digit, Shift+Right, Ctrl+C, Backspace, Enter, and Right and Left
// over the boundary, each checked in the window text and on the clipboard.
void TestFieldsX11::keysAcrossAPieceBoundary()
{
    QString text = digits(40000);
    m_field->setWindowText(text);
    m_field->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() == m_field, kWaitMs);
    QList<qsizetype> pieces = m_field->pieceStarts();
    QVERIFY(!pieces.isEmpty());
    const int start = int(pieces.front());

    m_field->setSelection(start - 1, start - 1);
    QVERIFY(press("5"));
    text.insert(start - 1, u'5');
    QString failure = waitForText(*m_field, text);
    QVERIFY2(failure.isEmpty(), qPrintable(u"typed 5: "_qs + failure));
    QCOMPARE(m_field->caretPosition(), start);

    QVERIFY(press("Right", xtestinput::Shift));
    QTRY_COMPARE_WITH_TIMEOUT(m_field->selection(), std::make_pair(start, start + 1), kWaitMs);
    QGuiApplication::clipboard()->setText(u"before"_qs);
    QVERIFY(press("c", xtestinput::Control));
    QTRY_COMPARE_WITH_TIMEOUT(testsupport::clipboardNow(), text.mid(start, 1), kWaitMs);
    QVERIFY(testsupport::clipboardMarkedSecret());
    QVERIFY(press("BackSpace"));
    text.remove(start, 1);
    failure = waitForText(*m_field, text);
    QVERIFY2(failure.isEmpty(), qPrintable(u"Backspace over the selection: "_qs + failure));

    // The pieces may have moved with the edits: take the first one again.
    pieces = m_field->pieceStarts();
    QVERIFY(!pieces.isEmpty());
    const int boundary = int(pieces.front());
    m_field->setSelection(boundary, boundary);
    QVERIFY(press("BackSpace"));
    text.remove(boundary - 1, 1);
    failure = waitForText(*m_field, text);
    QVERIFY2(failure.isEmpty(), qPrintable(u"Backspace at a piece start: "_qs + failure));
    QVERIFY(press("Return"));
    text.insert(boundary - 1, u"\r\n"_qs);
    failure = waitForText(*m_field, text);
    QVERIFY2(failure.isEmpty(), qPrintable(u"Enter at a piece start: "_qs + failure));
    QTRY_COMPARE_WITH_TIMEOUT(m_field->caretPosition(), boundary + 1, kWaitMs);

    pieces = m_field->pieceStarts();
    QVERIFY(!pieces.isEmpty());
    const int next = int(pieces.front());
    m_field->setSelection(next - 1, next - 1);
    QVERIFY(press("Right"));
    QTRY_COMPARE_WITH_TIMEOUT(m_field->caretPosition(), next, kWaitMs);
    QVERIFY(press("Left"));
    QTRY_COMPARE_WITH_TIMEOUT(m_field->caretPosition(), next - 1, kWaitMs);
    failure = testsupport::firstDifference(text, m_field->windowText());
    QVERIFY2(failure.isEmpty(), qPrintable(u"Right and Left: "_qs + failure));
}

QTEST_MAIN(TestFieldsX11)
#include "TestFieldsX11.moc"
