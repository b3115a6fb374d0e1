// Loaded with LD_PRELOAD, makes every read of the files named in BELMORA_READ_ERROR_FILES (names
// separated by ":", matched against the end of the path that was opened) fail with EIO, as a
// failing disk does; everything else reads as usual.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool failing(int fd)
{
    const char* names = std::getenv("BELMORA_READ_ERROR_FILES");
    if (names == nullptr || *names == '\0')
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    if (length <= 0)
        return false;
    const std::string_view path(target, static_cast<std::size_t>(length));
    std::string_view list(names);
    while (!list.empty()) {
        const std::size_t end = std::min(list.find(':'), list.size());
        const std::string_view name = list.substr(0, end);
        if (!name.empty() && path.size() > name.size() && path.ends_with(name) &&
            path[path.size() - name.size() - 1] == '/')
            return true;
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return false;
}

template <class Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

ssize_t read(int fd, void* buffer, size_t count)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t)>("read");
    if (failing(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count);
}

ssize_t __read_chk(int fd, void* buffer, size_t count, size_t size)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, size_t)>("__read_chk");
    if (failing(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count, size);
}

ssize_t pread64(int fd, void* buffer, size_t count, off_t offset)
{
    static const auto real = next<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    if (failing(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, buffer, count, offset);
}

} // extern "C"
