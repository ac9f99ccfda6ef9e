#include "cipher/ControlIds.h"
#include "res/Resource.h"
#include "res/Resources.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace res {

namespace {

constexpr std::size_t kControlCount = 99;
using Controls = std::array<DlgItemTemplate, kControlCount>;

// The three large fields wrap at their width and always show a vertical scroll bar.
constexpr DWORD kLargeField = ES_MULTILINE | WS_BORDER | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kCell = ES_CENTER | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD kLabel = SS_LEFT | WS_GROUP;
// No button is the default one: Enter must never start a command.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;

constexpr int kCellWidth = 37;
constexpr int kCellHeight = 12;
constexpr std::array<int, ids::kGridColumns> kColumnX{27, 76, 129, 182, 233, 285, 338, 389};
constexpr std::array<int, ids::kCellCount / ids::kGridColumns> kRowY{147, 168, 189, 210, 232, 253, 274, 294, 313};

struct Rect
{
    int x;
    int y;
    int cx;
    int cy;
};

constexpr std::array<const char*, 9> kLetters{"A", "B", "C", "D", "E", "F", "G", "H", "I"};

// Letter labels of the encryption page: rows A to I at the left, then columns A to H on top.
constexpr std::array<Rect, 9> kRowLetters{{
    {13, 148, 8, 8},
    {13, 170, 14, 8},
    {13, 191, 14, 8},
    {13, 213, 14, 8},
    {13, 236, 14, 8},
    {13, 255, 14, 8},
    {13, 275, 14, 8},
    {13, 295, 14, 8},
    {13, 315, 14, 8},
}};
constexpr std::array<Rect, 8> kColumnLetters{{
    {44, 135, 8, 8},
    {94, 136, 22, 8},
    {147, 137, 20, 8},
    {198, 137, 8, 8},
    {249, 137, 21, 8},
    {303, 137, 25, 8},
    {356, 137, 21, 8},
    {406, 137, 20, 8},
}};

// Where the blocks of the template start (0-based template order).
constexpr std::size_t kFirstRowLetter = 75;
constexpr std::size_t kFirstColumnLetter = kFirstRowLetter + kRowLetters.size();
constexpr std::size_t kInputLabel = 94;

constexpr DlgItemTemplate cell(int k)
{
    const auto row = static_cast<std::size_t>(k / ids::kGridColumns);
    const auto column = static_cast<std::size_t>(k % ids::kGridColumns);
    const int x = kColumnX[column];
    const int y = kRowY[row];
    return {ids::cellControl(k), ControlKind::Edit, "", x, y, kCellWidth, kCellHeight, kCell, WS_EX_CLIENTEDGE};
}

constexpr DlgItemTemplate label(const char* text, const Rect& r)
{
    return {IDC_STATIC, ControlKind::Static, text, r.x, r.y, r.cx, r.cy, kLabel, 0};
}

constexpr Controls encryptControls()
{
    Controls c{};
    std::size_t n = 0;
    c[n++] = {IDC_RUNE_KEY, ControlKind::Edit, "", 27, 23, 403, 29, kLargeField | ES_NUMBER, 0};
    c[n++] = {IDC_INPUT_TEXT, ControlKind::Edit, "", 73, 54, 281, 28, kLargeField, 0};
    c[n++] = {IDC_RUN, ControlKind::Button, "加密", 364, 58, 66, 24, kButton, 0};
    c[n++] = {IDC_RESULT_TEXT, ControlKind::Edit, "", 74, 84, 281, 29, kLargeField, 0};
    // Cell A-A comes much later, so Tab reaches it after I-H.
    for (int k = 1; k < ids::kCellCount; ++k)
        c[n++] = cell(k);
    for (std::size_t r = 0; r < kRowLetters.size(); ++r)
        c[n++] = label(kLetters[r], kRowLetters[r]);
    for (std::size_t col = 0; col < kColumnLetters.size(); ++col)
        c[n++] = label(kLetters[col], kColumnLetters[col]);
    c[n++] = label("符 文    ----->>> 数字不能包含0", {30, 13, 167, 8});
    c[n++] = label("密 文-->", {34, 94, 29, 8});
    c[n++] = label("待加密文->", {29, 66, 42, 8});
    c[n++] = cell(0);
    c[n++] = label("按下Ctrl + V 粘贴分好的象码 如：222-333-444  （象码最大值不能大于99999999<八位数>）",
                   {36, 122, 319, 11});
    c[n++] = {IDC_CLEAR_GRID, ControlKind::Button, "清空象文", 364, 114, 66, 24, kButton, 0};
    c[n++] = {IDC_COPY_RESULT, ControlKind::Button, "复制", 363, 86, 67, 23, kButton, 0};
    return c;
}

struct LabelMove
{
    std::size_t index;
    Rect rect;
};

// The decryption page's letter labels stand a little differently; row A is the only one in place.
constexpr std::array<LabelMove, 16> kDecryptLetterMoves{{
    {kFirstRowLetter + 1, {13, 170, 8, 8}},
    {kFirstRowLetter + 2, {13, 192, 8, 8}},
    {kFirstRowLetter + 3, {13, 213, 8, 8}},
    {kFirstRowLetter + 4, {13, 236, 8, 8}},
    {kFirstRowLetter + 5, {13, 256, 9, 8}},
    {kFirstRowLetter + 6, {13, 275, 8, 8}},
    {kFirstRowLetter + 7, {13, 295, 10, 8}},
    {kFirstRowLetter + 8, {13, 315, 8, 8}},
    {kFirstColumnLetter + 0, {43, 135, 8, 8}},
    {kFirstColumnLetter + 1, {93, 136, 22, 8}},
    {kFirstColumnLetter + 2, {146, 137, 20, 8}},
    {kFirstColumnLetter + 3, {197, 137, 8, 8}},
    {kFirstColumnLetter + 4, {248, 137, 21, 8}},
    {kFirstColumnLetter + 5, {302, 137, 25, 8}},
    {kFirstColumnLetter + 6, {355, 137, 21, 8}},
    {kFirstColumnLetter + 7, {405, 137, 20, 8}},
}};

// The decryption page is the encryption page with three things changed: the command button's text, the input
// field's label and 16 letter labels.
constexpr Controls decryptControls()
{
    Controls c = encryptControls();
    for (DlgItemTemplate& item : c) {
        if (item.id == IDC_RUN)
            item.text = "解密";
    }
    c[kInputLabel].text = "待解密文->";
    for (const LabelMove& move : kDecryptLetterMoves) {
        DlgItemTemplate& item = c[move.index];
        item.x = move.rect.x;
        item.y = move.rect.y;
        item.cx = move.rect.cx;
        item.cy = move.rect.cy;
    }
    return c;
}

constexpr Controls kEncryptControls = encryptControls();
constexpr Controls kDecryptControls = decryptControls();

static_assert(std::string_view(kEncryptControls[kInputLabel].text) == "待加密文->");
static_assert(std::string_view(kEncryptControls[kFirstRowLetter].text) == "A" &&
              std::string_view(kEncryptControls[kFirstColumnLetter + 7].text) == "H");
static_assert(kEncryptControls[kControlCount - 1].id == IDC_COPY_RESULT);

// WS_CHILD | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS: a hidden child page.
constexpr DWORD kPageStyle = WS_CHILD | WS_SYSMENU | DS_SETFONT | DS_FIXEDSYS;

} // namespace

const DlgTemplate& encryptPageTemplate()
{
    static const DlgTemplate t{IDD_ENCRYPT_PAGE, nullptr, 0, 0, 451, 345, kPageStyle, 0, "MS Shell Dlg", 8,
                               kEncryptControls};
    return t;
}

const DlgTemplate& decryptPageTemplate()
{
    static const DlgTemplate t{IDD_DECRYPT_PAGE, nullptr, 0, 0, 451, 345, kPageStyle, 0, "MS Shell Dlg", 8,
                               kDecryptControls};
    return t;
}

} // namespace res
