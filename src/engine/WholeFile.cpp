/*
 * Reads a file, pipe or device into a string under a size limit, and replaces a file by way of a
 * temporary neighbour. Reading checks the opened descriptor rather than the path, then loops over
 * blocks until the end. Failures leave as exceptions: WholeFileError from reading,
 * std::runtime_error from replacing.
 */
#include "engine/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Closes the file however the reading ends.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

private:
    int fd_;
};

// Reads errno, so call it straight after the failed call, before anything else can change it.
WholeFileError Unreadable() { return WholeFileError(std::string("cannot be read: ") + std::strerror(errno), false); }

}  // namespace

std::string ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    // Opened without waiting: opening a pipe for reading would otherwise wait until someone opens it to write.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw Unreadable();
    const OpenFile closing(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) throw Unreadable();
    if (S_ISDIR(status.st_mode)) throw WholeFileError("is a folder, not a file", false);
    const WholeFileError tooLarge("larger than " + std::to_string(maxBytes >> 20) + " MiB", true);
    // Only a regular file's st_size tells its length; the loop below limits everything else, and a
    // file that grows meanwhile.
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > maxBytes) throw tooLarge;
    // From here a pipe's writer is waited for as usual; one without a writer reads as at its end.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) throw Unreadable();
    std::string text;
    char block[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw Unreadable();
        if (n == 0) return text;
        text.append(block, static_cast<size_t>(n));
        // Exactly maxBytes passes; text may overshoot by up to one block before this throws.
        if (text.size() > maxBytes) throw tooLarge;
    }
}

void ReplaceWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::path temporary = path;
    // For example, "a.json" is written as ".a.json.tmp".
    temporary.replace_filename("." + path.filename().string() + ".tmp");
    const auto fail = [&](const std::string& reason) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error(path.string() + ": cannot write: " + reason);
    };
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) fail(std::string(std::strerror(errno)));
    out << text;
    // Closing flushes the buffered text, so a full disk may show only here; hence the second check
    // before the rename.
    out.close();
    if (!out) fail(std::string(std::strerror(errno)));
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) fail(renameError.message());
}

}  // namespace engine
