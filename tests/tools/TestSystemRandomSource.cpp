/*
 * Drives SystemRandomSource through a scripted fake of getrandom and then through the kernel
 * itself. FakeKernel hands the source a fill function that replays a script of short reads and
 * errno failures over a fixed byte stream, then answers whole requests once the script is spent.
 * The first tests check that the draws do not depend on how the bytes arrive, when a refill
 * happens, which errors throw and how long interruptions are retried. The later tests use the
 * default source and check only range, spread and that successive keys differ.
 */
#include "tests/tools/ScriptedSource.h"
#include "tools/RandomKeys.h"
#include "tools/SystemRandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace {

// One answer of the fake kernel call.
struct Step
{
    // Give copies at most bytes bytes of the stream; Fail sets errno to error and returns -1
    // without touching the buffer.
    enum Kind
    {
        Give,
        Fail
    } kind;
    std::size_t bytes = 0; // Give: at most this many bytes
    int error = 0;         // Fail: errno
};

Step give(std::size_t bytes)
{
    return {Step::Give, bytes, 0};
}

Step fail(int error)
{
    return {Step::Fail, 0, error};
}

// Stands in for getrandom: hands out a fixed byte stream, step by step as scripted, then
// whole requests once the script is used up.
class FakeKernel
{
public:
    // The script is moved into a deque so that each call can pop its step off the front.
    FakeKernel(std::vector<unsigned char> stream, std::vector<Step> script)
        : m_stream(std::move(stream)), m_script(script.begin(), script.end())
    {
    }

    keygen::SystemRandomSource::FillFunction function()
    {
        // The lambda captures this, so the FakeKernel must outlive every source given this
        // function; each test keeps both in one scope.
        return [this](void* buffer, std::size_t length) -> ssize_t {
            ++m_calls;
            std::size_t allowed = length;
            // Each call uses up one step, whether it fails or gives; once the script is empty
            // every call offers the whole request.
            if (!m_script.empty()) {
                const Step step = m_script.front();
                m_script.pop_front();
                if (step.kind == Step::Fail) {
                    errno = step.error;
                    return -1;
                }
                allowed = std::min(length, step.bytes);
            }
            // Never reads past the stream: once all of it is handed out, a call returns 0.
            // Example: a request for 256 bytes under give(3) copies 3 bytes and moves m_next from
            // 0 to 3.
            allowed = std::min(allowed, m_stream.size() - m_next);
            std::memcpy(buffer, m_stream.data() + m_next, allowed);
            m_next += allowed;
            return ssize_t(allowed);
        };
    }

    int calls() const { return m_calls; }

private:
    std::vector<unsigned char> m_stream;
    std::deque<Step> m_script;
    std::size_t m_next = 0;
    int m_calls = 0;
};

// A stream that opens with pairs of known value, then a pattern.
std::vector<unsigned char> knownStream(std::size_t size)
{
    // Bytes 0..7 give draws at the top of the range, at zero (0x8000 loses its top bit), a plain
    // value and a value with a high byte of 0x7F; from byte 8 on, byte k is k*37+11 cut to 8 bits.
    std::vector<unsigned char> stream{0xFF, 0xFF, 0x00, 0x80, 0x34, 0x12, 0x01, 0x7F};
    for (std::size_t k = stream.size(); k < size; ++k)
        stream.push_back(static_cast<unsigned char>(k * 37 + 11));
    return stream;
}

// The first four draws of knownStream: two bytes each, low byte first, the top bit dropped.
const std::vector<int> kKnownDraws{32767, 0, 0x1234, 0x7F01};

struct ReadCase
{
    const char* name;
    std::vector<Step> script;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class SystemSourceReads : public ::testing::TestWithParam<ReadCase>
{
};

} // namespace

// However the kernel hands out the bytes, the draws are the same.
TEST_P(SystemSourceReads, DrawsComeFromTheKernelBytes)
{
    // Each case gets a fresh stream and its own script, so only the way the reads are split
    // differs between cases.
    FakeKernel kernel(knownStream(1024), GetParam().script);
    keygen::SystemRandomSource source(kernel.function());
    std::vector<int> draws;
    for (int i = 0; i < 4; ++i)
        draws.push_back(source.draw());
    EXPECT_EQ(draws, kKnownDraws);
    // The rest of the first buffer: the pattern's pairs.
    const std::vector<unsigned char> stream = knownStream(1024);
    // Draws 4..127 use bytes 8..255: the test expects one buffer to hold 128 draws before any
    // refill.
    for (std::size_t j = 4; j < 128; ++j)
        ASSERT_EQ(source.draw(), int((stream[2 * j] | (stream[2 * j + 1] << 8)) & 0x7FFF)) << j;
}

// oneByteAtATime needs 256 calls to fill one buffer; interrupted and emptyAndAgain expect EINTR,
// EAGAIN and a read of zero bytes to be tried again rather than thrown.
INSTANTIATE_TEST_SUITE_P(Kernel, SystemSourceReads,
                         ::testing::Values(ReadCase{"wholeRead", {}},
                                           ReadCase{"oneByteAtATime", std::vector<Step>(256, give(1))},
                                           ReadCase{"shortReads", {give(3), give(100), give(7)}},
                                           ReadCase{"interrupted", {fail(EINTR), give(5), fail(EINTR), fail(EINTR)}},
                                           ReadCase{"emptyAndAgain", {give(0), fail(EAGAIN), give(0)}}),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(SystemRandomSource, RefillsAfterTheBufferIsUsed)
{
    FakeKernel kernel(knownStream(1024), {});
    keygen::SystemRandomSource source(kernel.function());
    // 128 draws use up the first buffer with one kernel call; the 129th makes the second call and
    // starts at byte 256.
    for (int i = 0; i < 128; ++i)
        source.draw();
    EXPECT_EQ(kernel.calls(), 1);
    const std::vector<unsigned char> stream = knownStream(1024);
    EXPECT_EQ(source.draw(), int((stream[256] | (stream[257] << 8)) & 0x7FFF));
    EXPECT_EQ(kernel.calls(), 2);
}

TEST(SystemRandomSource, KernelErrorThrowsAndGivesNoDraw)
{
    for (const int error : {EIO, ENOSYS, EPERM, EFAULT}) {
        // Ten bytes arrive before the error, so the failure comes in the middle of a fill: a
        // partly filled buffer still yields no draw.
        FakeKernel kernel(knownStream(1024), {give(10), fail(error)});
        keygen::SystemRandomSource source(kernel.function());
        EXPECT_THROW(source.draw(), keygen::RandomSourceError) << std::strerror(error);
    }
}

TEST(SystemRandomSource, EndlessInterruptionsGiveUp)
{
    // Ten more interruptions are scripted than the limit, so the stop comes from the source's own
    // counter and not from the script running out.
    FakeKernel kernel(knownStream(1024),
                      std::vector<Step>(keygen::SystemRandomSource::kMaxAttemptsWithoutProgress + 10, fail(EINTR)));
    keygen::SystemRandomSource source(kernel.function());
    EXPECT_THROW(source.draw(), keygen::RandomSourceError);
    EXPECT_EQ(kernel.calls(), keygen::SystemRandomSource::kMaxAttemptsWithoutProgress);
}

TEST(SystemRandomSource, ProgressResetsTheAttempts)
{
    // Interruptions in between bytes never add up to a failure.
    std::vector<Step> script;
    for (int i = 0; i < 10; ++i) {
        // Each single byte comes one interruption short of the limit; after the ten scripted bytes
        // the fake answers whole requests, and the first draw is bytes 0 and 1, which give 32767.
        for (int k = 0; k < keygen::SystemRandomSource::kMaxAttemptsWithoutProgress - 1; ++k)
            script.push_back(fail(EINTR));
        script.push_back(give(1));
    }
    FakeKernel kernel(knownStream(1024), script);
    keygen::SystemRandomSource source(kernel.function());
    EXPECT_EQ(source.draw(), kKnownDraws[0]);
}

TEST(SystemRandomSource, TriesAgainAfterAFailure)
{
    FakeKernel kernel(knownStream(1024), {fail(EIO)});
    keygen::SystemRandomSource source(kernel.function());
    EXPECT_THROW(source.draw(), keygen::RandomSourceError);
    // The failed call took no byte, so after the throw the source is still usable and reads the
    // stream from its start.
    EXPECT_EQ(source.draw(), kKnownDraws[0]);
}

// The real kernel source.
TEST(SystemRandomSource, DrawsLieInRangeAndCoverIt)
{
    // Default construction reads the kernel's random bytes, so these tests depend on the machine
    // they run on.
    keygen::SystemRandomSource source;
    expectDrawsCoverTheRange(source);
}

TEST(SystemRandomSource, TwoLongRuneKeysInARowDiffer)
{
    keygen::SystemRandomSource first;
    const std::string a = keygen::makeRuneKey(keygen::kMaxRuneLength, first);
    keygen::SystemRandomSource second;
    const std::string b = keygen::makeRuneKey(keygen::kMaxRuneLength, second);
    ASSERT_EQ(a.size(), std::size_t(keygen::kMaxRuneLength));
    ASSERT_EQ(b.size(), std::size_t(keygen::kMaxRuneLength));
    EXPECT_NE(a, b);
    // Even from one source, the next key is not the same.
    EXPECT_NE(keygen::makeRuneKey(keygen::kMaxRuneLength, first), a);
}

TEST(SystemRandomSource, TwoGlyphTextsInARowDiffer)
{
    keygen::SystemRandomSource first;
    keygen::SystemRandomSource second;
    EXPECT_NE(keygen::makeGlyphText(72, first), keygen::makeGlyphText(72, second));
}

TEST(SystemRandomSource, RuneDigitsAreEvenlySpread)
{
    keygen::SystemRandomSource source;
    std::array<int, 10> seen{};
    for (int i = 0; i < 8; ++i) {
        for (const char c : keygen::makeRuneKey(10000, source)) {
            ASSERT_TRUE(c >= '1' && c <= '8') << c;
            ++seen[std::size_t(c - '0')];
        }
    }
    // 10000 of each expected, with a spread of about 94: ten times that either way.
    for (int d = 1; d <= 8; ++d) {
        EXPECT_GT(seen[std::size_t(d)], 9000) << d;
        EXPECT_LT(seen[std::size_t(d)], 11000) << d;
    }
}
