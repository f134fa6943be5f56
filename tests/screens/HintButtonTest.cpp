// The play screen's Hint button in the real scene: the hand points at the plan's next customer, or
// a note says that the board can no longer be won.
#include <gtest/gtest.h>

#include "board/Board.h"
#include "board/Cell.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "play/LevelController.h"
#include "presentation/HandAnimate.h"
#include "presentation/HandPointer.h"
#include "screens/HintButton.h"
#include "sim/AutoPlayer.h"
#include "sim/Simulator.h"
#include "support/Fingertip.h"

namespace {

// One file of customers, the exit at the top (z = -3).
std::string FileLevel(const std::vector<int32_t>& colours, const std::vector<int32_t>& supply) {
    LevelData level;
    for (size_t i = 0; i < colours.size(); ++i)
        level.cells.push_back(CellData{{colours[i]}, {0, 0, -3.0f - static_cast<float>(i)}, false});
    level.customerCount = static_cast<int32_t>(colours.size());
    level.customerColors = colours;
    level.supply = supply;
    return WriteLevelText(level);
}

class HintScene {
public:
    explicit HintScene(const std::string& level) : sim_(Options(level)) {
        Steps(120);  // the level has started and the loading cover is gone
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) sim_.engine().Step();
    }
    void PressHint() {
        HintButton* hint = sim_.engine().scene().FindObjectOfType<HintButton>();
        ASSERT_NE(hint, nullptr);
        sim_.engine().input().PressPointer(AutoPlayer::CentreOf(hint->gameObject()));
        Steps(1);
        sim_.engine().input().ReleasePointer();
        Steps(60);
    }
    engine::GameObject* Find(const std::string& name) { return sim_.engine().scene().Find(name); }

private:
    static SimOptions Options(const std::string& level) {
        SimOptions options;
        options.levelTexts = {level};
        return options;
    }
    engine::LogCapture quiet_;
    Simulator sim_;
};

}  // namespace

TEST(HintButton, PointsTheHandAtTheCustomerWhoseFoodIsInFront) {
    // Only the front customer can leave at first; the customer behind it comes next.
    HintScene scene(FileLevel({0, 1}, {0, 0, 0, 1, 1, 1}));
    scene.PressHint();
    HandPointer& mouse = HandPointer::Instance();
    ASSERT_TRUE(mouse.pointing());
    // A tap where the fingertip is seen picks the front customer's cell.
    const Cell* picked = CellUnderFingertip(mouse.hand->gameObject());
    ASSERT_NE(picked, nullptr);
    EXPECT_FLOAT_EQ(picked->transform().position().x, 0);
    EXPECT_FLOAT_EQ(picked->transform().position().z, -3);
}

TEST(HintButton, SaysSoWhenTheBoardCanNoLongerBeWon) {
    // Every front item is for the customer at the back, behind four customers nobody can serve.
    HintScene scene(FileLevel({1, 2, 3, 4, 0}, {0, 1, 2, 0, 3, 4, 0, 1, 2, 3, 4, 1, 2, 3, 4}));
    scene.PressHint();
    EXPECT_FALSE(HandPointer::Instance().pointing());
    engine::GameObject* note = scene.Find("NoWinNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->activeInHierarchy());
}
