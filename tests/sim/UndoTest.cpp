// The Undo button through the real scene, pressed by `T@undo` entries of tap scripts: a tap taken
// back leaves the game as it stood when the tap was made, and the winning plans still win around it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "level/LevelFile.h"
#include "sim/Simulator.h"
#include "support/GamePicture.h"

namespace {

const std::string kLevels = std::string(MEALTIDE_ASSETS_DIR) + "/levels/";

SimOptions ShippedLevel(int number, const std::string& script) {
    SimOptions options;
    options.levelTexts = {ReadLevelFileText(kLevels + "ChessData_" + std::to_string(number) + ".json")};
    options.levelNumber = number;
    options.taps = ParseTapScript(script);
    return options;
}

struct PlanTap {
    double time;
    std::string at;  // "X,Z"
};

std::vector<PlanTap> StoredPlan(int number) {
    std::ifstream file(kLevels + "plans/ChessData_" + std::to_string(number) + ".taps");
    std::vector<PlanTap> plan;
    for (std::string line; std::getline(file, line);)
        if (const auto at = line.find('@'); at != std::string::npos) plan.push_back({std::stod(line.substr(0, at)), line.substr(at + 1)});
    return plan;
}

std::string Entry(double time, const std::string& what) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f@", time);
    return text + what + ";";
}

// A moment in the middle of frame n of the level, as the stored plans time their taps.
double MidFrame(double seconds) { return (std::round(seconds * 60) + 0.5) / 60; }

}  // namespace

// Each row: a stored plan, the plan tap after which a wrong tap (one that releases a customer the plan
// does not tap then) is made, and that customer. The wrong tap is taken back while its customer walks;
// the rest of the plan, moved on by the time the undo took, still wins.
TEST(Undo, StoredPlansWithAWrongTapTakenBackStillWin) {
    const struct {
        int level;
        size_t after;
        const char* wrong;
    } rows[] = {{3, 5, "0.5,-3"}, {5, 6, "0,-4"}, {12, 8, "-2,-5"}, {25, 14, "-0.5,-6"}, {40, 16, "-2.5,-6"}, {57, 12, "-0.5,-5"}};
    for (const auto& row : rows) {
        const std::vector<PlanTap> plan = StoredPlan(row.level);
        ASSERT_GT(plan.size(), row.after + 1) << row.level;
        const double wrong = plan[row.after].time + 0.5;
        const double undo = MidFrame(wrong + 0.3);
        // The new board starts in the frame the button lets go (one after the press): the plan's
        // frames count from there.
        const double shift = undo + 1.0 / 60;
        std::string script;
        for (size_t i = 0; i <= row.after; ++i) script += Entry(plan[i].time, plan[i].at);
        script += Entry(wrong, row.wrong) + Entry(undo, "undo");
        for (size_t i = row.after + 1; i < plan.size(); ++i) script += Entry(plan[i].time + shift, plan[i].at);

        const auto report = Simulator(ShippedLevel(row.level, script)).Run();
        EXPECT_EQ(report["outcome"], "won") << row.level;
        const auto& taps = report["taps"];
        ASSERT_EQ(taps.size(), plan.size() + 2) << row.level;
        for (size_t i = 0; i < taps.size(); ++i) {
            const char* expected = i == row.after + 2 ? "undone" : "released";
            EXPECT_EQ(taps[i]["result"], expected) << row.level << " entry " << i;
        }
        int undoEvents = 0;
        for (const auto& event : report["events"]) undoEvents += event["event"] == "undo_used" ? 1 : 0;
        EXPECT_EQ(undoEvents, 1) << row.level;
    }
}

TEST(Undo, BeforeAnyReleaseTheButtonTakesNoPressAndChangesNothing) {
    // The plan a little later, so that the play screen shows before its first tap.
    std::string plan;
    for (const PlanTap& tap : StoredPlan(3)) plan += Entry(tap.time + 2, tap.at);
    auto withoutUndo = Simulator(ShippedLevel(3, plan)).Run();
    auto withUndo = Simulator(ShippedLevel(3, Entry(1.5, "undo") + plan)).Run();
    ASSERT_EQ(withUndo["taps"].front()["result"], "nothing_to_undo");
    withUndo["taps"].erase(0);
    EXPECT_EQ(withUndo.dump(), withoutUndo.dump());  // no undo event either
}

TEST(Undo, TakenBackWhileItsCustomerWalksTheGameStandsAsWhenTheTapWasMade) {
    // Two customers released a second apart; the second is taken back while both still walk, and
    // the first is caught in the same frame of its walk as when the second tap was made.
    const std::vector<PlanTap> plan = StoredPlan(12);
    const double second = plan[0].time + 1;
    const double undo = MidFrame(second + 0.6);
    const std::string script = Entry(plan[0].time, plan[0].at) + Entry(second, plan[1].at) + Entry(undo, "undo") +
                               Entry(undo, plan[1].at);  // due as soon as the replay is over
    std::vector<std::string> pictures;
    SimOptions options = ShippedLevel(12, script);
    Simulator* running = nullptr;
    options.beforeScriptedTap = [&](size_t entry) {
        if (entry > 0) pictures.push_back(GamePicture(running->engine()));
    };
    Simulator simulator(std::move(options));
    running = &simulator;
    const auto report = simulator.Run();
    ASSERT_EQ(pictures.size(), 3u);
    EXPECT_NE(pictures[1], pictures[0]);  // the game moved on before the undo
    EXPECT_EQ(pictures[2], pictures[0]);
    EXPECT_EQ(report["taps"][2]["result"], "undone");
    EXPECT_EQ(report["taps"][3]["result"], "released");
}
