// Runs command vectors through the real commands on a map page and reports every difference.

#include "cipher/ControlIds.h"
#include "cipher/DecryptCommand.h"
#include "cipher/EncryptCommand.h"
#include "tests/cipher/MapPage.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// JSON strings arrive as UTF-8; the page works in UTF-16.
std::u16string utf16FromUtf8(const std::string& utf8)
{
    // The lead byte sets how many continuation bytes follow: none below 0x80, one below 0xE0, two
    // below 0xF0, otherwise three. The mask 0x3F >> extra keeps the lead's payload bits, for
    // example 0x1F for one extra byte. Continuation reads stop at the end of the string.
    std::u16string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (std::size_t k = 1; k <= extra && i + k < utf8.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += extra + 1;
        // Code points above the BMP become a surrogate pair. U+1F600 less 0x10000 is 0xF600, which
        // gives 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

// For the report only: lone surrogates become U+FFFD.
std::string utf8FromUtf16(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate is joined only with a low surrogate that directly follows it. Any other
        // surrogate falls to the U+FFFD branch.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        // Each code point becomes one to four bytes, chosen by its range.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Input and result are given as arrays of integer code units, so zeros and lone surrogates reach
// the page exactly. A value outside 0 to 0xFFFF throws, and main reports it as a bad vector.
std::u16string codeUnits(const json& array)
{
    std::u16string text;
    for (const json& unit : array) {
        const auto value = unit.get<std::int64_t>();
        if (value < 0 || value > 0xFFFF)
            throw std::runtime_error("code unit out of range: " + std::to_string(value));
        text.push_back(static_cast<char16_t>(value));
    }
    return text;
}

std::string inQuotes(const std::u16string& text)
{
    // Appended piece by piece: GCC 12 warns (-Wrestrict) about "literal" + std::string&& in Release builds.
    std::string quoted = "\"";
    quoted += utf8FromUtf16(text);
    quoted += '"';
    return quoted;
}

// Runs one vector; returns what differed, one entry per difference.
std::vector<std::string> runVector(const json& vector)
{
    // A fresh page for each vector, so no text, message or write carries over from one vector to
    // the next.
    MapPage page;
    const json& cells = vector.at("cells");
    // Exactly kCellCount texts are needed; text k goes to kCellControls[k].
    if (cells.size() != ids::kCellCount)
        throw std::runtime_error("expected 72 cells, got " + std::to_string(cells.size()));
    for (std::size_t k = 0; k < ids::kCellCount; ++k)
        page.setText(ids::kCellControls[k], utf16FromUtf8(cells[k].get<std::string>()));
    page.setText(IDC_RUNE_KEY, utf16FromUtf8(vector.at("rune_key").get<std::string>()));
    page.setText(IDC_INPUT_TEXT, codeUnits(vector.at("input")));

    const std::string command = vector.at("command").get<std::string>();
    const std::string suffix = vector.at("suffix").get<std::string>();
    if (command == "encrypt")
        cipher::runEncrypt(page, suffix);
    else if (command == "decrypt")
        cipher::runDecrypt(page, suffix);
    else
        throw std::runtime_error("unknown command \"" + command + "\"");

    std::vector<std::string> differences;
    const json& expect = vector.at("expect");

    std::vector<std::u16string> expectedMessages;
    for (const json& message : expect.at("messages"))
        expectedMessages.push_back(utf16FromUtf8(message.get<std::string>()));
    const auto& messages = page.messages();
    // Every shown message is checked for its caption and OK buttons. Its text is compared only
    // where an expected message exists at that index, and a difference in count is reported once,
    // afterwards.
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const std::string which = "message " + std::to_string(i + 1);
        if (messages[i].caption != u"Qirna Ruvi")
            differences.push_back(which + " caption " + inQuotes(messages[i].caption) + ", expected \"Qirna Ruvi\"");
        if (messages[i].type != cipher::kMbOk)
            differences.push_back(which + " buttons " + std::to_string(messages[i].type) + ", expected OK");
        if (i < expectedMessages.size() && messages[i].text != expectedMessages[i])
            differences.push_back(which + " " + inQuotes(messages[i].text) + ", expected " +
                                  inQuotes(expectedMessages[i]));
    }
    if (messages.size() != expectedMessages.size())
        differences.push_back(std::to_string(messages.size()) + " messages, expected " +
                              std::to_string(expectedMessages.size()));

    std::size_t resultWrites = 0;
    // A write to any control other than the result field is a difference of its own; writes to the
    // result field are counted and then compared.
    for (const MapPage::Write& write : page.writes()) {
        if (write.controlId == IDC_RESULT_TEXT)
            ++resultWrites;
        else
            differences.push_back("wrote control " + std::to_string(write.controlId));
    }
    const auto expectedWrites = expect.at("writes").get<std::size_t>();
    if (resultWrites != expectedWrites)
        differences.push_back(std::to_string(resultWrites) + " writes of field 1076, expected " +
                              std::to_string(expectedWrites));

    // The result text is compared only when at least one write is expected.
    if (expectedWrites > 0) {
        const std::u16string expected = codeUnits(expect.at("result"));
        const std::u16string actual = page.text(IDC_RESULT_TEXT);
        if (actual != expected) {
            // Finds the first code unit that differs. When one text is a prefix of the other, this
            // is the shorter length.
            std::size_t at = 0;
            while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
                ++at;
            differences.push_back("result differs from code unit " + std::to_string(at) + " (length " +
                                  std::to_string(actual.size()) + ", expected " + std::to_string(expected.size()) +
                                  ")");
        }
    }
    return differences;
}

} // namespace

// Exits with 2 when no file is given, with 1 if any file or vector failed, and with 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " VECTORS.json...\n";
        return 2;
    }
    std::size_t passed = 0;
    std::size_t failed = 0;
    for (int arg = 1; arg < argc; ++arg) {
        json file;
        // A file that cannot be opened or parsed counts as one failure, and the next file is
        // tried.
        try {
            std::ifstream in(argv[arg]);
            if (!in)
                throw std::runtime_error("cannot open");
            file = json::parse(in);
        } catch (const std::exception& e) {
            std::cout << argv[arg] << ": " << e.what() << "\n";
            ++failed;
            continue;
        }
        // A file with no "vectors" key, or an empty list, also counts as one failure.
        const json& vectors = file.contains("vectors") ? file["vectors"] : json::array();
        if (vectors.empty()) {
            std::cout << argv[arg] << ": no vectors\n";
            ++failed;
        }
        for (const json& vector : vectors) {
            const std::string name = vector.value("name", std::string("(unnamed)"));
            std::vector<std::string> differences;
            // Any exception from runVector, such as a missing key or a wrong type, becomes one
            // difference, so the remaining vectors still run.
            try {
                differences = runVector(vector);
            } catch (const std::exception& e) {
                differences.push_back(std::string("bad vector: ") + e.what());
            }
            for (const std::string& difference : differences)
                std::cout << name << ": " << difference << "\n";
            if (differences.empty())
                ++passed;
            else
                ++failed;
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
