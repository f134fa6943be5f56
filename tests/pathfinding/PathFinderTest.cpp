// The four searches on small boards: the exact way chosen between equal ways, the costs left in the
// tiles, the step records in order, and their replay as colours and texts.
#include "pathfinding/PathFinder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pathfinding/Tile.h"
#include "pathfinding/TileGrid.h"
#include "pathfinding/VisualSteps.h"
#include "support/SearchBoard.h"

namespace {

using Point = SearchBoard::Point;

const std::vector<Point> kFree3x3 = SearchBoard::Rectangle(-1, 1, -5, -3);
const std::vector<Point> kColumn = SearchBoard::Rectangle(0, 0, -5, -3);
// Lacks (0, -4), the one cell that would join the two.
const std::vector<Point> kCutOff = {{0, -3}, {0, -5}};

struct SearchCase {
    const char* name;
    const std::vector<Point>& cells;
    std::set<Point> occupied;
    Point start, end;
    TileGrid::Search search;
    // The tiles' names in walking order, start first; for an end that is out of reach, the end
    // alone.
    std::string path;
};

TEST(PathFinder, EachSearchChoosesItsWay) {
    // Four steps over free tiles cost 4, against 50 + 1 = 51 for going straight through the
    // occupied tile, so the weighted searches take this way. An equally cheap way leads round the
    // other side, so the expected text also fixes the choice between equals.
    const std::string around = "(0,-5) (-1,-5) (-1,-4) (-1,-3) (0,-3)";
    // Two steps instead of four: greedy and breadth-first search do not look at weights and walk
    // through the occupied tile.
    const std::string straight = "(0,-5) (0,-4) (0,-3)";
    const SearchCase cases[] = {
        {"free A*", kFree3x3, {{-1, -5}}, {-1, -5}, {1, -3}, &PathFinder::FindPathAStar,
         "(-1,-5) (-1,-4) (0,-4) (1,-4) (1,-3)"},
        {"free Dijkstra", kFree3x3, {{-1, -5}}, {-1, -5}, {1, -3}, &PathFinder::FindPathDijkstra,
         "(-1,-5) (-1,-4) (0,-4) (0,-3) (1,-3)"},
        {"free greedy", kFree3x3, {{-1, -5}}, {-1, -5}, {1, -3}, &PathFinder::FindPathGreedyBestFirst,
         "(-1,-5) (-1,-4) (0,-4) (0,-3) (1,-3)"},
        {"free BFS", kFree3x3, {{-1, -5}}, {-1, -5}, {1, -3}, &PathFinder::FindPathBreadthFirst,
         "(-1,-5) (-1,-4) (-1,-3) (0,-3) (1,-3)"},
        {"around A*", kFree3x3, {{0, -5}, {0, -4}}, {0, -5}, {0, -3}, &PathFinder::FindPathAStar, around},
        {"around Dijkstra", kFree3x3, {{0, -5}, {0, -4}}, {0, -5}, {0, -3}, &PathFinder::FindPathDijkstra, around},
        {"weights ignored, greedy", kFree3x3, {{0, -5}, {0, -4}}, {0, -5}, {0, -3},
         &PathFinder::FindPathGreedyBestFirst, straight},
        {"weights ignored, BFS", kFree3x3, {{0, -5}, {0, -4}}, {0, -5}, {0, -3}, &PathFinder::FindPathBreadthFirst, straight},
        {"cut off A*", kCutOff, {}, {0, -5}, {0, -3}, &PathFinder::FindPathAStar, "(0,-3)"},
        {"cut off Dijkstra", kCutOff, {}, {0, -5}, {0, -3}, &PathFinder::FindPathDijkstra, "(0,-3)"},
        {"cut off greedy", kCutOff, {}, {0, -5}, {0, -3}, &PathFinder::FindPathGreedyBestFirst, "(0,-3)"},
        {"cut off BFS", kCutOff, {}, {0, -5}, {0, -3}, &PathFinder::FindPathBreadthFirst, "(0,-3)"},
        {"start is end, BFS", kFree3x3, {}, {0, -4}, {0, -4}, &PathFinder::FindPathBreadthFirst, "(0,-4)"},
        {"start is end, greedy", kFree3x3, {}, {0, -4}, {0, -4}, &PathFinder::FindPathGreedyBestFirst,
         "(0,-4)"},
    };
    for (const SearchCase& c : cases) {
        // A new board per case keeps the costs and back links of one search out of the next.
        SearchBoard board(c.cells, c.occupied);
        VisualStepList steps;
        EXPECT_EQ(SearchBoard::Names(board.Run(c.search, c.start, c.end, steps)), c.path) << c.name;
    }
}

// Turns a record into text such as "visit(-1,-5)" or "frontier(0,-4):50", so that a whole search
// can be compared as a list of strings.
std::string Describe(const IVisualStep& step) {
    const auto& visual = dynamic_cast<const VisualStep&>(step);
    const std::string at = SearchBoard::Name(visual.tile());
    if (dynamic_cast<const MarkStartTileStep*>(&step)) return "start" + at;
    if (dynamic_cast<const MarkEndTileStep*>(&step)) return "end" + at;
    if (dynamic_cast<const MarkPathTileStep*>(&step)) return "path" + at;
    if (dynamic_cast<const VisitTileStep*>(&step)) return "visit" + at;
    // What is left must be a frontier record. The reference cast throws std::bad_cast for any
    // other kind, so a new step type fails the test instead of passing under a wrong name.
    const auto& push = dynamic_cast<const PushTileInFrontierStep&>(step);
    return "frontier" + at + ":" + std::to_string(push.cost());
}

struct RecordCase {
    const char* name;
    const std::vector<Point>& cells;
    std::set<Point> occupied;
    Point start, end;
    std::string path;
    std::vector<int> costs;  // of the path's tiles, in walking order
    std::vector<std::string> records;
};

// The number in a frontier record is the cost from the start, without the estimate of what
// remains: 50 for the occupied neighbour, 1 for a free one. In these lists the start and end get
// their marks but no visit, frontier or path record. Those two marks come first, and the path
// marks follow once the search is over.
TEST(PathFinder, AStarRecordsItsStepsInOrder) {
    const RecordCase cases[] = {
        {"around the occupied tile",
         kFree3x3,
         {{0, -5}, {0, -4}},
         {0, -5},
         {0, -3},
         "(0,-5) (-1,-5) (-1,-4) (-1,-3) (0,-3)",
         {0, 1, 2, 3, 4},
         {"start(0,-5)",        "end(0,-3)",          "frontier(0,-4):50", "frontier(-1,-5):1", "frontier(1,-5):1",
          "visit(-1,-5)",       "frontier(-1,-4):2",  "visit(1,-5)",       "frontier(1,-4):2",  "visit(-1,-4)",
          "frontier(-1,-3):3",  "visit(1,-4)",        "frontier(1,-3):3",  "visit(-1,-3)",      "visit(1,-3)",
          "path(-1,-5)",        "path(-1,-4)",        "path(-1,-3)"}},
        {"through the occupied tile of a one-wide column",
         kColumn,
         {{0, -5}, {0, -4}},
         {0, -5},
         {0, -3},
         "(0,-5) (0,-4) (0,-3)",
         {0, 50, 51},
         {"start(0,-5)", "end(0,-3)", "frontier(0,-4):50", "visit(0,-4)", "path(0,-4)"}},
        {"end cut off: it keeps the unreached cost",
         kCutOff, {}, {0, -5}, {0, -3}, "(0,-3)", {2147483647}, {"start(0,-5)", "end(0,-3)"}},
        {"start is end", kFree3x3, {{0, -4}}, {0, -4}, {0, -4}, "(0,-4)", {0}, {"start(0,-4)", "end(0,-4)"}},
    };
    for (const RecordCase& c : cases) {
        SearchBoard board(c.cells, c.occupied);
        VisualStepList steps;
        const std::vector<Tile*> path = board.Run(&PathFinder::FindPathAStar, c.start, c.end, steps);
        EXPECT_EQ(SearchBoard::Names(path), c.path) << c.name;
        std::vector<int> costs;
        for (const Tile* tile : path) costs.push_back(tile->Cost);
        EXPECT_EQ(costs, c.costs) << c.name;
        std::vector<std::string> records;
        for (const auto& step : steps) records.push_back(Describe(*step));
        EXPECT_EQ(records, c.records) << c.name;
    }
}

TEST(PathFinder, AStarRelaxesTilesAlreadySeen) {
    // (3,-3) is taken first (nearer the end), so (3,-4) is first seen through it at cost 4; the
    // cheaper (4,-4), taken next, must still lower it to 3 and become its way back.
    const std::vector<Point> cells = {{4, -3}, {3, -3}, {4, -4}, {3, -4}, {2, -4}, {1, -4}, {1, -3}};
    // A tile's weight is paid on entering it. Through (3, -3) the tile (3, -4) costs 2 + 2 = 4,
    // through (4, -4) it costs 1 + 2 = 3.
    const std::map<Point, int32_t> weights = {{{3, -3}, 2}, {{4, -4}, 1}, {{3, -4}, 2},
                                              {{2, -4}, 2}, {{1, -4}, 3}, {{1, -3}, 1}};
    SearchBoard board(cells, {});
    VisualStepList steps;
    const std::vector<Tile*> path = board.Run(&PathFinder::FindPathAStar, {4, -3}, {1, -3}, steps, weights);
    EXPECT_EQ(SearchBoard::Names(path), "(4,-3) (4,-4) (3,-4) (2,-4) (1,-4) (1,-3)");
    std::vector<int> costs;
    for (const Tile* tile : path) costs.push_back(tile->Cost);
    // The running sum of the weights entered: 1, then 1 + 2 = 3, 3 + 2 = 5, 5 + 3 = 8 and 8 + 1 =
    // 9. Without the relaxation the way would go over (3, -3) and end at 10.
    EXPECT_EQ(costs, (std::vector<int>{0, 1, 3, 5, 8, 9}));
    std::vector<std::string> frontier;
    // With position 0, rfind can match at the very front only, which makes it a prefix test that
    // accepts any cost after the name. A second push of the tile would show up as a second entry.
    for (const auto& step : steps)
        if (Describe(*step).rfind("frontier(3,-4)", 0) == 0) frontier.push_back(Describe(*step));
    EXPECT_EQ(frontier, std::vector<std::string>{"frontier(3,-4):4"});  // pushed once, before the relaxation
}

TEST(PathFinder, QueryReplaysTheRecordsOnTheCells) {
    SearchBoard board(kFree3x3, {{0, -5}, {0, -4}});
    const std::vector<Cell*> way = board.Query({0, -5}, {0, -3});
    EXPECT_EQ(SearchBoard::Names(way), "(0,-5) (-1,-5) (-1,-4) (-1,-3) (0,-3)");

    const TileGrid& grid = board.grid();
    // A later record paints over an earlier one: (-1, -5) is frontier, then visited, then path,
    // and ends in the path colour. (0, -4) was pushed at cost 50 but never taken, so it keeps the
    // frontier colour.
    const struct {
        Point at;
        engine::Color color;
    } expected[] = {
        {{0, -5}, grid.TileColor_Start},    {{0, -3}, grid.TileColor_End},      {{0, -4}, grid.TileColor_Frontier},
        {{-1, -5}, grid.TileColor_Path},    {{-1, -4}, grid.TileColor_Path},    {{-1, -3}, grid.TileColor_Path},
        {{1, -5}, grid.TileColor_Visited},  {{1, -4}, grid.TileColor_Visited},  {{1, -3}, grid.TileColor_Visited},
    };
    for (const auto& e : expected) {
        const auto* sprite = board.At(e.at).gameObject().GetComponent<engine::SpriteRenderer>();
        EXPECT_EQ(sprite->color, e.color) << e.at.first << "," << e.at.second;
    }
}

TEST(PathFinder, QueryOnAStartThatIsTheEndShowsTheEndColour) {
    SearchBoard board(kFree3x3, {{1, -4}});
    // Start and end are marked on the same tile, the end second, so its colour is the one that
    // stays.
    EXPECT_EQ(SearchBoard::Names(board.Query({1, -4}, {1, -4})), "(1,-4)");
    const TileGrid& grid = board.grid();
    EXPECT_EQ(board.At({1, -4}).gameObject().GetComponent<engine::SpriteRenderer>()->color, grid.TileColor_End);
    // Untouched by any record: the colour of its weight, from the reset.
    EXPECT_EQ(board.At({0, -5}).gameObject().GetComponent<engine::SpriteRenderer>()->color, grid.TileColor_Default);
}

TEST(PathFinder, InfiniteWeightIsAWallForTheWeightedSearches) {
    // Greedy and breadth-first search are left out because they ignore weights and would walk
    // through the wall.
    for (TileGrid::Search search : {&PathFinder::FindPathAStar, &PathFinder::FindPathDijkstra}) {
        SearchBoard board(kColumn, {});
        // Sets the grid's startTile and endTile, which the direct call below needs.
        board.Query({0, -5}, {0, -3});
        // The middle tile is the one link between the ends, so closing it leaves the end
        // unreached.
        board.grid().GetTile(0, -4)->Weight = TileGrid::TileWeight_Infinity;
        // Drops links that the query may have left; otherwise the way read back from the end could
        // still run over the middle tile.
        for (Tile& tile : board.grid().Tiles) tile.PrevTile = nullptr;
        VisualStepList steps;
        const auto path = search(board.grid(), *board.grid().startTile, *board.grid().endTile, steps);
        EXPECT_EQ(SearchBoard::Names(path), "(0,-3)");  // sums are held, never wrapped negative
    }
}

TEST(PathFinder, RecordsShowTheirColourAndFrontierCost) {
    SearchBoard board(kColumn, {});
    TileGrid& grid = board.grid();
    engine::GameObject& shown = board.engine.scene().CreateObject("Shown");
    auto& sprite = shown.AddComponent<engine::SpriteRenderer>();
    // The label sits on a child object and the sprite on the object itself, so a step has to find
    // the text below the tile's object.
    auto& label = board.engine.scene().CreateObject("Label", &shown).AddComponent<engine::TextMesh>();
    Tile tile(grid, 0, 0, TileGrid::TileWeight_Default, 0, shown);
    Tile bare(grid, 0, 0, TileGrid::TileWeight_Default, 0, board.engine.scene().CreateObject("Bare"));

    const struct {
        std::function<std::unique_ptr<IVisualStep>(Tile&)> make;
        engine::Color color;
        // The label after the step: "-" means untouched, since the loop puts that there
        // beforehand. A cost of 51 is written as "51", a cost of 0 as an empty text.
        std::string text;
    } cases[] = {
        {[](Tile& t) { return std::make_unique<MarkStartTileStep>(t); }, grid.TileColor_Start, "-"},
        {[](Tile& t) { return std::make_unique<MarkEndTileStep>(t); }, grid.TileColor_End, "-"},
        {[](Tile& t) { return std::make_unique<MarkPathTileStep>(t); }, grid.TileColor_Path, "-"},
        {[](Tile& t) { return std::make_unique<VisitTileStep>(t); }, grid.TileColor_Visited, "-"},
        {[](Tile& t) { return std::make_unique<PushTileInFrontierStep>(t, 51); }, grid.TileColor_Frontier, "51"},
        {[](Tile& t) { return std::make_unique<PushTileInFrontierStep>(t, 0); }, grid.TileColor_Frontier, ""},
    };
    for (const auto& c : cases) {
        // Both are reset so that a step cannot pass on what the previous one left.
        sprite.color = engine::Color::White();
        label.text = "-";
        c.make(tile)->Execute();
        EXPECT_EQ(sprite.color, c.color);
        EXPECT_EQ(label.text, c.text);
        c.make(bare)->Execute();  // nothing to show it on: no effect, no error
    }
}

}  // namespace
