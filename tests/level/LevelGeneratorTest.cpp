/*
 * Checks the level generator at three places: the record it holds, the preview it builds in the
 * scene and the file it saves. The fixture gives each test a seeded engine and a generator with
 * the game's templates; Generate sets the level number, builds, and hands out the held record.
 * Obstacles, gates and colours are placed at random, so the tests compare sizes, counts and order,
 * or sort the points first, and do not expect particular positions. The expected sizes come from
 * kTables and, for a few levels, from figures written out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/Cell.h"
#include "engine/Engine.h"
#include "level/LevelGenerator.h"
#include "level/LevelFile.h"
#include "level/TempFolder.h"
#include "scene/PlayTemplates.h"

namespace {

// The authoring scene: a generator with the game's own cell and obstacle.
class LevelGeneratorTest : public ::testing::Test {
protected:
    engine::Engine engine{engine::EngineOptions{.seed = 12}};
    // The generator belongs to the engine's scene and this is only a reference to it. Members are
    // initialised in the order they are declared, so engine has to stay above editor.
    LevelGenerator& editor = engine.scene().CreateObject("ChessEditor").AddComponent<LevelGenerator>();

    LevelGeneratorTest() {
        editor.obstacleTemplate = play_templates::Obstacle();
        editor.cellTemplate = play_templates::CellTemplate();
    }

    // Returns a reference to the record inside the generator, which the next Build overwrites. A
    // test that compares two levels must copy the first one, as
    // GeneratingAgainReplacesThePreviewAtOnce does.
    const LevelData& Generate(int32_t level) {
        editor.CurrentLevel = level;
        editor.Build();
        return editor.levelData;
    }
};

// The sizes expected for one level. perGate is the number of customers in a gate; it follows the
// level number even where gates is 0 and nothing uses it.
struct Tables {
    int32_t level;
    int32_t columns, rows, obstacles, gates, colors, perGate;
};

// Many rows stand on both sides of a step: 3 and 4 for the fourth colour, 9 and 10 for the fifth
// row and the second customer per gate, 20 and 21 for the second gate, 39 and 40 for the third
// obstacle. Level -1 gets the sizes of level 1, not those of level 0.
const Tables kTables[] = {
    {-1, 4, 4, 0, 0, 3, 1}, {0, 3, 3, 0, 0, 3, 1},  {1, 4, 4, 0, 0, 3, 1},  {3, 4, 4, 1, 0, 3, 1},
    {4, 4, 4, 1, 0, 4, 1},  {5, 5, 4, 1, 1, 4, 1},  {9, 5, 4, 1, 1, 5, 1},  {10, 5, 5, 1, 1, 5, 2},
    {12, 5, 5, 1, 1, 6, 2}, {15, 6, 5, 1, 1, 6, 2}, {19, 6, 5, 1, 1, 7, 2}, {20, 6, 6, 2, 1, 8, 3},
    {21, 6, 6, 2, 2, 8, 3}, {23, 6, 6, 2, 2, 8, 3}, {24, 6, 6, 2, 2, 9, 3}, {39, 6, 6, 2, 2, 9, 3},
    {40, 6, 6, 3, 2, 9, 3},
};

// A colour that does not occur has no entry, so comparing two of these maps also catches a colour
// outside the expected range.
std::map<int32_t, int> CountEach(const std::vector<int32_t>& colors) {
    std::map<int32_t, int> counts;
    for (int32_t color : colors) ++counts[color];
    return counts;
}

// Every point a level uses, obstacles first, then cells in board order.
std::vector<engine::Vec3> PointsOf(const LevelData& data) {
    std::vector<engine::Vec3> points;
    for (const ObstacleData& obstacle : data.obstaclesList) points.push_back(obstacle.obstaclePosition);
    for (const CellData& cell : data.cells) points.push_back(cell.cellPosition);
    return points;
}

// The row at z = -3 comes first, then -4 and so on, each from left to right, which is the order in
// which the grid test lists its points. Coordinates are multiples of 0.5, which floats hold
// exactly, so comparing with != is sound.
bool ByRowThenColumn(const engine::Vec3& a, const engine::Vec3& b) { return a.z != b.z ? a.z > b.z : a.x < b.x; }

TEST_F(LevelGeneratorTest, StepTablesFollowTheLevelNumber) {
    for (const Tables& t : kTables) {
        SCOPED_TRACE("level " + std::to_string(t.level));
        // GetColorCount and GetCustomerCount take no level and go by CurrentLevel, so it must be
        // set before they are asked; the size methods get the level as an argument.
        editor.CurrentLevel = t.level;
        EXPECT_EQ(editor.HorizontalSize(t.level), t.columns);
        EXPECT_EQ(editor.VerticalSize(t.level), t.rows);
        EXPECT_EQ(editor.ObstacleAmount(t.level), t.obstacles);
        EXPECT_EQ(editor.GateAmount(t.level), t.gates);
        EXPECT_EQ(editor.GetColorCount(), t.colors);
        EXPECT_EQ(editor.GetCustomerCount(true), t.perGate);
        EXPECT_EQ(editor.GetCustomerCount(false), 1);
    }
}

TEST_F(LevelGeneratorTest, GeneratedLevelFillsItsGridAndDealsItsColoursByTheTables) {
    for (const Tables& t : kTables) {
        SCOPED_TRACE("level " + std::to_string(t.level));
        const LevelData& data = Generate(t.level);

        // Every grid point once: centred columns, rows from z = -3 backwards, on the ground.
        std::vector<engine::Vec3> grid;
        // With 4 columns the x values are -1.5, -0.5, 0.5 and 1.5; with 5 they are -2 to 2.
        for (int32_t i = 0; i < t.rows; ++i)
            for (int32_t j = 0; j < t.columns; ++j) grid.push_back({static_cast<float>(j) - static_cast<float>(t.columns - 1) * 0.5f, 0, -3.0f - static_cast<float>(i)});
        // The record's points come in random order. Once sorted, equality with the grid means that
        // no point is used twice and none is left empty.
        std::vector<engine::Vec3> used = PointsOf(data);
        std::sort(used.begin(), used.end(), ByRowThenColumn);
        EXPECT_EQ(used, grid);
        ASSERT_EQ(data.obstaclesList.size(), size_t(t.obstacles));
        ASSERT_EQ(data.cells.size(), size_t(t.columns * t.rows - t.obstacles));

        // The first cells are the gates; customers are dealt from the shuffled list in board order.
        std::vector<int32_t> dealt;
        for (size_t i = 0; i < data.cells.size(); ++i) {
            const CellData& cell = data.cells[i];
            EXPECT_EQ(cell.isGate, i < size_t(t.gates)) << "cell " << i;
            EXPECT_EQ(cell.customerColors.size(), size_t(cell.isGate ? t.perGate : 1)) << "cell " << i;
            dealt.insert(dealt.end(), cell.customerColors.begin(), cell.customerColors.end());
        }
        // The cells' customers put end to end give the whole list, so each entry is dealt exactly
        // once and none remains.
        EXPECT_EQ(dealt, data.customerColors);
        // Level 21: 36 points less 2 obstacles and 2 gates leave 32 single customers, and 2 gates
        // of 3 add 6, which makes 38.
        EXPECT_EQ(data.customerCount, t.columns * t.rows - t.obstacles - t.gates + t.gates * t.perGate);
        EXPECT_EQ(data.customerColors.size(), size_t(data.customerCount));

        // Colours in turn: the low colour numbers take the remainder; three food items per customer.
        EXPECT_EQ(data.colorCount, t.colors);
        std::map<int32_t, int> customers = CountEach(data.customerColors);
        std::map<int32_t, int> expected;
        // Level 21: 38 customers in 8 colours are 4 each with 6 left over, so colours 0 to 5 get 5
        // and colours 6 and 7 get 4.
        for (int32_t c = 0; c < t.colors; ++c)
            expected[c] = data.customerCount / t.colors + (c < data.customerCount % t.colors ? 1 : 0);
        EXPECT_EQ(customers, expected);
        // The map has served its own check, so it is turned in place into the expected supply: 5
        // customers of a colour need 15 items.
        for (auto& [color, count] : customers) count *= 3;
        EXPECT_EQ(CountEach(data.supply), customers);

        // The preview stands where the record says, gates showing their count.
        ASSERT_TRUE(editor.boardGO);
        const engine::GameObject& preview = *editor.boardGO;
        EXPECT_EQ(preview.name(), "Chess_" + std::to_string(t.level));
        EXPECT_EQ(preview.transform().position(), engine::Vec3(0, 0, 0));
        const std::vector<engine::Vec3> points = PointsOf(data);
        ASSERT_EQ(preview.childCount(), points.size());
        // The preview's children stand in the order of PointsOf, so child k belongs to cell k
        // minus the number of obstacles. Obstacle copies carry no Cell.
        for (size_t k = 0; k < points.size(); ++k) {
            const engine::GameObject& copy = preview.child(k);
            EXPECT_EQ(copy.transform().localPosition(), points[k]) << "copy " << k;
            const Cell* cell = copy.GetComponent<Cell>();
            if (k < data.obstaclesList.size()) {
                EXPECT_EQ(cell, nullptr) << "copy " << k;
                continue;
            }
            ASSERT_NE(cell, nullptr) << "copy " << k;
            const bool gate = data.cells[k - data.obstaclesList.size()].isGate;
            EXPECT_EQ(cell->gateObject->activeSelf(), gate) << "copy " << k;
            EXPECT_EQ(cell->ground->activeSelf(), !gate) << "copy " << k;
            if (gate) {
                EXPECT_EQ(cell->textGateNumber->text, std::to_string(t.perGate));
            }
        }
    }
}

TEST_F(LevelGeneratorTest, FirstLevelsHaveTheirColumnsRowsAndColours) {
    struct Case {
        int32_t level;
        std::set<float> columns;
        std::set<float> rows;
        size_t cells, obstacles, gates;
        std::map<int32_t, int> customersPerColour;
    };
    // Written out by hand and not computed, so that a mistake shared by the generator and the
    // formulas above would show. Level 4 has 4 * 4 - 1 = 15 customers in 4 colours, hence 4, 4, 4
    // and 3; level 5 has 5 * 4 - 1 = 19, hence 5, 5, 5 and 4.
    const Case cases[] = {
        {0, {-1, 0, 1}, {-5, -4, -3}, 9, 0, 0, {{0, 3}, {1, 3}, {2, 3}}},
        {4, {-1.5f, -0.5f, 0.5f, 1.5f}, {-6, -5, -4, -3}, 15, 1, 0, {{0, 4}, {1, 4}, {2, 4}, {3, 3}}},
        {5, {-2, -1, 0, 1, 2}, {-6, -5, -4, -3}, 19, 1, 1, {{0, 5}, {1, 5}, {2, 5}, {3, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const LevelData& data = Generate(c.level);
        std::set<float> columns, rows;
        for (const engine::Vec3& p : PointsOf(data)) {
            columns.insert(p.x);
            rows.insert(p.z);
        }
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(data.cells.size(), c.cells);
        EXPECT_EQ(data.obstaclesList.size(), c.obstacles);
        const auto isGate = [](const CellData& s) { return s.isGate; };
        EXPECT_EQ(size_t(std::count_if(data.cells.begin(), data.cells.end(), isGate)), c.gates);
        // Customers equal cells only because a gate holds one customer at these levels; from level
        // 10 on this would not hold.
        EXPECT_EQ(data.customerCount, int32_t(c.cells));
        EXPECT_EQ(data.colorCount, int32_t(c.customersPerColour.size()));
        EXPECT_EQ(CountEach(data.customerColors), c.customersPerColour);
        EXPECT_EQ(data.supply.size(), 3 * c.cells);
    }
    EXPECT_EQ(CountEach(Generate(0).supply), (std::map<int32_t, int>{{0, 9}, {1, 9}, {2, 9}}));
}

TEST_F(LevelGeneratorTest, GatesAreTheFirstCellsAndTakeTheFirstColoursInOrder) {
    const LevelData& oneGate = Generate(20);
    EXPECT_TRUE(oneGate.cells[0].isGate);
    EXPECT_FALSE(oneGate.cells[1].isGate);
    // Level 20's gate holds 3 customers and takes the first 3 entries of the shuffled list.
    EXPECT_EQ(oneGate.cells[0].customerColors,
              std::vector<int32_t>(oneGate.customerColors.begin(), oneGate.customerColors.begin() + 3));

    const LevelData& twoGates = Generate(21);
    const std::vector<int32_t>& colours = twoGates.customerColors;
    EXPECT_TRUE(twoGates.cells[0].isGate);
    EXPECT_TRUE(twoGates.cells[1].isGate);
    EXPECT_FALSE(twoGates.cells[2].isGate);
    // Two gates of 3 take entries 0 to 2 and 3 to 5, so the first ordinary cell gets entry 6.
    EXPECT_EQ(twoGates.cells[0].customerColors, std::vector<int32_t>(colours.begin(), colours.begin() + 3));
    EXPECT_EQ(twoGates.cells[1].customerColors, std::vector<int32_t>(colours.begin() + 3, colours.begin() + 6));
    EXPECT_EQ(twoGates.cells[2].customerColors, std::vector<int32_t>{colours[6]});
}

TEST_F(LevelGeneratorTest, GeneratingAgainReplacesThePreviewAtOnce) {
    // A copy on purpose: with a reference, the comparison below would hold the new record against
    // itself.
    const LevelData first = Generate(21);
    // The Ref turns false once its object is destroyed, which is how the test sees that the old
    // preview has gone.
    const engine::Ref<engine::GameObject> firstPreview = editor.boardGO;
    const LevelData second = Generate(21);

    EXPECT_FALSE(firstPreview);  // gone before any frame ends
    EXPECT_NE(second, first);    // a new random level of the same sizes
    EXPECT_EQ(second.customerCount, first.customerCount);
    EXPECT_EQ(engine.scene().rootCount(), 2u);  // the generator and one preview
    EXPECT_EQ(engine.scene().Find("Chess_21"), editor.boardGO.get());

    // Another level gives the preview another name, so the old one must be removed even though its
    // name no longer matches the new one.
    Generate(3);
    EXPECT_EQ(engine.scene().rootCount(), 2u);
    EXPECT_EQ(engine.scene().Find("Chess_21"), nullptr);
    EXPECT_EQ(editor.boardGO->name(), "Chess_3");
}

TEST_F(LevelGeneratorTest, GatePreviewNeedsACellInTheCellTemplate) {
    // This template makes an object without a Cell. That matters only when a gate's count has to
    // be shown: level 4 has no gate and builds, level 5 has one and is refused.
    editor.cellTemplate = {"Plain", [](engine::GameObject&) {}};
    EXPECT_NO_THROW(Generate(4));  // no gate to show
    EXPECT_THROW(Generate(5), std::invalid_argument);
}

TEST_F(LevelGeneratorTest, SaveWritesTheHeldRecordAsTheCurrentLevelsFile) {
    TempFolder folder;
    const std::filesystem::path levels = folder.path() / "Resources" / "ChessData";
    // SaveJson does not make its folders, as the end of this test shows, so they must be there
    // before the first save.
    std::filesystem::create_directories(levels);
    editor.dataFolder = folder.path();

    const LevelData level12 = Generate(12);
    editor.SaveJson();
    EXPECT_EQ(ReadLevelFile(levels / "ChessData_12.json"), level12);

    // Save writes whatever is held: a new number without a new generate saves the old record.
    editor.CurrentLevel = 13;
    editor.SaveJson();
    EXPECT_EQ(ReadLevelFile(levels / "ChessData_13.json"), level12);
    const LevelData level13 = Generate(13);
    editor.SaveJson();
    EXPECT_EQ(ReadLevelFile(levels / "ChessData_13.json"), level13);
    // Level 12's file and level 13's: the second save under 13 replaced the first, and nothing
    // else was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(levels), std::filesystem::directory_iterator()), 2);

    // With no folder to write into, the save has to throw and name the path; returning quietly
    // would lose the level unnoticed.
    editor.dataFolder = folder.path() / "missing";
    try {
        editor.SaveJson();
        FAIL() << "saved into a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find((editor.dataFolder / "Resources").string()), std::string::npos)
            << error.what();
    }
}

}  // namespace
