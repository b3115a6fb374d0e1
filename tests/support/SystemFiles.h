#pragma once

// Test helpers for what only a POSIX system offers: pipes, sockets and device links in place of
// a file, another user's identity, a deadline for code that might hang, and a full disk.
#ifndef _WIN32

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

namespace belmora::test {

// A named pipe (FIFO) that nobody writes to: opening it for reading the usual way waits forever.
void makeFifo(const std::filesystem::path& path);
// A listening Unix domain socket; it lives until the process ends or the file is removed.
void makeSocket(const std::filesystem::path& path);

// Permission bits of a file (not following a link).
unsigned modeOf(const std::filesystem::path& path);

// The ordinary user the tests switch to when they run as root ("nobody").
struct OrdinaryUser {
    unsigned uid;
    unsigned gid;
};
OrdinaryUser ordinaryUser();
bool runningAsRoot();

// Runs work with the effective user and group of `user`, then switches back; only root may.
void runAs(const OrdinaryUser& user, const std::function<void()>& work);

// Makes `folder` and everything in it the ordinary user's, as in their home; only root may.
OrdinaryUser giveToOrdinaryUser(const std::filesystem::path& folder);

// Runs work as the owner of `folder`: as root, whom no mode bits stop, that is the ordinary user
// after giveToOrdinaryUser; otherwise the current user, who already owns it.
void runAsOwnerOf(const std::filesystem::path& folder, const std::function<void()>& work);

// Runs work in a child process: true when it ended normally with status 0 within `limit`, a bound
// far above the work's need that only catches waiting for ever (the child is then killed).
bool endsInChild(const std::function<void()>& work, std::chrono::milliseconds limit);

// A small memory file system mounted on a fresh folder, unmounted at the end; only root may,
// and a container may forbid it (then mounted() is false and why() says why).
class SmallDisk {
public:
    explicit SmallDisk(const std::filesystem::path& folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }
    // Fills the disk with one file of that name until no byte more fits.
    void fill(const std::string& name) const;

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

} // namespace belmora::test

#endif
