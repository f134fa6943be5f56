// A window's frames come at whatever length the display and the machine give; the game still steps
// at the fixed step, so the taps a player made replay exactly, board for board.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "level/LevelFile.h"
#include "play/LevelController.h"
#include "screens/UndoButton.h"
#include "sim/AutoPlayer.h"
#include "sim/Simulator.h"

namespace {

SimOptions ShippedLevel(int number) {
    SimOptions options;
    options.levelTexts = {ReadLevelFileText(std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_" +
                                            std::to_string(number) + ".json")};
    options.seed = 7;
    return options;
}

// Every object's name, activity and world placement, depth first: two boards that print alike stand
// alike.
void Print(const engine::GameObject& object, std::ostringstream& out) {
    const engine::Vec3 p = object.transform().position();
    out << object.name() << (object.activeSelf() ? " " : " (off) ") << p.x << "," << p.y << "," << p.z << "\n";
    for (size_t i = 0; i < object.childCount(); ++i) Print(object.child(i), out);
}
std::string Picture(engine::Engine& engine) {
    std::ostringstream out;
    for (size_t i = 0; i < engine.scene().rootCount(); ++i) Print(engine.scene().root(i), out);
    return out.str();
}

// Where a player taps on the next releasable customer, if there is one.
std::optional<engine::Vec2> NextTap() {
    Board* board = LevelController::Instance().board.get();
    Cell* cell = board ? board->FindReleasableCell() : nullptr;
    if (!cell) return std::nullopt;
    const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(cell->transform().position());
    return engine::Vec2{screen.x, screen.y};
}

}  // namespace

TEST(WindowFrames, StepsOwedFromJitteredFramesAreWholeFixedSteps) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    const struct {
        double frame;
        int steps;
    } frames[] = {
        {1.0 / 60, 1}, {0.004, 0}, {0.004, 0}, {0.009, 1},  // a 240 Hz display: a step every fourth frame
        {0.050, 3},                                          // a slow frame catches up
        {2.0, 20},                                           // a stall is owed a third of a second at most
        {-1, 0},                                             // a clock that went back owes nothing
    };
    for (const auto& f : frames) EXPECT_EQ(engine.Advance(f.frame), f.steps) << f.frame;
    EXPECT_EQ(engine.time().frameCount(), 25u);
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), 25.0 / 60, 1e-9);  // only whole steps pass
}

TEST(WindowFrames, TapsMadeOnJitteredFramesReplayExactlyAtTheFixedStep) {
    // The player's run: frames of 4 to 40 ms, a tap on the next releasable customer every 0.7 s or
    // so of frames, let go once a step has taken it; the pointer going down and up is each taken by
    // the step after it, which is where the replay puts them. One game at a time: the engine's
    // objects are the current engine's.
    struct Tap {
        uint64_t down, up;
        engine::Vec2 at;
    };
    std::vector<Tap> taps;
    uint64_t frames = 0;
    std::string played;
    {
        Simulator player(ShippedLevel(3));
        engine::Engine& live = player.engine();
        std::mt19937 random(2027);
        double sinceTap = 0;
        while (live.time().realtimeSinceStartup() < 12) {
            const double frame = std::uniform_real_distribution<double>(0.004, 0.040)(random);
            if ((sinceTap += frame) > 0.7 && live.time().realtimeSinceStartup() > 1.5) {
                if (const auto at = NextTap()) {
                    live.input().PressPointer(*at);
                    taps.push_back({live.time().frameCount() + 1, 0, *at});
                    sinceTap = 0;
                }
            }
            if (live.Advance(frame) > 0 && !taps.empty() && taps.back().up == 0) {
                live.input().ReleasePointer();
                taps.back().up = live.time().frameCount() + 1;
            }
        }
        frames = live.time().frameCount();
        played = Picture(live);
    }
    ASSERT_GE(taps.size(), 5u);

    Simulator replayer(ShippedLevel(3));
    engine::Engine& replay = replayer.engine();
    auto stepUntilTaken = [&](uint64_t frame) {
        while (replay.time().frameCount() + 1 < frame) replay.Step();
    };
    for (const Tap& tap : taps) {
        stepUntilTaken(tap.down);
        replay.input().PressPointer(tap.at);
        stepUntilTaken(tap.up);
        replay.input().ReleasePointer();
    }
    while (replay.time().frameCount() < frames) replay.Step();
    EXPECT_EQ(Picture(replay), played);
}

TEST(WindowFrames, AnUndoReplaysTheAttemptWithinTheFrameOfItsPress) {
    Simulator player(ShippedLevel(3));
    engine::Engine& live = player.engine();
    auto frames = [&](double seconds) {
        for (const double end = live.time().realtimeSinceStartup() + seconds; live.time().realtimeSinceStartup() < end;)
            live.Advance(1.0 / 60);
    };
    auto click = [&](engine::Vec2 at) {
        live.input().PressPointer(at);
        live.Advance(1.0 / 60);
        live.input().ReleasePointer();
        return live.Advance(1.0 / 60);
    };
    frames(1.5);
    for (int taps = 0; taps < 2; ++taps) {
        const auto at = NextTap();
        ASSERT_TRUE(at);
        click(*at);
        frames(1);
    }
    const engine::GameObject& undo = engine::scene().FindObjectsOfType<UndoButton>().front()->gameObject();
    const uint64_t before = live.time().frameCount();
    const size_t sounds = live.sound().Playing().size();
    const int steps = click(AutoPlayer::CentreOf(undo));
    // The press is heard; the replay's release, all in one frame, is not.
    EXPECT_EQ(live.sound().Playing().size(), sounds + 1);
    // The second tap was made some 150 frames into the attempt: the replay back to it is one frame.
    EXPECT_GT(steps, 60);
    EXPECT_EQ(live.stepsAhead(), 0u);
    EXPECT_EQ(live.time().frameCount(), before + 1 + static_cast<uint64_t>(steps));
    EXPECT_EQ(LevelController::Instance().board->releasingTaps().size(), 1u);
}
