// Progress store: values live only in stored settings, labels follow every write, short coin texts.
#include "shell/DataManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"

using namespace engine;

namespace {

// The pointers refer to components in the engine's scene and own nothing, so they are of use only
// while that engine lives.
struct Labels {
    Text* level = nullptr;
    Text* coin = nullptr;
    Animation* anim = nullptr;
};

// A store object as the scene builds it: the labels and the clip holder are set before creation runs.
DataManager& MakeStore(Labels& labels) {
    // Both labels are children of the store's root, and the clip holder sits on the root itself.
    // The caller's Labels get the same pointers as the store, so a test can read what the store
    // wrote.
    const Template recipe{"DataManager", [&labels](GameObject& root) {
                              auto& store = root.AddComponent<DataManager>();
                              store.levelText = labels.level = &scene().CreateObject("Level", &root).AddComponent<Text>();
                              store.coinText = labels.coin = &scene().CreateObject("Coin", &root).AddComponent<Text>();
                              store.coinAnim = labels.anim = &root.AddComponent<Animation>();
                          }};
    return *scene().Instantiate(recipe).GetComponent<DataManager>();
}

// The settings are filled before the engine takes them over, so the store finds these values when
// it is created.
std::unique_ptr<SettingsStore> StoreWith(int level, int coin) {
    auto store = std::make_unique<MemorySettingsStore>();
    store->SetInt("LevelGame", level);
    store->SetInt("Coin", coin);
    return store;
}

TEST(DataManager, CoinTexts) {
    // From 1000 up the text counts thousands with two decimals, cut and not rounded: 1999 gives
    // 1.99K and 12345 gives 12.34K. When the decimals would be 00 they are left out, so 1009 is 1K
    // while 1010 is 1.01K. There is no larger unit, and negative numbers stay plain.
    const struct {
        int number;
        const char* text;
    } cases[] = {{0, "0"},          {999, "999"},       {1000, "1K"},      {1009, "1K"},
                 {1010, "1.01K"},   {1050, "1.05K"},    {1234, "1.23K"},   {1500, "1.50K"},
                 {1999, "1.99K"},   {12345, "12.34K"},  {1000000, "1000K"}, {-5, "-5"},
                 {-1000, "-1000"},  {2147483647, "2147483.64K"}};
    for (const auto& c : cases) EXPECT_EQ(DataManager::CoinFixedText(c.number), c.text) << c.number;
}

TEST(DataManager, FreshStoreIsWrittenBackAtCreation) {
    Engine engine{EngineOptions{.seed = 1}};
    Labels labels;
    MakeStore(labels);
    // The whole map is compared, so creation may write these two keys and no others.
    EXPECT_EQ(settings().All(), (std::map<std::string, int32_t>{{"Coin", 0}, {"LevelGame", 0}}));
    EXPECT_EQ(labels.level->text, "Lvl 1");
    EXPECT_EQ(labels.coin->text, "0");
    EXPECT_EQ(labels.anim->playing(), "CoinCollect");
    EXPECT_EQ(labels.anim->playCount(), 1);
}

TEST(DataManager, StoredProgressFillsLabelsAtCreation) {
    Engine engine{EngineOptions{.seed = 1, .settings = StoreWith(7, 1234)}};
    Labels labels;
    DataManager& store = MakeStore(labels);
    EXPECT_EQ(store.LevelGame(), 7);
    EXPECT_EQ(store.Coin(), 1234);
    // Levels are stored from zero and shown from one, so 7 reads as Lvl 8.
    EXPECT_EQ(labels.level->text, "Lvl 8");
    EXPECT_EQ(labels.coin->text, "1.23K");
}

TEST(DataManager, WritesGoThroughAndUpdateLabels) {
    Engine engine{EngineOptions{.seed = 1}};
    Labels labels;
    DataManager& store = MakeStore(labels);

    // The overload with an argument writes and the one without reads. Each write must reach both
    // the settings and its label.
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

TEST(DataManager, CoinClipRestartsOnEveryWriteEvenUnchanged) {
    Engine engine{EngineOptions{.seed = 1}};
    Labels labels;
    DataManager& store = MakeStore(labels);
    // The clock moves on first, so a start time equal to the present can only come from a restart
    // and not from the play at creation.
    engine.StepSeconds(0.5);

    // Creation has already played the clip once, so writing back the same amount brings the count
    // to 2.
    store.Coin(store.Coin());
    EXPECT_EQ(labels.anim->playCount(), 2);
    EXPECT_EQ(labels.anim->playing(), "CoinCollect");
    EXPECT_DOUBLE_EQ(labels.anim->startTime(), engine.time().time());

    store.LevelGame(5);  // level writes leave the clip alone
    EXPECT_EQ(labels.anim->playCount(), 2);
}

TEST(DataManager, WorksWithoutSceneReferences) {
    Engine engine{EngineOptions{.seed = 1, .settings = StoreWith(2, 9)}};
    DataManager& store = DataManager::Instance();  // made on demand: no labels, no clip
    // With the label and clip pointers unset, the writes must still reach the settings: 2 becomes
    // 3 and 9 becomes 10.
    store.LevelGame(store.LevelGame() + 1);
    store.Coin(store.Coin() + 1);
    EXPECT_EQ(settings().GetInt("LevelGame"), 3);
    EXPECT_EQ(settings().GetInt("Coin"), 10);
}

TEST(DataManager, InstanceFindsTheStoreByItsSceneSearch) {
    Engine engine{EngineOptions{.seed = 1}};
    Labels first, second;
    DataManager& a = MakeStore(first);
    DataManager& b = MakeStore(second);
    // Creation took no slot, so the first Instance read takes the first active store it finds.
    a.gameObject().SetActive(false);
    // With the first store switched off, the second is the only active one, so the order of the
    // search does not matter.
    EXPECT_EQ(&DataManager::Instance(), &b);
}

}  // namespace
