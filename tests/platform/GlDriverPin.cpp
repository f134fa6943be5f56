// Mesa's driver is unloaded with each window and leaves its allocations behind, which the leak checker
// of sanitizer builds would report against this program. Opening one window before the tests and
// keeping its driver loaded for good keeps those allocations reachable.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstdlib>
#include <cstring>

#include "platform/Window.h"

namespace {

class GlDriverPin : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform::Window window(platform::WindowOptions{.width = 90, .height = 160, .assetsFolder = MEALTIDE_ASSETS_DIR});
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void*) {
                const char* name = info->dlpi_name;
                if (std::strstr(name, "_dri.so") || std::strstr(name, "libEGL_mesa")) dlopen(name, RTLD_NOW | RTLD_NOLOAD);
                return 0;
            },
            nullptr);
    }
};

const auto* const kPin = ::testing::AddGlobalTestEnvironment(new GlDriverPin);

}  // namespace
