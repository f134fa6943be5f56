// The mesh and object skins: a skin number past the end logs an error and shows the first skin.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/SkinByMesh.h"
#include "presentation/SkinByObject.h"

namespace {

// The rule's own words, with the skin that met them and the number at fault.
std::string OutOfRange(const char* skin, int skinId, size_t count) {
    // For skin 3 of 3 on SkinByMesh this gives: SkinByMesh on "Skins": Skin Out Of Range Array
    // (skin 3 of 3). The object's name is fixed in the text, so the tests must call their object
    // Skins.
    return std::string(skin) + " on \"Skins\": Skin Out Of Range Array (skin " + std::to_string(skinId) + " of " +
           std::to_string(count) + ")";
}

// Both skins get three elements, so 0 and 2 are in range and 3 is the first number past the end. A
// negative number counts as out of range too and falls back to element 0.
TEST(SkinRange, MeshAndObjectSkinsShowTheSkinOrFallBackToTheFirst) {
    const struct {
        int skinId;
        size_t shown;
        bool outOfRange;
    } cases[] = {{0, 0, false}, {2, 2, false}, {3, 0, true}, {9, 0, true}, {-1, 0, true}};
    for (const auto& c : cases) {
        engine::Engine engine{engine::EngineOptions{.seed = 1}};
        auto& root = engine::scene().CreateObject("Skins");
        auto& bySkin = root.AddComponent<SkinByMesh>();
        bySkin.meshFilter = &root.AddComponent<engine::MeshFilter>();
        // This mesh is not in meshArray, so a ChangeSkin that did nothing would fail the
        // comparison below.
        bySkin.meshFilter->sharedMesh = {"Authored", engine::MeshShape::Box, {1, 1, 1}};
        bySkin.meshArray = {{"Cap", engine::MeshShape::Cylinder, {1, 1, 1}},
                            {"Ball", engine::MeshShape::Sphere, {1, 1, 1}},
                            {"Pill", engine::MeshShape::Capsule, {1, 1, 1}}};
        auto& byObject = root.AddComponent<SkinByObject>();
        for (const char* name : {"Hat", "Crown", "Bow"})
            byObject.skinArrays.push_back(&engine::scene().CreateObject(name, &root));

        // Made anew for each case, so the counts below start from zero.
        engine::LogCapture log;
        bySkin.ChangeSkin(c.skinId);
        // The component's name is part of the text, so the messages of the two skins are counted
        // apart although both write to the same log.
        EXPECT_EQ(log.Count(OutOfRange("SkinByMesh", c.skinId, 3)), c.outOfRange ? 1 : 0) << "mesh skin " << c.skinId;
        EXPECT_EQ(bySkin.meshFilter->sharedMesh, bySkin.meshArray[c.shown]) << c.skinId;

        byObject.ChangeSkin(c.skinId);
        EXPECT_EQ(log.Count(OutOfRange("SkinByObject", c.skinId, 3)), c.outOfRange ? 1 : 0) << "object skin " << c.skinId;
        // Exactly one object may be active: showing a skin also has to switch the others off.
        for (size_t i = 0; i < byObject.skinArrays.size(); ++i)
            EXPECT_EQ(byObject.skinArrays[i]->activeSelf(), i == c.shown) << c.skinId << ", object " << i;
    }
}

// With no elements there is no first skin to fall back to, so the error reads skin 0 of 0 and the
// authored mesh stays.
TEST(SkinRange, SkinsWithoutAnyElementLogAndChangeNothing) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    auto& root = engine::scene().CreateObject("Skins");
    auto& bySkin = root.AddComponent<SkinByMesh>();
    bySkin.meshFilter = &root.AddComponent<engine::MeshFilter>();
    bySkin.meshFilter->sharedMesh.name = "Authored";
    engine::LogCapture log;
    bySkin.ChangeSkin(0);
    root.AddComponent<SkinByObject>().ChangeSkin(0);
    EXPECT_TRUE(log.Contains(OutOfRange("SkinByMesh", 0, 0)));
    EXPECT_TRUE(log.Contains(OutOfRange("SkinByObject", 0, 0)));
    EXPECT_EQ(bySkin.meshFilter->sharedMesh.name, "Authored");
}

TEST(SkinRange, MeshSkinWithoutItsMeshHolderLogsAndChangesNothing) {
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    auto& bySkin = engine::scene().CreateObject("Skins").AddComponent<SkinByMesh>();
    bySkin.meshArray = {{"Cap", engine::MeshShape::Cylinder, {1, 1, 1}}};
    engine::LogCapture log;
    // Skin 0 is in range of the one mesh, so the error can come only from the meshFilter that was
    // left unset.
    bySkin.ChangeSkin(0);
    EXPECT_TRUE(log.Contains("SkinByMesh on \"Skins\": meshFilter is not set; the skin is unchanged"));
}

}  // namespace
