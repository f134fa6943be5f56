/*
 * Generates levels with ChessEditor in a small engine scene and checks both results of each run:
 * the ChessData record and the preview objects built from it. The fixture sets up the editor once,
 * and Generate sets the level number before it calls GenerateChess, since the editor takes the
 * level from CurrentLevel. Sizes and counts are checked against a table across many levels, then
 * against values written out by hand for a few. The remaining tests cover the order of gates,
 * replacing an old preview, a template without a Slot, and saving the held record to disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Slot.h"
#include "engine/Engine.h"
#include "level/ChessEditor.h"
#include "level/LevelFile.h"
#include "level/TempFolder.h"
#include "scene/PlayTemplates.h"

namespace {

// The authoring scene: a generator with the game's own cell and obstacle.
class ChessEditorTest : public ::testing::Test {
protected:
    // The fixed seed makes the random deals repeat from run to run. The engine has to be declared
    // before editor, because members are initialised in declaration order and editor refers into
    // this engine's scene.
    engine::Engine engine{engine::EngineOptions{.seed = 12}};
    ChessEditor& editor = engine.scene().CreateObject("ChessEditor").AddComponent<ChessEditor>();

    ChessEditorTest() {
        editor.obstacleTemplate = play_templates::Obstacle();
        editor.slotTemplate = play_templates::Cell();
    }

    // Returns a reference to the editor's own record, not a snapshot. The next call changes what
    // an earlier result refers to, so a test that compares two levels has to copy the first into a
    // ChessData.
    const ChessData& Generate(int32_t level) {
        editor.CurrentLevel = level;
        editor.GenerateChess();
        return editor.chessData;
    }
};

// The sizes and counts expected at one level; perGate is the number of customers waiting at each
// gate, while other cells hold one.
struct Tables {
    int32_t level;
    int32_t columns, rows, obstacles, gates, colors, perGate;
};

// Many rows sit on either side of a step, so a threshold that is off by one shows up: from 20 to
// 21 the gates go from 1 to 2, from 23 to 24 the colours from 8 to 9, and from 39 to 40 the
// obstacles from 2 to 3. Level 0 is the only 3 by 3 board here; level -1 gets the same sizes as
// level 1.
const Tables kTables[] = {
    {-1, 4, 4, 0, 0, 3, 1}, {0, 3, 3, 0, 0, 3, 1},  {1, 4, 4, 0, 0, 3, 1},  {3, 4, 4, 1, 0, 3, 1},
    {4, 4, 4, 1, 0, 4, 1},  {5, 5, 4, 1, 1, 4, 1},  {9, 5, 4, 1, 1, 5, 1},  {10, 5, 5, 1, 1, 5, 2},
    {12, 5, 5, 1, 1, 6, 2}, {15, 6, 5, 1, 1, 6, 2}, {19, 6, 5, 1, 1, 7, 2}, {20, 6, 6, 2, 1, 8, 3},
    {21, 6, 6, 2, 2, 8, 3}, {23, 6, 6, 2, 2, 8, 3}, {24, 6, 6, 2, 2, 9, 3}, {39, 6, 6, 2, 2, 9, 3},
    {40, 6, 6, 3, 2, 9, 3},
};

// A colour that does not occur gets no key, so comparing two of these maps also catches a missing
// or an extra colour.
std::map<int32_t, int> CountEach(const std::vector<int32_t>& colors) {
    std::map<int32_t, int> counts;
    for (int32_t color : colors) ++counts[color];
    return counts;
}

// Every point a level uses, obstacles first, then cells in board order.
std::vector<engine::Vec3> PointsOf(const ChessData& data) {
    // The preview's children are expected in this same order, so the index of a point here is also
    // the index of its child.
    std::vector<engine::Vec3> points;
    for (const ObstacleData& obstacle : data.obstaclesList) points.push_back(obstacle.obstaclePosition);
    for (const SlotData& cell : data.slotsList) points.push_back(cell.slotPosition);
    return points;
}

// Rows run towards smaller z, so the larger z sorts first: the row at -3 comes before the row at
// -4, and x rises within a row.
bool ByRowThenColumn(const engine::Vec3& a, const engine::Vec3& b) { return a.z != b.z ? a.z > b.z : a.x < b.x; }

TEST_F(ChessEditorTest, StepTablesFollowTheLevelNumber) {
    for (const Tables& t : kTables) {
        SCOPED_TRACE("level " + std::to_string(t.level));
        // GetColorCount and GetHumanCount take no level number, so CurrentLevel has to be set
        // before they are asked; the other four are given the level directly.
        editor.CurrentLevel = t.level;
        EXPECT_EQ(editor.HorizontalSize(t.level), t.columns);
        EXPECT_EQ(editor.VerticalSize(t.level), t.rows);
        EXPECT_EQ(editor.ObstacleAmount(t.level), t.obstacles);
        EXPECT_EQ(editor.GateAmount(t.level), t.gates);
        EXPECT_EQ(editor.GetColorCount(), t.colors);
        EXPECT_EQ(editor.GetHumanCount(true), t.perGate);
        EXPECT_EQ(editor.GetHumanCount(false), 1);
    }
}

TEST_F(ChessEditorTest, GeneratedLevelFillsItsGridAndDealsItsColoursByTheTables) {
    for (const Tables& t : kTables) {
        SCOPED_TRACE("level " + std::to_string(t.level));
        const ChessData& data = Generate(t.level);

        // Every grid point once: centred columns, rows from z = -3 backwards, on the ground.
        std::vector<engine::Vec3> grid;
        // Builds the grid already in ByRowThenColumn order. Four columns give x = -1.5, -0.5, 0.5,
        // 1.5 and five give -2 to 2; such halves and whole numbers are exact in a float, so plain
        // equality works below.
        for (int32_t i = 0; i < t.rows; ++i)
            for (int32_t j = 0; j < t.columns; ++j) grid.push_back({j - (t.columns - 1) * 0.5f, 0, -3.0f - i});
        std::vector<engine::Vec3> used = PointsOf(data);
        // Obstacles lead the list wherever they stand, so it is sorted before comparing. Equality
        // with the grid then rules out holes, doubled points and points off the board at once.
        std::sort(used.begin(), used.end(), ByRowThenColumn);
        EXPECT_EQ(used, grid);
        ASSERT_EQ(data.obstaclesList.size(), size_t(t.obstacles));
        // Asserted rather than expected, because the preview checks further down turn child
        // indexes into cell indexes with these sizes.
        ASSERT_EQ(data.slotsList.size(), size_t(t.columns * t.rows - t.obstacles));

        // The first cells are the gates; customers are dealt from the shuffled list in board order.
        std::vector<int32_t> dealt;
        for (size_t i = 0; i < data.slotsList.size(); ++i) {
            const SlotData& cell = data.slotsList[i];
            EXPECT_EQ(cell.isGate, i < size_t(t.gates)) << "cell " << i;
            EXPECT_EQ(cell.colorHumanList.size(), size_t(cell.isGate ? t.perGate : 1)) << "cell " << i;
            dealt.insert(dealt.end(), cell.colorHumanList.begin(), cell.colorHumanList.end());
        }
        EXPECT_EQ(dealt, data.colorHumanList);
        // Each gate cell counts perGate customers in place of one. At level 21 that is 36 - 2
        // obstacles - 2 gates + 2 * 3 = 38.
        EXPECT_EQ(data.humanCount, t.columns * t.rows - t.obstacles - t.gates + t.gates * t.perGate);
        EXPECT_EQ(data.colorHumanList.size(), size_t(data.humanCount));

        // Colours in turn: the low colour numbers take the remainder; three food items per customer.
        EXPECT_EQ(data.colorCount, t.colors);
        std::map<int32_t, int> customers = CountEach(data.colorHumanList);
        std::map<int32_t, int> expected;
        // At level 21, 38 customers in 8 colours give 4 each with 6 left over, so colours 0 to 5
        // get 5 and colours 6 and 7 get 4.
        for (int32_t c = 0; c < t.colors; ++c)
            expected[c] = data.humanCount / t.colors + (c < data.humanCount % t.colors ? 1 : 0);
        EXPECT_EQ(customers, expected);
        // Triples the counts in place, turning them into the expected food items; the customer
        // counts are no longer needed after this.
        for (auto& [color, count] : customers) count *= 3;
        EXPECT_EQ(CountEach(data.colorProductList), customers);

        // The preview stands where the record says, gates showing their count.
        ASSERT_TRUE(editor.chessGO);
        const engine::GameObject& preview = *editor.chessGO;
        EXPECT_EQ(preview.name(), "Chess_" + std::to_string(t.level));
        EXPECT_EQ(preview.transform().position(), engine::Vec3(0, 0, 0));
        const std::vector<engine::Vec3> points = PointsOf(data);
        ASSERT_EQ(preview.childCount(), points.size());
        for (size_t k = 0; k < points.size(); ++k) {
            const engine::GameObject& copy = preview.child(k);
            EXPECT_EQ(copy.transform().localPosition(), points[k]) << "copy " << k;
            const Slot* slot = copy.GetComponent<Slot>();
            // Obstacle copies come first and must carry no Slot, so the gate checks below are
            // skipped for them.
            if (k < data.obstaclesList.size()) {
                EXPECT_EQ(slot, nullptr) << "copy " << k;
                continue;
            }
            ASSERT_NE(slot, nullptr) << "copy " << k;
            // Child indexes start with the obstacles. At level 21, with 2 obstacles, child 2 shows
            // cell 0, which is a gate.
            const bool gate = data.slotsList[k - data.obstaclesList.size()].isGate;
            EXPECT_EQ(slot->gateObject->activeSelf(), gate) << "copy " << k;
            EXPECT_EQ(slot->slotGround->activeSelf(), !gate) << "copy " << k;
            if (gate) {
                EXPECT_EQ(slot->textGateNumber->text, std::to_string(t.perGate));
            }
        }
    }
}

TEST_F(ChessEditorTest, FirstLevelsHaveTheirColumnsRowsAndColours) {
    struct Case {
        int32_t level;
        std::set<float> columns;
        std::set<float> rows;
        size_t cells, obstacles, gates;
        std::map<int32_t, int> customersPerColour;
    };
    // Worked by hand, so that a mistake in the formulas of the previous test cannot hide. Level 5
    // has 5 * 4 = 20 points, less 1 obstacle = 19 cells; its gate holds one customer, so 19
    // customers in 4 colours make 5, 5, 5 and 4.
    const Case cases[] = {
        {0, {-1, 0, 1}, {-5, -4, -3}, 9, 0, 0, {{0, 3}, {1, 3}, {2, 3}}},
        {4, {-1.5f, -0.5f, 0.5f, 1.5f}, {-6, -5, -4, -3}, 15, 1, 0, {{0, 4}, {1, 4}, {2, 4}, {3, 3}}},
        {5, {-2, -1, 0, 1, 2}, {-6, -5, -4, -3}, 19, 1, 1, {{0, 5}, {1, 5}, {2, 5}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const ChessData& data = Generate(c.level);
        std::set<float> columns, rows;
        for (const engine::Vec3& p : PointsOf(data)) {
            columns.insert(p.x);
            rows.insert(p.z);
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(data.slotsList.size(), c.cells);
        EXPECT_EQ(data.obstaclesList.size(), c.obstacles);
        const auto isGate = [](const SlotData& s) { return s.isGate; };
        EXPECT_EQ(size_t(std::count_if(data.slotsList.begin(), data.slotsList.end(), isGate)), c.gates);
        // Holds only because a gate has a single customer at these levels; from level 10 on a gate
        // holds more and the two numbers differ.
        EXPECT_EQ(data.humanCount, int32_t(c.cells));
        EXPECT_EQ(data.colorCount, int32_t(c.customersPerColour.size()));
        EXPECT_EQ(CountEach(data.colorHumanList), c.customersPerColour);
        EXPECT_EQ(data.colorProductList.size(), 3 * c.cells);
    }
    EXPECT_EQ(CountEach(Generate(0).colorProductList), (std::map<int32_t, int>{{0, 9}, {1, 9}, {2, 9}}));
}

TEST_F(ChessEditorTest, GatesAreTheFirstCellsAndTakeTheFirstColoursInOrder) {
    const ChessData& oneGate = Generate(20);
    EXPECT_TRUE(oneGate.slotsList[0].isGate);
    EXPECT_FALSE(oneGate.slotsList[1].isGate);
    EXPECT_EQ(oneGate.slotsList[0].colorHumanList,
              std::vector<int32_t>(oneGate.colorHumanList.begin(), oneGate.colorHumanList.begin() + 3));

    // oneGate refers to this same record, so its checks have to be finished before this call.
    const ChessData& twoGates = Generate(21);
    const std::vector<int32_t>& colours = twoGates.colorHumanList;
    EXPECT_TRUE(twoGates.slotsList[0].isGate);
    EXPECT_TRUE(twoGates.slotsList[1].isGate);
    EXPECT_FALSE(twoGates.slotsList[2].isGate);
    EXPECT_EQ(twoGates.slotsList[0].colorHumanList, std::vector<int32_t>(colours.begin(), colours.begin() + 3));
    // With three customers per gate, the first takes colours 0 to 2 of the list and the second 3
    // to 5, which leaves index 6 for the first ordinary cell.
    EXPECT_EQ(twoGates.slotsList[1].colorHumanList, std::vector<int32_t>(colours.begin() + 3, colours.begin() + 6));
    EXPECT_EQ(twoGates.slotsList[2].colorHumanList, std::vector<int32_t>{colours[6]});
}

TEST_F(ChessEditorTest, GeneratingAgainReplacesThePreviewAtOnce) {
    // Copied by value; with references, first and second would be one record and could not differ.
    const ChessData first = Generate(21);
    const engine::Ref<engine::GameObject> firstPreview = editor.chessGO;
    const ChessData second = Generate(21);

    EXPECT_FALSE(firstPreview);  // gone before any frame ends
    EXPECT_NE(second, first);    // a new random level of the same sizes
    EXPECT_EQ(second.humanCount, first.humanCount);
    EXPECT_EQ(engine.scene().rootCount(), 2u);  // the generator and one preview
    // Finding the new object under the old one's name shows that the replaced preview no longer
    // answers to it.
    EXPECT_EQ(engine.scene().Find("Chess_21"), editor.chessGO.get());

    // A change of level number changes the preview's name, and the old one still has to go.
    Generate(3);
    EXPECT_EQ(engine.scene().rootCount(), 2u);
    EXPECT_EQ(engine.scene().Find("Chess_21"), nullptr);
    EXPECT_EQ(editor.chessGO->name(), "Chess_3");
}

TEST_F(ChessEditorTest, GatePreviewNeedsASlotInTheCellTemplate) {
    // This template's builder adds nothing, so copies of it have no Slot to show a gate's number
    // on.
    editor.slotTemplate = {"Plain", [](engine::GameObject&) {}};
    EXPECT_NO_THROW(Generate(4));  // no gate to show
    EXPECT_THROW(Generate(5), std::invalid_argument);
}

TEST_F(ChessEditorTest, SaveWritesTheHeldRecordAsTheCurrentLevelsFile) {
    TempFolder folder;
    const std::filesystem::path levels = folder.path() / "Resources" / "ChessData";
    // The level folder is made by the test beforehand; the end of this test shows that saving into
    // a missing one fails.
    std::filesystem::create_directories(levels);
    editor.dataFolder = folder.path();

    // A copy, since Generate(13) below overwrites the editor's record while level12 is still the
    // expected content.
    const ChessData level12 = Generate(12);
    editor.Save_Json();
    EXPECT_EQ(ReadLevelFile(levels / "ChessData_12.json"), level12);

    // Save writes whatever is held: a new number without a new generate saves the old record.
    editor.CurrentLevel = 13;
    editor.Save_Json();
    EXPECT_EQ(ReadLevelFile(levels / "ChessData_13.json"), level12);
    const ChessData level13 = Generate(13);
    editor.Save_Json();
    EXPECT_EQ(ReadLevelFile(levels / "ChessData_13.json"), level13);
    // Two files for two level numbers: saving 13 again replaced its file, and nothing else was
    // left beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(levels), std::filesystem::directory_iterator()), 2);

    editor.dataFolder = folder.path() / "missing";
    // Caught by hand rather than with EXPECT_THROW, so that the message can be checked for the
    // path that could not be written.
    try {
        editor.Save_Json();
        FAIL() << "saved into a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((editor.dataFolder / "Resources").string()), std::string::npos)
            << error.what();
    }
}

}  // namespace
