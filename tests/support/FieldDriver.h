#pragma once

#include "platform/Clipboard.h"
#include "platform/LineEditWidget.h"
#include "platform/TextEditWidget.h"
#include "tests/support/TestSupport.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <memory>

// Drives a field as the user's keyboard, input method, mouse and clipboard do, through Qt's events only.
namespace testsupport {

// A key press and release carrying text, as a keyboard layout delivers a character.
inline void typeText(QWidget* target, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    int key = Qt::Key_unknown;
    if (text.size() == 1 && text.front().unicode() < 0x80 && text.front().isLetterOrNumber())
        key = text.front().toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

inline void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
}

// What an input method sends when the user picks a candidate.
inline void commitText(QWidget* target, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

// Composition without a commit: the text shows under the caret, the field keeps its text.
inline void composeText(QWidget* target, const QString& preedit)
{
    QInputMethodEvent event(preedit, {});
    QApplication::sendEvent(target, &event);
}

// A text dragged in from another program and dropped at pos of the widget that takes drops.
inline void dropOn(QWidget* target, const QString& text, QPoint pos)
{
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The same into a multi-line field, at pos in viewport coordinates.
inline void dropText(QPlainTextEdit* field, const QString& text, QPoint pos)
{
    dropOn(field->viewport(), text, pos);
}

inline void putClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

inline QString clipboardNow()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QStringLiteral("<no data>");
}

inline bool clipboardMarkedSecret()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && platform::isMarkedSecret(*data);
}

enum class MenuResult
{
    Clicked,
    Disabled,
    NoEntry,
    NoMenu,
};

// The entries of Qt's standard edit menu, in their order; Qt names them only in the multi-line field.
inline const QStringList& standardMenuEntries()
{
    static const QStringList entries = {u"edit-undo"_qs,  u"edit-redo"_qs,   u"edit-cut"_qs,  u"edit-copy"_qs,
                                        u"edit-paste"_qs, u"edit-delete"_qs, u"select-all"_qs};
    return entries;
}

inline QAction* menuEntry(const QMenu& menu, const QString& name)
{
    QList<QAction*> entries;
    for (QAction* action : menu.actions()) {
        if (action->objectName() == name)
            return action;
        if (!action->isSeparator())
            entries.append(action);
    }
    const qsizetype at = standardMenuEntries().indexOf(name);
    return at >= 0 && at < entries.size() ? entries.at(at) : nullptr;
}

// Opens the field's context menu as a right click does and clicks the named entry (by its object name, else by its
// place in Qt's standard menu). Works whether the field shows the menu modally or not.
inline MenuResult clickContextMenu(QWidget* field, const QString& name)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(field);
    QWidget* target = area ? area->viewport() : field;
    MenuResult result = MenuResult::NoMenu;
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        poll.stop();
        seen = true;
        QAction* action = menuEntry(*menu, name);
        if (!action) {
            result = MenuResult::NoEntry;
        } else if (!action->isEnabled()) {
            result = MenuResult::Disabled;
        } else {
            result = MenuResult::Clicked;
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
        if (menu->isVisible())
            menu->close();
    });
    poll.start();
    const QPoint at = target->rect().center();
    QContextMenuEvent open(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &open);
    if (!QTest::qWaitFor([&seen] { return seen; }, 5000))
        result = MenuResult::NoMenu;
    poll.stop();
    return result;
}

// A text for a message: short, every unit outside printable ASCII as \uXXXX.
inline QString escaped(QStringView text, qsizetype limit = 40)
{
    QString out;
    for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x20 && c < 0x7F && c != u'\\')
            out.append(QChar(c));
        else
            out.append(QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0')));
    }
    if (text.size() > limit)
        out.append(QStringLiteral("... (%1 units)").arg(text.size()));
    return out;
}

// Where two texts part, with a little of each around it; empty when they are the same.
inline QString firstDifference(const QString& expected, const QString& actual)
{
    if (expected == actual)
        return {};
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected.at(at) == actual.at(at))
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 8);
    return QStringLiteral("lengths %1 and %2, first difference at %3: from %4 expected \"%5\", got \"%6\"")
        .arg(QString::number(expected.size()), QString::number(actual.size()), QString::number(at),
             QString::number(from), escaped(QStringView(expected).mid(from), 24),
             escaped(QStringView(actual).mid(from), 24));
}

// A field of the given kind in a shown window with the focus; null where the window or the focus did not come.
template <typename Field> std::unique_ptr<Field> shownField(const QString& text)
{
    auto field = std::make_unique<Field>(nullptr);
    field->resize(400, 200);
    field->setWindowText(text);
    if (!showActive(field.get()))
        return nullptr;
    field->setFocus();
    if (!QTest::qWaitFor([&field] { return QApplication::focusWidget() == field.get(); }))
        return nullptr;
    return field;
}

// A single-line or a multi-line field, as a test row asks for it.
inline std::unique_ptr<QWidget> shownFieldOfKind(bool multiLine, const QString& text)
{
    if (multiLine)
        return shownField<TextEditWidget>(text);
    return shownField<LineEditWidget>(text);
}

} // namespace testsupport
