/*
 * Runs the solve and rate tools, which search level files on several threads and print one line or
 * JSON object per level. Both first read all the files through SolveRequests, so an unreadable one
 * ends the run before any search. SolveLevels then calls back with a level's index and solution;
 * the callback prints the text from ReportOf or RatingOf, flushes it and returns false after a
 * failed write. The flags it sets become the exit status: 2 for a failure, else 1 when a level
 * fell short, else 0. errLock_ guards the error stream, which progress lines share.
 */
#include <sched.h>

#include <algorithm>
#include <chrono>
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
    // The call fails where the system has more processors than cpu_set_t has room for; the line
    // below then answers.
    if (sched_getaffinity(0, sizeof processors, &processors) == 0) return std::max(CPU_COUNT(&processors), 1);
    // hardware_concurrency may return 0 when the number is not known, and at least one thread is
    // needed.
    return static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
}

// The report of one level, a line of text or one JSON object.
std::string ReportOf(const SolveRequest& request, const LevelSolution& solution, const std::string& planFile, bool json) {
    const std::string& file = request.fileName;
    // A refused level is reported with its reason alone, without taps, states or shares.
    if (solution.verdict == LevelSolution::Verdict::Refused) {
        if (!json) return file + ": " + VerdictName(solution.verdict) + ": " + solution.note + "\n";
        return nlohmann::ordered_json{{"file", file},
                                      {"level_number", request.levelNumber},
                                      {"verdict", VerdictName(solution.verdict)},
                                      {"note", solution.note}}
                   .dump() +
               "\n";
    }
    // ordered_json keeps the keys in the order written here. "taps" is present for each verdict
    // that gets this far, while the text line names taps for a winnable level only; "plan" and
    // "note" appear only when they are not empty, so a reader must treat them as optional.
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

// The rating of one level, a line of text or one JSON object; a level that is not winnable gets its
// verdict only (and a refused one the checks' reason).
std::string RatingOf(const SolveRequest& request, const LevelSolution& solution, bool json) {
    // The other branches need a rating, so a level without one leaves here. A refused one shares
    // the solver's report, with no plan file; for the rest "not rated" stands in for an empty
    // note, so the reason is never blank.
    if (!solution.rating) {
        if (solution.verdict == LevelSolution::Verdict::Refused) return ReportOf(request, solution, "", json);
        std::string why = solution.note.empty() ? "not rated" : solution.note;
        if (!json) return request.fileName + ": " + VerdictName(solution.verdict) + " (" + why + ")\n";
        return nlohmann::ordered_json{{"file", request.fileName},
                                      {"level_number", request.levelNumber},
                                      {"verdict", VerdictName(solution.verdict)},
                                      {"note", why}}
                   .dump() +
               "\n";
    }
    const PlayerRating& rating = *solution.rating;
    if (json) {
        nlohmann::ordered_json line{{"file", request.fileName},
                                    {"level_number", request.levelNumber},
                                    {"verdict", VerdictName(solution.verdict)},
                                    {"taps", solution.plan.size()},
                                    {"states", solution.statesSearched}};
        // The keys count taps ahead from 1 and the array counts from 0: k = 1 puts winShare[0]
        // under "win_share_1".
        for (int k = 1; k <= PlayerRating::kLookaheads; ++k)
            line["win_share_" + std::to_string(k)] = rating.winShare[static_cast<size_t>(k - 1)];
        // The solver measures losses and the rating speaks of wins: a loss share of 0.35 becomes
        // 0.65 here and "65%" in the text line.
        line["random_win_share"] = 1 - solution.difficulty.lossShare;
        line["traps"] = rating.traps.traps;
        line["traps_undecided"] = rating.traps.undecided;
        line["seconds"] = solution.seconds;
        return line.dump() + "\n";
    }
    // The words "1, 2, 3" are fixed text, while the loop below runs to kLookaheads; the two must
    // be changed together.
    std::string line = request.fileName + ": winnable in " + std::to_string(solution.plan.size()) +
                       " taps; looking 1, 2, 3 taps ahead wins ";
    for (int k = 1; k <= PlayerRating::kLookaheads; ++k)
        line += Percent(rating.winShare[static_cast<size_t>(k - 1)]) + (k < PlayerRating::kLookaheads ? ", " : "");
    line += " of plays (random patient taps " + Percent(1 - solution.difficulty.lossShare) + "); " +
            std::to_string(rating.traps.traps) + " traps along the plan";
    if (rating.traps.undecided > 0) line += " (" + std::to_string(rating.traps.undecided) + " taps undecided)";
    return line + "\n";
}

}  // namespace

// Both commands bind the same members, which works because only one author command runs at a time.
void AuthorCommands::AddLevelFileOptions(CLI::App& command, const std::string& done) {
    command.add_option("FILE", solveFiles_, "Level files (ChessData_<n>.json)")->required()->check(CLI::ExistingFile);
    // The member is an optional, so a number that was not given can be told from a given 0;
    // SolveRequests then falls back on the file name.
    command
        .add_option("--level-number", solveLevelNumber_,
                    "Stored level number to play them at (default: the number in the file name, else 0)")
        ->check(argument_checks::Whole(0, std::numeric_limits<int32_t>::max()));
    // The limit is in seconds, from a millisecond to 86400, which is 24 hours; zero is refused.
    command.add_option("--limit", solveLimit_, "Seconds of search per level before it is reported unknown (default 60)")
        ->check(argument_checks::Decimal(0.001, 86'400));
    command
        .add_option("--jobs", solveJobs_,
                    "Levels " + done + " at once, each on a thread of its own (default: one per processor)")
        ->check(argument_checks::Whole(1, 1024));
    command.add_flag("--json", solveJson_, "Print one JSON object per level instead of a line");
}

void AuthorCommands::AddSolve(CLI::App& author) {
    CLI::App* solve = author.add_subcommand(
        "solve", "Decide whether a player who taps only once the board has settled can win each level");
    AddLevelFileOptions(*solve, "solved");
    solve->add_option("--plan-out", solvePlanOut_, "Folder to write each winning plan into, as <file name>.taps")
        ->type_name("DIR");
    solve->callback([this] { exitStatus_ = Solve(); });
}

std::optional<std::vector<SolveRequest>> AuthorCommands::SolveRequests() const {
    // The scene's own log lines (publisher bridge, level start) would drown the report.
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    std::vector<SolveRequest> requests;
    for (const std::string& file : solveFiles_) {
        SolveRequest request;
        try {
            request.levelText = ReadLevelFileText(file);
            // Called only for its check: the parsed level is dropped, and the request carries the
            // text.
            ReadLevelText(request.levelText, file);
        } catch (const LevelFormatError& error) {
            err_ << error.what() << "\n";
            // Requests already read are thrown away with this return, so neither command starts on
            // part of the list.
            return std::nullopt;
        }
        request.fileName = file;
        // The option wins over the file name, and the name over 0: ChessData_12.json is played at
        // 12 unless --level-number says otherwise.
        request.levelNumber = solveLevelNumber_.value_or(LevelNumberOfFile(file).value_or(0));
        request.limitSeconds = solveLimit_;
        // Runs later, on the solving threads, so it holds its own copy of the file name and takes
        // the lock to keep lines from mixing.
        request.progress = [this, file](size_t states, double seconds) {
            const std::lock_guard held(errLock_);
            err_ << file << ": " << states << " settled states searched in " << static_cast<int>(seconds) << " s\n";
        };
        requests.push_back(std::move(request));
    }
    return requests;
}

int AuthorCommands::Solve() const {
    // The plan folder is made before the search, so a folder that cannot be made costs no solving
    // time.
    if (!solvePlanOut_.empty()) {
        std::error_code error;
        fs::create_directories(solvePlanOut_, error);
        if (error) {
            err_ << "mealtide author solve: " << solvePlanOut_ << ": cannot be made: " << error.message() << "\n";
            return 2;
        }
    }
    const std::optional<std::vector<SolveRequest>> read = SolveRequests();
    if (!read) return 2;
    // Refers into read, which therefore has to stay alive until SolveLevels has returned.
    const std::vector<SolveRequest>& requests = *read;
    bool allWinnable = true;
    int failure = 0;
    SolveLevels(requests, solveJobs_.value_or(ProcessorCount()), [&](size_t i, const LevelSolution& solution) {
        const SolveRequest& request = requests[i];
        // Once false it stays false: a single level with another verdict makes the status 1.
        allWinnable = allWinnable && solution.verdict == LevelSolution::Verdict::Winnable;
        std::string planFile;
        if (!solvePlanOut_.empty() && solution.verdict == LevelSolution::Verdict::Winnable) {
            // stem drops the folder and the last extension: levels/ChessData_7.json gets its plan
            // in ChessData_7.taps.
            planFile = (fs::path(solvePlanOut_) / fs::path(request.fileName).stem()).string() + ".taps";
            std::ofstream plan(planFile);
            plan << solution.tapScript;
            // Closing flushes the rest and marks the stream failed if that goes wrong, so the one
            // test below covers opening, writing and closing.
            plan.close();
            if (!plan) {
                const std::lock_guard held(errLock_);
                err_ << "mealtide author solve: cannot write " << planFile << "\n";
                failure = 2;
                return false;
            }
        }
        // Printed after the plan is written, so a report does not name a plan whose writing
        // failed.
        out_ << ReportOf(request, solution, planFile, solveJson_);
        // Needed because ReportWritten may write to err_. The mutex is not recursive; the lock in
        // the plan branch above ends with its return, so the two never overlap.
        const std::lock_guard held(errLock_);
        if (!ReportWritten("solve")) failure = 2;
        return failure == 0;
    });
    // A failed write outranks the verdicts, since the report or a plan is then incomplete.
    if (failure) return failure;
    return allWinnable ? 0 : 1;
}

void AuthorCommands::AddRate(CLI::App& author) {
    CLI::App* rate = author.add_subcommand(
        "rate", "Rate how hard each winnable level is for players who look 1, 2 or 3 taps ahead, and count its traps");
    AddLevelFileOptions(*rate, "rated");
    rate->add_option("--plays", ratePlays_, "Plays per player and level (default 200)")
        ->check(argument_checks::Whole(1, 100'000));
    rate->callback([this] { exitStatus_ = Rate(); });
}

int AuthorCommands::Rate() const {
    std::optional<std::vector<SolveRequest>> read = SolveRequests();
    if (!read) return 2;
    std::vector<SolveRequest>& requests = *read;
    // The number of plays is all that sets these requests apart from those of Solve, which leaves
    // the field at its default.
    for (SolveRequest& request : requests) request.ratePlays = ratePlays_;
    // Times the whole run for the progress lines, unlike the seconds in a solution. A steady clock
    // is not moved by changes to the system time.
    const auto started = std::chrono::steady_clock::now();
    bool allRated = true;
    int failure = 0;
    SolveLevels(requests, solveJobs_.value_or(ProcessorCount()), [&](size_t i, const LevelSolution& solution) {
        // A level without a rating, for whatever reason, makes the status 1 but does not stop the
        // run.
        allRated = allRated && solution.rating.has_value();
        out_ << RatingOf(requests[i], solution, solveJson_);
        // Held to the end of the callback, so it covers the progress line below as well as
        // ReportWritten.
        const std::lock_guard held(errLock_);
        if (!ReportWritten("rate")) failure = 2;
        // Levels are reported in the files' order, so i + 1 is also the number done: index 2 of 5
        // reads "rated 3 of 5".
        if (requests.size() > 1)
            err_ << "rated " << i + 1 << " of " << requests.size() << " levels in "
                 << static_cast<int>(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count())
                 << " s\n";
        return failure == 0;
    });
    if (failure) return failure;
    return allRated ? 0 : 1;
}
