#include "tests/tools/SeededRandomSource.h"

namespace keygen {

int SeededRandomSource::draw()
{
    // Unsigned arithmetic wraps modulo 2^32 as the recurrence wants.
    m_state = m_state * 214013u + 2531011u;
    return int((m_state >> 16) & 0x7FFFu);
}

} // namespace keygen
