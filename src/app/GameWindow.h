#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/SettingsStore.h"
#include "platform/Window.h"

class AnalyticsSdk;

struct GameWindowOptions {
    std::vector<std::string> levelTexts;
    std::unique_ptr<engine::SettingsStore> settings;  // none: a fresh in-memory store
    AnalyticsSdk* analytics = nullptr;                // none: the bridge keeps its own records
    std::optional<uint64_t> seed;
    platform::WindowOptions window;
    bool autoplay = false;
    bool debugKeys = false;
    std::string screenshot;  // set: render `frames` frames on the fixed step, write this PNG, stop
    int frames = 120;
};

// Runs the game's scene in a window until the player closes it (or, for a screenshot, for a
// fixed number of frames). Returns the exit status; faults go to err as one line.
int RunGameWindow(GameWindowOptions options, std::ostream& err);
