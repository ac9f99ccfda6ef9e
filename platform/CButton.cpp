/*
 * Presses the bound push button; any other widget is left untouched.
 */
#include "platform/CButton.h"

#include <QPushButton>

void CButton::Click()
{
    if (auto* button = qobject_cast<QPushButton*>(GetSafeHwnd()))
        button->click();
}
