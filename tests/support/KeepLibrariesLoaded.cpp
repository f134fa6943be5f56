// Preloaded into the game processes the window tests start. Mesa's GL driver is unloaded when a
// window closes and leaves allocations behind that nothing can trace any more; with every library
// kept loaded they stay reachable, so the leak checker reports only the game's own leaks.
extern "C" int dlclose(void*) { return 0; }
