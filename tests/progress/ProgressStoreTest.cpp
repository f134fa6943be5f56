// Progress store: values live only in stored settings, labels follow every write, short coin texts.
#include "progress/ProgressStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>
#include <set>

#include "engine/Engine.h"
#include "engine/SqliteSettingsStore.h"
#include "level/TempFolder.h"

using namespace engine;

namespace {

// These tests read and write progress through ProgressStore and compare three views of it: the
// stored settings, the level and coin labels, and the coin clip. MakeStore builds a store with its
// labels attached and hands their pointers back in Labels, while StoreWith prepares settings
// before the engine exists, so that creation already reads them. Stored levels count from 0 and
// labels from 1. Creation itself writes the coins and so plays the clip once, which is why later
// play counts start at 1.
struct Labels {
    Text* level = nullptr;
    Text* coin = nullptr;
    Animation* anim = nullptr;
};

// A store object as the scene builds it: the labels and the clip holder are set before creation runs.
ProgressStore& MakeStore(Labels& labels) {
    const Template recipe{"DataManager", [&labels](GameObject& root) {
                              auto& store = root.AddComponent<ProgressStore>();
                              // The chained assignment gives the store and the test the same
                              // label, so the test sees what the store writes.
                              store.levelText = labels.level = &scene().CreateObject("Level", &root).AddComponent<Text>();
                              store.coinText = labels.coin = &scene().CreateObject("Coin", &root).AddComponent<Text>();
                              store.coinAnim = labels.anim = &root.AddComponent<Animation>();
                          }};
    return *scene().Instantiate(recipe).GetComponent<ProgressStore>();
}

// Goes into EngineOptions, which takes over ownership. The keys must match those ProgressStore
// reads, or the values would go unnoticed.
std::unique_ptr<SettingsStore> StoreWith(int level, int coin) {
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt("LevelGame", level);
    store->SetInt("Coin", coin);
    return store;
}

// Numbers below 1000, negative ones included, are written out in full. From 1000 on the hundredths
// are cut, not rounded, so 1999 gives 1.99K. When they come to zero they are left out, as with
// 1009, and there is no larger unit than K.
TEST(ProgressStore, CoinTexts) {
    const struct {
        int number;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},       {1000, "1K"},      {1009, "1K"},
                 {1010, "1.01K"},   {1050, "1.05K"},    {1234, "1.23K"},   {1500, "1.50K"},
                 {1999, "1.99K"},   {12345, "12.34K"},  {1000000, "1000K"}, {-5, "-5"},
                 {-1000, "-1000"},  {2147483647, "2147483.64K"}};
    for (const auto& c : cases) EXPECT_EQ(ProgressStore::CoinFixedText(c.number), c.text) << c.number;
}

TEST(ProgressStore, FreshStoreIsWrittenBackAtCreation) {
    Engine engine{EngineOptions{.seed = 1}};
    Labels labels;
    MakeStore(labels);
    // Both keys are present although nothing was stored before, so creation wrote the defaults
    // back.
    EXPECT_EQ(settings().All(), (std::map<std::string, int32_t>{{"Coin", 0}, {"LevelGame", 0}}));
    EXPECT_EQ(labels.level->text, "Lvl 1");
    EXPECT_EQ(labels.coin->text, "0");
    EXPECT_EQ(labels.anim->playing(), "CoinCollect");
    EXPECT_EQ(labels.anim->playCount(), 1);
}

TEST(ProgressStore, StoredProgressFillsLabelsAtCreation) {
    Engine engine{EngineOptions{.seed = 1, .settings = StoreWith(7, 1234)}};
    Labels labels;
    ProgressStore& store = MakeStore(labels);
    EXPECT_EQ(store.LevelGame(), 7);
    EXPECT_EQ(store.Coin(), 1234);
    // Stored level 7 is the eighth level for the player.
    EXPECT_EQ(labels.level->text, "Lvl 8");
    EXPECT_EQ(labels.coin->text, "1.23K");
}

TEST(ProgressStore, WritesGoThroughAndUpdateLabels) {
    Engine engine{EngineOptions{.seed = 1}};
    Labels labels;
    ProgressStore& store = MakeStore(labels);

    store.LevelGame(41);
    store.Coin(1050);
    EXPECT_EQ(settings().GetInt("LevelGame"), 41);
    EXPECT_EQ(settings().GetInt("Coin"), 1050);
    EXPECT_EQ(labels.level->text, "Lvl 42");
    EXPECT_EQ(labels.coin->text, "1.05K");

    // Nothing is cached: a change made in the store underneath is read back at once.
    settings().SetInt("LevelGame", 3);
    settings().SetInt("Coin", 17);
    EXPECT_EQ(store.LevelGame(), 3);
    EXPECT_EQ(store.Coin(), 17);
}

TEST(ProgressStore, CoinClipRestartsOnEveryWriteEvenUnchanged) {
    Engine engine{EngineOptions{.seed = 1}};
    Labels labels;
    ProgressStore& store = MakeStore(labels);
    // Moves the clock on, so that a restarted clip has a start time different from the one set at
    // creation.
    engine.StepSeconds(0.5);

    store.Coin(store.Coin());
    // One play from creation and one from this write, though the number stayed the same.
    EXPECT_EQ(labels.anim->playCount(), 2);
    EXPECT_EQ(labels.anim->playing(), "CoinCollect");
    EXPECT_DOUBLE_EQ(labels.anim->startTime(), engine.time().time());

    store.LevelGame(5);  // level writes leave the clip alone
    EXPECT_EQ(labels.anim->playCount(), 2);
}

TEST(ProgressStore, WorksWithoutSceneReferences) {
    Engine engine{EngineOptions{.seed = 1, .settings = StoreWith(2, 9)}};
    ProgressStore& store = ProgressStore::Instance();  // made on demand: no labels, no clip
    // Neither write may touch a label or the clip, since none is set on this store.
    store.LevelGame(store.LevelGame() + 1);
    store.Coin(store.Coin() + 1);
    EXPECT_EQ(settings().GetInt("LevelGame"), 3);
    EXPECT_EQ(settings().GetInt("Coin"), 10);
}

TEST(ProgressStore, AWonLevelStoresTheLevelAndTheRewardTogetherAndTheCounterCatchesUpAsCoinsLand) {
    Engine engine{EngineOptions{.seed = 1, .settings = StoreWith(4, 100)}};
    Labels labels;
    ProgressStore& store = MakeStore(labels);
    store.CompleteLevel(250);
    // The full reward is stored at once, 100 + 250 = 350, while the coin label lags behind.
    EXPECT_EQ(settings().All(), (std::map<std::string, int32_t>{{"Coin", 350}, {"LevelGame", 5}}));
    EXPECT_EQ(labels.level->text, "Lvl 6");
    EXPECT_EQ(labels.coin->text, "100");  // the flight has not brought them yet
    store.ShowCoinsLanded(200);
    EXPECT_EQ(labels.coin->text, "300");
    // Creation was the first play and the landing the second, so CompleteLevel does not start the
    // clip itself.
    EXPECT_EQ(labels.anim->playCount(), 2);
    // 300 + 200 would show 500, so the label stops at the stored 350.
    store.ShowCoinsLanded(200);  // never more than is stored
    EXPECT_EQ(labels.coin->text, "350");
    EXPECT_EQ(store.Coin(), 350);
}

TEST(ProgressStore, LevelAndCoinsStopAtTheirBoundsInsteadOfWrappingRound) {
    constexpr int kMax = ProgressStore::kMaxValue;
    constexpr int kMin = ProgressStore::kMinValue;
    const struct {
        int level, coins;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(ProgressStore&);
        int levelAfter, coinsAfter;
        // At the highest level the label shows 2147483648, one more than an int can hold, so the
        // plus 1 has to be worked out in a wider type.
        const char* levelLabel;
    } cases[] = {
        {3, kMax - 100, [](ProgressStore& d) { d.CompleteLevel(299); }, 4, kMax, "Lvl 5"},
        {kMax, 0, [](ProgressStore& d) { d.CompleteLevel(150); }, kMax, 150, "Lvl 2147483648"},
        {kMax, kMax, [](ProgressStore& d) { d.AddLevel(1); d.AddCoin(kMax); }, kMax, kMax, "Lvl 2147483648"},
        {2, kMax, [](ProgressStore& d) { d.AddLevel(-3); d.AddCoin(-2LL * kMax); }, kMin, kMin, "Lvl 1"},
        {0, 5, [](ProgressStore& d) { d.AddCoin(-6); }, 0, kMin, "Lvl 1"},
        // Written by hand or by another program: below the range reads as 0.
        {-5, -1, [](ProgressStore&) {}, 0, 0, "Lvl 1"},
        {-5, -1, [](ProgressStore& d) { d.CompleteLevel(10); }, 1, 10, "Lvl 2"},
    };
    // In the first row, kMax - 100 + 299 would pass the limit by 199 and stops at kMax. In the
    // fifth, 5 - 6 would be -1 and stops at kMin.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", coins " << c.coins);
        Engine engine{EngineOptions{.seed = 1, .settings = StoreWith(c.level, c.coins)}};
        Labels labels;
        ProgressStore& store = MakeStore(labels);
        c.change(store);
        EXPECT_EQ(store.LevelGame(), c.levelAfter);
        EXPECT_EQ(store.Coin(), c.coinsAfter);
        EXPECT_EQ(labels.level->text, c.levelLabel);
    }
}

// Values the store cannot read (written by hand, by another program) are shown as 0 and left as
// they were found until the game stores a new value under their key.
TEST(ProgressStore, AnUnreadableStoredValueIsNotWrittenOverAtCreation) {
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "settings.sqlite3";
    {
        // The inner scope closes this store before the file is opened directly with SQLite.
        SqliteSettingsStore store(file);
        // Creates the Coin row that the UPDATE below needs.
        store.SetInt("Coin", 1);
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The coins become text, and the level 3000000000 is larger than the int32 limit of
    // 2147483647, so neither can be read as a setting.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE settings SET value = 'lots' WHERE key = 'Coin';"
                               "INSERT INTO settings VALUES ('LevelGame', 3000000000)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    // The second start meets the same file, so finding both keys unreadable again proves that the
    // first start did not write over them.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        Engine engine{EngineOptions{.seed = 1, .settings = std::make_unique<SqliteSettingsStore>(file)}};
        Labels labels;
        ProgressStore& store = MakeStore(labels);
        EXPECT_EQ(labels.level->text, "Lvl 1");
        EXPECT_EQ(labels.coin->text, "0");
        EXPECT_EQ(labels.anim->playCount(), 1);
        EXPECT_EQ(settings().UnreadableKeys(), (std::set<std::string>{"Coin", "LevelGame"}));
        if (start == 2) {
            // Both values count as 0 here, so this stores level 1 and 200 coins. Writing the two
            // keys also clears them from the unreadable set.
            store.CompleteLevel(200);
            EXPECT_TRUE(settings().UnreadableKeys().empty());
        }
    }
    // Opened after the engine and its store are gone, so this sees what really reached the file.
    EXPECT_EQ(SqliteSettingsStore(file).All(), (std::map<std::string, int32_t>{{"Coin", 200}, {"LevelGame", 1}}));
}

TEST(ProgressStore, InstanceFindsTheStoreByItsSceneSearch) {
    Engine engine{EngineOptions{.seed = 1}};
    Labels first, second;
    ProgressStore& a = MakeStore(first);
    ProgressStore& b = MakeStore(second);
    // Creation took no slot, so the first Instance read takes the first active store it finds.
    a.gameObject().SetActive(false);
    // The addresses are compared, since both stores hold the same values and only identity tells
    // them apart.
    EXPECT_EQ(&ProgressStore::Instance(), &b);
}

}  // namespace
