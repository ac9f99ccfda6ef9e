#pragma once

#include "cipher/ControlIds.h"
#include "pages/CDialog1.h"
#include "pages/CDialog2.h"
#include "platform/CButton.h"
#include "platform/CEdit.h"
#include "platform/EditControl.h"
#include "res/Resource.h"
#include "tests/support/ControlHelpers.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Helpers for driving a real key-grid page: each page is made as a window of its own.
namespace pagetest {

using testsupport::clipboardText;
using testsupport::focusControl;
using testsupport::focusedControlId;
using testsupport::setText;
using testsupport::text;
using testsupport::widget;

inline std::unique_ptr<KeyGridPage> makePage(int templateId)
{
    testsupport::registerResources();
    std::unique_ptr<KeyGridPage> page;
    if (templateId == IDD_ENCRYPT_PAGE)
        page = std::make_unique<CDialog1>();
    else
        page = std::make_unique<CDialog2>();
    if (!page->Create(UINT(templateId), nullptr))
        return nullptr;
    return page;
}

inline QString pageName(int templateId)
{
    return templateId == IDD_ENCRYPT_PAGE ? QStringLiteral("encrypt") : QStringLiteral("decrypt");
}

inline QLineEdit* cell(const CWnd& page, int k)
{
    return qobject_cast<QLineEdit*>(widget(page, ids::cellControl(k)));
}

inline QPlainTextEdit* field(const CWnd& page, int id)
{
    return qobject_cast<QPlainTextEdit*>(widget(page, id));
}

inline QPushButton* button(const CWnd& page, int id)
{
    return qobject_cast<QPushButton*>(widget(page, id));
}

inline QString cellText(const CWnd& page, int k)
{
    return text(page, ids::cellControl(k));
}

// Types text into the focused widget. Characters beyond Latin-1 (CJK, full-width digits) arrive as key presses
// that carry the character, as a keyboard layout or input method delivers them.
inline void typeText(const QString& value)
{
    for (const QChar c : value) {
        if (c.unicode() < 0x100) {
            testsupport::typeToFocus(QString(c));
            continue;
        }
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &release);
    }
}

inline void putClipboardText(const QString& value)
{
    QGuiApplication::clipboard()->setText(value);
}

// A clipboard that holds a picture and no text.
inline void putClipboardImage()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QGuiApplication::clipboard()->setImage(image);
}

// Distinct digit texts for every cell, so any write shows.
inline QString markerOf(int k)
{
    return QString::number(5000 + k);
}

inline void fillGridWithMarkers(KeyGridPage& page)
{
    for (int k = 0; k < ids::kCellCount; ++k)
        page.m_editCell[std::size_t(k)].SetWindowText(markerOf(k));
}

} // namespace pagetest
