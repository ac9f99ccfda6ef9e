#pragma once

#include "tools/RandomSource.h"

#include <cstdint>

namespace keygen {

// The C library generator of the original platform: its sequence is fixed by the seed, so it
// is for tests only. Key material in the program never comes from it.
class SeededRandomSource final : public RandomSource
{
public:
    explicit SeededRandomSource(std::uint32_t seed) : m_state(seed) {}

    int draw() override;

private:
    std::uint32_t m_state;
};

} // namespace keygen
