#pragma once

#include "RandomSource.h"

#include <gtest/gtest.h>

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
