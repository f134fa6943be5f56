#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Runs `run` in a forked child (to change what only a whole process can: its rights, its file size
// limit, or to survive an opening that blocks) and returns what it returned. A child that does not end
// within `seconds`, or ends by a signal, gives "ended by signal N".
inline std::string RunInChild(const std::function<std::string()>& run, unsigned seconds = 20) {
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        alarm(seconds);
        const std::string report = run();
        const ssize_t ignored = write(channel[1], report.data(), report.size());
        (void)ignored;
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<size_t>(n));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status)) + " (" + report + ")";
    return report;
}
