#include "engine/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

FileLock::FileLock(const std::filesystem::path& file) {
    // Never through a link, and a pipe in its place must not block the opening.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
    // A lock file left in a folder that has since become read-only still locks when opened for reading.
    if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) fd_ = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd_ < 0) {
        reason_ = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
        return;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason_ = "it is not a plain file";
        ::close(fd_);
        fd_ = -1;
        return;
    }
    int rc;
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        reason_ = std::strerror(error);
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
