// The material skin: the first material becomes the customer material of the skin number.
#include "presentation/SkinByMaterial.h"

#include <gtest/gtest.h>

#include "common/ReferenceManager.h"
#include "engine/Engine.h"

namespace {

// These tests give a body a skinned renderer, a mesh renderer or both, call ChangeSkin, and check
// which renderer had its first material replaced from the ReferenceManager's customerMaterials.
// The skinned renderer takes precedence, and the other one must keep its authored list. Materials
// are compared by value, so Named builds the inputs and the expected results alike.
engine::Material Named(const char* name) { return {name, {}, ""}; }

TEST(SkinByMaterial, FirstMaterialTakesTheSkinTheRestStay) {
    const std::vector<engine::Material> authored{Named("Body"), Named("Eyes"), Named("Hat")};
    const struct {
        const char* name;
        bool skinned, mesh, skinnedAddedLater;
        bool skinnedChanged;  // else the mesh renderer changes
    } cases[] = {
        {"skinned only", true, false, false, true},
        {"mesh only", false, true, false, false},
        {"skinned wins over mesh", true, true, false, true},
        {"skinned added after creation", false, true, true, true},
    };
    for (const auto& c : cases) {
        // A fresh engine for each case keeps the bodies and the ReferenceManager of earlier cases
        // out of the scene.
        engine::Engine engine{engine::EngineOptions{.seed = 1}};
        engine::scene().CreateObject("ReferenceManager").AddComponent<ReferenceManager>().customerMaterials = {
            Named("Red"), Named("Blue"), Named("Green")};
        auto& body = engine::scene().CreateObject("Body");
        engine::Renderer* skinned = c.skinned ? &body.AddComponent<engine::SkinnedMeshRenderer>() : nullptr;
        engine::Renderer* mesh = c.mesh ? &body.AddComponent<engine::MeshRenderer>() : nullptr;
        auto& skin = body.AddComponent<SkinByMaterial>();
        // Added after SkinByMaterial, so the case passes only if a renderer that arrives later is
        // still found.
        if (c.skinnedAddedLater) skinned = &body.AddComponent<engine::SkinnedMeshRenderer>();
        for (engine::Renderer* r : {skinned, mesh})
            if (r) r->sharedMaterials = authored;

        // Skin numbers count from 0, so 2 picks the third customer material, Green.
        skin.ChangeSkin(2);
        engine::Renderer* changed = c.skinnedChanged ? skinned : mesh;
        engine::Renderer* untouched = c.skinnedChanged ? mesh : skinned;
        EXPECT_EQ(changed->sharedMaterials, (std::vector<engine::Material>{Named("Green"), Named("Eyes"), Named("Hat")}))
            << c.name;
        // Null in the cases that have a single renderer.
        if (untouched) {
            EXPECT_EQ(untouched->sharedMaterials, authored) << c.name;
        }
    }
}

}  // namespace
