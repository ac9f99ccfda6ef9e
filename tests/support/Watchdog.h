#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Ends the process when a test makes no progress for too long: a key that loops inside the widget would otherwise
// hold the whole run until CTest's timeout, and say nothing about what it was doing.
namespace testsupport {

class Watchdog final
{
public:
    explicit Watchdog(std::chrono::seconds limit = std::chrono::seconds(20)) : m_limit(limit)
    {
        m_last = Clock::now();
        m_thread = std::thread([this] { watch(); });
    }

    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Marks progress and says what runs next, for the message if it never comes back.
    void step(const QString& what)
    {
        const std::lock_guard lock(m_mutex);
        m_last = Clock::now();
        m_what = what.toUtf8();
    }

private:
    using Clock = std::chrono::steady_clock;

    void watch()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, std::chrono::milliseconds(200));
            if (!m_stop && Clock::now() - m_last > m_limit) {
                std::fprintf(stderr, "FAIL! watchdog: no progress for %lld s in: %s\n",
                             static_cast<long long>(m_limit.count()), m_what.constData());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    const std::chrono::seconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    Clock::time_point m_last;
    QByteArray m_what;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace testsupport
