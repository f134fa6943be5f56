// Preloaded (LD_PRELOAD) into each program bench_render times to its first frame, the game and the
// empty window alike: once the first frame is presented and the driver has finished drawing it, the
// probe writes the processor time the process has used so far, all its threads, in seconds, to the
// file that FIRST_FRAME_PROBE_FILE names. What a program does after that (play, shutdown) is not in
// it. It links nothing but the C library, so that the launcher it is preloaded into too stays small.
#include <dlfcn.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

template <class Function>
Function Find(void* where, const char* name) {
    return reinterpret_cast<Function>(dlsym(where, name));
}

void WriteProcessorTime() {
    using GetProcAddress = void* (*)(const char*);
    using Finish = void (*)();
    if (const auto getProcAddress = Find<GetProcAddress>(RTLD_DEFAULT, "SDL_GL_GetProcAddress"))
        if (const auto finish = reinterpret_cast<Finish>(getProcAddress("glFinish"))) finish();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const char* path = std::getenv("FIRST_FRAME_PROBE_FILE");
    if (!path) return;
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%.6f\n", Seconds(usage.ru_utime) + Seconds(usage.ru_stime));
        std::fclose(file);
    }
}

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
    using Swap = void (*)(SDL_Window*);
    static const auto swap = Find<Swap>(RTLD_NEXT, "SDL_GL_SwapWindow");
    static bool measured = false;
    swap(window);
    if (!measured) {
        measured = true;
        WriteProcessorTime();
    }
}
