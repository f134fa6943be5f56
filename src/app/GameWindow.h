#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/SettingsStore.h"
#include "platform/Window.h"

class AnalyticsSdk;
namespace engine {
class Engine;
}

struct GameWindowOptions {
    std::vector<std::string> levelTexts;
    std::vector<std::vector<engine::Vec2>> levelPlans;  // element n: a winning plan of level n, or none
    // Set: proves the level texts sound. It runs once the first frame (the loading cover) is shown,
    // before the next; a LevelFormatError it throws ends the run with status 2.
    std::function<void()> checkLevels;
    std::unique_ptr<engine::SettingsStore> settings;  // none: a fresh in-memory store
    std::filesystem::path attemptFile;                // set: the attempt in progress is kept there and resumed
    std::function<void()> attemptWritten;             // told after each change of that file
    AnalyticsSdk* analytics = nullptr;                // none: the bridge keeps its own records
    std::optional<uint64_t> seed;
    platform::WindowOptions window;  // without an assets folder: the shipped one beside the program
    bool autoplay = false;
    bool debugKeys = false;
    std::string screenshot;  // set: render on the fixed step, write this PNG, stop
    int frames = 120;        // the frames to render before the shot; with shootWhen, the most to wait
    int playFrames = 0;      // without a screenshot: stop after this many frames (0: when the player closes)
    // Set: asked after every frame of a screenshot run, which shoots once it answers true; it may play
    // its part through the input, as a player would. The run fails when `frames` frames pass first.
    std::function<bool()> shootWhen;
};

// The engine with the game's scene registered as scene 0, not yet loaded; takes the options' level
// texts and settings store.
std::unique_ptr<engine::Engine> MakeGameEngine(GameWindowOptions& options);

// Runs the game's scene in a window until the player closes it (or after playFrames, or for a
// screenshot until the moment of the shot). Returns the exit status; faults go to err as one line.
int RunGameWindow(GameWindowOptions options, std::ostream& err);
