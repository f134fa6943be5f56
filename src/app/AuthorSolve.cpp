#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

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
    solve->add_flag("--json", solveJson_, "Print one JSON object per level instead of a line");
    solve->callback([this] { exitStatus_ = Solve(); });
}

int AuthorCommands::Solve() const {
    bool allWinnable = true;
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
    for (const std::string& file : solveFiles_) {
        SolveRequest request;
        try {
            request.levelText = ReadLevelFileText(file);
            request.fileName = file;
            ReadLevelText(request.levelText, file);
        } catch (const LevelFormatError& error) {
            err_ << error.what() << "\n";
            return 2;
        }
        request.levelNumber = solveLevelNumber_.value_or(LevelNumberOfFile(file).value_or(0));
        request.limitSeconds = solveLimit_;
        request.progress = [&](size_t states, double seconds) {
            err_ << file << ": " << states << " settled states searched in " << static_cast<int>(seconds) << " s\n";
        };
        const LevelSolution solution = SolveLevel(request);
        allWinnable = allWinnable && solution.verdict == LevelSolution::Verdict::Winnable;

        std::string planFile;
        if (!solvePlanOut_.empty() && solution.verdict == LevelSolution::Verdict::Winnable) {
            planFile = (fs::path(solvePlanOut_) / fs::path(file).stem()).string() + ".taps";
            std::ofstream plan(planFile);
            plan << solution.tapScript;
            plan.close();
            if (!plan) {
                err_ << "mealtide author solve: cannot write " << planFile << "\n";
                return 2;
            }
        }
        if (solution.verdict == LevelSolution::Verdict::Refused) {
            if (solveJson_) {
                out_ << nlohmann::ordered_json{{"file", file},
                                               {"level_number", request.levelNumber},
                                               {"verdict", VerdictName(solution.verdict)},
                                               {"note", solution.note}}
                            .dump()
                     << "\n";
            } else {
                out_ << file << ": " << VerdictName(solution.verdict) << ": " << solution.note << "\n";
            }
        } else if (solveJson_) {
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
            out_ << line.dump() << "\n";
        } else {
            out_ << file << ": " << VerdictName(solution.verdict);
            if (solution.verdict == LevelSolution::Verdict::Winnable) out_ << " in " << solution.plan.size() << " taps";
            out_ << " (" << solution.statesSearched << " settled states searched; random patient tap orders lose "
                 << Percent(solution.difficulty.lossShare) << " of plays and leave " << Percent(solution.difficulty.unservedShare)
                 << " of customers unserved";
            if (!solution.note.empty()) out_ << "; " << solution.note;
            out_ << ")";
            if (!planFile.empty()) out_ << ", plan " << planFile;
            out_ << "\n";
        }
        if (!ReportWritten("solve")) return 2;
    }
    return allWinnable ? 0 : 1;
}
