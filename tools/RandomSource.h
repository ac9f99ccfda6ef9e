#pragma once

#include <stdexcept>

namespace keygen {

// The largest value of one draw; every draw lies in 0..kMaxDraw.
inline constexpr int kMaxDraw = 32767;

// Where the random glyph codes and rune keys take their draws from.
class RandomSource
{
public:
    RandomSource() = default;
    RandomSource(const RandomSource&) = delete;
    RandomSource& operator=(const RandomSource&) = delete;
    virtual ~RandomSource() = default;

    // One draw, uniform in 0..kMaxDraw. Throws RandomSourceError when no draw can be had.
    virtual int draw() = 0;
};

// The source cannot deliver: nothing may be generated from it.
class RandomSourceError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace keygen
