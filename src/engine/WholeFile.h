#pragma once
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// Why a file named by the user could not be read whole: what() is the fault without the path.
class WholeFileError : public std::runtime_error {
public:
    WholeFileError(const std::string& fault, bool tooLarge) : std::runtime_error(fault), tooLarge_(tooLarge) {}
    bool tooLarge() const { return tooLarge_; }

private:
    bool tooLarge_;
};

// The whole content of a file, a pipe (`--level <(make-level)`) or a device, refused at more than
// maxBytes: a file that says it is larger unread, anything else (/dev/zero) once that much has come.
// A folder is refused, and a pipe that nobody writes to reads as empty at once instead of waiting for
// a writer for ever.
std::string ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Replaces the file at once: the text goes to a temporary file in the same folder that is then renamed
// over it, so a failed write leaves the old file (or none) and never half a file. Throws
// std::runtime_error naming the path and the fault.
void ReplaceWholeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace engine
