#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

// For children that open a window: under the sanitizers such a child unloads the GL driver at exit,
// and the driver's remaining allocations could no longer be traced to anything. Keeping every library
// of the child loaded keeps them reachable, and the child's own leaks are still reported.
inline void KeepLibrariesLoadedInChildWindows() {
    setenv("LD_PRELOAD", MEALTIDE_KEEP_LOADED, 1);
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":verify_asan_link_order=0").c_str(), 1);
}

// A shell command's exit status and everything it printed.
struct CommandResult {
    int status = -1;
    std::string out;
    std::string err;
};

inline CommandResult RunCommand(const std::string& shellCommand) {
    CommandResult result;
    char errFile[] = "/tmp/mealtide-stderr-XXXXXX";
    const int errFd = ::mkstemp(errFile);
    if (errFd < 0) return result;
    ::close(errFd);
    const std::string command = "(" + shellCommand + ") 2>'" + errFile + "'";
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

// The real `mealtide` binary of the build run with arguments (quoted as a shell would take them); a
// prefix such as "env -u DISPLAY " changes its environment.
inline CommandResult RunMealtide(const std::string& arguments, const std::string& prefix = "") {
    return RunCommand(prefix + "'" + MEALTIDE_BINARY + "' " + arguments);
}
