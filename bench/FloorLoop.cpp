/*
 * Computes the encrypt and decrypt results straight from the inputs. A Command is built once per
 * call: it lays the rune key and suffix digits into one array, sums five-digit windows over those
 * digits and over the cell digits, and derives three class sums and a 100-entry pointer table from
 * the 72 cells. forEachUnit then passes each unit index with its character key to a callback.
 * Encrypt adds the key to each input code unit and writes the result as decimal text ending in
 * "|". Decrypt parses those pieces, subtracts the key and keeps the low 16 bits.
 */
#include "bench/FloorLoop.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace floorloop {

namespace {

// kMaxUnits sizes the per-unit key and number arrays, and decrypt parses no more than this many
// pieces; the digit array holds at most 10240 key digits plus 9 suffix digits.
constexpr std::size_t kMaxUnits = 2993;
constexpr std::size_t kMaxWorkingKey = 10240 + 9;

using u32 = std::uint32_t;

std::int32_t asSigned(u32 value)
{
    return static_cast<std::int32_t>(value);
}

// A value of at least 1000000000 keeps its last nine digits (1234567890 becomes 234567890). A
// value at or below -100000000 becomes the remainder of its magnitude (-123456789 becomes
// 123456789). Anything between, negatives included, passes unchanged.
std::int32_t cutNine(std::int32_t value)
{
    if (value >= 1000000000)
        return value % 1000000000;
    if (value <= -100000000)
        return static_cast<std::int32_t>(-static_cast<std::int64_t>(value) % 1000000000);
    return value;
}

// Calls take(w) with the value of the five-digit window at every start, the last four shortened.
template <typename Take> void forEachWindow(const std::uint8_t* d, std::size_t length, Take take)
{
    // For the digits 1234567 the windows are 12345, 23456 and 34567, then the tails 4567, 567, 67
    // and 7. With fewer than five digits only tails come: 12 gives 12 and 2.
    std::size_t i = 0;
    for (; i + 5 <= length; ++i)
        take(u32(d[i]) * 10000 + u32(d[i + 1]) * 1000 + u32(d[i + 2]) * 100 + u32(d[i + 3]) * 10 + u32(d[i + 4]));
    for (; i < length; ++i) {
        u32 w = 0;
        for (std::size_t k = i; k < length; ++k)
            w = w * 10 + d[k];
        take(w);
    }
}

u32 digitsValue(const std::uint8_t* digits, int count)
{
    u32 value = 0;
    for (int i = 0; i < count; ++i)
        value = value * 10 + digits[i];
    return value;
}

// What every unit of one command shares.
struct Command
{
    std::array<std::uint8_t, kMaxWorkingKey> digits;
    std::size_t runeKeyLength = 0;
    std::array<u32, 4> classSums{};
    u32 fixedSum = 0;
    std::array<u32, 100> pointerValues{};

    Command(const Inputs& inputs, bool spread)
    {
        runeKeyLength = inputs.runeKey.size();
        std::size_t length = 0;
        for (const char16_t c : inputs.runeKey)
            digits[length++] = static_cast<std::uint8_t>(c - u'0');
        for (const char c : inputs.suffix)
            digits[length++] = static_cast<std::uint8_t>(c - '0');

        u32 keyWindows = 0;
        // The sums are unsigned, so they wrap modulo 2^32 rather than overflow.
        forEachWindow(digits.data(), length, [&keyWindows](u32 w) { keyWindows += w * w + 2 * w; });

        std::array<u32, 72> values{};
        std::vector<std::uint8_t> grid;
        u32 gridTotal = 0;
        for (std::size_t k = 0; k < 72; ++k) {
            std::uint64_t value = 0;
            for (const char16_t c : inputs.cells[k]) {
                // The clamp keeps each cell's value within int32 range; every digit still goes
                // into the grid whatever the clamp does.
                value = std::min<std::uint64_t>(value * 10 + (c - u'0'), 2147483647);
                grid.push_back(static_cast<std::uint8_t>(c - u'0'));
            }
            values[k] = static_cast<u32>(value);
            gridTotal += values[k];
        }
        u32 gridWindows = 0;
        forEachWindow(grid.data(), grid.size(), [&gridWindows](u32 w) { gridWindows += w; });
        fixedSum = gridTotal + gridWindows + keyWindows;

        // Row digit 1-9, column digit 1-9, column 9 naming column A again; from the cells as read.
        for (int row = 1; row <= 9; ++row) {
            // Entry 10*row+column takes cell (row-1)*8+column-1, and column 9 takes the row's
            // first cell, so entry 29 is values[8]. It is filled before the fill below, so an
            // empty cell counts 0 here, and entries with a 0 digit stay zero.
            for (int column = 1; column <= 9; ++column)
                pointerValues[std::size_t(10 * row + column)] =
                    values[std::size_t((row - 1) * 8 + (column == 9 ? 0 : column - 1))];
        }

        // Working digits 12345 give a base of 123*45 = 5535; spread mode takes three digits for
        // the second factor.
        const u32 base = digitsValue(digits.data(), 3) * digitsValue(digits.data() + 3, spread ? 3 : 2);
        for (std::size_t k = 0; k < 72; ++k) {
            // Cell k=9 (second row, second cell) left at zero becomes base*22.
            if (values[k] == 0)
                values[k] = base * u32(10 * (k / 8 + 1) + k % 8 + 1);
        }
        // For class 1, a=0, b=24 and d=48, so the sum covers cells 0-3, 28-31, 49, 51, 53 and 55.
        // Index 0 of classSums stays zero.
        for (int c = 1; c <= 3; ++c) {
            const std::size_t a = std::size_t(c - 1) * 8;
            const std::size_t b = std::size_t(c + 2) * 8;
            const std::size_t d = std::size_t(c + 5) * 8;
            for (const std::size_t cell :
                 {a, a + 1, a + 2, a + 3, b + 4, b + 5, b + 6, b + 7, d + 1, d + 3, d + 5, d + 7})
                classSums[std::size_t(c)] += values[cell];
        }
    }

    std::int32_t characterKey(std::size_t position, bool fullPass) const
    {
        const std::uint8_t* d = digits.data() + position;
        // A first digit of 1, 4 or 7 gives class 1; 2, 5 or 8 gives class 2; 3, 6 or 9 gives class
        // 3.
        const int digitClass = (d[0] - 1) % 3 + 1;
        u32 number = 0;
        if (digitClass == 1) {
            number = digitsValue(d, 9);
        } else {
            number = digitsValue(d + 2, 6) * digitsValue(d, 5) * digitsValue(d + 4, 5);
            if (digitClass == 2 && fullPass)
                number = static_cast<u32>(cutNine(asSigned(number)));
        }
        const u32 sum = classSums[std::size_t(digitClass)] + number + pointerValues[std::size_t(10 * d[0] + d[1])] +
                        pointerValues[std::size_t(10 * d[1] + d[2])] + fixedSum;
        // The unsigned sum wraps, is read as int32, and is then cut to nine digits.
        return cutNine(asSigned(sum));
    }

    // Calls work(i, characterKey) for every unit in order. A key position's character key depends only on the
    // position and the pass kind: each is worked out once. Every full pass takes the same keys; the remainder pass
    // differs from them only where a class-2 product goes uncut. Spread mode takes each position once.
    template <typename Work> void forEachUnit(std::size_t units, Work work) const
    {
        const std::size_t n = runeKeyLength;
        // With n=4 and units=10, two full passes cover units 0-7 with keys[0..3]. The remainder
        // pass covers units 8 and 9 from positions 0 and 1, recomputing a key only at a class-2
        // position.
        if (n < units) {
            std::array<std::int32_t, kMaxUnits> keys;
            for (std::size_t j = 0; j < n; ++j)
                keys[j] = characterKey(j, true);
            std::size_t i = 0;
            for (std::size_t pass = 0; pass < units / n; ++pass) {
                for (std::size_t j = 0; j < n; ++j, ++i)
                    work(i, keys[j]);
            }
            for (std::size_t j = 0; i < units; ++j, ++i)
                work(i, (digits[j] - 1) % 3 == 1 ? characterKey(j, false) : keys[j]);
        } else {
            // With n=100 and units=30 the stride is 3, so positions 0, 3, up to 87 are read.
            const std::size_t stride = n / units;
            for (std::size_t i = 0; i < units; ++i)
                work(i, characterKey(i * stride, false));
        }
    }
};

// The two characters of n, for n from 00 to 99, sit at offset 2*n.
constexpr char kPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546"
    "4748495051525354555657585960616263646566676869707172737475767778798081828384858687888990919293"
    "949596979899";

// "%d" and "|" at out, two digits at a time; returns the end.
char16_t* writePiece(char16_t* out, std::int32_t value)
{
    // Unsigned negation gives INT32_MIN its magnitude 2147483648 without signed overflow.
    u32 magnitude = value < 0 ? 0u - static_cast<u32>(value) : static_cast<u32>(value);
    if (value < 0)
        *out++ = u'-';
    const int length = magnitude >= 1000000000  ? 10
                       : magnitude >= 100000000 ? 9
                       : magnitude >= 10000000  ? 8
                       : magnitude >= 1000000   ? 7
                       : magnitude >= 100000    ? 6
                       : magnitude >= 10000     ? 5
                       : magnitude >= 1000      ? 4
                       : magnitude >= 100       ? 3
                       : magnitude >= 10        ? 2
                                                : 1;
    // Digits are written backwards from the "|": -1234 writes "-", places "|" four cells on, then
    // fills 34 and 12, giving "-1234|". The returned pointer is one past the "|".
    char16_t* last = out + length;
    *last = u'|';
    while (magnitude >= 100) {
        const u32 pair = magnitude % 100 * 2;
        magnitude /= 100;
        *--last = static_cast<char16_t>(kPairs[pair + 1]);
        *--last = static_cast<char16_t>(kPairs[pair]);
    }
    if (magnitude >= 10) {
        *--last = static_cast<char16_t>(kPairs[magnitude * 2 + 1]);
        *--last = static_cast<char16_t>(kPairs[magnitude * 2]);
    } else {
        *--last = static_cast<char16_t>(u'0' + magnitude);
    }
    return out + length + 1;
}

} // namespace

std::u16string encrypt(const Inputs& inputs)
{
    const std::size_t units = inputs.input.size();
    // Spread mode holds when the rune key has at least as many characters as there are units.
    const Command command(inputs, inputs.runeKey.size() >= units);
    // Room for the longest pieces, written in place and cut to what they took.
    std::u16string out(units * 11, u'\0');
    char16_t* end = out.data();
    command.forEachUnit(units, [&](std::size_t i, std::int32_t key) {
        end = writePiece(end, key + static_cast<std::int32_t>(inputs.input[i]));
    });
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

std::u16string decrypt(const Inputs& inputs)
{
    std::array<std::int32_t, kMaxUnits> numbers;
    std::size_t units = 0;
    const std::u16string_view text = inputs.input;
    // Each piece is an optional "-", then digits up to "|", accumulated in unsigned arithmetic;
    // the last piece may end at the text's end instead.
    for (std::size_t i = 0; i < text.size() && units < kMaxUnits;) {
        const bool negative = text[i] == u'-';
        i += negative;
        u32 magnitude = 0;
        for (; i < text.size() && text[i] != u'|'; ++i)
            magnitude = magnitude * 10 + (text[i] - u'0');
        ++i;
        numbers[units++] = asSigned(negative ? 0u - magnitude : magnitude);
    }
    const Command command(inputs, inputs.runeKey.size() >= units);
    // Written in place as in encrypt; a code unit 0 is written and then taken back.
    std::u16string out(units, u'\0');
    char16_t* end = out.data();
    command.forEachUnit(units, [&](std::size_t i, std::int32_t key) {
        // The subtraction is done unsigned so it wraps instead of overflowing a signed value.
        std::int32_t value = asSigned(static_cast<u32>(numbers[i]) - static_cast<u32>(key));
        // A value above 0x10FFFF loses trailing digits until it is below 100000: 12345678 becomes
        // 12345.
        if (value > 0x10FFFF) {
            while (value >= 100000)
                value /= 10;
        }
        // Negative values keep only their low bits as well, so -1 becomes 0xFFFF.
        const auto unit = static_cast<char16_t>(static_cast<u32>(value) & 0xFFFFu);
        *end = unit;
        // A zero unit is overwritten by the next one, so the output shrinks by one for each.
        end += unit != 0;
    });
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

} // namespace floorloop
