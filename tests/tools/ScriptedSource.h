#pragma once

#include "tools/RandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// A fixed sequence of draws, to pin down the order in which the generator takes them.
class ScriptedSource final : public keygen::RandomSource
{
public:
    explicit ScriptedSource(std::vector<int> draws) : m_draws(std::move(draws)) {}

    int draw() override
    {
        if (m_next >= m_draws.size()) {
            ADD_FAILURE() << "more draws taken than scripted (" << m_draws.size() << ")";
            return 0;
        }
        return m_draws[m_next++];
    }

    std::size_t used() const { return m_next; }

private:
    std::vector<int> m_draws;
    std::size_t m_next = 0;
};

// Counts the draws that pass through it to another source.
class CountingSource final : public keygen::RandomSource
{
public:
    explicit CountingSource(keygen::RandomSource& inner) : m_inner(inner) {}

    int draw() override
    {
        ++m_count;
        return m_inner.draw();
    }

    int count() const { return m_count; }

private:
    keygen::RandomSource& m_inner;
    int m_count = 0;
};

// Takes many draws: every one lies in 0..32767, and together they reach both ends of the range.
inline void expectDrawsCoverTheRange(keygen::RandomSource& source)
{
    int lowest = keygen::kMaxDraw;
    int highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int r = source.draw();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, keygen::kMaxDraw);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_LT(lowest, 64);
    EXPECT_GT(highest, keygen::kMaxDraw - 64);
}
