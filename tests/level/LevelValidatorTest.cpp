/*
 * Tests the level validator in process, through ValidateLevel on levels built in memory, and from
 * outside, through the "author validate" command run on files in a temporary folder. Both start
 * from PlayableLevel, a small board without faults; a test breaks something in a copy and compares
 * the complete outcome, wording and order included. A change to the cells has to keep
 * customerCount and the supply in step, with FittingSupply for the latter, or further faults join
 * the one under test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "level/LevelValidator.h"
#include "support/MealtideCommand.h"
#include "level/TempFolder.h"

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in LevelFault's
// own namespace and not move into the unnamed one below.
void PrintTo(const LevelFault& fault, std::ostream* out) {
    *out << (fault.warning ? "warning: " : "") << fault.subject << ": " << fault.problem;
}

namespace {

// Three items of each customer's colour, in board order: the supply that fits the cells.
std::vector<int32_t> FittingSupply(const LevelData& data) {
    std::vector<int32_t> supply;
    for (const CellData& cell : data.cells) {
        // A gate queues a customer for each of its colours, while a normal cell seats one at most,
        // from its first colour. The min also covers a normal cell without colours: zero
        // customers, so index 0 is not read.
        const size_t customers = cell.isGate ? cell.customerColors.size() : std::min<size_t>(cell.customerColors.size(), 1);
        // A gate with colours {0, 1} adds 0, 0, 0, 1, 1, 1; a normal cell with {1, 0} adds just 1,
        // 1, 1.
        for (size_t i = 0; i < customers; ++i) supply.insert(supply.end(), 3, cell.customerColors[i]);
    }
    return supply;
}

// Two columns at x = -0.5 and 0.5, three rows; a gate behind the exit row's first cell and an
// obstacle in the back row:
//   z = -3:  [0] normal   [1] normal
//   z = -4:  [2] gate     [3] normal
//   z = -5:  obstacle     [4] normal
LevelData PlayableLevel() {
    LevelData data;
    data.colorCount = 2;
    // Four normal cells with one customer each and two queued at the gate. Either colour has three
    // customers, so the supply holds nine items of each, 18 in all.
    data.customerCount = 6;
    data.cells = {
        {{0}, {-0.5f, 0, -3}, false},
        {{1}, {0.5f, 0, -3}, false},
        {{0, 1}, {-0.5f, 0, -4}, true},
        {{1}, {0.5f, 0, -4}, false},
        {{0}, {0.5f, 0, -5}, false},
    };
    data.obstaclesList = {{{-0.5f, 0, -5}}};
    data.supply = FittingSupply(data);
    return data;
}

TEST(LevelValidator, PlayableLevelHasNoFaults) {
    EXPECT_TRUE(ValidateLevel(PlayableLevel()).empty());
    // Whole-number columns and a negative zero are on the grid as well.
    LevelData wholeColumns = PlayableLevel();
    // Moves the columns from -0.5 and 0.5 to 0 and 1. The obstacle is not among the cells and is
    // moved by hand below; left at -0.5 it would stand half a column off the grid.
    for (CellData& cell : wholeColumns.cells) cell.cellPosition.x += 0.5f;
    wholeColumns.cells[0].cellPosition.x = -0.0f;
    wholeColumns.obstaclesList[0].obstaclePosition.x = 0;
    EXPECT_TRUE(ValidateLevel(wholeColumns).empty());
}

TEST(LevelValidator, FaultsNameTheCellOrObstacleAndWhatIsWrong) {
    struct Case {
        const char* what;
        // Breaks a playable level in place, and also adjusts whatever the change upsets but the
        // case does not mean to test.
        std::function<void(LevelData&)> change;
        std::vector<LevelFault> faults;
    };
    const std::string walledIn = "walled in: obstacles and gates leave no way over cells to the exit row (z -3)";
    const Case cases[] = {
        {"humanCount too small",
         [](LevelData& d) { d.customerCount = 5; },
         {{"humanCount", "5, but the cells hold 6 customers"}}},
        {"normal cell without a colour: a warning",
         [](LevelData& d) {
             d.cells[3].customerColors.clear();
             // The cell no longer holds a customer, so the count drops from 6 to 5 and the supply
             // loses three items; otherwise count and supply faults would join the warning.
             d.customerCount = 5;
             d.supply = FittingSupply(d);
         },
         {{"slotsList[3] at (0.5, 0, -4)", "normal cell without a customer colour: it stays empty", true}}},
        {"the level's list of customer colours unlike its cells': a warning",
         [](LevelData& d) {
             for (const CellData& cell : d.cells) d.customerColors.insert(d.customerColors.end(), cell.customerColors.begin(), cell.customerColors.end());
             // The list keeps its length of 6 while its last colour changes from 0 to 8, so
             // comparing lengths would miss the difference.
             d.customerColors.back() = 8;
         },
         {{"colorHumanList", "holds other colours than the cells (6 listed, 6 on the cells); play goes by the cells'", true}}},
        {"normal cell with two colours",
         [](LevelData& d) {
             d.cells[3].customerColors = {1, 0};
             // The count goes by the colours listed, so the unused second one raises it to 7. The
             // supply goes by the customers that appear; the first colour is still 1, so it fits
             // as it was.
             d.customerCount = 7;
         },
         {{"slotsList[3] at (0.5, 0, -4)",
           "normal cell with 2 customer colours: only its first ever becomes a customer"}}},
        {"gate in the exit row, walling in the cells behind it",
         [](LevelData& d) { d.cells[1].isGate = true; },
         {{"slotsList[1] at (0.5, 0, -3)", "gate in the exit row"},
          {"slotsList[3] at (0.5, 0, -4)", walledIn},
          {"slotsList[4] at (0.5, 0, -5)", walledIn}}},
        {"gate behind a gate",
         [](LevelData& d) { d.cells[3].isGate = d.cells[4].isGate = true; },
         {{"slotsList[4] at (0.5, 0, -5)", "gate whose cell straight ahead, slotsList[3], is a gate"}}},
        {"gate with nothing ahead",
         [](LevelData& d) {
             // The later cells move down by one, so the gate is reported as slotsList[1] instead
             // of slotsList[2].
             d.cells.erase(d.cells.begin());
             d.customerCount = 5;
             d.supply = FittingSupply(d);
         },
         {{"slotsList[1] at (-0.5, 0, -4)", "gate without a cell straight ahead"}}},
        {"obstacle above the ground",
         [](LevelData& d) { d.obstaclesList[0].obstaclePosition.y = 0.5f; },
         {{"obstaclesList[0] at (-0.5, 0.5, -5)", "off the ground: y must be 0"}}},
        {"column between grid columns",
         [](LevelData& d) { d.cells[3].cellPosition.x = 0.75f; },
         {{"slotsList[3] at (0.75, 0, -4)", "off the unit grid: x must be a whole or half number"}}},
        {"whole column on a half-number board",
         [](LevelData& d) { d.cells[3].cellPosition.x = 1; },
         {{"slotsList[3] at (1, 0, -4)",
           "off the unit grid: x must differ from slotsList[0]'s x (-0.5) by a whole number"}}},
        {"row between grid rows",
         [](LevelData& d) { d.cells[3].cellPosition.z = -4.5f; },
         {{"slotsList[3] at (0.5, 0, -4.5)", "off the unit grid: z must be a whole number"}}},
        {"two cells on one point",
         [](LevelData& d) {
             // The move also empties (0.5, -4) and so cuts slotsList[4] off from the exit row, yet
             // the shared point is the sole fault expected.
             d.cells[3].cellPosition = {0.5f, 0, -3};
         },
         {{"slotsList[3] at (0.5, 0, -3)", "on the same point as slotsList[1]"}}},
        {"obstacle on a cell, negative zero alike",
         [](LevelData& d) {
             d.obstaclesList[0].obstaclePosition = {0.5f, -0.0f, -5};
         },
         {{"obstaclesList[0] at (0.5, 0, -5)", "on the same point as slotsList[4]"}}},
        {"no cells at all",
         [](LevelData& d) { d = LevelData{}; },
         {{"slotsList", "no cells: nobody can play this level"}}},
        {"a row beyond the board's range",
         [](LevelData& d) { d.cells[4].cellPosition.z = -150; },
         {{"slotsList[4] at (0.5, 0, -150)", "off the board's range: x and z must lie within -99 ... 99"}}},
        {"a board wider than the largest",
         [](LevelData& d) { d.obstaclesList.push_back({{8.5f, 0, -3}}); },
         {{"the board", "spans 10 columns and 3 rows; a board spans at most 8 of each"}}},
        {"more points than the largest board holds, refused before any other check",
         [](LevelData& d) {
             // A count of -1 would be a fault by itself, and the 20000 default obstacles share one
             // point. Neither may be reported: the size refusal comes alone.
             d.customerCount = -1;
             d.obstaclesList.assign(20000, ObstacleData{});
         },
         {{"the board", "5 cells and 20000 obstacles; a board holds at most 64 (8 x 8)"}}},
        {"customer colours outside the colour table",
         [](LevelData& d) {
             d.cells[0].customerColors = {9};
             d.cells[2].customerColors = {-1, 1};
             // Refitting carries 9 and -1 into the supply, three items each, so the amounts match
             // the customers and just the range faults remain.
             d.supply = FittingSupply(d);
         },
         {{"slotsList[0] at (-0.5, 0, -3)", "customer colour 9 is outside the colour table (0-8)"},
          {"slotsList[2] at (-0.5, 0, -4)", "customer colour -1 is outside the colour table (0-8)"},
          {"colorProductList", "food colour 9 is outside the colour table (0-8)"},
          {"colorProductList", "food colour -1 is outside the colour table (0-8)"}}},
        {"food colours outside the colour table, each named once",
         [](LevelData& d) { d.supply.insert(d.supply.end(), {12, 12, 12}); },
         {{"colorProductList", "food colour 12 is outside the colour table (0-8)"},
          {"colorProductList", "colour 12: 3 items, but no customer of that colour"}}},
        {"a supply short of one colour and long of another",
         [](LevelData& d) {
             d.supply.erase(std::find(d.supply.begin(), d.supply.end(), 1));
             // With one item of colour 1 swapped for colour 0, 9 and 9 become 10 and 8. The total
             // stays 18, so the fault shows only when each colour is counted by itself.
             d.supply.push_back(0);
         },
         {{"colorProductList", "colour 0: 10 items for 3 customers, who need 9"},
          {"colorProductList", "colour 1: 8 items for 3 customers, who need 9"}}},
        {"no supply", [](LevelData& d) { d.supply.clear(); },
         {{"colorProductList", "missing or empty: no food for the level's 6 customers"}}},
        {"walled in by obstacles",
         [](LevelData& d) {
             d.cells.erase(d.cells.begin() + 3);
             // The obstacle takes the erased cell's place. The back cell, now slotsList[3], has
             // obstacles ahead and beside it and no other cell to leave by.
             d.obstaclesList.push_back({{0.5f, 0, -4}});
             d.customerCount = 5;
             d.supply = FittingSupply(d);
         },
         {{"slotsList[3] at (0.5, 0, -5)", walledIn}}},
        {"walled in with the customers a gate queues there",
         [](LevelData& d) {
             d.cells.erase(d.cells.begin() + 3);
             d.obstaclesList.push_back({{0.5f, 0, -4}});
             // This gate stands right behind the walled-in cell and releases its three customers
             // there, so the message has to count them too. The cells now hold 1 + 1 + 2 + 1 + 3 =
             // 8.
             d.cells.push_back({{1, 0, 1}, {0.5f, 0, -6}, true});
             d.customerCount = 8;
             d.supply = FittingSupply(d);
         },
         {{"slotsList[3] at (0.5, 0, -5)", walledIn + ", nor for the 3 customers that gate slotsList[4] releases here"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelData data = PlayableLevel();
        c.change(data);
        EXPECT_EQ(ValidateLevel(data), c.faults);
    }
}

// The exit status separates three outcomes: 0 when the files have at most warnings, 1 when one has
// faults or a value of the wrong type, 2 when a file is missing or none is named.
TEST(AuthorValidateCommand, ReportsEveryFaultOfEveryFileAndExitsByTheOutcome) {
    TempFolder folder;
    const auto good = folder.path() / "ChessData_0.json";
    WriteLevelFile(good, PlayableLevel());
    LevelData gateInFront = PlayableLevel();
    gateInFront.cells[1].isGate = true;
    // One more than the cells hold, so the file carries two unrelated faults and the output must
    // list both.
    gateInFront.customerCount = 7;
    const auto bad = folder.path() / "ChessData_1.json";
    WriteLevelFile(bad, gateInFront);
    const auto malformed = folder.Write("ChessData_2.json", R"({"slotsList": [{"isGate": "yes"}]})");

    const CommandResult passing = RunMealtide("author validate '" + good.string() + "'");
    EXPECT_EQ(passing.status, 0);
    EXPECT_EQ(passing.out, "");

    const CommandResult failing =
        RunMealtide("author validate '" + good.string() + "' '" + bad.string() + "' '" + malformed.string() + "'");
    EXPECT_EQ(failing.status, 1);
    const std::string walledIn = ": walled in: obstacles and gates leave no way over cells to the exit row (z -3)\n";
    EXPECT_EQ(failing.out, bad.string() + ": humanCount: 7, but the cells hold 6 customers\n" + bad.string() +
                               ": slotsList[1] at (0.5, 0, -3): gate in the exit row\n" + bad.string() +
                               ": slotsList[3] at (0.5, 0, -4)" + walledIn + bad.string() +
                               ": slotsList[4] at (0.5, 0, -5)" + walledIn + malformed.string() +
                               ": slotsList[0]: \"isGate\" is a string, expected true or false\n");

    // Unknown keys and an empty cell are warnings: reported, yet the level passes.
    LevelData emptyCell = PlayableLevel();
    emptyCell.cells[3].customerColors.clear();
    emptyCell.customerCount = 5;
    emptyCell.supply = FittingSupply(emptyCell);
    std::string text = WriteLevelText(emptyCell);
    // The first cell is a normal one and still reads as normal without its isGate key, so the
    // warning brings no gate fault with it.
    text.replace(text.find("\"isGate\""), 8, "\"isGate&\"");  // the first cell's
    text.replace(text.find("\"colorCount\""), 12, "\"colourCount\"");
    // Writes a new z of -3 and leaves the old value to the key w, giving "z": -3, "w": -3, so the
    // first cell stays where it was.
    text.replace(text.find("\"z\""), 3, "\"z\": -3, \"w\"");
    const auto warned = folder.Write("ChessData_3.json", text);
    const CommandResult warnings = RunMealtide("author validate '" + warned.string() + "'");
    EXPECT_EQ(warnings.status, 0);
    // Warnings from reading the text come before the validator's warning about the board.
    EXPECT_EQ(warnings.out, warned.string() + ": warning: unknown key \"colourCount\", ignored\n" + warned.string() +
                                ": warning: slotsList[0]: unknown key \"isGate&\", ignored\n" + warned.string() +
                                ": warning: slotsList[0].slotPosition: unknown key \"w\", ignored\n" + warned.string() +
                                ": warning: slotsList[3] at (0.5, 0, -4): normal cell without a customer colour: it "
                                "stays empty\n");

    EXPECT_EQ(RunMealtide("author validate '" + (folder.path() / "missing.json").string() + "'").status, 2);
    EXPECT_EQ(RunMealtide("author validate").status, 2);
}

}  // namespace
