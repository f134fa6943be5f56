#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <memory>
#include <string>

#include "level/TempFolder.h"
#include "support/MealtideCommand.h"

// Every size of the icon theme's folder, square, with see-through rounded corners around an opaque
// picture that shows the red and the blue customer.
TEST(GameIconTest, TheIconIsDrawnAtEveryDesktopSize) {
    TempFolder temp;
    KeepLibrariesLoadedInChildWindows();
    const CommandResult result = RunMealtide("author icon --out '" + temp.path().string() + "'");
    ASSERT_EQ(result.status, 0) << result.err;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::string file = (temp.path() / name / "apps" / "mealtide.png").string();
        int width = 0, height = 0, channels = 0;
        const std::unique_ptr<unsigned char, void (*)(void*)> rgba(stbi_load(file.c_str(), &width, &height, &channels, 4),
                                                                   stbi_image_free);
        ASSERT_NE(rgba, nullptr) << file;
        EXPECT_EQ(width, size);
        EXPECT_EQ(height, size);
        const auto pixel = [&](int x, int y) { return rgba.get() + static_cast<size_t>(y * size + x) * 4; };
        EXPECT_LT(pixel(0, 0)[3], 16) << "corner";
        EXPECT_LT(pixel(size - 1, size - 1)[3], 16) << "corner";
        EXPECT_EQ(pixel(size / 2, size / 2)[3], 255) << "middle";
        bool red = false, blue = false;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const unsigned char* p = pixel(x, y);
                red = red || (p[0] > 150 && p[1] < 80 && p[2] < 80);
                blue = blue || (p[2] > 150 && p[0] < 80 && p[1] < 130);
            }
        }
        EXPECT_TRUE(red && blue) << "the customers are missing";
    }
}
