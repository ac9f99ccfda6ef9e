#pragma once

#include <cstdint>

namespace cipher {

// The cipher is defined on 32-bit two's-complement sums that wrap. Signed overflow is undefined in C++, so every
// sum and product goes through uint32_t and is read back as int32_t (a modular conversion since C++20).

constexpr std::int32_t add32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t sub32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t mul32(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace cipher
