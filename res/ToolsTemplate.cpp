/*
 * Describes the tools page as a compile-time table of controls: labels, two multi-line output
 * fields, two numeric count fields and four push buttons. A heading rule is built at compile time
 * and referenced by the table. The page template wraps the table with the page's size, style and
 * font, and is built once on first call.
 */
#include "res/Resource.h"
#include "res/Resources.h"

#include <array>

namespace res {

namespace {

// Output fields: multi-line, editable, always with a vertical scroll bar.
constexpr DWORD kOutputStyle = ES_MULTILINE | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
// Count fields: one line that scrolls sideways; the digit filter keeps them numeric.
constexpr DWORD kCountStyle = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// No style here includes BS_DEFPUSHBUTTON, so no button on this page is the default one.
constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP;

// The rule under the page's heading: 52 em dashes (U+2014, three bytes each in UTF-8).
constexpr int kRuleDashes = 52;
// The rule is built by a lambda that is called at once, which makes kRule a constexpr array, so
// the table below can hold a pointer to its data.
constexpr auto kRule = [] {
    // The array has 52 * 3 + 1 = 157 chars. The loop never writes the last one, so it keeps its
    // value-initialized 0, and data() is therefore a terminated string.
    std::array<char, kRuleDashes * 3 + 1> text{};
    // Dash i fills bytes 3i to 3i + 2. For example, dash 1 fills bytes 3, 4 and 5.
    for (int i = 0; i < kRuleDashes; ++i) {
        text[3 * i] = '\xE2';
        text[3 * i + 1] = '\x80';
        text[3 * i + 2] = '\x94';
    }
    return text;
}();

// Template order is the tab order.
constexpr DlgItemTemplate kToolsControls[] = {
    {IDC_STATIC, ControlKind::Static, "随机生成区：", 20, 21, 54, 14, SS_LEFT, 0},
    {IDC_STATIC, ControlKind::Static, kRule.data(), 77, 29, 225, 8, SS_LEFT, 0},
    {IDC_STATIC, ControlKind::Static, "随 机象 文 ：", 26, 237, 49, 16, SS_LEFT, 0},
    {IDC_GLYPH_TEXT_OUT, ControlKind::Edit, "", 79, 182, 249, 100, kOutputStyle, 0},
    {IDC_GENERATE_GLYPH_TEXT, ControlKind::Button, "生成随机象文", 332, 192, 100, 34, kButtonStyle, 0},
    {IDC_COPY_GLYPH_TEXT, ControlKind::Button, "复制随机象文", 332, 241, 99, 32, kButtonStyle, 0},
    {IDC_STATIC, ControlKind::Static, "随机生成区可以随机生成密码，请将密码保存好方便解密！！！", 77, 20, 280, 10,
     SS_LEFT, 0},
    {IDC_STATIC, ControlKind::Static, "随机符文 :", 21, 89, 42, 17, SS_LEFT, 0},
    {IDC_STATIC, ControlKind::Static, "随机符文位数 :", 21, 158, 54, 13, SS_LEFT, 0},
    {IDC_STATIC, ControlKind::Static, "—>>随机符文位数在10240以内即可超过自动修剪", 139, 158, 193, 12, SS_LEFT, 0},
    {IDC_RUNE_KEY_OUT, ControlKind::Edit, "", 75, 41, 252, 103, kOutputStyle, 0},
    {IDC_RUNE_LENGTH, ControlKind::Edit, "", 79, 156, 56, 14, kCountStyle, 0},
    {IDC_GENERATE_RUNE_KEY, ControlKind::Button, "生成随机字符", 331, 51, 101, 33, kButtonStyle, 0},
    {IDC_COPY_RUNE_KEY, ControlKind::Button, "复制随机符文", 331, 96, 101, 34, kButtonStyle, 0},
    {IDC_STATIC, ControlKind::Static, "象 文 个 数 ：", 22, 296, 57, 11, SS_LEFT, 0},
    {IDC_GLYPH_COUNT, ControlKind::Edit, "", 79, 294, 67, 13, kCountStyle, 0},
    {IDC_STATIC, ControlKind::Static, "—>>象文个数在72个以内不必超过", 152, 296, 129, 10, SS_LEFT, 0},
};

} // namespace

// This style word is the same as the about page template's, while the height of 337 differs from
// that page's 335.
const DlgTemplate& toolsPageTemplate()
{
    static const DlgTemplate t{IDD_TOOLS_PAGE, nullptr, 0, 0, 451, 337, 0x40080048, 0, "MS Shell Dlg", 8,
                               kToolsControls};
    return t;
}

} // namespace res
