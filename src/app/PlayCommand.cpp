/*
 * Turns the command line into one run of the game window. The constructor binds each option to a
 * member, so `chosen` and `Run` mean something only after the CLI app has parsed its arguments.
 * `Run` first gathers what can fail early (level files, progress store, analytics log) and then
 * copies the plain options across. It hands everything to `RunGameWindow`, whose status it
 * returns.
 */
#include "app/PlayCommand.h"

#include <cstdio>
#include <ostream>

#include "app/ArgumentChecks.h"
#include "app/GameWindow.h"
#include "engine/AssetPaths.h"
#include "engine/DataPaths.h"
#include "engine/Log.h"
#include "engine/SqliteSettingsStore.h"
#include "level/LevelList.h"
#include "analytics/JsonlAnalyticsSdk.h"
#include "sim/TapScript.h"

PlayCommand::PlayCommand(CLI::App& app, std::ostream& err) : err_(err) {
    // The options live on the top level so that a bare `mealtide --seed 3` plays too.
    app.add_option("--levels", levelsDir_, "Folder of ChessData_<n>.json files (default: the shipped levels)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--data-dir", dataDir_, "Keep the progress store and analytics log in this folder")
        ->check(argument_checks::NotEmpty());
    app.add_option("--seed", seed_, "Seed of the random generator (default: from the system)")->check(argument_checks::Seed());
    app.add_option("--size", size_, "Window size in window units, WxH")->check(argument_checks::WindowSize());
    app.add_flag("--fullscreen", fullscreen_, "Fill the screen");
    app.add_flag("--autoplay", autoplay_, "Let the bot play (a demo)");
    app.add_flag("--debug", debug_, "Enable the debug keys: D clears all progress and restarts, S shakes the camera");
    app.add_flag("--verbose", verbose_, "Also print the game's information lines (level starts, the analytics bridge)");
    app.add_option("--screenshot", screenshot_, "Render --frames frames on the fixed step, write this PNG and exit")
        ->check(argument_checks::NotEmpty());
    // The option itself is kept because `frames_` holds 120 even when the flag is absent; only its
    // count tells the two apart.
    framesOption_ = app.add_option("--frames", frames_, "Frames to render before the screenshot; without one, play this many frames and exit")
                        ->check(argument_checks::Whole(1, kMaxFrames));
    play_ = app.add_subcommand("play", "Play the game in a window (the default)");
    // Options written after the subcommand go up to the app, so `play --seed 3` sets the same
    // `seed_` as `--seed 3`.
    play_->fallthrough();
}

bool PlayCommand::chosen(const CLI::App& app) const { return play_->parsed() || app.get_subcommands().empty(); }

int PlayCommand::Run() {
    // The development lines mean nothing to a player; warnings and errors still reach the terminal.
    if (!verbose_) engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    GameWindowOptions options;
    // Declared outside the try block because the options carry only a raw pointer to it, which
    // must stay valid until `RunGameWindow` returns.
    std::unique_ptr<JsonlAnalyticsSdk> analytics;
    try {
        // Before the store is opened (and its folder made): a picture that cannot be written is known at once.
        if (!screenshot_.empty()) argument_checks::CheckWritable(screenshot_, "the screenshot");
        const engine::AssetPaths assets = engine::AssetPaths::ForRunningProgram();
        options.window.assetsFolder = assets.root;
        std::vector<LevelFileText> levels = ReadLevelFolder(levelsDir_.empty() ? assets.levels.string() : levelsDir_);
        // Plans are added in the order of `levels`, so element n belongs to level n.
        for (const LevelFileText& level : levels) options.levelPlans.push_back(ReadStoredPlan(level.path));
        options.levelTexts = TextsOf(levels);
        // Moves `levels` away, so the plans and texts must be taken before this. The check itself
        // waits until `RunGameWindow` has shown its first frame.
        options.checkLevels = [levels = std::move(levels)] { CheckLevelTexts(levels); };
        const engine::DataPaths paths = engine::DataPaths::Resolve(dataDir_.empty() ? std::nullopt : std::optional(dataDir_));
        options.settings = std::make_unique<engine::SqliteSettingsStore>(paths.settingsFile);
        analytics = std::make_unique<JsonlAnalyticsSdk>(paths.analyticsFile);
        if (screenshot_.empty()) options.attemptFile = paths.attemptFile;  // a picture leaves play as it was
        options.window.programCache = paths.programCacheDir;
    } catch (const engine::SettingsInUseError& error) {
        err_ << "mealtide: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        err_ << "mealtide: " << error.what() << "\n";
        return 2;
    }
    options.analytics = analytics.get();
    options.seed = seed_;
    std::sscanf(size_.c_str(), "%dx%d", &options.window.width, &options.window.height);  // checked by WindowSize
    options.window.fullscreen = fullscreen_;
    options.autoplay = autoplay_;
    options.debugKeys = debug_;
    options.screenshot = screenshot_;
    options.frames = frames_;
    // Without the flag `playFrames` stays 0 and play lasts until the window closes. With `--frames
    // 300`, the loop stops after 300 frames, counting the loading cover's.
    if (screenshot_.empty() && framesOption_->count() > 0) options.playFrames = frames_;
    return RunGameWindow(std::move(options), err_);
}
