/*
 * Runs the real icon command into a scratch folder, then decodes each picture it should have
 * written and checks its size, the opacity of its corners and middle, and its colours. The
 * expected files are listed in one table, five for the browser and nine for the desktop, and all
 * go through the same checks.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <memory>
#include <string>
#include <vector>

#include "level/TempFolder.h"
#include "support/MealtideCommand.h"

// Every size of the icon theme's folder and every icon of the browser build, square, showing the red
// and the blue customer on an opaque picture: with see-through rounded corners, or opaque to the
// corners where a launcher or a phone cuts its own shape.
TEST(GameIconTest, TheIconIsDrawnAtEveryDesktopSizeAndForTheBrowser) {
    TempFolder temp;
    KeepLibrariesLoadedInChildWindows();
    const CommandResult result =
        RunMealtide("author icon --out '" + temp.path().string() + "' --web '" + (temp.path() / "web").string() + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    struct Icon {
        std::string file;
        int size;
        bool rounded;
    };
    std::vector<Icon> icons = {{"web/favicon.png", 32, true},
                               {"web/icon-192.png", 192, true},
                               {"web/icon-512.png", 512, true},
                               {"web/icon-maskable-512.png", 512, false},
                               {"web/apple-touch-icon.png", 180, false}};
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512})
        icons.push_back({std::to_string(size) + "x" + std::to_string(size) + "/apps/mealtide.png", size, true});
    // The trace names the file in every failure below.
    for (const auto& [name, size, rounded] : icons) {
        SCOPED_TRACE(name);
        const std::string file = (temp.path() / name).string();
        int width = 0, height = 0, channels = 0;
        // Asking for 4 channels makes each pixel four bytes even if the file has no alpha. A
        // failed load gives null, caught below before a pixel is read.
        const std::unique_ptr<unsigned char, void (*)(void*)> rgba(stbi_load(file.c_str(), &width, &height, &channels, 4),
                                                                   stbi_image_free);
        ASSERT_NE(rgba, nullptr) << file;
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
        // Rows follow one another from the top: in a 16-pixel icon, pixel (1, 2) starts at byte (2
        // * 16 + 1) * 4 = 132.
        const auto pixel = [&](int x, int y) { return rgba.get() + static_cast<size_t>(y * size + x) * 4; };
        for (const unsigned char* corner : {pixel(0, 0), pixel(size - 1, size - 1)}) {
            // A rounded corner may keep a trace of alpha, below 16 of 255; an unrounded one must
            // be fully opaque.
            if (rounded) EXPECT_LT(corner[3], 16) << "corner";
            else EXPECT_EQ(corner[3], 255) << "corner";
        }
        EXPECT_EQ(pixel(size / 2, size / 2)[3], 255) << "middle";
        bool red = false, blue = false;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const unsigned char* p = pixel(x, y);
                // One clearly red and one clearly blue pixel anywhere are enough, so the check
                // holds from 16 pixels to 512. Blue may carry more green, up to 129.
                red = red || (p[0] > 150 && p[1] < 80 && p[2] < 80);
                blue = blue || (p[2] > 150 && p[0] < 80 && p[1] < 130);
            }
        }
        EXPECT_TRUE(red && blue) << "the customers are missing";
    }
}
