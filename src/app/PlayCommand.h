#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

// `mealtide` / `mealtide play`: the game in a window, on the player's stored progress.
class PlayCommand {
public:
    PlayCommand(CLI::App& app, std::ostream& err);
    // Whether the game should run: `play` was given, or no subcommand at all.
    bool chosen(const CLI::App& app) const;
    int Run();

private:
    std::ostream& err_;
    CLI::App* play_ = nullptr;
    std::string levelsDir_;
    std::string dataDir_;
    std::optional<uint64_t> seed_;
    std::string size_ = "540x960";
    bool fullscreen_ = false;
    bool autoplay_ = false;
    bool debug_ = false;
    bool verbose_ = false;
    std::string screenshot_;
    static constexpr int kMaxFrames = 1'000'000;
    int frames_ = 120;
    CLI::Option* framesOption_ = nullptr;
};
