/*
 * Registers the tools under "author" and runs the checking, generating and rendering ones. Each
 * Add method binds options to members and sets a callback; CLI11 fills the members while parsing
 * and then runs the callback of the chosen tool, whose result lands in exitStatus_. The callbacks
 * hold this, so the object must stay alive and in place until parsing is over. Generate and
 * Validate return 2 when the work itself could not be done, and Validate returns 1 when the levels
 * have faults.
 */
#include "app/AuthorCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>

#include "app/ArgumentChecks.h"
#include "app/GameIcon.h"
#include "app/GameWindow.h"
#include "app/Screenshots.h"
#include "engine/Engine.h"
#include "level/LevelGenerator.h"
#include "level/LevelFile.h"
#include "level/LevelFormatError.h"
#include "level/LevelList.h"
#include "level/LevelValidator.h"
#include "scene/PlayTemplates.h"

namespace {
// Past the loading cover (1.2 s) with every customer standing on its cell.
constexpr int kPreviewFrames = 100;
}  // namespace

// Both streams are kept as references and must outlive this object.
AuthorCommands::AuthorCommands(CLI::App& app, std::ostream& out, std::ostream& err) : out_(out), err_(err) {
    CLI::App* author = app.add_subcommand("author", "Level authoring tools");
    // Exactly one tool per run: "author" alone is a parse error.
    author->require_subcommand(1);
    AddValidate(*author);
    AddGenerate(*author);
    AddPreview(*author);
    AddScreenshots(*author);
    AddSolve(*author);
    AddRate(*author);
    AddIcon(*author);
}

void AuthorCommands::AddIcon(CLI::App& author) {
    CLI::App* icon = author.add_subcommand("icon", "Render the game's icon offscreen as DIR/<n>x<n>/apps/mealtide.png, 16 to 512 pixels");
    icon->add_option("--out", iconOut_, "Folder to write the sizes into")->required()->type_name("DIR");
    icon->add_option("--web", webIconOut_, "Folder to write the browser build's icons into")->type_name("DIR");
    // --web is optional: webIconOut_ is passed on empty when it was not given.
    icon->callback([this] { exitStatus_ = WriteGameIcons(iconOut_, webIconOut_, err_); });
}

void AuthorCommands::AddScreenshots(CLI::App& author) {
    CLI::App* screenshots = author.add_subcommand(
        "screenshots", "Render the game's pictures offscreen: level start, gates and obstacles, completion, failure, settings");
    screenshots->add_option("--out", screenshotsOut_, "Folder to write the PNGs into")->required()->type_name("DIR");
    // The check runs on a value that was given, not on the default, so a new default must itself
    // have the form WxH that sscanf reads below.
    screenshots->add_option("--size", screenshotsSize_, "Window size of the pictures in window units, WxH")
        ->check(argument_checks::WindowSize())
        ->capture_default_str();
    screenshots->callback([this] {
        int width = 0, height = 0;
        std::sscanf(screenshotsSize_.c_str(), "%dx%d", &width, &height);  // checked by WindowSize
        exitStatus_ = WriteScreenshots(screenshotsOut_, width, height, err_);
    });
}

void AuthorCommands::AddPreview(CLI::App& author) {
    CLI::App* preview = author.add_subcommand("preview", "Render a level file's board, as the player first sees it, to a PNG");
    preview->add_option("FILE", previewFile_, "Level file (ChessData_<n>.json)")->required()->check(CLI::ExistingFile);
    preview->add_option("--out", previewOut_, "PNG file to write")->required();
    preview->callback([this] { exitStatus_ = Preview(); });
}

int AuthorCommands::Preview() const {
    GameWindowOptions options;
    try {
        std::string text = ReadLevelFileText(previewFile_);
        // Checked before anything is set up, so a broken file ends with its own message and status
        // 2. The text is moved into the options afterwards and must not be used from then on.
        CheckLevelText(text, previewFile_);
        options.levelTexts = {std::move(text)};
    } catch (const LevelFormatError& error) {
        err_ << error.what() << "\n";
        return 2;
    }
    // No screen is needed: the window draws offscreen unless the caller chose a video driver.
    setenv("SDL_VIDEODRIVER", "offscreen", /*overwrite=*/0);
    // A fixed seed keeps what the engine draws from it the same from run to run.
    options.seed = 1;
    options.screenshot = previewOut_;
    options.frames = kPreviewFrames;
    return RunGameWindow(std::move(options), err_);
}

void AuthorCommands::AddValidate(CLI::App& author) {
    CLI::App* validate = author.add_subcommand("validate", "Check level files: their format and their board");
    validate->add_option("FILE", validateFiles_, "Level files (ChessData_<n>.json)")
        ->required()
        ->check(CLI::ExistingFile);
    validate->callback([this] { exitStatus_ = Validate(); });
}

void AuthorCommands::AddGenerate(CLI::App& author) {
    // The upper end is the largest int32_t, so the cast back to int32_t in Generate loses nothing.
    const CLI::Range levelNumbers(0, std::numeric_limits<int32_t>::max());
    CLI::App* generate = author.add_subcommand(
        "generate", "Generate random levels by number, saved as DIR/Resources/ChessData/ChessData_<n>.json");
    generate->add_option("--level", generateFirst_, "The level number to generate (the first of a range)")
        ->required()
        ->check(levelNumbers);
    generate->add_option("--to", generateLast_, "The last level number of the range (default: --level)")
        ->check(levelNumbers);
    generate->add_option("--seed", generateSeed_, "Seed of the random generator for the whole range (default: from the system)")
        ->check(argument_checks::Seed());
    generate->add_option("--out", generateDataFolder_, "The data folder to save into (default: the current folder)")
        ->type_name("DIR");
    generate->callback([this] { exitStatus_ = Generate(); });
}

int AuthorCommands::Generate() const {
    // Held in 64 bits because --to may be 2147483647: a 32-bit loop counter would overflow on its
    // last step, and so would the count of the range from 0 to that number.
    const int64_t first = generateFirst_;
    const int64_t last = generateLast_.value_or(generateFirst_);
    if (last < first) {
        err_ << "mealtide author generate: --to " << last << " comes before --level " << first << "\n";
        return 2;
    }
    const std::filesystem::path dataFolder = generateDataFolder_;
    const std::filesystem::path levelFolder = dataFolder / "Resources" / "ChessData";
    std::error_code folderError;
    // The folder is made before any level is generated, so a bad --out is reported at once. A
    // folder that already exists is no error.
    std::filesystem::create_directories(levelFolder, folderError);
    if (folderError) {
        err_ << "mealtide author generate: " << levelFolder.string() << ": cannot be made: " << folderError.message()
             << "\n";
        return 2;
    }

    uint64_t seed = 0;
    if (generateSeed_) {
        seed = *generateSeed_;
    } else {
        std::random_device device;
        // One call gives 32 bits, so two are joined to fill the 64-bit seed. It is printed because
        // the run could not be repeated otherwise.
        seed = (uint64_t{device()} << 32) | device();
        err_ << "seed " << seed << " (give --seed " << seed << " to generate the same levels again)\n";
    }

    // One engine, seeded once, serves the whole range, and nothing in the loop seeds it again. To
    // repeat a run, give the same range as well as the same seed.
    engine::Engine engine(engine::EngineOptions{.seed = seed});
    LevelGenerator& editor = engine.scene().CreateObject("ChessEditor").AddComponent<LevelGenerator>();
    editor.obstacleTemplate = play_templates::Obstacle();
    editor.cellTemplate = play_templates::CellTemplate();
    editor.dataFolder = dataFolder;
    const int64_t count = last - first + 1;
    for (int64_t level = first; level <= last; ++level) {
        editor.CurrentLevel = static_cast<int32_t>(level);
        editor.Build();
        // A failed save ends the run with 2; the levels saved before it stay on disk.
        try {
            editor.SaveJson();
        } catch (const std::exception& error) {
            err_ << "mealtide author generate: " << error.what() << "\n";
            return 2;
        }
        // With --level 5 --to 9, level 7 is reported as 7 - 5 + 1 = 3 of 5, "(3/5)". A single
        // level gets no progress line.
        if (count > 1) err_ << "generated level " << level << " (" << level - first + 1 << "/" << count << ")\n";
        // Written as the step tables make it, all the same: the author sees which levels to drop.
        const std::string file = (levelFolder / ("ChessData_" + std::to_string(level) + ".json")).string();
        if (const std::optional<std::string> refusal = RefusalOf(editor.levelData, file))
            err_ << file << ": refused by the level checks: " << *refusal << "\n";
    }
    // Refused levels do not change the status, which only says that the files were saved.
    return 0;
}

int AuthorCommands::Validate() const {
    bool anyFault = false;
    for (const std::string& file : validateFiles_) {
        try {
            std::vector<std::string> warnings;
            // A format error thrown here skips the two loops below, so warnings collected up to
            // then are not printed for that file.
            const LevelData data = ReadLevelText(ReadLevelFileText(file), file, &warnings);
            for (const std::string& warning : warnings) out_ << file << ": warning: " << warning << "\n";
            for (const LevelFault& fault : ValidateLevel(data)) {
                out_ << file << ": " << (fault.warning ? "warning: " : "") << fault.subject << ": " << fault.problem
                     << "\n";
                // Warnings are listed but do not count: a file with warnings alone still leaves
                // the status at 0.
                anyFault = anyFault || !fault.warning;
            }
        } catch (const LevelFormatError& error) {
            // The error ends this file only; the loop goes on, so one run lists the faults of all
            // the files.
            out_ << error.what() << "\n";
            anyFault = true;
        }
    }
    // An unwritten report outranks what it says: the status is 2 even when faults were found.
    if (!ReportWritten("validate")) return 2;
    return anyFault ? 1 : 0;
}

bool AuthorCommands::ReportWritten(const char* command) const {
    // Output is buffered, so a full disk may show only at the flush. A stream stays failed once a
    // write has failed, so the test below covers the earlier lines too.
    out_.flush();
    if (out_) return true;
    err_ << "mealtide author " << command << ": cannot write the report: " << std::strerror(errno) << "\n";
    return false;
}
