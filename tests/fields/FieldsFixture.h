/*
 * Builds the encrypt, decrypt and tools pages as separate top-level dialogs from their resource
 * ids, and hands out a page by its Page value so tests can reach a field by page and control id.
 * ok() tells whether all three pages were made. kMultiLineFields names each multi-line field; the
 * same control id can stand on two pages, so the page tells them apart.
 */
#pragma once

#include "cipher/ControlIds.h"
#include "pages/CDialog1.h"
#include "pages/CDialog2.h"
#include "res/Resource.h"
#include "tests/support/ControlHelpers.h"
#include "tests/support/TestSupport.h"
#include "tools/CDialog4.h"

#include <QTest>

#include <memory>

// The three pages with fields, each made as a window of its own.
namespace fieldstest {

enum class Page
{
    Encrypt,
    Decrypt,
    Tools
};

class Pages final
{
public:
    Pages()
    {
        testsupport::registerResources();
        m_encrypt = std::make_unique<CDialog1>();
        m_decrypt = std::make_unique<CDialog2>();
        m_tools = std::make_unique<CDialog4>();
        // The && stops at the first failed Create, leaving later pages unmade and m_ok false; a
        // null parent makes each page a window of its own.
        m_ok = m_encrypt->Create(IDD_ENCRYPT_PAGE, nullptr) && m_decrypt->Create(IDD_DECRYPT_PAGE, nullptr) &&
               m_tools->Create(IDD_TOOLS_PAGE, nullptr);
    }

    bool ok() const { return m_ok; }

    CWnd& page(Page which)
    {
        switch (which) {
        case Page::Encrypt:
            return *m_encrypt;
        case Page::Decrypt:
            return *m_decrypt;
        case Page::Tools:
            // Tools leaves the switch for the return below, so any value outside Encrypt and
            // Decrypt also gets the tools page.
            break;
        }
        return *m_tools;
    }

private:
    std::unique_ptr<CDialog1> m_encrypt;
    std::unique_ptr<CDialog2> m_decrypt;
    std::unique_ptr<CDialog4> m_tools;
    bool m_ok = false;
};

struct Field
{
    const char* name;
    Page page;
    int id;
};

// Every multi-line field of the program.
inline constexpr Field kMultiLineFields[] = {
    {"encrypt rune key", Page::Encrypt, IDC_RUNE_KEY},     {"encrypt input", Page::Encrypt, IDC_INPUT_TEXT},
    {"encrypt result", Page::Encrypt, IDC_RESULT_TEXT},    {"decrypt rune key", Page::Decrypt, IDC_RUNE_KEY},
    {"decrypt input", Page::Decrypt, IDC_INPUT_TEXT},      {"decrypt result", Page::Decrypt, IDC_RESULT_TEXT},
    {"tools glyph text", Page::Tools, IDC_GLYPH_TEXT_OUT}, {"tools rune key", Page::Tools, IDC_RUNE_KEY_OUT},
};

} // namespace fieldstest
