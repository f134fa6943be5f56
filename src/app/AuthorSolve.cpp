#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>
#include <vector>

#include "app/ArgumentChecks.h"
#include "app/AuthorCommands.h"
#include "engine/Log.h"
#include "level/LevelFile.h"
#include "level/LevelFormatError.h"
#include "level/LevelList.h"
#include "sim/LevelSolve.h"

namespace fs = std::filesystem;

namespace {

std::string Percent(double share) { return std::to_string(static_cast<int>(share * 100 + 0.5)) + "%"; }

// The processors this process may run on (taskset narrows them).
int ProcessorCount() {
    cpu_set_t processors;
    if (sched_getaffinity(0, sizeof processors, &processors) == 0) return std::max(CPU_COUNT(&processors), 1);
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

// The report of one level, a line of text or one JSON object.
std::string ReportOf(const SolveRequest& request, const LevelSolution& solution, const std::string& planFile, bool json) {
    const std::string& file = request.fileName;
    if (solution.verdict == LevelSolution::Verdict::Refused) {
        if (!json) return file + ": " + VerdictName(solution.verdict) + ": " + solution.note + "\n";
        return nlohmann::ordered_json{{"file", file},
                                      {"level_number", request.levelNumber},
                                      {"verdict", VerdictName(solution.verdict)},
                                      {"note", solution.note}}
                   .dump() +
               "\n";
    }
    if (json) {
        nlohmann::ordered_json line{{"file", file},
                                    {"level_number", request.levelNumber},
                                    {"verdict", VerdictName(solution.verdict)},
                                    {"taps", solution.plan.size()},
                                    {"states", solution.statesSearched},
                                    {"random_loss_share", solution.difficulty.lossShare},
                                    {"random_unserved_share", solution.difficulty.unservedShare},
                                    {"seconds", solution.seconds}};
        if (!planFile.empty()) line["plan"] = planFile;
        if (!solution.note.empty()) line["note"] = solution.note;
        return line.dump() + "\n";
    }
    std::string line = file + ": " + VerdictName(solution.verdict);
    if (solution.verdict == LevelSolution::Verdict::Winnable) line += " in " + std::to_string(solution.plan.size()) + " taps";
    line += " (" + std::to_string(solution.statesSearched) + " settled states searched; random patient tap orders lose " +
            Percent(solution.difficulty.lossShare) + " of plays and leave " + Percent(solution.difficulty.unservedShare) +
            " of customers unserved";
    if (!solution.note.empty()) line += "; " + solution.note;
    line += ")";
    if (!planFile.empty()) line += ", plan " + planFile;
    return line + "\n";
}

}  // namespace

void AuthorCommands::AddSolve(CLI::App& author) {
    CLI::App* solve = author.add_subcommand(
        "solve", "Decide whether a player who taps only once the board has settled can win each level");
    solve->add_option("FILE", solveFiles_, "Level files (ChessData_<n>.json)")->required()->check(CLI::ExistingFile);
    solve->add_option("--level-number", solveLevelNumber_,
                      "Stored level number to play them at (default: the number in the file name, else 0)")
        ->check(argument_checks::Whole(0, std::numeric_limits<int32_t>::max()));
    solve->add_option("--limit", solveLimit_, "Seconds of search per level before it is reported unknown (default 60)")
        ->check(argument_checks::Decimal(0.001, 86'400));
    solve->add_option("--plan-out", solvePlanOut_, "Folder to write each winning plan into, as <file name>.taps")
        ->type_name("DIR");
    solve->add_option("--jobs", solveJobs_, "Levels solved at once, each on a thread of its own (default: one per processor)")
        ->check(argument_checks::Whole(1, 1024));
    solve->add_flag("--json", solveJson_, "Print one JSON object per level instead of a line");
    solve->callback([this] { exitStatus_ = Solve(); });
}

int AuthorCommands::Solve() const {
    if (!solvePlanOut_.empty()) {
        std::error_code error;
        fs::create_directories(solvePlanOut_, error);
        if (error) {
            err_ << "mealtide author solve: " << solvePlanOut_ << ": cannot be made: " << error.message() << "\n";
            return 2;
        }
    }
    // The scene's own log lines (publisher bridge, level start) would drown the report.
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    std::mutex errLock;  // progress comes from the solving threads
    std::vector<SolveRequest> requests;
    for (const std::string& file : solveFiles_) {
        SolveRequest request;
        try {
            request.levelText = ReadLevelFileText(file);
            ReadLevelText(request.levelText, file);
        } catch (const LevelFormatError& error) {
            err_ << error.what() << "\n";
            return 2;
        }
        request.fileName = file;
        request.levelNumber = solveLevelNumber_.value_or(LevelNumberOfFile(file).value_or(0));
        request.limitSeconds = solveLimit_;
        request.progress = [this, &errLock, file](size_t states, double seconds) {
            const std::lock_guard held(errLock);
            err_ << file << ": " << states << " settled states searched in " << static_cast<int>(seconds) << " s\n";
        };
        requests.push_back(std::move(request));
    }

    bool allWinnable = true;
    int failure = 0;
    SolveLevels(requests, solveJobs_.value_or(ProcessorCount()), [&](size_t i, const LevelSolution& solution) {
        const SolveRequest& request = requests[i];
        allWinnable = allWinnable && solution.verdict == LevelSolution::Verdict::Winnable;
        std::string planFile;
        if (!solvePlanOut_.empty() && solution.verdict == LevelSolution::Verdict::Winnable) {
            planFile = (fs::path(solvePlanOut_) / fs::path(request.fileName).stem()).string() + ".taps";
            std::ofstream plan(planFile);
            plan << solution.tapScript;
            plan.close();
            if (!plan) {
                const std::lock_guard held(errLock);
                err_ << "mealtide author solve: cannot write " << planFile << "\n";
                failure = 2;
                return false;
            }
        }
        out_ << ReportOf(request, solution, planFile, solveJson_);
        const std::lock_guard held(errLock);
        if (!ReportWritten("solve")) failure = 2;
        return failure == 0;
    });
    if (failure) return failure;
    return allWinnable ? 0 : 1;
}
