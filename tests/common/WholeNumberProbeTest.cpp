// The developer probe logs "A" only for a whole number.
#include "common/WholeNumberProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

TEST(TestProbe, LogsAOnlyWhenAIsWhole) {
    const struct {
        float a;
        int lines;
    } cases[] = {{0, 1}, {3, 1}, {-2, 1}, {1e9f, 1}, {2.5f, 0}, {-0.25f, 0},
                 {std::numeric_limits<float>::infinity(), 0}, {std::nanf(""), 0}};
    engine::Engine engine{engine::EngineOptions{.seed = 1}};
    auto& probe = engine.scene().CreateObject("Test").AddComponent<::WholeNumberProbe>();
    for (const auto& c : cases) {
        engine::LogCapture log;
        probe.a = c.a;
        (probe.TEST)();  // parenthesised: TEST is also the test framework's macro
        EXPECT_EQ(log.Count("A"), c.lines) << c.a;
        EXPECT_EQ(log.lines().size(), static_cast<size_t>(c.lines)) << c.a;
    }
}

}  // namespace
