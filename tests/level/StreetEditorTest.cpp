/*
 * Exercises a street piece's editing helpers on a live engine object: stepping its shown mesh
 * through a list and turning it by quarters. The fixture builds the piece with a mesh holder and
 * the editor component and connects the two, so a test can call the editor at once.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "level/StreetEditor.h"

namespace {

class StreetEditorTest : public ::testing::Test {
protected:
    // Declared first because the members below are made from it, in this order.
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    engine::GameObject& piece = engine.scene().CreateObject("Street");
    engine::MeshFilter& holder = piece.AddComponent<engine::MeshFilter>();
    StreetEditor& editor = piece.AddComponent<StreetEditor>();

    StreetEditorTest() { editor.streetMesh = holder; }
};

bool Near(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(a - b) < 1e-5f; }

TEST_F(StreetEditorTest, ChangeStreetMeshStepsThroughTheMeshesAndStartsOver) {
    editor.streetMeshes = {{"Straight"}, {"Corner"}, {"Crossing"}};
    const char* shown[] = {"Corner", "Crossing", "Straight", "Corner"};
    for (const char* name : shown) {
        editor.ChangeStreetMesh();
        EXPECT_EQ(holder.sharedMesh.name, name);
        EXPECT_EQ(editor.streetMeshes[static_cast<size_t>(editor.streetMeshIndex)].name, name);
    }

    // With nothing to show, the index stays at the start and the holder keeps its mesh.
    editor.streetMeshes.clear();
    // Four steps left the index at 1, so the call on an empty list has to bring it back to 0.
    editor.ChangeStreetMesh();
    EXPECT_EQ(editor.streetMeshIndex, 0);
    EXPECT_EQ(holder.sharedMesh.name, "Corner");
}

TEST_F(StreetEditorTest, RotateTurnsAQuarterAboutThePiecesOwnUpAxis) {
    piece.transform().SetEulerAngles({0, 0, 90});  // tipped over: its own up is not the world's
    const engine::Vec3 up = piece.transform().up();
    const engine::Vec3 right = piece.transform().right();
    const engine::Vec3 forward = piece.transform().forward();

    editor.Rotate();
    EXPECT_TRUE(Near(piece.transform().up(), up));
    EXPECT_TRUE(Near(piece.transform().forward(), right));  // left-handed: a quarter turn brings right to the front
    EXPECT_TRUE(Near(piece.transform().right(), -forward));

    // Three more quarters complete the full turn, 4 x 90 = 360 degrees.
    for (int i = 0; i < 3; ++i) editor.Rotate();
    EXPECT_TRUE(Near(piece.transform().forward(), forward));
}

}  // namespace
