#pragma once

#include "cipher/ControlIds.h"
#include "cipher/EncryptCommand.h"
#include "cipher/PageServices.h"
#include "config/BuildConfig.h"

#include <QString>

#include <map>
#include <string>

// What the window benchmark of the encrypt button types and pastes into the real page, and what its bare dialog
// writes: the page benchmark's largest case, a 10240-digit rune key and a plain text of 2993 units, on a grid
// without empty cells (a cell is filled by typing, and an empty one is simply left alone).
namespace windowencrypt {

inline constexpr int kUnits = 2993;

inline QString runeKey()
{
    const QString pattern = QStringLiteral("517283946");
    QString text;
    for (int i = 0; i < ids::kRuneKeyLimit; ++i)
        text.append(pattern.at(i % pattern.size()));
    return text;
}

inline QString plainText()
{
    QString text;
    for (int i = 0; i < kUnits; ++i)
        text.append(QChar(char16_t(0x4E00 + i % 0x5000)));
    return text;
}

inline QString cell(int k)
{
    const char* cells[] = {"12345678", "90817263", "0", "4455", "7", "31415926"};
    return QString::fromLatin1(cells[k % 6]);
}

// The cipher text of these inputs, by the engine itself.
inline QString cipherText()
{
    class Page final : public cipher::PageServices
    {
    public:
        std::u16string readText(int id) override { return m_texts[id]; }
        void writeText(int id, const std::u16string& text) override { m_texts[id] = text; }
        int messageBox(const std::u16string&, const std::u16string&, unsigned) override { return cipher::kIdOk; }
        std::map<int, std::u16string> m_texts;
    } page;
    page.m_texts[IDC_RUNE_KEY] = runeKey().toStdU16String();
    page.m_texts[IDC_INPUT_TEXT] = plainText().toStdU16String();
    for (int k = 0; k < ids::kCellCount; ++k)
        page.m_texts[ids::cellControl(k)] = cell(k).toStdU16String();
    cipher::runEncrypt(page, buildconfig::kKeySuffix);
    return QString::fromStdU16String(page.m_texts[IDC_RESULT_TEXT]);
}

} // namespace windowencrypt
