// The attempt in progress kept in its file beside the settings: a game stopped mid-level (or killed:
// nothing is written at the end) starts again where it was; an attempt that ends takes its file with
// it; a file that no longer replays is dropped with a log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

#include "board/Board.h"
#include "board/Cell.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/LevelFile.h"
#include "play/AttemptFile.h"
#include "play/LevelController.h"
#include "progress/ProgressStore.h"
#include "sim/AutoPlayer.h"
#include "sim/Simulator.h"
#include "support/GamePicture.h"

namespace {

// Counted from zero, so the log lines below speak of level 13.
constexpr int kLevel = 12;

// Each test runs the game one or more times against the same attempt file. A run ends when its
// Simulator is destroyed, and what the next one knows of it comes from that file.
class Resume : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time apart. Tests in one process
    // share the folder name, so it is cleared both before and after each test.
    Resume() : folder_(std::filesystem::temp_directory_path() / ("mealtide-resume-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(folder_);
    }
    ~Resume() override { std::filesystem::remove_all(folder_); }

    // A run of the game on the shipped levels at level kLevel, keeping its attempt in the folder.
    std::unique_ptr<Simulator> Start() {
        SimOptions options;
        // The list runs one level past kLevel, so the next button has a level to go to.
        for (int n = 0; n <= kLevel + 1; ++n)
            options.levelTexts.push_back(
                ReadLevelFileText(std::string(MEALTIDE_ASSETS_DIR) + "/levels/ChessData_" + std::to_string(n) + ".json"));
        options.levelNumber = kLevel;
        // The seed is the same for every run, so a replay of the stored taps can arrive at the
        // same picture.
        options.seed = 5;
        options.attemptFile = file();
        return std::make_unique<Simulator>(std::move(options));
    }

    // Press and release each get a frame of their own, so the game sees both.
    static void Click(engine::Engine& engine, engine::Vec2 screen) {
        engine.input().PressPointer(screen);
        engine.Step();
        engine.input().ReleasePointer();
        engine.Step();
    }
    // A player's tap on the first releasable customer, through the pointer.
    static void TapReleasable(engine::Engine& engine) {
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        Board& board = *LevelController::Instance().board;
        Cell* cell = board.FindReleasableCell();
        ASSERT_NE(cell, nullptr);
        const engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(cell->transform().position());
        engine.input().PressPointer({at.x, at.y});
        engine.Step();
        // No step follows the release. The caller decides when the next frame runs, and the first
        // test takes its picture in that gap.
        engine.input().ReleasePointer();
    }
    static void Seconds(engine::Engine& engine, double seconds) {
        // The end is measured on the game's clock, so the loop finishes only while that clock
        // advances.
        for (const double end = engine.time().time() + seconds; engine.time().time() < end;) engine.Step();
    }
    // Three taps a second apart after the loading cover.
    static void PlayThreeTaps(engine::Engine& engine) {
        // The taps fall at about 2.5, 3.5 and 4.5 seconds, and the helper returns on the frame of
        // the third one.
        Seconds(engine, 1.5);
        for (int tap = 0; tap < 3; ++tap) {
            Seconds(engine, 1);
            TapReleasable(engine);
        }
    }

    std::filesystem::path file() const { return folder_ / "attempt.json"; }

    std::filesystem::path folder_;
};

}  // namespace

TEST_F(Resume, AGameStoppedMidLevelStartsAgainWhereItWas) {
    std::string stoppedAt;
    {
        auto game = Start();
        PlayThreeTaps(game->engine());
        // The picture is taken before the extra step, so the resumed game must come to rest on the
        // frame of the third tap and not on a later one.
        stoppedAt = GamePicture(game->engine());
        game->engine().Step();  // the frame after the tap keeps it
    }
    const std::optional<SavedAttempt> saved = AttemptFile(file()).Load();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->level, kLevel);
    EXPECT_EQ(saved->file, kLevel);
    EXPECT_EQ(saved->taps.size(), 3u);

    auto game = Start();
    engine::Engine& engine = game->engine();
    engine.Step();  // the loading pass starts the level on the first frame
    while (engine.stepsAhead() > 0) engine.Step();
    EXPECT_EQ(GamePicture(engine), stoppedAt);
    // The replayed taps are back in the board's own list, so the next tap is added to them and the
    // file then holds four.
    EXPECT_EQ(LevelController::Instance().board->releasingTaps(), saved->taps);
    // Taps go on from there and are kept again.
    Seconds(engine, 1);
    TapReleasable(engine);
    engine.Step();
    EXPECT_EQ(AttemptFile(file()).Load()->taps.size(), 4u);
}

TEST_F(Resume, AnAttemptThatEndsTakesItsFileWithIt) {
    // Every case starts a new game in the same folder. It begins at the start of the level only
    // because the case before it removed the file.
    const struct {
        const char* end;
        std::function<void(Simulator&)> act;
    } cases[] = {
        {"restarted", [](Simulator& game) { Click(game.engine(), AutoPlayer::CentreOf(*game.engine().scene().Find("RestartButton"))); }},
        {"another level", [](Simulator& game) { Click(game.engine(), AutoPlayer::CentreOf(*game.engine().scene().Find("NextButton"))); }},
        {"undone to its start",
         [](Simulator& game) {
             // Three undos match the three taps. The steps still ahead are run after each one,
             // before the button is clicked again.
             for (int undo = 0; undo < 3; ++undo) {
                 Click(game.engine(), AutoPlayer::CentreOf(*game.engine().scene().Find("UndoButton")));
                 while (game.engine().stepsAhead() > 0) game.engine().Step();
             }
         }},
    };
    for (const auto& c : cases) {
        auto game = Start();
        PlayThreeTaps(game->engine());
        game->engine().Step();
        // The file must exist before the action, otherwise its absence afterwards would prove
        // nothing.
        ASSERT_TRUE(std::filesystem::exists(file())) << c.end;
        c.act(*game);
        Seconds(game->engine(), 1.5);
        EXPECT_FALSE(std::filesystem::exists(file())) << c.end;
    }
}

TEST_F(Resume, AStoredAttemptThatNoLongerReplaysIsDroppedWithALogLine) {
    {
        auto game = Start();
        PlayThreeTaps(game->engine());
        game->engine().Step();
    }
    // The attempt is kept in memory, because each case overwrites the file and the game then drops
    // it.
    const SavedAttempt played = *AttemptFile(file()).Load();
    const struct {
        const char* fault;
        std::function<void(SavedAttempt&)> change;
        const char* line;
    } cases[] = {
        {"the level file changed", [](SavedAttempt& a) { a.fileCheck ^= 1; },
         "The stored attempt at level 13 was played on another level file; it is dropped and the level starts afresh"},
        {"a tap that releases nobody", [](SavedAttempt& a) { a.taps.push_back(a.taps.front()); },
         "The stored attempt at level 13 no longer replays; it is dropped and the level starts afresh"},
    };
    for (const auto& c : cases) {
        // Each case changes a fresh copy, so the faults do not add up. In the second one the first
        // tap is repeated at the end, when its customer has already been released.
        SavedAttempt stored = played;
        c.change(stored);
        AttemptFile(file()).Save(stored);
        // The capture begins before the game is built, so lines logged during the start are caught
        // too.
        engine::LogCapture log;
        auto game = Start();
        engine::Engine& engine = game->engine();
        // The taps span about 4.5 seconds, so 20 leave ample time for the replay to reach the bad
        // tap at the end.
        Seconds(engine, 20);
        EXPECT_TRUE(log.Contains(c.line)) << c.fault;
        EXPECT_TRUE(LevelController::Instance().board->releasingTaps().empty()) << c.fault;
        EXPECT_FALSE(std::filesystem::exists(file())) << c.fault;
    }
    // A file that is no attempt at all.
    std::ofstream(file()) << "{\"level\": 12";
    // The stream above was a temporary and closed with its statement, so the cut-off text is in
    // the file before the game starts.
    engine::LogCapture log;
    auto game = Start();
    Seconds(game->engine(), 2);
    int unread = 0;
    // Only the beginning of the line is compared, since the reason in the brackets may vary. The
    // count must be exactly one.
    for (const auto& line : log.lines()) unread += line.text.starts_with("The stored attempt " + file().string() + " does not read (") ? 1 : 0;
    EXPECT_EQ(unread, 1);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(Resume, AnAttemptFileThatIsNoPlainFileIsLeftAsItIsAndTheLevelStartsAfresh) {
    // No game has run in this test yet, and neither mkfifo nor create_symlink makes missing
    // folders.
    std::filesystem::create_directories(file().parent_path());
    const std::filesystem::path outside = file().parent_path() / "outside.txt";
    const struct {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0); }},
        {"a link to an outside file", [&] {
             std::ofstream(outside) << "someone else's";
             std::filesystem::create_symlink(outside, file());
         }},
    };
    for (const auto& c : cases) {
        // On a link this removes the link and not the file it points to. In the first round there
        // is nothing to remove, which is no error.
        std::filesystem::remove(file());
        c.make();
        engine::LogCapture log;
        // A plain open of a pipe for reading waits for a writer, so it is part of the test that
        // the game starts and runs at all.
        auto game = Start();
        Seconds(game->engine(), 2);
        EXPECT_TRUE(log.Contains("The stored attempt " + file().string() +
                                 " is not a plain file; it is left as it is and the level starts afresh"))
            << c.what;
        EXPECT_TRUE(LevelController::Instance().board->releasingTaps().empty()) << c.what;
    }
    // Read after both runs, the target must still hold its text, so nothing was written through
    // the link.
    std::ifstream read(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(read), {}), "someone else's");
}
