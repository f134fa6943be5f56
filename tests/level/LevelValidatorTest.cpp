#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "level/LevelValidator.h"
#include "support/MealtideCommand.h"
#include "level/TempFolder.h"

namespace {

// Two columns at x = -0.5 and 0.5, three rows; a gate behind the exit row's first cell and an
// obstacle in the back row:
//   z = -3:  [0] normal   [1] normal
//   z = -4:  [2] gate     [3] normal
//   z = -5:  [4] normal   obstacle
ChessData PlayableLevel() {
    ChessData data;
    data.colorCount = 2;
    data.humanCount = 6;
    data.slotsList = {
        {{0}, {-0.5f, 0, -3}, false},
        {{1}, {0.5f, 0, -3}, false},
        {{0, 1}, {-0.5f, 0, -4}, true},
        {{1}, {0.5f, 0, -4}, false},
        {{0}, {-0.5f, 0, -5}, false},
    };
    data.obstaclesList = {{{0.5f, 0, -5}}};
    return data;
}

TEST(LevelValidator, PlayableLevelHasNoFaults) {
    EXPECT_TRUE(ValidateLevel(PlayableLevel()).empty());
    // Whole-number columns and a negative zero are on the grid as well.
    ChessData wholeColumns = PlayableLevel();
    for (SlotData& cell : wholeColumns.slotsList) cell.slotPosition.x += 0.5f;
    wholeColumns.slotsList[0].slotPosition.x = -0.0f;
    wholeColumns.obstaclesList[0].obstaclePosition.x = 1;
    EXPECT_TRUE(ValidateLevel(wholeColumns).empty());
}

TEST(LevelValidator, FaultsNameTheCellOrObstacleAndWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<void(ChessData&)> change;
        std::vector<LevelFault> faults;
    };
    const Case cases[] = {
        {"humanCount too small",
         [](ChessData& d) { d.humanCount = 5; },
         {{"humanCount", "5, but the cells hold 6 customers"}}},
        {"normal cell without a colour",
         [](ChessData& d) { d.slotsList[3].colorHumanList.clear(); },
         {{"humanCount", "6, but the cells hold 5 customers"},
          {"slotsList[3] at (0.5, 0, -4)", "normal cell without a customer colour"}}},
        {"normal cell with two colours",
         [](ChessData& d) {
             d.slotsList[3].colorHumanList = {1, 0};
             d.humanCount = 7;
         },
         {{"slotsList[3] at (0.5, 0, -4)",
           "normal cell with 2 customer colours: only its first ever becomes a customer"}}},
        {"gate in the exit row",
         [](ChessData& d) { d.slotsList[1].isGate = true; },
         {{"slotsList[1] at (0.5, 0, -3)", "gate in the exit row"}}},
        {"gate behind a gate",
         [](ChessData& d) { d.slotsList[4].isGate = true; },
         {{"slotsList[4] at (-0.5, 0, -5)", "gate whose cell straight ahead, slotsList[2], is a gate"}}},
        {"gate with nothing ahead",
         [](ChessData& d) {
             d.slotsList.erase(d.slotsList.begin());
             d.humanCount = 5;
         },
         {{"slotsList[1] at (-0.5, 0, -4)", "gate without a cell straight ahead"}}},
        {"obstacle above the ground",
         [](ChessData& d) { d.obstaclesList[0].obstaclePosition.y = 0.5f; },
         {{"obstaclesList[0] at (0.5, 0.5, -5)", "off the ground: y must be 0"}}},
        {"column between grid columns",
         [](ChessData& d) { d.slotsList[3].slotPosition.x = 0.75f; },
         {{"slotsList[3] at (0.75, 0, -4)", "off the unit grid: x must be a whole or half number"}}},
        {"whole column on a half-number board",
         [](ChessData& d) { d.slotsList[3].slotPosition.x = 1; },
         {{"slotsList[3] at (1, 0, -4)",
           "off the unit grid: x must differ from slotsList[0]'s x (-0.5) by a whole number"}}},
        {"row between grid rows",
         [](ChessData& d) { d.slotsList[3].slotPosition.z = -4.5f; },
         {{"slotsList[3] at (0.5, 0, -4.5)", "off the unit grid: z must be a whole number"}}},
        {"two cells on one point",
         [](ChessData& d) {
             d.slotsList[3].slotPosition = {0.5f, 0, -3};
         },
         {{"slotsList[3] at (0.5, 0, -3)", "on the same point as slotsList[1]"}}},
        {"obstacle on a cell, negative zero alike",
         [](ChessData& d) {
             d.obstaclesList[0].obstaclePosition = {-0.5f, -0.0f, -5};
         },
         {{"obstaclesList[0] at (-0.5, 0, -5)", "on the same point as slotsList[4]"}}},
        {"no cells at all",
         [](ChessData& d) { d = ChessData{}; },
         {{"slotsList", "no cells: nobody can play this level"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChessData data = PlayableLevel();
        c.change(data);
        const std::vector<LevelFault> faults = ValidateLevel(data);
        ASSERT_EQ(faults.size(), c.faults.size());
        for (size_t i = 0; i < faults.size(); ++i) {
            EXPECT_EQ(faults[i].subject, c.faults[i].subject);
            EXPECT_EQ(faults[i].problem, c.faults[i].problem);
        }
    }
}

TEST(AuthorValidateCommand, ReportsEveryFaultOfEveryFileAndExitsByTheOutcome) {
    TempFolder folder;
    const auto good = folder.path() / "ChessData_0.json";
    WriteLevelFile(good, PlayableLevel());
    ChessData gateInFront = PlayableLevel();
    gateInFront.slotsList[1].isGate = true;
    gateInFront.humanCount = 7;
    const auto bad = folder.path() / "ChessData_1.json";
    WriteLevelFile(bad, gateInFront);
    const auto malformed = folder.Write("ChessData_2.json", R"({"slotsList": [{"isGate": "yes"}]})");

    const CommandResult passing = RunMealtide("author validate '" + good.string() + "'");
    EXPECT_EQ(passing.status, 0);
    EXPECT_EQ(passing.out, "");

    const CommandResult failing =
        RunMealtide("author validate '" + good.string() + "' '" + bad.string() + "' '" + malformed.string() + "'");
    EXPECT_EQ(failing.status, 1);
    EXPECT_EQ(failing.out, bad.string() + ": humanCount: 7, but the cells hold 6 customers\n" + bad.string() +
                               ": slotsList[1] at (0.5, 0, -3): gate in the exit row\n" + malformed.string() +
                               ": slotsList[0]: \"isGate\" is a string, expected true or false\n");

    EXPECT_EQ(RunMealtide("author validate '" + (folder.path() / "missing.json").string() + "'").status, 2);
    EXPECT_EQ(RunMealtide("author validate").status, 2);
}

}  // namespace
