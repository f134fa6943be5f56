#pragma once
#include <cstdint>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

struct SolveRequest;

// `mealtide author ...`: the level author's tools, one subcommand of "author" each.
class AuthorCommands {
public:
    // Adds "author" and its subcommands to the app; reports go to out, progress and failures to err.
    AuthorCommands(CLI::App& app, std::ostream& out, std::ostream& err = std::cerr);

    // After the app has parsed: the exit status of the author command that ran (0 when none ran).
    int exitStatus() const { return exitStatus_; }

private:
    void AddValidate(CLI::App& author);
    void AddGenerate(CLI::App& author);
    void AddPreview(CLI::App& author);
    void AddScreenshots(CLI::App& author);
    void AddSolve(CLI::App& author);
    // The options solve and rate share: the files, their level number, the search's limit, the
    // threads and the JSON switch; `done` says what is done to a level ("solved").
    void AddLevelFileOptions(CLI::App& command, const std::string& done);
    // Decides every file for the patient player, several at once, and reports them in the files' order;
    // 0 when all are winnable, 1 when any is not (or undecided), 2 for a file that cannot be read
    // (then none is solved) or a plan or report that cannot be written.
    int Solve() const;
    void AddRate(CLI::App& author);
    // Rates every winnable file for the looking-ahead players and counts its traps, several at once,
    // in the files' order; 0 when all were rated, 1 when any is not winnable (or undecided), 2 as Solve.
    int Rate() const;
    // The files of solve or rate read as requests; none (with the fault on err) when one cannot be read.
    std::optional<std::vector<SolveRequest>> SolveRequests() const;
    void AddIcon(CLI::App& author);
    // The level as the player first sees it, rendered offscreen to a PNG.
    int Preview() const;
    // One line per fault, format or board, of every file; 1 when any was found, else 0 (2 when the
    // lines cannot be written).
    int Validate() const;
    // Generates and saves every level of the range with one seed, so the same seed repeats the range,
    // and names each level the level checks refuse, with the reason (it is saved all the same).
    // 0 when all were saved, 2 for a bad range or a file that could not be written.
    int Generate() const;

    // Flushes the report; false (with a line on err) when it could not be written whole.
    bool ReportWritten(const char* command) const;

    std::ostream& out_;
    std::ostream& err_;
    std::string previewFile_;
    std::string previewOut_;
    std::string screenshotsOut_;
    std::string screenshotsSize_ = "540x960";
    std::string iconOut_;
    std::string webIconOut_;
    std::vector<std::string> validateFiles_;
    int32_t generateFirst_ = 0;
    std::optional<int32_t> generateLast_;
    std::optional<uint64_t> generateSeed_;
    std::string generateDataFolder_ = ".";
    std::vector<std::string> solveFiles_;
    std::optional<int32_t> solveLevelNumber_;
    double solveLimit_ = 60;
    std::optional<int> solveJobs_;  // none: one per processor
    std::string solvePlanOut_;
    bool solveJson_ = false;
    int ratePlays_ = 200;
    mutable std::mutex errLock_;  // progress comes from the solving threads
    int exitStatus_ = 0;
};
