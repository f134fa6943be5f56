// The screens of the real scene in windows of every shape, laid out through the UI system: the
// overlays' dimming covers the whole window and their cards keep a margin from its edges, every
// shown rectangle stays inside the window, notices never sit under another panel, and the lock's
// level label is either wholly under the open settings panel or wholly clear of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Cell.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/UiSystem.h"
#include "level/LevelList.h"
#include "progress/LevelLock.h"
#include "progress/ProgressStore.h"
#include "scene/GameScene.h"
#include "scene/SceneValues.h"
#include "screens/CoinFlight.h"
#include "screens/CompletionScreen.h"
#include "screens/HintButton.h"
#include "screens/ProgressNotice.h"
#include "screens/ScreenSwitcher.h"
#include "play/FirstLevelHint.h"
#include "presentation/HandAnimate.h"
#include "presentation/HandPointer.h"
#include "sim/AutoPlayer.h"
#include "sim/TapScript.h"
#include "support/Fingertip.h"

namespace {

struct Shape {
    int width, height;
    engine::ScreenInsets insets{};  // a notch, rounded corners, a home bar
};
const Shape kShapes[] = {{390, 844}, {844, 390}, {768, 1024}, {1024, 768}, {1280, 720},
                         {1920, 1080}, {360, 640}, {2560, 1080}, {1080, 1920}, {1080, 2340}, {1080, 2400}, {360, 840},
                         // Phones with a notch and a home bar, upright and on their side.
                         {390, 844, {0, 47, 0, 34}}, {844, 390, {47, 0, 47, 21}}};

// Pixels an overlay's card keeps from every edge of the window, at the least.
constexpr float kFewestMarginPixels = 16;

std::string Name(const Shape& shape) {
    const bool notched = shape.insets != engine::ScreenInsets{};
    return std::to_string(shape.width) + "x" + std::to_string(shape.height) + (notched ? " with a notch" : "");
}

bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
bool Inside(const engine::UiRect& inner, const engine::UiRect& outer, float margin = 0) {
    return inner.min.x >= outer.min.x + margin && inner.min.y >= outer.min.y + margin && inner.max.x <= outer.max.x - margin &&
           inner.max.y <= outer.max.y - margin;
}
std::string Text(const engine::UiRect& r) {
    return "(" + std::to_string(static_cast<int>(r.min.x)) + ", " + std::to_string(static_cast<int>(r.min.y)) + ")-(" +
           std::to_string(static_cast<int>(r.max.x)) + ", " + std::to_string(static_cast<int>(r.max.y)) + ")";
}

class WindowShapes : public ::testing::Test {
protected:
    // A fresh install on the level of the index (on the first its hint line shows) in a window of the
    // shape, past the loading cover; the Hint button answers from the stored plans.
    void Start(const Shape& shape, int levelIndex = 0) {
        engine_.reset();
        auto store = std::make_unique<engine::MemorySettingsStore>();
        store->SetInt(ProgressStore::kLevelKey, levelIndex);
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.seed = 1, .settings = std::move(store), .screenWidth = shape.width, .screenHeight = shape.height,
                                  .safeAreaInsets = shape.insets});
        GameSceneSettings settings;
        const std::string levels = std::string(MEALTIDE_ASSETS_DIR) + "/levels";
        settings.levelTexts = LoadLevelList(levels);
        for (const std::filesystem::path& level : ListLevelFolder(levels)) settings.levelPlans.push_back(ReadStoredPlan(level));
        BuildGameScene(engine_->scene(), settings);
        engine_->StepSeconds(1.5);
        window_ = {{0, 0}, {static_cast<float>(shape.width), static_cast<float>(shape.height)}};
        safe_ = {window_.min + engine::Vec2(shape.insets.left, shape.insets.bottom),
                 window_.max - engine::Vec2(shape.insets.right, shape.insets.top)};
    }

    engine::GameObject& Find(const char* name) {
        engine::GameObject* found = engine_->scene().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    engine::UiRect RectOf(const engine::GameObject& object) {
        return engine_->ui().ScreenRect(*object.GetComponent<engine::RectTransform>());
    }
    engine::UiRect RectOf(const char* name) { return RectOf(Find(name)); }

    void Press(const char* name) {
        engine_->input().PressPointer(AutoPlayer::CentreOf(Find(name)));
        engine_->Step();
        engine_->input().ReleasePointer();
        engine_->Step();
    }

    // Every shown rectangle under the object, itself included, lies inside the area (the window
    // when none is given).
    void ExpectShownInside(const engine::GameObject& object, float margin = 0, const engine::UiRect* area = nullptr) {
        if (!object.activeInHierarchy()) return;
        if (object.GetComponent<engine::RectTransform>()) {
            const engine::UiRect rect = RectOf(object);
            EXPECT_TRUE(Inside(rect, area ? *area : window_, margin)) << object.name() << " at " << Text(rect);
        }
        for (size_t i = 0; i < object.childCount(); ++i) ExpectShownInside(object.child(i), margin, area);
    }

    // The place of the object in the order the UI is drawn in, later on top.
    int DrawOrder(const engine::GameObject& object) {
        int order = 0, found = -1;
        auto walk = [&](auto& self, const engine::GameObject& at) -> void {
            if (&at == &object) found = order;
            ++order;
            for (size_t i = 0; i < at.childCount(); ++i) self(self, at.child(i));
        };
        walk(walk, *engine_->scene().Find("Canvas"));
        return found;
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::UiRect window_;
    engine::UiRect safe_;  // the window less its safe-area insets
};

TEST_F(WindowShapes, OverlaysDimTheWholeWindowAndTheirCardsKeepAMarginFromItsEdges) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        Start(shape);
        ScreenSwitcher& screens = ScreenSwitcher::Instance();
        for (engine::GameObject* overlay : {screens.CompletionScreen.get(), screens.failureScreen.get(), screens.mainMenuScreen.get()}) {
            SCOPED_TRACE(overlay->name());
            overlay->SetActive(true);
            for (size_t i = 0; i < overlay->childCount(); ++i) {
                engine::GameObject& part = overlay->child(i);
                if (part.name() == "Dim")
                    EXPECT_TRUE(Inside(window_, RectOf(part))) << "the dimming covers " << Text(RectOf(part));
                else
                    ExpectShownInside(part, kFewestMarginPixels);
            }
            overlay->SetActive(false);
        }
        // The loading cover hides the whole window.
        EXPECT_TRUE(Inside(window_, RectOf(screens.loadingCover->child(0))));
    }
}

TEST_F(WindowShapes, TheRewardCoinsLandOnTheCounterIcon) {
    for (const Shape& shape : {Shape{390, 844}, Shape{1280, 720}, Shape{2560, 1080}}) {
        SCOPED_TRACE(Name(shape));
        Start(shape);
        engine::GameObject& complete = *ScreenSwitcher::Instance().CompletionScreen;
        for (int frames = 0; frames < 60 * 60 && !complete.activeInHierarchy(); ++frames) {
            if (Cell* cell = LevelController::Instance().board->FindReleasableCell()) LevelController::Instance().board->Tap(cell);
            engine_->Step();
        }
        ASSERT_TRUE(complete.activeInHierarchy());
        const CoinFlight& flight = *engine_->scene().FindObjectsOfType<CoinFlight>(true).front();
        const engine::GameObject& next = *complete.GetComponent<CompletionScreen>()->nextButton;
        for (int frames = 0; frames < 600 && !next.activeInHierarchy(); ++frames) engine_->Step();
        ASSERT_EQ(flight.landedCoins, static_cast<int>(flight.coinObjects.size()));
        ASSERT_FALSE(flight.coinObjects.empty());
        ASSERT_TRUE(flight.target);
        EXPECT_EQ(flight.target->gameObject().parent()->name(), "CoinCounter");
        const engine::Vec2 icon = RectOf(flight.target->gameObject()).centre();
        for (const auto& coin : flight.coinObjects) {
            const engine::Vec2 landed = RectOf(*coin).centre();
            EXPECT_NEAR(landed.x, icon.x, 1);
            EXPECT_NEAR(landed.y, icon.y, 1);
        }
    }
}

TEST_F(WindowShapes, ThePlayScreenKeepsInsideTheWindowAndNoNoticeSitsUnderAPanel) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        Start(shape);
        // Every notice shown at once: the refusal of the unlock button, the progress notice, the
        // note for a board that cannot be won, over the first level's hint line and the open panel.
        Press("UnlockButton");
        engine_->StepSeconds(0.5);  // the button's press animation ends
        engine::GameObject& progress = engine_->scene().FindObjectsOfType<ProgressNotice>(true).front()->gameObject();
        progress.GetComponent<engine::Text>()->text = "Progress cannot be saved here:\nthe disk is full";
        progress.SetActive(true);
        engine_->scene().FindObjectOfType<HintButton>()->noWinNote->SetActive(true);
        Press("SettingsButton");
        engine_->StepSeconds(0.5);
        ASSERT_TRUE(Find("NeedCoins").activeInHierarchy());
        ASSERT_TRUE(Find("Panel").activeInHierarchy());
        ASSERT_TRUE(Find("FirstLevelHintLine").activeInHierarchy());

        for (const char* screen : {"InGameUI", "SettingUI", "CoinBar"}) ExpectShownInside(Find(screen), 0, &safe_);
        const char* const notices[] = {"NeedCoins", "ProgressNotice", "NoWinNote"};
        const char* const panels[] = {"Panel", "FirstLevelHintLine", "CoinCounter", "SettingsButton", "LevelText", "PreviousButton",
                                      "RestartButton", "NextButton", "HintButton", "UndoButton", "UnlockButton"};
        // Every notice keeps clear of the rest, and is drawn over whatever it would meet.
        for (const char* notice : notices)
            for (const char* panel : panels) {
                if (!Overlap(RectOf(notice), RectOf(panel))) continue;
                ADD_FAILURE() << notice << " " << Text(RectOf(notice)) << " meets " << panel << " " << Text(RectOf(panel));
                EXPECT_GT(DrawOrder(Find(notice)), DrawOrder(Find(panel))) << notice << " under " << panel;
            }
        for (const char* a : notices)
            for (const char* b : notices)
                if (a != b) {
                    EXPECT_FALSE(Overlap(RectOf(a), RectOf(b))) << a << " and " << b;
                }
        // Nor do the controls meet one another (the portrait level buttons stand over the notice
        // line's place, a row of their own).
        for (const char* a : panels)
            for (const char* b : panels)
                if (std::string(a) < b) {
                    EXPECT_FALSE(Overlap(RectOf(a), RectOf(b))) << a << " " << Text(RectOf(a)) << " and " << b << " " << Text(RectOf(b));
                }
    }
}

// The cell standing on the floor point, or nullptr.
Cell* CellAt(const engine::Vec3& floorPoint) {
    for (Cell* cell : LevelController::Instance().board->cells)
        if (cell->transform().position().x == floorPoint.x && cell->transform().position().z == floorPoint.z) return cell;
    return nullptr;
}

// World units around the fingertip that must still lie on the pointed figure.
constexpr float kFingertipSlack = 0.12f;

// Levels 1 and 40 put a customer behind the hinted one, whose head a hand pointing at the hinted
// one's feet would rest on.
TEST_F(WindowShapes, AHintHandsFingertipRestsOnTheHintedCustomer) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        // The first level's own hand, through its bobbing.
        Start(shape);
        const FirstLevelHint& firstHint = *engine_->scene().FindObjectOfType<FirstLevelHint>();
        for (int frame = 0; frame < 45; ++frame) {
            engine_->Step();
            ASSERT_TRUE(firstHint.hand->activeInHierarchy());
            EXPECT_EQ(CellUnderFingertip(*firstHint.hand), firstHint.pointedCell.get()) << "frame " << frame;
        }
        for (const int levelIndex : {0, 39}) {
            SCOPED_TRACE("level " + std::to_string(levelIndex + 1));
            Start(shape, levelIndex);
            Press("HintButton");
            for (int frame = 0; frame < 120 && !HandPointer::Instance().pointing(); ++frame) engine_->Step();
            const HandPointer& hints = HandPointer::Instance();
            ASSERT_TRUE(hints.pointing());
            engine_->StepSeconds(0.3);  // the hand has popped in
            const Cell* hinted = CellAt(*hints.pointedAt());
            ASSERT_NE(hinted, nullptr);
            // Well inside the figure: a little off the fingertip on every side still picks it.
            for (int side = 0; side < 4; ++side)
                EXPECT_EQ(CellUnderFingertip(hints.hand->gameObject(), kFingertipSlack, side), hinted) << "side " << side;
            // The first level's line stays until the first release; only its hand gives way.
            if (levelIndex == 0) {
                const FirstLevelHint& shown = *engine_->scene().FindObjectOfType<FirstLevelHint>();
                EXPECT_TRUE(shown.line->activeInHierarchy());
                EXPECT_FALSE(shown.hand->activeInHierarchy());
            }
        }
    }
}

// The world's level label of a locked waiting spot, as a box on the screen (pixels from the bottom-left).
engine::UiRect LabelBox(const engine::TextMesh& label) {
    const engine::Camera& camera = *engine::Camera::main();
    // DejaVu Sans Bold's figures and capitals come to about 0.7 em each; a line is about 1.2 em high.
    const float halfWidth = 0.35f * label.characterSize * static_cast<float>(label.text.size());
    const float halfHeight = 0.6f * label.characterSize;
    engine::UiRect box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (float x : {-halfWidth, halfWidth})
        for (float y : {-halfHeight, halfHeight}) {
            const engine::Vec3 corner = label.transform().position() + camera.transform().right() * x + camera.transform().up() * y;
            const engine::Vec3 seen = camera.WorldToScreenPoint(corner);
            box.min = glm::min(box.min, engine::Vec2(seen.x, seen.y));
            box.max = glm::max(box.max, engine::Vec2(seen.x, seen.y));
        }
    return box;
}

TEST_F(WindowShapes, TheLockLabelIsWhollyUnderTheOpenSettingsPanelOrWhollyClearOfIt) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        Start(shape);
        Press("SettingsButton");
        const engine::UiRect panel = RectOf("Panel");
        int labels = 0;
        for (const LevelLock* lock : engine_->scene().FindObjectsOfType<LevelLock>()) {
            if (!lock->levelText || !lock->levelText->gameObject().activeInHierarchy()) continue;
            ++labels;
            const engine::UiRect label = LabelBox(*lock->levelText);
            EXPECT_TRUE(Inside(label, panel) || !Overlap(label, panel))
                << "\"" << lock->levelText->text << "\" at " << Text(label) << ", the panel at " << Text(panel);
        }
        EXPECT_GT(labels, 0);
    }
}


// The smallest distance on the screen, in window pixels, between the bodies of two customers
// standing side by side on the board, and between one and the customer right behind it.
struct Spacing {
    float sideBySide = 1e9f;
    float oneBehind = 1e9f;
};
Spacing CustomerSpacing() {
    const engine::Camera& camera = *engine::Camera::main();
    const std::vector<Cell*>& cells = LevelController::Instance().board->cells;
    Spacing spacing;
    for (const Cell* a : cells)
        for (const Cell* b : cells) {
            const engine::Vec3 pa = a->transform().position(), pb = b->transform().position();
            const bool beside = pa.z == pb.z && std::abs(pa.x - pb.x) == 1;
            const bool behind = pa.x == pb.x && std::abs(pa.z - pb.z) == 1;
            if (!beside && !behind) continue;
            const engine::Vec3 body{0, scene_values::kCustomerBody.center.y, 0};
            const engine::Vec3 sa = camera.WorldToScreenPoint(pa + body), sb = camera.WorldToScreenPoint(pb + body);
            float& least = beside ? spacing.sideBySide : spacing.oneBehind;
            least = std::min(least, glm::length(engine::Vec2(sa.x - sb.x, sa.y - sb.y)));
        }
    return spacing;
}

// A finger needs about 44 CSS pixels between two customers: every window whose layout is the game's
// own gives them that, a phone on its side (844 x 390 CSS pixels) included. Measured on a board of
// six rows of six; the figures of every shape are printed.
TEST_F(WindowShapes, CustomersStandFarEnoughApartForAFinger) {
    constexpr int kSixBySix = 25;
    constexpr float kFingerPixels = 44;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        Start(shape, kSixBySix);
        const Spacing spacing = CustomerSpacing();
        std::cout << Name(shape) << ": customers side by side " << spacing.sideBySide << " px apart, one behind another "
                  << spacing.oneBehind << " px\n";
        if (shape.width * 4 >= shape.height * 3) {
            EXPECT_GE(spacing.sideBySide, kFingerPixels);
        }
    }
}

// The game's own layouts frame the board of the level in play: the first level's three by three
// stands larger than the six by six, while portrait phones keep the scene's one camera for both.
TEST_F(WindowShapes, ASmallBoardIsFramedLargerWhereTheLayoutIsTheGamesOwn) {
    constexpr int kThreeByThree = 0, kSixBySix = 25;
    for (const Shape& shape : {Shape{1280, 720}, Shape{844, 390}, Shape{768, 1024}, Shape{390, 844}}) {
        SCOPED_TRACE(Name(shape));
        Start(shape, kSixBySix);
        const float large = CustomerSpacing().sideBySide;
        Start(shape, kThreeByThree);
        const float small = CustomerSpacing().sideBySide;
        if (shape.width * 4 >= shape.height * 3) {
            EXPECT_GT(small, large * 1.2f);
        } else {
            EXPECT_NEAR(small, large, 0.5f);
        }
    }
}

}  // namespace
