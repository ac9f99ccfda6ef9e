#pragma once

#include "platform/CDialogEx.h"
#include "platform/CEdit.h"
#include "tools/RandomSource.h"

#include <memory>

// The tools page: random glyph texts and rune keys, each into a field of its own, and their
// copy buttons.
class CDialog4 final : public CDialogEx
{
    DECLARE_DYNAMIC(CDialog4)

public:
    explicit CDialog4(CWnd* parent = nullptr);
    ~CDialog4() override;

    static CString MakeGlyphCode(keygen::RandomSource& source);
    static CString MakeGlyphText(int count, keygen::RandomSource& source);
    static CString MakeRuneKey(int length, keygen::RandomSource& source);

    // The source the generate commands draw from. Without one they draw from the kernel's
    // random source, a fresh one for every command.
    void setRandomSource(std::unique_ptr<keygen::RandomSource> source);

    void OnEnChangeGlyphCount();
    void OnEnChangeRuneLength();
    void OnBnClickedGenerateGlyphText();
    void OnBnClickedOk();
    void OnBnClickedCopyGlyphText();
    void OnBnClickedGenerateRuneKey();
    void OnBnClickedCopyRuneKey();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

    CString m_strGlyphCount;
    CEdit m_editRuneLength;
    CString m_strRuneLength;

private:
    // Typing limit of the two count fields.
    static constexpr int kCountFieldLimit = 5;

    // Writes what make draws from the page's source into output and confirms with doneMessage; when the
    // source has no draws, tells the user and writes nothing.
    template <typename Make> void generateInto(CWnd* output, Make&& make, const CString& doneMessage);

    std::unique_ptr<keygen::RandomSource> m_randomSource;
};
