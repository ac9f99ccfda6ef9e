#pragma once

#include <string>

namespace platform {

// Without XDG_RUNTIME_DIR Qt makes $TMPDIR/runtime-$USER and leaves it. The program keeps nothing on disk: it gives
// Qt a private folder of its own instead and removes it with everything in it when it ends.
class RuntimeDirectory final
{
public:
    RuntimeDirectory();
    ~RuntimeDirectory();
    RuntimeDirectory(const RuntimeDirectory&) = delete;
    RuntimeDirectory& operator=(const RuntimeDirectory&) = delete;

    // For an end that skips the destructors.
    static void removeCurrent();

private:
    void remove();

    std::string m_path;
    static inline RuntimeDirectory* s_current = nullptr;
};

} // namespace platform
