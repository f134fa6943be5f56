#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <string>

#include "level/TempFolder.h"
#include "support/MealtideCommand.h"

// The real `mealtide author screenshots --size`: every picture, under its usual name, at the size
// asked for; a size that is no window is refused before any picture is drawn.
TEST(ScreenshotsCommandTest, ThePicturesKeepTheirNamesAtTheSizeAskedFor) {
    TempFolder temp;
    KeepLibrariesLoadedInChildWindows();
    const CommandResult result = RunMealtide("author screenshots --out '" + temp.path().string() + "' --size 640x360");
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* name : {"level-0-start.png", "gates-and-obstacles.png", "complete.png", "symbols.png", "fail.png", "settings.png"}) {
        int width = 0, height = 0, channels = 0;
        ASSERT_EQ(stbi_info((temp.path() / name).string().c_str(), &width, &height, &channels), 1) << name;
        EXPECT_EQ(width, 640) << name;
        EXPECT_EQ(height, 360) << name;
    }

    const CommandResult refused = RunMealtide("author screenshots --out '" + (temp.path() / "none").string() + "' --size 640");
    EXPECT_NE(refused.status, 0);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "none"));
}
