#include "app/SimCommand.h"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>

#include "engine/DataPaths.h"
#include "engine/SqliteSettingsStore.h"
#include "level/LevelFile.h"
#include "level/LevelFormatError.h"
#include "level/LevelList.h"
#include "sim/Simulator.h"

namespace fs = std::filesystem;

SimCommand::SimCommand(CLI::App& app, std::ostream& out, std::ostream& err) : out_(out), err_(err) {
    CLI::App* sim = app.add_subcommand("sim", "Play a level headless and print a JSON report");
    auto* level = sim->add_option("--level", levelFile_, "Play this one level file")->check(CLI::ExistingFile);
    auto* levels = sim->add_option("--levels", levelsDir_, "Folder of ChessData_<n>.json files")->check(CLI::ExistingDirectory);
    level->excludes(levels);
    sim->add_option("--level-number", levelNumber_, "Stored level number to set first (decides the shelf and locks)")
        ->check(CLI::NonNegativeNumber);
    sim->add_option("--seed", seed_, "Seed of the random generator (default: from the system)");
    sim->add_option("--step", step_, "Fixed frame step in seconds")->check(CLI::PositiveNumber);
    sim->add_option("--seconds", seconds_, "Game seconds after the level start before the run stops")
        ->check(CLI::PositiveNumber);
    auto* taps = sim->add_option("--taps", taps_, "Taps \"T@X,Z;...\" (game seconds after the level start, board point), or @FILE");
    auto* autoplay = sim->add_flag("--autoplay", autoplay_, "Let the bot play");
    taps->excludes(autoplay);
    sim->add_option("--play", play_, "Play this many attempts, pressing continue after a win and try again after a loss")
        ->check(CLI::PositiveNumber);
    sim->add_option("--data-dir", dataDir_, "Play on the stored progress in this folder (default: a fresh in-memory store)");
    sim->add_option("--out", outFile_, "Write the report to this file instead of stdout");
    sim->callback([this, level, levels] {
        if (level->count() == 0 && levels->count() == 0) throw CLI::RequiredError("--level or --levels");
        exitStatus_ = Run();
    });
}

int SimCommand::Run() {
    SimOptions options;
    try {
        if (!levelFile_.empty()) {
            std::ifstream file(levelFile_);
            std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            ReadLevelText(text, fs::path(levelFile_).filename().string());  // refuse a broken file up front
            options.levelTexts = {text};
            options.levelFiles = {levelFile_};
        } else {
            options.levelTexts = LoadLevelList(levelsDir_);
            for (size_t n = 0; n < options.levelTexts.size(); ++n)
                options.levelFiles.push_back((fs::path(levelsDir_) / ("ChessData_" + std::to_string(n) + ".json")).string());
        }
        if (!taps_.empty()) options.taps = ParseTapScript(taps_);
        if (!dataDir_.empty())
            options.settings = std::make_unique<engine::SqliteSettingsStore>(engine::DataPaths::Resolve(dataDir_).settingsFile);
    } catch (const std::exception& error) {
        err_ << "mealtide sim: " << error.what() << "\n";
        return 2;
    }
    options.levelNumber = levelNumber_;
    options.seed = seed_ ? *seed_ : std::random_device{}();
    options.step = step_;
    options.secondsLimit = seconds_;
    options.autoplay = autoplay_;
    options.attempts = play_;

    const std::string report = Simulator(std::move(options)).Run().dump() + "\n";
    if (outFile_.empty()) {
        out_ << report;
        out_.flush();
        return 0;
    }
    std::ofstream file(outFile_);
    file << report;
    if (!file) {
        err_ << "mealtide sim: cannot write " << outFile_ << "\n";
        return 2;
    }
    return 0;
}
