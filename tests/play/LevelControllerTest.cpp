// The level controller: which level text an attempt reads, the order of a level start, the
// replacement of the board, and the completion counter.
#include "play/LevelController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "customers/WaitingSpots.h"
#include "customers/Customer.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "level/LevelFile.h"
#include "shelf/Shelf.h"
#include "progress/ProgressStore.h"
#include "screens/ScreenSwitcher.h"
#include "support/BoardFixture.h"

using namespace engine;

namespace {

// Every call the controller makes on the spots and the shelf, with its frame.
struct CallLog {
    // Entries read name@frame, such as Refresh@7, so comparing the whole list checks order and
    // timing at once.
    std::vector<std::string> calls;
    void Add(const std::string& call) { calls.push_back(call + "@" + std::to_string(time().frameCount())); }
};

// Logs the call instead of forwarding it to WaitingSpots, so no spots are rebuilt. The log pointer
// is used unchecked and must be set before the first Rebuild.
class SpySpots : public WaitingSpots {
public:
    CallLog* log = nullptr;
    // The logged word is not the method's name; the expectations compare against the logged word.
    void Rebuild() override { log->Add("GenerateCollectSlot"); }
};

// Stands in for the shelf without running its own Refresh, SetSupply or FillColumns, and keeps the
// last supply it was handed so that a test can compare it with the level's.
class SpyShelf : public Shelf {
public:
    CallLog* log = nullptr;
    std::vector<int> supply;
    void Refresh() override { log->Add("Refresh"); }
    void SetSupply(const std::vector<int>& colors) override {
        supply = colors;
        log->Add("GenerateColorNumber");
    }
    void FillColumns() override { log->Add("GenerateProductStart"); }
};

// Counts requests for the completion screen without showing it, so a test can tell one win from
// several.
class SpyScreens : public ScreenSwitcher {
public:
    int completeRequests = 0;
    void ShowCompletionScreen() override { ++completeRequests; }

protected:
    void Start() override {}  // the tests start their levels themselves
};

// A level text told apart by its colorCount; two normal cells in the exit row, so two customers.
std::string LevelText(int tag) {
    // The tag comes back as levelData.colorCount after a spawn, which is how the tests know which
    // text was read.
    LevelData record;
    record.colorCount = tag;
    record.customerCount = 2;
    record.cells = {CellData{{0}, {-0.5f, 0, -3}, false}, CellData{{1}, {0.5f, 0, -3}, false}};
    record.customerColors = {0, 1};
    // Three items of colour 0 and three of colour 1: a customer needs three of its colour, and
    // there is one customer of each. Dropping one item is enough to make the level unfit.
    record.supply = {1, 0, 0, 1, 1, 0};
    return WriteLevelText(record);
}

class LevelControllerTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the engine inside board already exists when
    // objects are created here. The spies are wired to the log and the controller before any frame
    // is stepped.
    LevelControllerTest() {
        GameObject& root = scene().CreateObject("MealtideGame");
        game = &root.AddComponent<LevelController>();
        spots = &scene().CreateObject("CollectSlotCtr").AddComponent<SpySpots>();
        shelf = &scene().CreateObject("ProductCtr").AddComponent<SpyShelf>();
        screens = &scene().CreateObject("UIManager").AddComponent<SpyScreens>();
        spots->log = shelf->log = &log;
        game->waitingSpots = spots;
        game->shelf = shelf;
        // Text i carries tag i, so a colorCount of 2 after a spawn means the entry at index 2 was
        // used.
        for (int i = 0; i < kLevels; ++i) game->levelTexts.push_back(LevelText(i));
    }

    // LevelGame without an argument reads the stored level; with one, as below, it stores it.
    int StoredLevel() const { return ProgressStore::Instance().LevelGame(); }
    void SetStoredLevel(int level) { ProgressStore::Instance().LevelGame(level); }
    // Gives null when there is no board, including after the board was destroyed.
    Board* CurrentBoard() const { return game->board.get(); }

    static constexpr int kLevels = 4;
    // Declared first so that it is built before, and destroyed after, the plain pointers below,
    // which refer to objects its scene owns.
    BoardFixture board;
    LevelController* game = nullptr;
    SpySpots* spots = nullptr;
    SpyShelf* shelf = nullptr;
    SpyScreens* screens = nullptr;
    CallLog log;
};

TEST_F(LevelControllerTest, StoredLevelPicksItsTextAndPastTheEndDrawsAgain) {
    const struct {
        int stored;
        // True when the level is expected to come from a random draw instead of the stored index.
        bool drawn;
    } cases[] = {{0, false}, {1, false}, {kLevels - 1, false}, {kLevels, true}, {kLevels + 7, true}, {-1, false}};
    for (const auto& c : cases) {
        SetStoredLevel(c.stored);
        // Seeding twice with the same value lets the test make the draw first and the controller
        // repeat it. This works only while the controller's first draw is the same Range(0,
        // kLevels); another draw ahead of it would shift the result.
        Random::Seed(static_cast<uint64_t>(100 + c.stored));
        // A negative stored level (written by hand) reads as the first.
        const int expected = c.drawn ? Random::Range(0, kLevels) : std::max(c.stored, 0);
        Random::Seed(static_cast<uint64_t>(100 + c.stored));
        game->SpawnBoard();
        EXPECT_EQ(game->levelData.colorCount, expected) << "stored " << c.stored;
        // Drawing a level does not change the stored one: a stored 11 still reads 11, while -1
        // reads 0.
        EXPECT_EQ(StoredLevel(), std::max(c.stored, 0));
    }
}

TEST_F(LevelControllerTest, RetriesPastTheEndReadDifferentLevels) {
    SetStoredLevel(kLevels);
    std::vector<bool> seen(kLevels, false);
    // With even draws, the chance that 40 attempts miss at least one of the four levels is about 4
    // * 0.75^40, or 0.00004.
    for (int attempt = 0; attempt < 40; ++attempt) {
        game->SpawnBoard();
        // These bounds are asserted, not merely expected, because the value is used as an index
        // into seen just below.
        ASSERT_GE(game->levelData.colorCount, 0);
        ASSERT_LT(game->levelData.colorCount, kLevels);
        seen[static_cast<size_t>(game->levelData.colorCount)] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), kLevels);
}

TEST_F(LevelControllerTest, LevelStartPreparesSpotsAndShelfOneFrameAfterTheBoard) {
    // A controller away from the origin makes the check meaningful: a board left at the world
    // origin would fail it.
    game->transform().SetPosition({2, 0, 1});
    // Read before the level starts, since the expected calls are stamped with the frame after this
    // one.
    const uint64_t start = time().frameCount();
    game->GenerateLevel();
    ASSERT_NE(CurrentBoard(), nullptr);
    // The board hangs under the controller with the template's own (zero) local placement.
    EXPECT_EQ(CurrentBoard()->gameObject().parent(), &game->gameObject());
    EXPECT_EQ(CurrentBoard()->transform().position(), (Vec3{2, 0, 1}));
    // GenerateLevel has already built the board at this point, but the spots and the shelf wait
    // for the next frame.
    EXPECT_TRUE(log.calls.empty());

    board.engine.Step();
    const std::string at = "@" + std::to_string(start + 1);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"GenerateCollectSlot" + at, "Refresh" + at,
                                                   "GenerateColorNumber" + at, "GenerateProductStart" + at}));
    EXPECT_EQ(shelf->supply, game->levelData.supply);
    // Another second of frames must add no calls: the preparation runs once for each level start.
    board.engine.StepSeconds(1);
    EXPECT_EQ(log.calls.size(), 4u);
}

// Records, at every firing, whether a board existed; optionally unsubscribes itself and another.
class StartListener : public Behaviour {
public:
    // Shared by all the listeners of a test, so it records the order across them. It must be set
    // before the event fires.
    std::vector<std::string>* order = nullptr;
    StartListener* alsoRemove = nullptr;
    bool leaveOnFirstCall = false;
    std::vector<bool> boardAtFiring;

    // Goes through the singleton, so a LevelController must exist before this is called.
    void Listen() { LevelController::Instance().onStartLevel.Subscribe<&StartListener::OnStartLevel>(this); }
    void OnStartLevel() {
        order->push_back(gameObject().name());
        // The Ref is turned into a bool on the spot, recording the state at the moment of firing
        // and not a later one.
        boardAtFiring.push_back(static_cast<bool>(LevelController::Instance().board));
        if (leaveOnFirstCall) {
            // The removals below happen while the event is still being fired, which is the
            // situation this listener exists to create.
            leaveOnFirstCall = false;
            LevelController::Instance().onStartLevel.Unsubscribe<&StartListener::OnStartLevel>(this);
            if (alsoRemove) alsoRemove->Leave();
        }
    }
    void Leave() { LevelController::Instance().onStartLevel.Unsubscribe<&StartListener::OnStartLevel>(this); }
};

TEST_F(LevelControllerTest, StartLevelFiresBeforeTheBoardAndSurvivesUnsubscribing) {
    std::vector<std::string> order;
    auto listener = [&](const char* name) {
        auto& l = scene().CreateObject(name).AddComponent<StartListener>();
        l.order = &order;
        l.Listen();
        return &l;
    };
    // The order of subscription matters: A stands before Lock and C after it. When Lock removes
    // itself and A in mid-firing, entries at and before the current place vanish, and C must still
    // be called.
    StartListener* a = listener("A");
    StartListener* lock = listener("Lock");
    StartListener* c = listener("C");
    lock->leaveOnFirstCall = true;
    lock->alsoRemove = a;

    game->GenerateLevel();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "Lock", "C"}));
    EXPECT_EQ(a->boardAtFiring, std::vector<bool>{false});

    board.engine.Step();
    Ref<Board> first = game->board;
    game->GenerateLevel();
    // Only C is added by the second firing, because A and Lock left during the first.
    EXPECT_EQ(order, (std::vector<std::string>{"A", "Lock", "C", "C"}));
    // The previous board still stands when the listeners hear of the new attempt.
    EXPECT_EQ(c->boardAtFiring, (std::vector<bool>{false, true}));
    // The first board was kept in a Ref so that the new attempt can be shown to have made another
    // one.
    EXPECT_NE(game->board, first);
}

TEST_F(LevelControllerTest, NextAttemptDestroysTheOldBoardWithItsCustomers) {
    game->GenerateLevel();
    // Long enough for the customers to appear, which takes 0.1 s after the board is prepared.
    board.engine.StepSeconds(0.3);
    Ref<Board> oldBoard = game->board;
    // Refs test false once their object is destroyed; plain pointers would dangle and could not be
    // checked after the next attempt.
    std::vector<Ref<Customer>> oldCustomers;
    for (Customer* h : scene().FindObjectsOfType<Customer>()) oldCustomers.push_back(h);
    ASSERT_EQ(oldCustomers.size(), 2u);

    game->GenerateLevel();
    // The old board is checked after a full step, so destruction put off to the end of a frame
    // counts too.
    board.engine.Step();
    EXPECT_FALSE(oldBoard);
    for (const auto& h : oldCustomers) EXPECT_FALSE(h);
    board.engine.StepSeconds(0.3);
    EXPECT_EQ(scene().FindObjectsOfType<Board>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<Customer>().size(), 2u);
}

TEST_F(LevelControllerTest, ReplacedBoardNeverCreatesItsPendingCustomers) {
    game->GenerateLevel();
    board.engine.Step();  // the cells' customers are still 0.1 s away
    game->GenerateLevel();
    // Well past the 0.1 s delay of both boards, so customers still due from the replaced one would
    // have raised the count above two.
    board.engine.StepSeconds(0.5);
    EXPECT_EQ(scene().FindObjectsOfType<Customer>().size(), 2u);  // the new board's two only
}

TEST_F(LevelControllerTest, CompletionCounter) {
    // In the last case the count runs 2, 1, 0, -1, -2 over five leavers. The third, fourth and
    // fifth each find it at zero or below, which gives three wins.
    const struct {
        int customerCount, leaving, levelsAdvanced;
    } cases[] = {
        {5, 4, 0},  // not yet
        {5, 5, 1},  // the last customer wins
        {3, 5, 3},  // a short count wins early, and every later leaver wins again
    };
    for (const auto& c : cases) {
        SetStoredLevel(6);
        screens->completeRequests = 0;
        // The counter is set directly, so the case needs neither a board nor real customers.
        game->levelData.customerCount = c.customerCount;
        for (int i = 0; i < c.leaving; ++i) game->CountCustomerOut();
        EXPECT_EQ(game->levelData.customerCount, c.customerCount - c.leaving);
        EXPECT_EQ(StoredLevel(), 6 + c.levelsAdvanced) << c.customerCount << "/" << c.leaving;
        EXPECT_EQ(screens->completeRequests, c.levelsAdvanced);
    }
}

TEST_F(LevelControllerTest, EmptyLevelListGivesAnEmptyAttempt) {
    game->levelTexts.clear();
    LogCapture capture;
    game->GenerateLevel();
    board.engine.Step();
    EXPECT_TRUE(capture.Contains("LevelController on \"MealtideGame\": the level list is empty"));
    EXPECT_EQ(CurrentBoard(), nullptr);
    // The board is missing, yet the four preparation calls still come, one frame later as usual.
    EXPECT_EQ(log.calls.size(), 4u);  // spots and shelf are still reset
}

// A level that could crash the game or leave customers stuck for good gets no board, only an error
// line, and the next level plays as usual.
TEST_F(LevelControllerTest, LevelsUnfitToPlayGetNoBoard) {
    // Turns the playable text of level 0 back into a record, applies one change and writes it
    // again, so each case differs from a good level in that change alone.
    const auto level = [](auto change) {
        LevelData record = ReadLevelText(LevelText(0), "");
        change(record);
        return WriteLevelText(record);
    };
    const struct {
        std::string text;
        std::string fault;
    } cases[] = {
        {"{\"colorCount\": 3,", "ChessData_0.json: not JSON"},
        {level([](LevelData& d) { d.cells[0].customerColors = {9}; }),
         "ChessData_0.json: slotsList[0] at (-0.5, 0, -3): customer colour 9 is outside the colour table (0-8)"},
        {level([](LevelData& d) { d.supply.pop_back(); }),
         "ChessData_0.json: colorProductList: colour 0: 2 items for 1 customer, who needs 3"},
        {level([](LevelData& d) { d.supply.clear(); }),
         "ChessData_0.json: colorProductList: missing or empty: no food for the level's 2 customers"},
        {level([](LevelData& d) {
             // Column x = -0.5 then holds a customer at z = -3, the gate at -4 and this customer
             // at -5.
             d.cells[1].cellPosition = {-0.5f, 0, -5};  // behind a gate
             d.cells.push_back(CellData{{}, {-0.5f, 0, -4}, true});
         }),
         "ChessData_0.json: slotsList[1] at (-0.5, 0, -5): walled in"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        // Only entry 0 is replaced, which leaves level 1 playable for the second half of the
        // round.
        game->levelTexts[0] = c.text;
        SetStoredLevel(0);
        LogCapture capture;
        game->GenerateLevel();
        board.engine.Step();
        // Asserted because the next line indexes the first entry; it also shows that the fault is
        // reported once.
        ASSERT_EQ(capture.lines().size(), 1u);
        const std::string& line = capture.lines()[0].text;
        EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(line.starts_with("LevelController on \"MealtideGame\": " + c.fault)) << line;
        EXPECT_TRUE(line.ends_with("; no board is built")) << line;
        EXPECT_EQ(CurrentBoard(), nullptr);
        // From the second case on, the level played at the end of the previous round has filled
        // levelData, so this also shows that old data is cleared.
        EXPECT_EQ(game->levelData, LevelData{});

        // Moves on within the same controller, so a refused level must leave nothing behind that
        // blocks the next.
        SetStoredLevel(1);
        game->GenerateLevel();
        board.engine.Step();
        ASSERT_NE(CurrentBoard(), nullptr);
        EXPECT_EQ(game->levelData.colorCount, 1);
    }
}

}  // namespace
