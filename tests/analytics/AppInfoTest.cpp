// The build's publisher identifiers come from the environment, never from code or the log.
#include "analytics/AppInfo.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

TEST(AppInfo, FieldsComeFromTheEnvironmentAndAreNeverLogged) {
    // Pairs each variable with a pointer to the member it fills, so that one loop can set and
    // check them all.
    const struct {
        const char* variable;
        std::string AppInfo::*field;
    } fields[] = {
        {"MEALTIDE_NAME_GAME", &AppInfo::NameGame}, {"MEALTIDE_APP_ID", &AppInfo::AppID},
        {"MEALTIDE_BUNDLE_ID", &AppInfo::BundleID}, {"MEALTIDE_SOCIAL_APP_ID", &AppInfo::SocialAppID},
        {"MEALTIDE_GAME_KEY", &AppInfo::GameKey},   {"MEALTIDE_SECRET_KEY", &AppInfo::SecretKey},
    };
    // The variables must be set before the component is created below. The secret key's is then
    // removed, to show that a missing variable leaves the field's value alone.
    for (const auto& f : fields) ::setenv(f.variable, (std::string("value of ") + f.variable).c_str(), 1);
    ::unsetenv("MEALTIDE_SECRET_KEY");

    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    engine::LogCapture log;
    const engine::Template recipe{"AppInfo", [](engine::GameObject& root) {
                                      // Stands for a value set by the scene, which must survive
                                      // when the environment has none.
                                      root.AddComponent<AppInfo>().SecretKey = "left by the scene";
                                  }};
    const AppInfo& info = *engine.scene().Instantiate(recipe).GetComponent<AppInfo>();
    for (const auto& f : fields) {
        const std::string expected =
            f.field == &AppInfo::SecretKey ? "left by the scene" : std::string("value of ") + f.variable;
        // A failure names the variable; the unset after it keeps the values from later tests in
        // this process.
        EXPECT_EQ(info.*f.field, expected) << f.variable;
        ::unsetenv(f.variable);
    }
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
