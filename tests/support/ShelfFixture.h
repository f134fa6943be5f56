#pragma once
// A small shelf scene: the managers the shelf talks to, a pool of food items and smoke bursts, and a
// shelf with a 3-column and a 4-column layout of 3 places each, placed as the game's scene places them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/ReferenceManager.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "play/LevelController.h"
#include "presentation/PoolManager.h"
#include "progress/ProgressStore.h"
#include "shelf/FoodItem.h"
#include "shelf/ShelfColumn.h"
#include "shelf/Shelf.h"
#include "shelf/ShelfPlace.h"

class ShelfFixture : public ::testing::Test {
protected:
    static constexpr int kModelVariants = 2;
    static constexpr int kColors = 9;
    static constexpr int kPlaces = 3;

    ShelfFixture() {
        engine::scene().CreateObject("ReferenceManager").AddComponent<ReferenceManager>();
        data = &engine::scene().CreateObject("DataManager").AddComponent<ProgressStore>();
        game = &engine::scene().CreateObject("MealtideGame").AddComponent<LevelController>();
        pool = &engine::scene().CreateObject("PoolManager").AddComponent<PoolManager>();
        pool->ObjectPools.push_back(Record(PoolManager::NameObject::FoodItem, FoodItemTemplate()));
        pool->ObjectPools.push_back(Record(PoolManager::NameObject::Effect_SmokeBurst, SmokeTemplate()));
        shelf = &engine::scene().Instantiate<Shelf>(ShelfTemplate());
        game->shelf = shelf;
    }

    static PoolManager::ObjectPool Record(PoolManager::NameObject key, engine::Template recipe) {
        PoolManager::ObjectPool record;
        record.objectTemplate = std::move(recipe);
        record.nameObject = key;
        return record;
    }

    // A food item: variant n holds children "Color0" to "Color8".
    static engine::Template FoodItemTemplate() {
        return {"Product", [](engine::GameObject& root) {
                    auto& item = root.AddComponent<FoodItem>();
                    for (int v = 0; v < kModelVariants; ++v) {
                        auto& variant = engine::scene().CreateObject("Model" + std::to_string(v), &root);
                        for (int c = 0; c < kColors; ++c)
                            engine::scene().CreateObject("Color" + std::to_string(c), &variant);
                        item.modelTypeArray.emplace_back(variant);
                    }
                }};
    }

    // Particles on the root and on its first child; a grandchild's particles belong to no one.
    static engine::Template SmokeTemplate() {
        return {"Effect_SmokeBurst", [](engine::GameObject& root) {
                    root.AddComponent<engine::ParticleSystem>();
                    auto& puff = engine::scene().CreateObject("Puff", &root);
                    puff.AddComponent<engine::ParticleSystem>();
                    engine::scene().CreateObject("Grain", &puff).AddComponent<engine::ParticleSystem>();
                    engine::scene().CreateObject("Sound", &root);
                }};
    }

    static engine::Template ShelfTemplate() {
        return {"ProductCtr", [](engine::GameObject& root) {
                    auto& ctr = root.AddComponent<Shelf>();
                    ctr.size3 = &Layout(root, "Size3", {-1.5f, 0, 1.5f}, ctr.columnsOfThree);
                    ctr.size4 = &Layout(root, "Size4", {-2.1f, -0.7f, 0.7f, 2.1f}, ctr.columnsOfFour);
                    ctr.size4->SetActive(false);
                }};
    }

    static engine::GameObject& Layout(engine::GameObject& root, const std::string& name, const std::vector<float>& xs,
                                      std::vector<engine::Ref<ShelfColumn>>& columns) {
        static constexpr float kPlaceZ[kPlaces] = {0.3f, 1.1f, 1.9f};  // front to back
        auto& group = engine::scene().CreateObject(name, &root);
        for (float x : xs) {
            auto& column = engine::scene().CreateObject("Column", &group);
            column.transform().SetLocalPosition({x, 0, 0});
            columns.emplace_back(column.AddComponent<ShelfColumn>());
            for (float z : kPlaceZ) {
                auto& place = engine::scene().CreateObject("Place", &column);
                place.transform().SetLocalPosition({0, 0, z});
                place.AddComponent<ShelfPlace>();
            }
        }
        return group;
    }

    // What the level controller does for the shelf at a level start: the pool takes everything back,
    // then the shelf resets, copies the supply and fills its columns.
    void StartLevel(int storedLevel, const std::vector<int>& supply) {
        if (engine.time().frameCount() == 0) engine.Step();  // the pool is made on the first frame
        data->LevelGame(storedLevel);
        game->onStartLevel.Invoke();
        shelf->Refresh();
        shelf->SetSupply(supply);
        shelf->FillColumns();
    }

    ShelfPlace& Place(size_t column, size_t place) const {
        return *shelf->columns.at(column)->places.at(place);
    }
    FoodItem* ItemAt(size_t column, size_t place) const { return Place(column, place).item.get(); }
    // Colour of each place of a column, front first; -1 for an empty place.
    std::vector<int> Colors(size_t column) const {
        std::vector<int> colors;
        for (const auto& place : shelf->columns.at(column)->places)
            colors.push_back(place->item ? place->item->colorNumber : -1);
        return colors;
    }
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine.Step();
    }
    static int FramesOf(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    ProgressStore* data = nullptr;
    LevelController* game = nullptr;
    PoolManager* pool = nullptr;
    Shelf* shelf = nullptr;
};
