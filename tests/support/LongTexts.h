#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

// A megabyte of each kind of text that a field must take without slowing down; shared by the field tests and the
// field benchmark, so both measure the same texts.
namespace longtexts {

inline constexpr int kMegabyte = 1 << 20;

inline QString repeatedTo(const QString& unit, int length)
{
    QString text = unit.repeated(length / int(unit.size()) + 1);
    text.truncate(length);
    return text;
}

// CJK characters, each a place to wrap, none repeating its neighbour.
inline QString cjk(int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(QChar(char16_t(0x4E00 + (i * 31) % 0x5000)));
    return text;
}

// One line of digits, one line of words, one line of CJK, and many short lines.
inline QList<QPair<const char*, QString>> megabyteTexts()
{
    return {
        {"digits, one line", repeatedTo(u"3141592653"_qs, kMegabyte)},
        {"words, one line", repeatedTo(u"lorem ipsum dolor sit amet "_qs, kMegabyte)},
        {"CJK, one line", cjk(kMegabyte)},
        {"many lines", repeatedTo(u"1234567890 abc 中文\r\n"_qs, kMegabyte)},
    };
}

// The longest block of a field's document: what Qt lays out in one go.
inline int longestBlock(const QTextDocument& document)
{
    int longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}

} // namespace longtexts
