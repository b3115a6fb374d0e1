#include "SystemFiles.h"

#ifndef _WIN32

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace belmora::test {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

void makeFifo(const fs::path& path)
{
    if (::mkfifo(path.c_str(), 0600) != 0)
        fail("mkfifo " + path.string());
}

void makeSocket(const fs::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        fail("socket");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (name.size() >= sizeof(address.sun_path))
        throw std::runtime_error("socket path too long: " + name);
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, 1) != 0)
        fail("bind " + name);
    // The descriptor stays open for the rest of the test program, as a live socket would.
}

unsigned modeOf(const fs::path& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        fail("lstat " + path.string());
    return status.st_mode & 07777;
}

OrdinaryUser ordinaryUser()
{
    if (const passwd* nobody = ::getpwnam("nobody"))
        return {nobody->pw_uid, nobody->pw_gid};
    return {65534, 65534};
}

bool runningAsRoot()
{
    return ::geteuid() == 0;
}

void runAs(const OrdinaryUser& user, const std::function<void()>& work)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::setegid(user.gid) != 0 || ::seteuid(user.uid) != 0)
        fail("switching to the ordinary user");
    try {
        work();
    } catch (...) {
        [[maybe_unused]] const int restoredUser = ::seteuid(uid);
        [[maybe_unused]] const int restoredGroup = ::setegid(gid);
        throw;
    }
    if (::seteuid(uid) != 0 || ::setegid(gid) != 0)
        fail("switching back");
}

OrdinaryUser giveToOrdinaryUser(const fs::path& folder)
{
    const OrdinaryUser user = ordinaryUser();
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (::lchown(entry.path().c_str(), user.uid, user.gid) != 0)
            fail("chown");
    }
    if (::chown(folder.c_str(), user.uid, user.gid) != 0)
        fail("chown");
    return user;
}

void runAsOwnerOf(const fs::path& folder, const std::function<void()>& work)
{
    if (runningAsRoot())
        runAs(giveToOrdinaryUser(folder), work);
    else
        work();
}

bool endsInChild(const std::function<void()>& work, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const pid_t child = ::fork();
    if (child < 0)
        fail("fork");
    if (child == 0) {
        // The child must never return into the test runner, or it would run the remaining tests.
        try {
            work();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    const auto deadline = Clock::now() + limit;
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

SmallDisk::SmallDisk(const fs::path& folder, std::size_t bytes) : folder_(folder)
{
    fs::create_directories(folder_);
    if (!runningAsRoot()) {
        why_ = "mounting a small disk needs root";
        return;
    }
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount("belmora-test", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
        why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::fill(const std::string& name) const
{
    const int fd = ::open((folder_ / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        fail("filling the disk");
    const std::string block(4096, 'x');
    for (;;) {
        const ssize_t written = ::write(fd, block.data(), block.size());
        if (written <= 0)
            break;
    }
    // Whatever a small write could still squeeze in.
    while (::write(fd, "x", 1) == 1) {
    }
    ::close(fd);
}

} // namespace belmora::test

#endif
