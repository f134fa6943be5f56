#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SettingsStore.h"
#include "sim/TapScript.h"

namespace engine {
class Engine;
class GameObject;
}
class PlanFollower;
class JsonlAnalyticsSdk;


struct SimOptions {
    std::vector<std::string> levelTexts;  // the level list
    std::vector<std::string> levelFiles;  // the file of each text, for the report
    // When given, element n is the file of level n, and levelTexts starts as empty texts of the same
    // count: each file is read and checked only when an attempt is about to play it (all of them
    // before an attempt past the end of the list, which draws one). A fault throws LevelFormatError.
    std::vector<std::filesystem::path> levelPaths;
    std::optional<int> levelNumber;       // stored level number to set first
    uint64_t seed = 1;
    double step = 1.0 / 60.0;
    double secondsLimit = 600;  // game seconds after each level start
    std::vector<ScriptedTap> taps;
    bool autoplay = false;
    int attempts = 0;  // 0: one attempt, reported alone; N: N attempts through the screens' buttons
    std::unique_ptr<engine::SettingsStore> settings;  // none: a fresh in-memory store
    // Called with the tap's index just before each scripted tap goes down (lets tests look at the game).
    std::function<void(size_t)> beforeScriptedTap;
    std::filesystem::path analyticsFile;              // set: the analytics lines are appended to it too
    std::filesystem::path attemptFile;                // set: the attempt in progress is kept there and resumed
    // Nothing draws the run, so behaviours that only change how things look skip their work; true
    // runs them as a window would (the report is the same either way).
    bool drawn = false;
};

// Options that play the level files of a folder (mealtide sim --levels), each file read when the run
// is about to play it; the report names level n's file folder/ChessData_<n>.json. The folder's
// numbering faults throw LevelFormatError.
void SetLevelFolder(SimOptions& options, const std::filesystem::path& folder);

// Plays the game's scene headless on the fixed step from its real start-up: the loading pass
// starts the level; taps come from a script or the bot and go through the real ray cast and touch
// handling. An attempt ends when it is won (the completion screen is asked for), lost (the failure
// screen shows) or at the time limit. With attempts, the run goes on through the completion
// screen's continue button or the failure screen's try-again button, pressed through the UI's hit
// testing; after a timeout the level is started again as try-again would. Run writes the report, one
// JSON object: each attempt as it ends (memory stays the same however many there are), then the last
// attempt's summary, the stored settings and the analytics events; a report that cannot be written
// ends the run after the attempt.
class Simulator {
public:
    explicit Simulator(SimOptions options);
    ~Simulator();
    void Run(std::ostream& out);
    // The report as JSON, for short runs.
    nlohmann::ordered_json Run();
    engine::Engine& engine() { return *engine_; }

private:
    nlohmann::ordered_json PlayAttempt();
    std::optional<engine::Vec2> NextTap(double upcomingTime);
    bool ScriptedUndoDue(double upcomingTime) const;
    void PlayUndo(double time);
    void PlayTap(engine::Vec2 at, double time);
    bool StepUntil(const std::function<bool()>& done, double seconds);
    void Press(const engine::GameObject& button);
    void WaitForLevelStart();
    // Reads the level files the next attempt may play, if they are not read yet.
    void ReadLevelsForNextAttempt();
    void ReadLevel(size_t number);
    class LevelReader;
    // Hands the bot the stored plan of the level file, when there is one beside it.
    void OfferStoredPlan(int levelIndex);

    SimOptions options_;
    std::unique_ptr<JsonlAnalyticsSdk> analyticsLog_;
    class EventRecord;
    std::unique_ptr<EventRecord> analytics_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<nlohmann::ordered_json> taps_;
    size_t nextScripted_ = 0;
    double nextBotTime_ = 0;
    double levelStart_ = 0;
    const void* board_ = nullptr;  // the board of the attempt being played
    std::string levelFault_;       // why a level file read during the run was refused
    std::unique_ptr<PlanFollower> bot_;
};
