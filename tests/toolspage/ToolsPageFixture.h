#pragma once

#include "res/Resource.h"
#include "tests/support/ControlHelpers.h"
#include "tests/support/TestSupport.h"
#include "tools/CDialog4.h"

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

using testsupport::clipboardText;
using testsupport::focusControl;
using testsupport::focusedControlId;
using testsupport::setText;
using testsupport::text;
using testsupport::widget;

inline const QString kCaption = QStringLiteral("Qirna Ruvi");

inline std::unique_ptr<CDialog4> makeToolsPage()
{
    testsupport::registerResources();
    auto page = std::make_unique<CDialog4>();
    if (!page->Create(IDD_TOOLS_PAGE, nullptr))
        return nullptr;
    return page;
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
