#include "tools/SystemRandomSource.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/random.h>
#include <utility>

namespace keygen {

namespace {

ssize_t kernelFill(void* buffer, std::size_t length)
{
    return getrandom(buffer, length, 0);
}

} // namespace

SystemRandomSource::SystemRandomSource() : SystemRandomSource(kernelFill)
{
}

SystemRandomSource::SystemRandomSource(FillFunction fill) : m_fill(std::move(fill)), m_next(m_buffer.size())
{
}

SystemRandomSource::~SystemRandomSource()
{
    // Unused bytes would be the next key's digits: leave none behind in freed memory.
    explicit_bzero(m_buffer.data(), m_buffer.size());
}

int SystemRandomSource::draw()
{
    if (m_buffer.size() - m_next < 2)
        refill();
    const unsigned value = unsigned(m_buffer[m_next]) | (unsigned(m_buffer[m_next + 1]) << 8);
    m_next += 2;
    // The low 15 of 16 uniform bits: uniform in 0..32767, like one draw of the C generator.
    return int(value & 0x7FFFu);
}

void SystemRandomSource::refill()
{
    std::size_t filled = 0;
    int idleAttempts = 0;
    while (filled < m_buffer.size()) {
        const ssize_t got = m_fill(m_buffer.data() + filled, m_buffer.size() - filled);
        if (got > 0) {
            filled += std::size_t(got);
            idleAttempts = 0;
            continue;
        }
        const int error = got < 0 ? errno : 0;
        // An interrupted or empty read is worth another try, but not forever.
        const bool transient = got == 0 || error == EINTR || error == EAGAIN;
        if (!transient || ++idleAttempts >= kMaxAttemptsWithoutProgress) {
            explicit_bzero(m_buffer.data(), filled);
            m_next = m_buffer.size();
            throw RandomSourceError(error ? std::string("getrandom: ") + std::strerror(error)
                                          : std::string("getrandom: no bytes"));
        }
    }
    m_next = 0;
}

} // namespace keygen
