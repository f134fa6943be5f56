// The UI: layout on the screen, what lies on top under the pointer, and button clicks.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/UiSystem.h"

using namespace engine;

namespace {

// Stands in for a game script as the receiver of a button's onClick. AddButton puts one on each
// button it makes, and Clicks reads the count back.
struct ClickCounter : Behaviour {
    int clicks = 0;
    void OnClick_Count() { ++clicks; }
};

// Builds small UI trees in a real engine. GoogleTest makes a new fixture for each test, so
// objects, screen size and pointer state never carry over from one test to the next.
class UiSystemTest : public ::testing::Test {
protected:
    GameObject& AddCanvas(const char* name, int sortingOrder = 0) {
        GameObject& go = scene.CreateObject(name);
        go.AddComponent<Canvas>().sortingOrder = sortingOrder;
        return go;
    }
    // An element at a fixed place in reference units: anchored to the parent's bottom-left corner.
    GameObject& AddElement(const char* name, GameObject& parent, Vec2 position, Vec2 size) {
        GameObject& go = scene.CreateObject(name, &parent);
        RectTransform& rect = go.AddComponent<RectTransform>();
        // With both anchors on the same point the parent's size adds nothing, so sizeDelta is the
        // element's whole size. The zero pivot makes anchoredPosition the place of its lower left
        // corner.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return go;
    }
    GameObject& AddImage(const char* name, GameObject& parent, Vec2 position, Vec2 size, bool raycastTarget = true) {
        GameObject& go = AddElement(name, parent, position, size);
        go.AddComponent<Image>().raycastTarget = raycastTarget;
        return go;
    }
    Button& AddButton(const char* name, GameObject& parent, Vec2 position, Vec2 size) {
        Button& button = AddElement(name, parent, position, size).AddComponent<Button>();
        // The counter must sit on the button's own object, because Clicks looks it up there.
        button.onClick.Subscribe<&ClickCounter::OnClick_Count>(&button.gameObject().AddComponent<ClickCounter>());
        return button;
    }
    // Works only for buttons made by AddButton: the counter is dereferenced without a null check.
    static int Clicks(const Button& button) { return button.gameObject().GetComponent<ClickCounter>()->clicks; }

    // At 1080 x 1920 the canvas scale is 1, so in tests that leave the size alone the reference
    // units of an element equal screen pixels. The engine must stay declared above the two
    // references below, which are initialised from it.
    Engine engine{EngineOptions{.seed = 1, .screenWidth = 1080, .screenHeight = 1920}};
    Scene& scene = engine.scene();
    UiSystem& ui = engine.ui();
};

void ExpectRect(const UiRect& actual, Vec2 min, Vec2 max) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.max.x, max.x, 1e-3f);
    EXPECT_NEAR(actual.max.y, max.y, 1e-3f);
}

}  // namespace

TEST_F(UiSystemTest, AnchoredLayoutScalesWithTheScreen) {
    GameObject& canvas = AddCanvas("Canvas");
    // A bar across the top, 150 units below the top edge and 200 high, holding a 150 x 50 label
    // 300 units right of its centre.
    RectTransform& bar = scene.CreateObject("TopBar", &canvas).AddComponent<RectTransform>();
    // The anchors span the parent's full width along its top edge, so a sizeDelta.x of 0 means
    // exactly as wide as the parent. The pivot is on the bar's top edge, which therefore lies at
    // 1920 - 150 = 1770, with the bottom at 1570.
    bar.anchorMin = {0, 1};
    bar.anchorMax = {1, 1};
    bar.pivot = {0.5f, 1};
    bar.anchoredPosition = {0, -150};
    bar.sizeDelta = {0, 200};
    GameObject& group = scene.CreateObject("Group", &bar.gameObject());  // no rect: passes the bar's on
    RectTransform& label = scene.CreateObject("Label", &group).AddComponent<RectTransform>();
    // Anchors and pivot keep their defaults, which centre the label. The bar's centre is (540,
    // 1670), so the label's is (840, 1670), and half its size to each side gives x 765 to 915 and
    // y 1645 to 1695.
    label.anchoredPosition = {300, 0};
    label.sizeDelta = {150, 50};

    struct Case {
        int width, height;
        float scale;
        Vec2 barMin, barMax, labelMin, labelMax;
    };
    // Offsets and sizes grow with the scale, while anchors follow the real screen. In the last
    // case the bar's top is 4320 - 150 * 1.5 = 4095 and its height 200 * 1.5 = 300.
    const Case cases[] = {
        {1080, 1920, 1.0f, {0, 1570}, {1080, 1770}, {765, 1645}, {915, 1695}},
        {540, 960, 0.5f, {0, 785}, {540, 885}, {382.5f, 822.5f}, {457.5f, 847.5f}},
        // Twice as tall for the width: width ratio 1, height ratio 2.25, scale their geometric mean.
        {1080, 4320, 1.5f, {0, 3795}, {1080, 4095}, {877.5f, 3907.5f}, {1102.5f, 3982.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine.SetScreenSize(c.width, c.height);
        EXPECT_NEAR(ui.ScaleFactor(*canvas.GetComponent<Canvas>()), c.scale, 1e-6f);
        ExpectRect(ui.ScreenRect(bar), c.barMin, c.barMax);
        ExpectRect(ui.ScreenRect(label), c.labelMin, c.labelMax);
    }
}

TEST_F(UiSystemTest, ACanvasInsideAnotherShrinksOnlyAsFarAsItsFitSizeNeeds) {
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& overlay = scene.CreateObject("Overlay", &canvas);
    // The inner scale is the smallest of the outer scale, width / 900 and height / 1200. At 1280 x
    // 720 these are 0.667, 1.42 and 0.6, so 0.6 wins.
    overlay.AddComponent<Canvas>().fitSize = {900, 1200};
    RectTransform& card = scene.CreateObject("Card", &overlay).AddComponent<RectTransform>();
    card.sizeDelta = {900, 1200};
    struct Case {
        int width, height;
        float outer, inner;  // the scale of the canvas and of the overlay
    };
    // Portrait: the overlay's scale is the canvas's; a short window: its height decides; a narrow one: its width.
    for (const Case c : {Case{1080, 1920, 1.0f, 1.0f}, Case{1280, 720, 2.0f / 3, 0.6f}, Case{360, 1920, 0.57735f, 0.4f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        engine.SetScreenSize(c.width, c.height);
        EXPECT_NEAR(ui.ScaleFactor(*canvas.GetComponent<Canvas>()), c.outer, 1e-5f);
        EXPECT_NEAR(ui.ScaleFactor(*overlay.GetComponent<Canvas>()), c.inner, 1e-5f);
        const Vec2 centre = Vec2(static_cast<float>(c.width), static_cast<float>(c.height)) * 0.5f;
        // The inner scale replaces the outer one and is not multiplied by it: at 1280 x 720 the
        // card is 540 x 720 and just fills the height.
        ExpectRect(ui.ScreenRect(card), centre - Vec2(450, 600) * c.inner, centre + Vec2(450, 600) * c.inner);
    }
}

TEST_F(UiSystemTest, AnElementsOwnTransformMovesAndSizesIt) {
    engine.SetScreenSize(540, 960);  // scale factor 0.5
    GameObject& canvas = AddCanvas("Canvas");
    GameObject& coin = AddElement("Coin", canvas, {100, 100}, {80, 80});
    // The local position is in reference units too. The corner starts at (50, 50) on the screen
    // and moves by (20, -10) to (70, 40). The local scale then shrinks the 40 pixel side to 20
    // about the pivot, which is that same corner.
    coin.transform().SetLocalPosition({40, -20, 0});
    coin.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(ui.ScreenRect(*coin.GetComponent<RectTransform>()), {70, 40}, {90, 60});
}

TEST_F(UiSystemTest, HitTestPicksTheTopMostElementThatTakesThePointer) {
    // Hierarchy: the popup's canvas comes first but sorts above the screen's canvas.
    GameObject& popupCanvas = AddCanvas("PopupCanvas", 5);
    GameObject& popup = AddImage("Popup", popupCanvas, {0, 1000}, {500, 500});
    GameObject& screen = AddCanvas("ScreenCanvas");
    GameObject& backdrop = AddImage("Backdrop", screen, {0, 0}, {1080, 1500});
    Button& play = AddButton("Play", screen, {100, 100}, {800, 1300});
    AddImage("Shine", screen, {100, 100}, {800, 300}, /*raycastTarget=*/false);
    // Last on its canvas and as large as the screen, it would win every point outside the popup if
    // inactive objects counted. The "nothing there" point lies within both this and the stray
    // image.
    AddImage("Hidden", screen, {0, 0}, {1080, 1920}).SetActive(false);
    AddImage("Stray", scene.CreateObject("NoCanvas"), {0, 0}, {1080, 1920});  // not UI: never hit

    struct Case {
        const char* what;
        Vec2 point;
        GameObject* expected;
    };
    // The popup's point (200, 1200) is also inside Play and the backdrop, so only the sorting
    // order can decide it.
    const Case cases[] = {
        {"later in hierarchy lies on top", {600, 600}, &play.gameObject()},
        {"a picture that ignores the pointer lets it through", {150, 150}, &play.gameObject()},
        {"only the backdrop", {1000, 50}, &backdrop},
        {"higher sorting order wins over later", {200, 1200}, &popup},
        {"nothing there", {900, 1800}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ui.HitTest(c.point), c.expected);
    }
}

TEST_F(UiSystemTest, PointerOverUIIsSetOnlyOverElementsThatTakeThePointer) {
    GameObject& canvas = AddCanvas("Canvas");
    AddImage("Panel", canvas, {0, 0}, {500, 500});
    AddImage("Decoration", canvas, {600, 0}, {400, 400}, /*raycastTarget=*/false);
    Input& input = engine.input();
    // The second point is inside the decoration, the third over nothing at all, and the last just
    // within the panel's lower right corner.
    const std::pair<Vec2, bool> moves[] = {{{100, 100}, true}, {{700, 100}, false}, {{100, 900}, false}, {{499, 1}, true}};
    for (const auto& [position, over] : moves) {
        input.PressPointer(position);
        engine.Step();
        EXPECT_EQ(engine.input().PointerOverUI(), over) << position.x << "," << position.y;
        // Letting go and stepping once more makes the next round start with a new press.
        input.ReleasePointer();
        engine.Step();
    }
    // A mouse merely hovering (button up) is over nothing.
    input.MovePointer({100, 100});
    // The same point gave true in the first round, so the button being up is the only difference.
    engine.Step();
    EXPECT_FALSE(engine.input().PointerOverUI());
}

TEST_F(UiSystemTest, AButtonClicksWhenThePointerGoesDownAndUpOverIt) {
    GameObject& canvas = AddCanvas("Canvas");
    Button& a = AddButton("A", canvas, {0, 0}, {400, 200});
    Button& b = AddButton("B", canvas, {500, 0}, {400, 200});
    // The icon takes the pointer itself, so it is what lies on top at (30, 30), and the press has
    // to reach the button on its parent.
    AddImage("Icon", a.gameObject(), {10, 10}, {50, 50});  // inside A: a press on it is a press on A
    const Vec2 overA{100, 100}, overIcon{30, 30}, overB{600, 100}, outside{100, 1000};

    struct Case {
        const char* what;
        Vec2 down, up;
        bool aInteractable;
        int aClicks, bClicks;
    };
    const Case cases[] = {
        {"down and up over A", overA, overA, true, 1, 0},
        {"on A's icon", overIcon, overA, true, 1, 0},
        {"down on A, up on B", overA, overB, true, 0, 0},
        {"down outside, up on A", outside, overA, true, 0, 0},
        {"A not interactable", overA, overA, false, 0, 0},
    };
    Input& input = engine.input();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buttons live through all the cases and their counts add up, so each case checks the
        // difference.
        const int aBefore = Clicks(a), bBefore = Clicks(b);
        a.interactable = c.aInteractable;
        input.PressPointer(c.down);
        engine.Step();
        // No case starts on B, so a press that isn't outside is on A or its icon.
        EXPECT_EQ(a.pressed(), c.aInteractable && c.down != outside);
        EXPECT_EQ(Clicks(a), aBefore);  // nothing yet while held
        // The move comes before the release and both fall in one step, so the pointer goes up at
        // the new place.
        input.MovePointer(c.up);
        input.ReleasePointer();
        engine.Step();
        // A second step without new input would reveal a click that came late or twice.
        engine.Step();
        EXPECT_FALSE(a.pressed());
        EXPECT_EQ(Clicks(a) - aBefore, c.aClicks);
        EXPECT_EQ(Clicks(b) - bBefore, c.bClicks);
    }
}

TEST_F(UiSystemTest, ATapWithinOneFrameClicksAndAButtonHiddenWhileHeldDoesNot) {
    GameObject& canvas = AddCanvas("Canvas");
    Button& button = AddButton("Next", canvas, {0, 0}, {400, 200});
    Input& input = engine.input();
    // Both calls come before a single step, so the button sees the press and the release in the
    // same frame and must still count one click.
    input.PressPointer({100, 100});
    input.ReleasePointer();
    engine.Step();
    EXPECT_EQ(Clicks(button), 1);

    input.PressPointer({100, 100});
    engine.Step();
    button.gameObject().SetActive(false);
    input.ReleasePointer();
    engine.Step();
    // Shown again before the checks: the hidden button must have dropped its press, not merely put
    // off the click. The count of 1 is still that of the first tap.
    button.gameObject().SetActive(true);
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(Clicks(button), 1);
}
