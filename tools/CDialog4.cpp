/*
 * Generates random glyph texts and rune keys on the tools page. Each generate handler reads its
 * count field, fixes a value that is out of range, and passes a maker to generateInto.
 * generateInto draws from the source given through setRandomSource, or else from a new
 * SystemRandomSource for that one command. Output is written only when the whole draw succeeds.
 * The copy handlers hand the output fields to ClipboardCopy. The static Make* wrappers turn keygen
 * strings into CStrings and need no page.
 */
#include "tools/CDialog4.h"

#include "cipher/NumberText.h"
#include "pagecommon/PageCommands.h"
#include "platform/CDataExchange.h"
#include "res/Resource.h"
#include "tools/RandomKeys.h"
#include "tools/SystemRandomSource.h"

#include <string>
#include <string_view>
#include <utility>

namespace {

CString toCString(const std::string& text)
{
    // Latin-1 is enough because keygen output holds only digits and '-'.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The field's number as atoi reads it: an empty field is 0.
int fieldNumber(const CWnd* field)
{
    const CString text = field->GetWindowText();
    return cipher::toNumber(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
}

} // namespace

CDialog4::CDialog4(CWnd* parent) : CDialogEx(IDD_TOOLS_PAGE, parent)
{
}

CDialog4::~CDialog4() = default;

IMPLEMENT_DYNAMIC(CDialog4, CDialogEx)

BEGIN_MESSAGE_MAP(CDialog4, CDialogEx)
    ON_EN_CHANGE(IDC_GLYPH_COUNT, &CDialog4::OnEnChangeGlyphCount)
    ON_EN_CHANGE(IDC_RUNE_LENGTH, &CDialog4::OnEnChangeRuneLength)
    ON_BN_CLICKED(IDC_GENERATE_GLYPH_TEXT, &CDialog4::OnBnClickedGenerateGlyphText)
    ON_BN_CLICKED(IDOK, &CDialog4::OnBnClickedOk)
    ON_BN_CLICKED(IDC_COPY_GLYPH_TEXT, &CDialog4::OnBnClickedCopyGlyphText)
    ON_BN_CLICKED(IDC_GENERATE_RUNE_KEY, &CDialog4::OnBnClickedGenerateRuneKey)
    ON_BN_CLICKED(IDC_COPY_RUNE_KEY, &CDialog4::OnBnClickedCopyRuneKey)
END_MESSAGE_MAP()

CString CDialog4::MakeGlyphCode(keygen::RandomSource& source)
{
    // Static, so code can build a text from any RandomSource without creating a page.
    return toCString(keygen::makeGlyphCode(source));
}

CString CDialog4::MakeGlyphText(int count, keygen::RandomSource& source)
{
    return toCString(keygen::makeGlyphText(count, source));
}

CString CDialog4::MakeRuneKey(int length, keygen::RandomSource& source)
{
    return toCString(keygen::makeRuneKey(length, source));
}

void CDialog4::setRandomSource(std::unique_ptr<keygen::RandomSource> source)
{
    m_randomSource = std::move(source);
}

void CDialog4::DoDataExchange(CDataExchange* pDX)
{
    CDialogEx::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GLYPH_COUNT, m_strGlyphCount);
    // The field is limited to kCountFieldLimit, 5 characters, so at most 99999 reaches the
    // handlers, which clamp it further.
    DDV_MaxChars(pDX, m_strGlyphCount, kCountFieldLimit);
    DDX_Control(pDX, IDC_RUNE_LENGTH, m_editRuneLength);
    DDX_Text(pDX, IDC_RUNE_LENGTH, m_strRuneLength);
    DDV_MaxChars(pDX, m_strRuneLength, kCountFieldLimit);
}

BOOL CDialog4::OnInitDialog()
{
    CDialogEx::OnInitDialog();
    return TRUE;
}

template <typename Make> void CDialog4::generateInto(CWnd* output, Make&& make, const CString& doneMessage)
{
    CString text;
    try {
        // An injected source is kept and reused by every later command. A system source made here
        // is destroyed at the end of its block, and its destructor wipes any unused random bytes.
        if (m_randomSource) {
            text = make(*m_randomSource);
        } else {
            keygen::SystemRandomSource source;
            text = make(source);
        }
    } catch (const keygen::RandomSourceError&) {
        // Never fall back to a guessable source: a key that others can recompute is worse than none.
        MessageBox(QStringLiteral("无法取得系统随机数，未生成任何内容！"), messageCaption(), MB_OK);
        // Returning before SetWindowText leaves the previous output in place, so a failed draw
        // never shows a partial key.
        return;
    }
    output->SetWindowText(text);
    MessageBox(doneMessage, messageCaption(), MB_OK);
}

void CDialog4::OnEnChangeGlyphCount()
{
    FilterDigits(this, IDC_GLYPH_COUNT, u'0');
}

void CDialog4::OnEnChangeRuneLength()
{
    FilterDigits(this, IDC_RUNE_LENGTH, u'0');
}

void CDialog4::OnBnClickedGenerateGlyphText()
{
    CWnd* countField = GetDlgItem(IDC_GLYPH_COUNT);
    CWnd* output = GetDlgItem(IDC_GLYPH_TEXT_OUT);
    if (!countField || !output)
        return;
    int count = fieldNumber(countField);
    // An empty field or "0" reads as 0. Both 0 and 73 fall outside 1..72 and become 72, with the
    // field rewritten to "72" before the message appears. Unlike the rune length, a zero count
    // gets the maximum, not a smaller default.
    if (count < 1 || count > keygen::kMaxGlyphCount) {
        countField->SetWindowText(QString::number(keygen::kMaxGlyphCount));
        count = keygen::kMaxGlyphCount;
        MessageBox(QStringLiteral("数量为0或大于72无法合理计算以设为默认值！"), messageCaption(), MB_OK);
    }
    generateInto(
        output, [count](keygen::RandomSource& source) { return MakeGlyphText(count, source); },
        QStringLiteral("生成成功了，请复制象文！"));
}

void CDialog4::OnBnClickedOk()
{
}

void CDialog4::OnBnClickedCopyGlyphText()
{
    ClipboardCopy(this, IDC_GLYPH_TEXT_OUT, messageCaption());
}

void CDialog4::OnBnClickedGenerateRuneKey()
{
    CWnd* lengthField = GetDlgItem(IDC_RUNE_LENGTH);
    CWnd* output = GetDlgItem(IDC_RUNE_KEY_OUT);
    if (!lengthField || !output)
        return;
    int length = fieldNumber(lengthField);
    // Only an exact 0, including an empty field, rewrites the field to "333". Any length below 1
    // is then generated at 333.
    if (length == 0)
        lengthField->SetWindowText(QString::number(keygen::kDefaultRuneLength));
    if (length < 1) {
        length = keygen::kDefaultRuneLength;
    } else if (length > keygen::kMaxRuneLength) {
        // Told first, corrected after: the user sees the number that was too big.
        MessageBox(QStringLiteral("数量过大，已用最大值10240"), messageCaption(), MB_OK);
        // For example, 20000 shows the message first, then the field becomes "10240" and 10240
        // digits are drawn.
        lengthField->SetWindowText(QString::number(keygen::kMaxRuneLength));
        length = keygen::kMaxRuneLength;
    }
    generateInto(
        output, [length](keygen::RandomSource& source) { return MakeRuneKey(length, source); },
        QStringLiteral("生成成功了！请复制符文"));
}

void CDialog4::OnBnClickedCopyRuneKey()
{
    ClipboardCopy(this, IDC_RUNE_KEY_OUT, messageCaption());
}
