#pragma once
#include <filesystem>
#include <string>

namespace engine {

// An exclusive advisory lock (flock) on a file, made if missing, held until this object is destroyed
// or the process ends, even by a kill. Another process, or another FileLock on the same file in this
// one, is refused while it is held.
class FileLock {
public:
    enum class State {
        Held,           // this object holds the lock
        HeldElsewhere,  // someone else does
        Unavailable,    // the lock file cannot be made or opened (a read-only folder); see reason()
    };

    explicit FileLock(const std::filesystem::path& file);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    const std::string& reason() const { return reason_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace engine
