#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// The real `mealtide` binary run with arguments (quoted as a shell would take them), with its exit
// status and everything it printed.
struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline CommandResult RunMealtide(const std::string& arguments) {
    CommandResult result;
    char errFile[] = "/tmp/mealtide-stderr-XXXXXX";
    const int errFd = ::mkstemp(errFile);
    if (errFd < 0) return result;
    ::close(errFd);
    const std::string command = std::string("'") + MEALTIDE_BINARY + "' " + arguments + " 2>'" + errFile + "'";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.out.append(buffer, n);
        const int status = ::pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream err(errFile, std::ios::binary);
    result.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
    std::remove(errFile);
    return result;
}
