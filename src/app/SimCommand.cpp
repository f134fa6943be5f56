/*
 * Declares the options of the sim subcommand and turns them into one headless run. Parsing fills
 * the members, the subcommand's callback then calls Run, and its result waits in exitStatus_ for
 * main to return. Run works in three stages: it checks the input and fills a SimOptions, opens the
 * report, then hands the options to a Simulator and confirms the report was written.
 */
#include "app/SimCommand.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>

#include "app/ArgumentChecks.h"
#include "engine/AssetPaths.h"
#include "engine/DataPaths.h"
#include "engine/Log.h"
#include "engine/SqliteSettingsStore.h"
#include "level/LevelFile.h"
#include "level/LevelFormatError.h"
#include "level/LevelList.h"
#include "sim/Simulator.h"

namespace fs = std::filesystem;


// The option bindings and the callback hold references to this object's members and its this
// pointer, so the object must stay at its address until the app has parsed.
SimCommand::SimCommand(CLI::App& app, std::ostream& out, std::ostream& err) : out_(out), err_(err) {
    namespace check = argument_checks;
    CLI::App* sim = app.add_subcommand("sim", "Play a level headless and print a JSON report");
    auto* level = sim->add_option("--level", levelFile_, "Play this one level file")->check(CLI::ExistingFile);
    auto* levels = sim->add_option("--levels", levelsDir_, "Folder of ChessData_<n>.json files (default: the shipped levels)")
                       ->check(CLI::ExistingDirectory);
    level->excludes(levels);
    sim->add_option("--level-number", levelNumber_,
                    "Stored level number to set first (decides the shelf and locks; default with --level: the number in "
                    "the file name ChessData_<n>.json)")
        ->check(check::Whole(0, kMaxLevelNumber));
    sim->add_option("--seed", seed_, "Seed of the random generator (default: from the system)")->check(check::Seed());
    sim->add_option("--step", step_, "Fixed frame step in seconds")->check(check::Decimal(kMinStep, kMaxStep));
    sim->add_option("--seconds", seconds_, "Game seconds after the level start before the run stops")
        ->check(check::Decimal(kMinSeconds, kMaxSeconds));
    auto* taps = sim->add_option("--taps", taps_, "Taps \"T@X,Z;...\" (game seconds after the level start, board point), or @FILE");
    auto* autoplay = sim->add_flag("--autoplay", autoplay_, "Let the bot play");
    taps->excludes(autoplay);
    sim->add_option("--play", play_, "Play this many attempts: continue after a win, try again after a loss or a timeout")
        ->check(check::Whole(1, kMaxAttempts));
    sim->add_option("--data-dir", dataDir_, "Play on the stored progress in this folder and log its analytics there (default: a fresh in-memory store)")
        ->check(check::NotEmpty());
    sim->add_option("--out", outFile_, "Write the report to this file instead of stdout")->check(check::NotEmpty());
    // Runs inside app.parse, and only when sim is the chosen subcommand; otherwise exitStatus_
    // keeps its 0.
    sim->callback([this] { exitStatus_ = Run(); });
}

int SimCommand::Run() {
    SimOptions options;
    try {
        if (!levelFile_.empty()) {
            std::string text = ReadLevelFileText(levelFile_);
            // Must come before the move below, which leaves text without its content.
            CheckLevelText(text, levelFile_);  // refuse a broken file up front
            options.levelTexts = {std::move(text)};
            options.levelFiles = {levelFile_};
        } else {
            if (levelsDir_.empty()) levelsDir_ = engine::AssetPaths::ForRunningProgram().levels.string();
            SetLevelFolder(options, levelsDir_);  // one level played reads one file
        }
        if (!taps_.empty()) options.taps = ParseTapScript(taps_);
        // Asked before play starts, so that a bad path is refused at once and not after up to
        // 100,000 attempts.
        if (!outFile_.empty()) argument_checks::CheckWritable(outFile_, "the report");
        if (!dataDir_.empty()) {
            const engine::DataPaths paths = engine::DataPaths::Resolve(dataDir_);
            options.settings = std::make_unique<engine::SqliteSettingsStore>(paths.settingsFile);
            options.analyticsFile = paths.analyticsFile;
        }
    } catch (const engine::SettingsInUseError& error) {
        err_ << "mealtide sim: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        err_ << "mealtide sim: " << error.what() << "\n";
        return 2;
    }
    // A level file plays at the number its name gives it, as `author solve` plays it and its plan wins.
    options.levelNumber = levelNumber_;
    // An explicit --level-number wins, even 0, because the optional tests presence and not value.
    // With a folder of levels and no number given, it stays unset.
    if (!options.levelNumber && !levelFile_.empty()) options.levelNumber = LevelNumberOfFile(levelFile_);
    // --seed 0 counts as given. A seed from the system has the 32 bits of random_device, while
    // --seed can hold 64.
    options.seed = seed_ ? *seed_ : std::random_device{}();
    options.step = step_;
    options.secondsLimit = seconds_;
    options.autoplay = autoplay_;
    options.attempts = play_;

    std::ofstream file;
    // Opening empties an existing report, so it waits until the arguments have been accepted. A
    // failed open leaves the stream in a failed state, which the test after the run picks up.
    if (!outFile_.empty()) file.open(outFile_);
    std::ostream& report = outFile_.empty() ? out_ : file;
    try {
        // The options are moved from here on and must not be read again.
        Simulator(std::move(options)).Run(report);
    } catch (const LevelFormatError& error) {
        err_ << "mealtide sim: " << error.what() << "\n";
        return 2;
    }
    // Checked through the close: a full disk may refuse only the last of it.
    report.flush();
    // Closing writes what is still buffered and marks the stream failed if that fails. Since
    // report refers to this same stream, the test below sees it.
    if (file.is_open()) file.close();
    if (!report) {
        err_ << "mealtide sim: cannot write the report to " << (outFile_.empty() ? "standard output" : engine::Printable(outFile_))
             << ": " << std::strerror(errno) << "\n";
        return 2;
    }
    return 0;
}
