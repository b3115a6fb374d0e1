// Finding the executable is platform-specific; this is the one file that knows how.
#include "app/ProgramDirectory.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace belmora::app {

// Falls back to the current folder when the executable's path cannot be read; if that also fails,
// the result is an empty path.
std::filesystem::path programDirectory()
{
    std::error_code ec;
#ifdef _WIN32
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(),
                                                static_cast<DWORD>(buffer.size()));
        // A length of 0 means the call failed.
        if (length == 0)
            return std::filesystem::current_path(ec);
        // A length below the buffer size means the whole path fit.
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer).parent_path();
        }
        // A full buffer may hold a truncated path, so the size doubles and the call repeats.
        buffer.resize(buffer.size() * 2);
    }
#else
    // On Linux, /proc/self/exe is a symlink to the running executable.
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::filesystem::current_path(ec);
    return executable.parent_path();
#endif
}

} // namespace belmora::app
