#pragma once

#include "platform/Win.h"

#include <QString>

#include <functional>

class CWnd;
class QWidget;

namespace platform {

struct MessageRecord
{
    QString text;
    QString caption;
    UINT type = MB_OK;
    CWnd* owner = nullptr;
};

// Answers a message instead of the user; tests install one so that no modal box ever blocks.
using MessageResponder = std::function<int(const MessageRecord&)>;

// Returns the responder that was installed before.
MessageResponder setMessageResponder(MessageResponder responder);

// Every message box of the program comes through here. The box is modal to the window of the owner's widget.
int showMessageBox(CWnd* owner, QWidget* ownerWidget, const QString& text, const QString& caption, UINT type);

// Installs a responder for the lifetime of the object and restores the previous one.
class ScopedMessageResponder
{
public:
    explicit ScopedMessageResponder(MessageResponder responder) : m_previous(setMessageResponder(std::move(responder)))
    {
    }
    ~ScopedMessageResponder() { setMessageResponder(std::move(m_previous)); }
    ScopedMessageResponder(const ScopedMessageResponder&) = delete;
    ScopedMessageResponder& operator=(const ScopedMessageResponder&) = delete;

private:
    MessageResponder m_previous;
};

} // namespace platform
