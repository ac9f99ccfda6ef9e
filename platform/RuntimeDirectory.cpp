/*
 * Where XDG_RUNTIME_DIR is unset or empty, makes a private folder under TMPDIR or /tmp and points
 * the variable at it. It records itself as current, so that removeCurrent can delete the folder on
 * an exit that skips destructors. Removal is idempotent.
 */
#include "platform/RuntimeDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

RuntimeDirectory::RuntimeDirectory()
{
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (set && *set)
        return;
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp replaces the six trailing X's in place and creates the folder; path.data() is
    // writable.
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/qirna-ruvi-XXXXXX";
    // On failure m_path stays empty and XDG_RUNTIME_DIR is left unset.
    if (!mkdtemp(path.data()))
        return;
    m_path = path;
    setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
    s_current = this;
}

RuntimeDirectory::~RuntimeDirectory()
{
    remove();
}

void RuntimeDirectory::removeCurrent()
{
    if (s_current)
        s_current->remove();
}

void RuntimeDirectory::remove()
{
    if (m_path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    // Cleared, so the destructor after removeCurrent does nothing.
    m_path.clear();
    s_current = nullptr;
}

} // namespace platform
