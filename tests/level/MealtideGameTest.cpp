// The level controller: which level text an attempt reads, the order of a level start, the
// replacement of the board, and the completion counter.
#include "level/MealtideGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Chess.h"
#include "customers/CollectSlotCtr.h"
#include "customers/Human.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/LevelFile.h"
#include "shelf/ProductCtr.h"
#include "shell/DataManager.h"
#include "shell/UIManager.h"
#include "support/BoardFixture.h"

using namespace engine;

namespace {

// Every call the controller makes on the spots and the shelf, with its frame.
struct CallLog {
    // Entries look like "Refresh@1": the call, then the number of the frame it came in.
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call + "@" + std::to_string(time().frameCount())); }
};

// Replaces the real work with a log entry. The log pointer must be set before the first call,
// which the fixture does.
class SpySpots : public CollectSlotCtr {
public:
    CallLog* log = nullptr;
    void GenerateCollectSlot() override { log->Add("GenerateCollectSlot"); }
};

// Writes to the same log as SpySpots, so the order of calls across the two objects can be checked.
// It also keeps the supply it was handed.
class SpyShelf : public ProductCtr {
public:
    CallLog* log = nullptr;
    std::vector<int> supply;
    void Refresh() override { log->Add("Refresh"); }
    void GenerateColorNumber(const std::vector<int>& _colorProductList) override {
        supply = _colorProductList;
        log->Add("GenerateColorNumber");
    }
    void GenerateProductStart() override { log->Add("GenerateProductStart"); }
};

// Counts the requests for the completion screen instead of showing it.
class SpyScreens : public UIManager {
public:
    int completeRequests = 0;
    void Show_CompleteUI() override { ++completeRequests; }

protected:
    void Start() override {}  // the tests start their levels themselves
};

// A level text told apart by its colorCount; two normal cells in the exit row, so two customers.
std::string LevelText(int tag) {
    // The tag comes back as chessData.colorCount, which tells a test which text was read.
    ChessData record;
    record.colorCount = tag;
    record.humanCount = 2;
    record.slotsList = {SlotData{{0}, {-0.5f, 0, -3}, false}, SlotData{{1}, {0.5f, 0, -3}, false}};
    record.colorHumanList = {0, 1};
    // Three items of each of the two colours, in mixed order. The level has to be fit to play, or
    // the controller would build no board from it.
    record.colorProductList = {1, 0, 0, 1, 1, 0};
    return WriteLevelText(record);
}

class MealtideGameTest : public ::testing::Test {
protected:
    // Runs after the board member is constructed, so the scene already exists. The controller gets
    // the spies in place of the real spots and shelf, and level i carries the tag i.
    MealtideGameTest() {
        GameObject& root = scene().CreateObject("MealtideGame");
        game = &root.AddComponent<MealtideGame>();
        spots = &scene().CreateObject("CollectSlotCtr").AddComponent<SpySpots>();
        shelf = &scene().CreateObject("ProductCtr").AddComponent<SpyShelf>();
        screens = &scene().CreateObject("UIManager").AddComponent<SpyScreens>();
        spots->log = shelf->log = &log;
        game->collectSlotCtr = spots;
        game->productCtr = shelf;
        for (int i = 0; i < kLevels; ++i) game->chessDataJsonArray.push_back(LevelText(i));
    }

    int StoredLevel() const { return DataManager::Instance().LevelGame(); }
    void SetStoredLevel(int level) { DataManager::Instance().LevelGame(level); }
    // Null while the controller has no board.
    Chess* Board() const { return game->chess.get(); }

    static constexpr int kLevels = 4;
    BoardFixture board;
    MealtideGame* game = nullptr;
    SpySpots* spots = nullptr;
    SpyShelf* shelf = nullptr;
    SpyScreens* screens = nullptr;
    CallLog log;
};

TEST_F(MealtideGameTest, StoredLevelPicksItsTextAndPastTheEndDrawsAgain) {
    const struct {
        int stored;
        bool drawn;
    } cases[] = {{0, false}, {1, false}, {kLevels - 1, false}, {kLevels, true}, {kLevels + 7, true}, {-1, true}};
    for (const auto& c : cases) {
        SetStoredLevel(c.stored);
        // Seeding twice with one value makes the controller repeat the draw the test has just
        // made. Stored levels 0 to 3 must be used as they are, whereas 4, 11 and -1 lead to a
        // draw.
        Random::Seed(100 + c.stored);
        const int expected = c.drawn ? Random::Range(0, kLevels) : c.stored;
        Random::Seed(100 + c.stored);
        game->SpawnChess();
        EXPECT_EQ(game->chessData.colorCount, expected) << "stored " << c.stored;
        // A draw picks only the text; the stored level keeps its value.
        EXPECT_EQ(StoredLevel(), c.stored);
    }
}

TEST_F(MealtideGameTest, RetriesPastTheEndReadDifferentLevels) {
    SetStoredLevel(kLevels);
    std::vector<bool> seen(kLevels, false);
    // With even draws from four levels, the chance that forty attempts miss a given one is 0.75 to
    // the power of 40, about 0.00001.
    for (int attempt = 0; attempt < 40; ++attempt) {
        game->SpawnChess();
        // These two checks must stop the test, because the value is used as an index into seen.
        ASSERT_GE(game->chessData.colorCount, 0);
        ASSERT_LT(game->chessData.colorCount, kLevels);
        seen[game->chessData.colorCount] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kLevels);
}

TEST_F(MealtideGameTest, LevelStartPreparesSpotsAndShelfOneFrameAfterTheBoard) {
    // Away from the origin, a board that was not placed relative to the controller would show in
    // its position.
    game->transform().SetPosition({2, 0, 1});
    const uint64_t start = time().frameCount();
    game->GenerateLevel();
    ASSERT_NE(Board(), nullptr);
    // The board hangs under the controller with the template's own (zero) local placement.
    EXPECT_EQ(Board()->gameObject().parent(), &game->gameObject());
    EXPECT_EQ(Board()->transform().position(), (Vec3{2, 0, 1}));
    // Nothing may reach the spots or the shelf in the frame that builds the board; the four calls
    // come with the next step.
    EXPECT_TRUE(log.calls.empty());

    board.engine.Step();
    const std::string at = "@" + std::to_string(start + 1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"GenerateCollectSlot" + at, "Refresh" + at,
                                                   "GenerateColorNumber" + at, "GenerateProductStart" + at}));
    EXPECT_EQ(shelf->supply, game->chessData.colorProductList);
    // A further second must add no calls: the preparation runs once for each level start.
    board.engine.StepSeconds(1);
    EXPECT_EQ(log.calls.size(), 4u);
}

// Records, at every firing, whether a board existed; optionally unsubscribes itself and another.
class StartListener : public Behaviour {
public:
    // Shared by all listeners of a test, so it shows the order in which they were called.
    std::vector<std::string>* order = nullptr;
    StartListener* alsoRemove = nullptr;
    bool leaveOnFirstCall = false;
    std::vector<bool> boardAtFiring;

    void Listen() { MealtideGame::Instance().onStartLevel.Subscribe<&StartListener::OnStartLevel>(this); }
    void OnStartLevel() {
        order->push_back(gameObject().name());
        boardAtFiring.push_back(static_cast<bool>(MealtideGame::Instance().chess));
        if (leaveOnFirstCall) {
            // Cleared before anything else, so the listener leaves only once.
            leaveOnFirstCall = false;
            MealtideGame::Instance().onStartLevel.Unsubscribe<&StartListener::OnStartLevel>(this);
            // The other listener may already have been called in this firing, which moves the
            // later ones forward in the list.
            if (alsoRemove) alsoRemove->Leave();
        }
    }
    void Leave() { MealtideGame::Instance().onStartLevel.Unsubscribe<&StartListener::OnStartLevel>(this); }
};

TEST_F(MealtideGameTest, StartLevelFiresBeforeTheBoardAndSurvivesUnsubscribing) {
    std::vector<std::string> order;
    auto listener = [&](const char* name) {
        auto& l = scene().CreateObject(name).AddComponent<StartListener>();
        l.order = &order;
        l.Listen();
        return &l;
    };
    StartListener* a = listener("A");
    StartListener* lock = listener("Lock");
    StartListener* c = listener("C");
    // Lock removes itself and A while the event fires. A plain index loop over the live list would
    // then skip C: it moves from index 2 to 0 while the loop goes on to 2.
    lock->leaveOnFirstCall = true;
    lock->alsoRemove = a;

    game->GenerateLevel();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "Lock", "C"}));
    EXPECT_EQ(a->boardAtFiring, std::vector<bool>{false});

    board.engine.Step();
    Ref<Chess> first = game->chess;
    game->GenerateLevel();
    // Only C is still subscribed at the second start, so it alone is added.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "Lock", "C", "C"}));
    // The previous board still stands when the listeners hear of the new attempt.
    EXPECT_EQ(c->boardAtFiring, (std::vector<bool>{false, true}));
    EXPECT_NE(game->chess, first);
}

TEST_F(MealtideGameTest, NextAttemptDestroysTheOldBoardWithItsCustomers) {
    game->GenerateLevel();
    // Customers appear 0.1 s after the cells, so 0.3 s is enough for both to stand on the board.
    board.engine.StepSeconds(0.3);
    Ref<Chess> oldBoard = game->chess;
    std::vector<Ref<Human>> oldCustomers;
    for (Human* h : scene().FindObjectsOfType<Human>()) oldCustomers.push_back(h);
    ASSERT_EQ(oldCustomers.size(), 2u);

    game->GenerateLevel();
    // The old objects must be gone after this one step; a Ref tests false once its object is
    // destroyed.
    board.engine.Step();
    EXPECT_FALSE(oldBoard);
    for (const auto& h : oldCustomers) EXPECT_FALSE(h);
    board.engine.StepSeconds(0.3);
    EXPECT_EQ(scene().FindObjectsOfType<Chess>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Human>().size(), 2u);
}

TEST_F(MealtideGameTest, ReplacedBoardNeverCreatesItsPendingCustomers) {
    game->GenerateLevel();
    board.engine.Step();  // the cells' customers are still 0.1 s away
    game->GenerateLevel();
    // Long enough for the delays of both boards. If the old cells still created their customers,
    // four would be found instead of two.
    board.engine.StepSeconds(0.5);
    EXPECT_EQ(scene().FindObjectsOfType<Human>().size(), 2u);  // the new board's two only
}

TEST_F(MealtideGameTest, CompletionCounter) {
    // The check wins whenever the lowered count is zero or less. A count of 3 with five leavers
    // goes 2, 1, 0, -1, -2 and so wins three times.
    const struct {
        int humanCount, leaving, levelsAdvanced;
    } cases[] = {
        {5, 4, 0},  // not yet
        {5, 5, 1},  // the last customer wins
        {3, 5, 3},  // a short count wins early, and every later leaver wins again
    };
    for (const auto& c : cases) {
        SetStoredLevel(6);
        // The screens live through all cases, so their counter starts again for each.
        screens->completeRequests = 0;
        game->chessData.humanCount = c.humanCount;
        for (int i = 0; i < c.leaving; ++i) game->CheckComplete();
        EXPECT_EQ(game->chessData.humanCount, c.humanCount - c.leaving);
        EXPECT_EQ(StoredLevel(), 6 + c.levelsAdvanced) << c.humanCount << "/" << c.leaving;
        EXPECT_EQ(screens->completeRequests, c.levelsAdvanced);
    }
}

TEST_F(MealtideGameTest, EmptyLevelListGivesAnEmptyAttempt) {
    // There is no text to read, yet the level start must run to its end and report the empty list.
    game->chessDataJsonArray.clear();
    LogCapture capture;
    game->GenerateLevel();
    board.engine.Step();
    EXPECT_TRUE(capture.Contains("MealtideGame: the level list is empty"));
    EXPECT_EQ(Board(), nullptr);
    EXPECT_EQ(log.calls.size(), 4u);  // spots and shelf are still reset
}

// A level that could crash the game or leave customers stuck for good gets no board, only an error
// line, and the next level plays as usual.
TEST_F(MealtideGameTest, LevelsUnfitToPlayGetNoBoard) {
    // Turns the playable level 0 back into a record, applies one change and writes it as text
    // again, so each case has just the fault it names.
    const auto level = [](auto change) {
        ChessData record = ReadLevelText(LevelText(0), "");
        change(record);
        return WriteLevelText(record);
    };
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"{\"colorCount\": 3,", "ChessData_0.json: not JSON"},
        {level([](ChessData& d) { d.slotsList[0].colorHumanList = {9}; }),
         "ChessData_0.json: slotsList[0] at (-0.5, 0, -3): customer colour 9 is outside the colour table (0-8)"},
        {level([](ChessData& d) { d.colorProductList.pop_back(); }),
         "ChessData_0.json: colorProductList: colour 0: 2 items for 1 customer, who needs 3"},
        {level([](ChessData& d) { d.colorProductList.clear(); }),
         "ChessData_0.json: colorProductList: missing or empty: no food for the level's 2 customers"},
        {level([](ChessData& d) {
             // The two cells and the gate form one column: exit cell, gate, back cell. The gate
             // queues nobody, so humanCount and supply still fit, and only the blocked way is at
             // fault.
             d.slotsList[1].slotPosition = {-0.5f, 0, -5};  // behind a gate
             d.slotsList.push_back(SlotData{{}, {-0.5f, 0, -4}, true});
         }),
         "ChessData_0.json: slotsList[1] at (-0.5, 0, -5): walled in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Only text 0 is replaced, so level 1 stays playable for the second half of the loop.
        game->chessDataJsonArray[0] = c.text;
        SetStoredLevel(0);
        LogCapture capture;
        game->GenerateLevel();
        board.engine.Step();
        // The lines are indexed next, so a different number has to end the test here.
        ASSERT_EQ(capture.lines().size(), 1u);
        const std::string& line = capture.lines()[0].text;
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(line.starts_with("MealtideGame: " + c.fault)) << line;
        EXPECT_TRUE(line.ends_with("; no board is built")) << line;
        // From the second case on, the board of level 1 stood before this start. It must be gone
        // too, and its record emptied.
        EXPECT_EQ(Board(), nullptr);
        EXPECT_EQ(game->chessData, ChessData{});

        SetStoredLevel(1);
        game->GenerateLevel();
        board.engine.Step();
        ASSERT_NE(Board(), nullptr);
        EXPECT_EQ(game->chessData.colorCount, 1);
    }
}

}  // namespace
