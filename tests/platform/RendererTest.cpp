// Real frames drawn offscreen and read back: a lit box under the camera, UI on top, screenshots.
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "engine/Log.h"
#include "engine/Ui.h"
#include "platform/Gl.h"
#include "platform/MeshBatch.h"
#include "platform/ShapePainter.h"

using namespace engine;

namespace {

// Draws small hand-built scenes in the window fixture, reads the pixels back and compares them
// with expected colours. Each test that checks a picture fills the scene, runs frames so that the
// change gets drawn, and only then captures; a shot taken earlier keeps showing the old state.
// Flat interface colours are held to a tight tolerance, while lit surfaces and text edges get
// loose bounds or comparisons between channels. Sample points come from the drawable size, not
// from fixed pixels.
const Color kRed{1, 0, 0, 1};
const Color kInk{0.05f, 0.1f, 0.6f, 1};

// BuildScene is called by the tests that want it, not during set-up, so the others start without
// its box and label.
class RendererTest : public WindowFixture {
protected:
    // A red box in the middle and a label in the top-left corner.
    void BuildScene() {
        GameObject& box = scene.CreateObject("Box");
        box.AddComponent<MeshFilter>().sharedMesh = {"box", MeshShape::Box, {1.5f, 1.5f, 1.5f}};
        box.AddComponent<MeshRenderer>().sharedMaterials = {{"red", kRed, ""}};
        box.transform().SetEulerAngles({20, 30, 0});

        // The covering-image test looks this object up by name, so the two must change together.
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        GameObject& label = scene.CreateObject("Level", &canvas);
        auto& rect = label.AddComponent<RectTransform>();
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 1};
        // On a 1080 x 1920 canvas the label ends at 20 + 500 = 520 across and 20 + 200 = 220 down,
        // inside the left half (540) and top eighth (240) where the ink is counted.
        rect.anchoredPosition = {20, -20};
        rect.sizeDelta = {500, 200};
        auto& text = label.AddComponent<Text>();
        text.text = "LEVEL 12";
        text.color = kInk;
        text.fontSize = 110;
        text.alignment = TextAnchor::UpperLeft;
    }

    // Pixels of the shot within tolerance of colour, inside [x0, x1) x [y0, y1) (y from the top).
    static int CountNear(const platform::Screenshot& shot, Color colour, int x0, int y0, int x1, int y1) {
        // Each match adds 1 and an empty range gives 0. The bounds are not clamped, so callers
        // must keep them within the shot.
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) count += Near(shot.Pixel(x, y), colour, 0.2f);
        return count;
    }
};

}  // namespace

TEST_F(RendererTest, DrawsTheLitBoxUnderTheCameraAndTheLabelTopLeft) {
    BuildScene();
    RunFrames(3);
    const platform::Screenshot shot = window->Capture();
    ASSERT_EQ(shot.width(), window->drawableWidth());
    ASSERT_EQ(shot.height(), window->drawableHeight());
    const int w = shot.width(), h = shot.height();

    const Color centre = shot.Pixel(w / 2, h / 2);
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_LT(centre.g, 0.25f);
    EXPECT_LT(centre.b, 0.25f);
    EXPECT_EQ(CountNear(shot, kRed, 0, 0, w, h / 6), 0) << "the box stays in the middle";

    // The label's block (its top-left tenth of the screen) holds ink; the opposite corner none.
    EXPECT_GT(CountNear(shot, kInk, 0, 0, w / 2, h / 8), 20);
    EXPECT_EQ(CountNear(shot, kInk, w / 2, h * 7 / 8, w, h), 0);
    const Color sky = shot.Pixel(w - 2, 2), ground = shot.Pixel(w - 2, h - 2);
    // Blue minus red measures how cool a colour is whatever its brightness: a sky at 0.4 needs a
    // ground below 0.2.
    EXPECT_GT(sky.b - sky.r, ground.b - ground.r + 0.2f) << "the backdrop runs from sky at the top to warm below";
}

// Each face is read when a label first needs it: the regular and the bold one both draw, each its own.
TEST_F(RendererTest, RegularAndBoldLabelsEachDrawInTheirOwnFace) {
    BuildScene();
    RunFrames(1);  // the bold face first
    Text& label = *scene.Find("Level")->GetComponent<Text>();
    const platform::Screenshot bold = window->Capture();
    label.bold = false;
    RunFrames(1);
    const platform::Screenshot regular = window->Capture();
    const int w = regular.width(), h = regular.height();
    const int regularInk = CountNear(regular, kInk, 0, 0, w / 2, h / 8);
    EXPECT_GT(regularInk, 20);
    EXPECT_GT(CountNear(bold, kInk, 0, 0, w / 2, h / 8), regularInk * 5 / 4) << "bold strokes are heavier";
}

// A still mesh's vertices are kept from the frame before: one that turns another colour or moves
// away must not be drawn as it was.
TEST_F(RendererTest, AMeshDrawnAgainShowsItsNewColourAndPlace) {
    BuildScene();
    RunFrames(2);
    const int w = window->drawableWidth(), h = window->drawableHeight();
    ASSERT_GT(window->Capture().Pixel(w / 2, h / 2).r, 0.6f);

    GameObject& box = *scene.Find("Box");
    box.GetComponent<MeshRenderer>()->sharedMaterials = {{"blue", {0, 0, 1, 1}, ""}};
    RunFrames(1);
    const Color blue = window->Capture().Pixel(w / 2, h / 2);
    EXPECT_GT(blue.b, 0.6f);
    EXPECT_LT(blue.r, 0.25f);

    box.transform().SetPosition({100, 0, 0});
    RunFrames(1);
    const Color sky = window->Capture().Pixel(w / 2, h / 2);
    EXPECT_FALSE(Near(sky, blue, 0.2f)) << "the box is gone from the middle";
}

// A busy board's meshes go to the driver in parts: the farthest mesh, sent in the last part behind
// hundreds of near ones, is drawn too, and from the vertices kept as well as from fresh ones.
TEST_F(RendererTest, TheFarthestMeshOfAPassOfManyPartsIsDrawn) {
    GameObject& far = scene.CreateObject("Far");
    far.AddComponent<MeshFilter>().sharedMesh = {"box", MeshShape::Box, {4, 4, 4}};
    far.AddComponent<MeshRenderer>().sharedMaterials = {{"red", kRed, ""}};
    far.transform().SetPosition({0, 0, 20});
    for (int column = -8; column <= 8; ++column)
        for (int row = -14; row <= 14; ++row) {
            if (std::abs(column) < 4 && std::abs(row) < 4) continue;  // the middle stays open to the far box
            GameObject& ball = scene.CreateObject("Ball");
            ball.AddComponent<MeshFilter>().sharedMesh = {"ball", MeshShape::Sphere, {0.16f, 0.16f, 0.16f}};
            ball.AddComponent<MeshRenderer>().sharedMaterials = {{"ink", kInk, ""}};
            ball.transform().SetPosition({0.2f * static_cast<float>(column), 0.2f * static_cast<float>(row), 0});
        }
    for (int frame = 0; frame < 2; ++frame) {
        window->Invalidate();  // the second frame is the same: drawn again from the vertices kept
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        RunFrames(1);
        glEndQuery(GL_PRIMITIVES_GENERATED);
        GLuint64 triangles = 0;
        glGetQueryObjectui64v(query, GL_QUERY_RESULT, &triangles);
        glDeleteQueries(1, &query);
        ASSERT_GT(triangles, 3 * platform::MeshBatch::kTrianglesPerPart) << "the pass makes several parts";
        const platform::Screenshot shot = window->Capture();
        EXPECT_GT(CountNear(shot, kInk, 0, 0, shot.width(), shot.height()), 1000) << "the near balls are drawn";
        const Color middle = shot.Pixel(shot.width() / 2, shot.height() / 2);
        EXPECT_GT(middle.r, 0.6f) << "frame " << frame;
        EXPECT_LT(middle.b, 0.25f) << "frame " << frame;
    }
}

TEST_F(RendererTest, AHeldButtonDrawsDarker) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& buttonObject = scene.CreateObject("Next", &canvas);
    buttonObject.AddComponent<RectTransform>().sizeDelta = {600, 300};
    buttonObject.AddComponent<Image>().color = {0.2f, 0.8f, 0.3f, 1};
    const Button& button = buttonObject.AddComponent<Button>();
    const int cx = window->drawableWidth() / 2, cy = window->drawableHeight() / 2;

    RunFrames(1);
    const Color idle = window->Capture().Pixel(cx, cy);
    EXPECT_TRUE(Near(idle, {0.2f, 0.8f, 0.3f, 1}, 0.02f));
    // The centre serves both as pointer position and as sample point, so it makes no difference
    // that the pointer's y runs up and the shot's runs down.
    engine.input().PressPointer({static_cast<float>(cx), static_cast<float>(cy)});
    RunFrames(1);
    // Checked before the colour, so a press that missed the button is not mistaken for a drawing
    // error.
    ASSERT_TRUE(button.pressed());
    const Color held = window->Capture().Pixel(cx, cy);
    EXPECT_LT(held.g, idle.g - 0.1f);
}

TEST_F(RendererTest, CanvasesStackBySortingOrderAndImagesTakeTheirSpriteShape) {
    auto addCanvas = [&](int order, Color colour, const char* sprite) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>().sortingOrder = order;
        GameObject& panel = scene.CreateObject("Panel", &canvas);
        panel.AddComponent<RectTransform>().sizeDelta = {800, 800};
        Image& image = panel.AddComponent<Image>();
        image.color = colour;
        image.sprite.name = sprite;
    };
    const Color top{0.9f, 0.3f, 0.6f, 1};
    addCanvas(5, top, "circle");
    addCanvas(0, {0.1f, 0.1f, 0.9f, 1}, "");  // later in the hierarchy, lower in order: underneath
    RunFrames(1);
    const platform::Screenshot shot = window->Capture();
    const int cx = shot.width() / 2, cy = shot.height() / 2;
    // That is 320 canvas units each way from the centre: within the square panel's half side of
    // 400, but about 453 along the diagonal, beyond the circle's radius of 400. A shot 270 pixels
    // wide gives 80.
    const int inset = static_cast<int>(0.4f * static_cast<float>(shot.width()) * 800 / 1080);  // near the panel's corner
    EXPECT_TRUE(Near(shot.Pixel(cx, cy), top, 0.02f));
    EXPECT_TRUE(Near(shot.Pixel(cx - inset, cy - inset), {0.1f, 0.1f, 0.9f, 1}, 0.02f)) << "outside the circle";
}

// Images of one shape, and texts of one font and size, may share a draw across an image of another
// shape, but never where they overlap it: the later one stays on top.
TEST_F(RendererTest, ImagesOfOneShapeAndTextsOfOneFontKeepTheirOrderWhereAnotherShapeOverlapsThem) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    std::vector<GameObject*> pieces;
    auto addPiece = [&](Vec2 centre, float size, Color colour, const char* sprite, bool text) {
        GameObject& piece = scene.CreateObject("Piece", &canvas);
        pieces.push_back(&piece);
        auto& rect = piece.AddComponent<RectTransform>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = {size, size};
        if (!text) {
            Image& image = piece.AddComponent<Image>();
            image.color = colour;
            image.sprite.name = sprite;
            return;
        }
        Text& label = piece.AddComponent<Text>();
        label.text = "\u2588";  // a full block: the glyph fills its box
        label.fontSize = 200;
        label.color = colour;
    };
    const Color first{0.9f, 0.2f, 0.2f, 1}, between{0.2f, 0.8f, 0.3f, 1}, last{0.2f, 0.3f, 0.9f, 1}, apart{0.9f, 0.8f, 0.2f, 1};
    for (const bool texts : {false, true}) {
        SCOPED_TRACE(texts ? "texts" : "circles");
        for (GameObject* piece : pieces) scene.DestroyImmediate(*piece);
        pieces.clear();
        addPiece({-130, 0}, 300, first, "circle", texts);
        addPiece({0, 0}, 300, between, "", false);
        addPiece({130, 0}, 300, last, "circle", texts);
        addPiece({0, 500}, 200, apart, "circle", texts);  // overlaps nothing: may be drawn with the first
        RunFrames(1);
        const platform::Screenshot shot = window->Capture();
        const float scale = static_cast<float>(shot.width()) / 1080;  // reference units to pixels
        auto at = [&](float x, float y) {
            return shot.Pixel(shot.width() / 2 + static_cast<int>(x * scale), shot.height() / 2 - static_cast<int>(y * scale));
        };
        EXPECT_TRUE(Near(at(-100, 0), between, 0.02f)) << "the square over the first";
        EXPECT_TRUE(Near(at(100, 0), last, 0.02f)) << "the last over the square";
        EXPECT_TRUE(Near(at(0, 500), apart, 0.02f));
    }
}

// A loading cover bigger than the screen fills it to the corners and hides the world, but not what
// stands on it; a see-through one lets the world show, and so does a round one, whose corners are open.
TEST_F(RendererTest, AScreenCoveringImageFillsItToTheCornersAndOnlyAnOpaqueOneHidesTheWorld) {
    BuildScene();
    GameObject& cover = scene.CreateObject("Cover", scene.Find("Canvas"));
    cover.AddComponent<RectTransform>().sizeDelta = {1080 * 3, 1920 * 3};
    Image& image = cover.AddComponent<Image>();
    const Color sand{0.98f, 0.82f, 0.42f, 1}, badge{0.2f, 0.3f, 0.9f, 1};
    image.color = sand;
    GameObject& onCover = scene.CreateObject("Badge", &cover);
    auto& badgeRect = onCover.AddComponent<RectTransform>();
    badgeRect.anchoredPosition = {0, 600};
    badgeRect.sizeDelta = {200, 200};
    onCover.AddComponent<Image>().color = badge;
    RunFrames(1);
    platform::Screenshot shot = window->Capture();
    const int w = shot.width(), h = shot.height();
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, h / 2}})
        EXPECT_TRUE(Near(shot.Pixel(x, y), sand, 0.02f)) << "at " << x << ", " << y;
    EXPECT_TRUE(Near(shot.Pixel(w / 2, h / 2 - static_cast<int>(600.0f * static_cast<float>(w) / 1080)), badge, 0.02f));
    onCover.SetActive(false);

    image.color.a = 0.5f;
    RunFrames(1);
    shot = window->Capture();
    EXPECT_GT(shot.Pixel(w / 2, h / 2).r - shot.Pixel(w / 2, h / 2).g, sand.r - sand.g + 0.2f) << "the red box shows through";

    image.color.a = 1;
    image.sprite.name = "circle";
    cover.GetComponent<RectTransform>()->sizeDelta = {1080 * 1.5f, 1920 * 1.5f};  // its rim crosses the corners
    RunFrames(1);
    shot = window->Capture();
    EXPECT_FALSE(Near(shot.Pixel(0, 0), sand, 0.05f)) << "the sky shows beyond the circle";
    EXPECT_TRUE(Near(shot.Pixel(w / 2, h / 2), sand, 0.02f));
}

// A frame of one colour and texts (the loading cover, the game's first frame) is painted without
// the text program: it must show every pixel as the program draws it, whatever was drawn before.
// A small image in a corner, clear of the texts, sends the same frame through the program.
TEST_F(RendererTest, TextsOverAScreenCoveringColourLookAsTheTextProgramDrawsThem) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& cover = scene.CreateObject("Cover", &canvas);
    cover.AddComponent<RectTransform>().sizeDelta = {1080 * 3, 1920 * 3};
    cover.AddComponent<Image>().color = {0.98f, 0.62f, 0.32f, 1};
    auto addText = [&](const char* text, Vec2 centre, int size, bool bold, Color colour, bool wrap) {
        GameObject& label = scene.CreateObject("Label", &cover);
        auto& rect = label.AddComponent<RectTransform>();
        rect.anchoredPosition = centre;
        rect.sizeDelta = {700, 600};
        Text& shown = label.AddComponent<Text>();
        shown.text = text;
        shown.fontSize = size;
        shown.bold = bold;
        shown.color = colour;
        shown.wrap = wrap;
    };
    addText("Mealtide", {0, 80}, 140, true, Color::White(), false);
    addText("Loading...", {0, -120}, 64, false, kInk, false);
    addText("Lines that wrap, one over the next", {-300, -500}, 72, false, {0.1f, 0.6f, 0.2f, 1}, true);
    GameObject& corner = scene.CreateObject("Corner", &canvas);
    auto& cornerRect = corner.AddComponent<RectTransform>();
    cornerRect.anchorMin = cornerRect.anchorMax = cornerRect.pivot = {1, 1};
    cornerRect.sizeDelta = {60, 60};
    corner.AddComponent<Image>().color = kRed;
    const int cornerPixels = 60 * kWidth / 1080 + 2;

    corner.SetActive(false);
    RunFrames(1);
    const platform::Screenshot painted = window->Capture();
    corner.SetActive(true);
    RunFrames(1);
    const platform::Screenshot drawn = window->Capture();
    corner.SetActive(false);
    RunFrames(1);
    const platform::Screenshot paintedAgain = window->Capture();
    const int w = painted.width(), h = painted.height();
    int differing = 0, againDiffering = 0, inked = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x >= w - cornerPixels && y < cornerPixels) continue;
            const Color a = painted.Pixel(x, y), b = drawn.Pixel(x, y), c = paintedAgain.Pixel(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
            againDiffering += a.r != c.r || a.g != c.g || a.b != c.b;
            inked += a.r != painted.Pixel(0, 0).r;
        }
    EXPECT_GT(inked, 500) << "the texts are there";
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(againDiffering, 0);
}

// Programs are built when first drawn with, so a shape the other scenes never show is drawn here.
TEST_F(RendererTest, EveryShapesProgramBuilds) {
    platform::ShapePainter shapes;
    const platform::ShapeInstance copy{.cornerRadius = 0.2f};
    const platform::ShapePainter::Range range = shapes.Add(std::span(&copy, 1));
    shapes.Upload();
    for (int shape = 0; shape <= static_cast<int>(platform::Shape::Rectangle); ++shape)
        EXPECT_NO_THROW(shapes.Draw(static_cast<platform::Shape>(shape), range)) << "shape " << shape;
}

TEST_F(RendererTest, WritesTheLastFrameAsAReadablePng) {
    BuildScene();
    RunFrames(2);
    const auto path = std::filesystem::path(::testing::TempDir()) / "mealtide_frame.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(window->WriteScreenshot(path.string()));

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, window->drawableWidth());
    EXPECT_EQ(height, window->drawableHeight());
    const platform::Screenshot shot = window->Capture();
    const size_t centre = (static_cast<size_t>(height / 2) * static_cast<size_t>(width) + static_cast<size_t>(width / 2)) * 4;
    EXPECT_NEAR(pixels[centre] / 255.0f, shot.Pixel(width / 2, height / 2).r, 1e-3f);  // top row first in the file
    EXPECT_NEAR(pixels[4 * 2] / 255.0f, shot.Pixel(2, 0).r, 1e-3f);
    stbi_image_free(pixels);

    LogCapture log;
    const std::string unwritable = (path.parent_path() / "no-such-folder" / "x.png").string();
    EXPECT_FALSE(window->WriteScreenshot(unwritable));
    EXPECT_TRUE(log.Contains("cannot write the screenshot '" + unwritable + "': No such file or directory"));
}
