#pragma once

#include "cipher/PageServices.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

// A page on a plain map from control numbers to texts. It records every read, write and message of a command and
// answers every message with OK, so nothing ever blocks.
class MapPage final : public cipher::PageServices
{
public:
    struct Message
    {
        std::u16string text;
        std::u16string caption;
        unsigned type = 0;
    };

    struct Write
    {
        int controlId = 0;
        std::size_t length = 0;
        std::u16string text; // kept only when asked for: a long spread-mode command writes megabytes
    };

    explicit MapPage(bool keepWrittenTexts = false) : m_keepWrittenTexts(keepWrittenTexts) {}

    void setText(int controlId, std::u16string text) { m_texts[controlId] = std::move(text); }

    std::u16string text(int controlId) const
    {
        const auto it = m_texts.find(controlId);
        return it == m_texts.end() ? std::u16string() : it->second;
    }

    std::u16string readText(int controlId) override
    {
        m_reads.push_back(controlId);
        return text(controlId);
    }

    void writeText(int controlId, const std::u16string& text) override
    {
        m_writes.push_back({controlId, text.size(), m_keepWrittenTexts ? text : std::u16string()});
        m_texts[controlId] = text;
    }

    int messageBox(const std::u16string& text, const std::u16string& caption, unsigned type) override
    {
        m_messages.push_back({text, caption, type});
        return cipher::kIdOk;
    }

    const std::vector<int>& reads() const { return m_reads; }
    const std::vector<Write>& writes() const { return m_writes; }
    const std::vector<Message>& messages() const { return m_messages; }

    std::vector<std::u16string> messageTexts() const
    {
        std::vector<std::u16string> texts;
        for (const Message& message : m_messages)
            texts.push_back(message.text);
        return texts;
    }

    void clearRecords()
    {
        m_reads.clear();
        m_writes.clear();
        m_messages.clear();
    }

private:
    const bool m_keepWrittenTexts;
    std::map<int, std::u16string> m_texts;
    std::vector<int> m_reads;
    std::vector<Write> m_writes;
    std::vector<Message> m_messages;
};
