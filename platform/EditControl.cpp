#include "platform/EditControl.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

EditControl::~EditControl() = default;

EditControl* EditControl::fromWidget(QWidget* widget)
{
    return dynamic_cast<EditControl*>(widget);
}

QString EditControl::windowText() const
{
    return widgetText();
}

void EditControl::setWindowText(const QString& text)
{
    m_programWrite = true;
    applyText(text);
    m_programWrite = false;
    // A single-line field reports the program's write too; a multi-line one does not.
    if (!isMultiLine() && onChange)
        onChange();
}

void EditControl::reportUserChange()
{
    if (!m_programWrite && onChange)
        onChange();
}

QString EditControl::fitToLimit(const QString& inserted, qsizetype currentLength, qsizetype selectedLength) const
{
    if (m_limit < 0)
        return inserted;
    const qsizetype room = std::max<qsizetype>(0, m_limit - (currentLength - selectedLength));
    QString cut = inserted.left(room);
    if (!cut.isEmpty() && cut.size() < inserted.size()) {
        const QChar last = cut.back();
        if ((last == u'\r' && inserted.at(cut.size()) == u'\n') || last.isHighSurrogate())
            cut.chop(1);
    }
    return cut;
}

bool EditControl::isTypedInput(const QKeyEvent* event)
{
    // As Qt's own fields decide it, so that nothing they would insert escapes the limit and the number style.
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format)
        return true;
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    if (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate())
        return true;
    // Tab is not text here: both kinds of field hand it on to the next control.
    return false;
}

bool EditControl::isShiftedPaste(const QKeyEvent* event)
{
    return event->key() == Qt::Key_V &&
           (event->modifiers() & ~Qt::KeypadModifier) == (Qt::ControlModifier | Qt::ShiftModifier);
}

bool EditControl::allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
