#pragma once

#include "tools/RandomSource.h"

#include <array>
#include <cstddef>
#include <functional>
#include <sys/types.h>

namespace keygen {

// Draws from the kernel's cryptographic random source (getrandom(2)), so that no key can be
// recomputed from the time it was made. Each draw takes 15 bits of two random bytes.
class SystemRandomSource final : public RandomSource
{
public:
    // The kernel call, replaceable to test interrupted, short and failed reads: returns the
    // number of bytes written, or -1 with errno set, as getrandom does.
    using FillFunction = std::function<ssize_t(void* buffer, std::size_t length)>;

    SystemRandomSource();
    explicit SystemRandomSource(FillFunction fill);
    ~SystemRandomSource() override;

    int draw() override;

    // Attempts in a row that give no byte (interrupted or empty reads) before giving up.
    static constexpr int kMaxAttemptsWithoutProgress = 64;

private:
    void refill();

    FillFunction m_fill;
    // 256 bytes: the kernel neither interrupts nor shortens a request of that size.
    std::array<unsigned char, 256> m_buffer{};
    std::size_t m_next = 0;
};

} // namespace keygen
