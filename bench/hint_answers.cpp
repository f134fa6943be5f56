// The hint's slowest answers off its stored plan, per shipped level, in the browser's engine: the
// positions and the scaling of bench_solver's BM_HintFromReachedPositions, compiled as the browser
// build is. web/hint-answers.mjs runs it in headless Chromium or in Node (make web-hint-answers).
#include <emscripten.h>

#include <cstdio>

#include "HintPositions.h"
#include "engine/Log.h"

extern "C" EMSCRIPTEN_KEEPALIVE double HintAnswersOfLevel(int levelNumber) {
    const HintAnswers answers = HintAnswersFromReachedPositions("/assets/levels", levelNumber);
    std::printf("level %d: %zu positions, worst search %zu states in %.3f s, hint answer %.3f s\n", levelNumber,
                answers.positions, answers.worstStates, answers.worstSearchSeconds, answers.WorstAnswerSeconds());
    std::fflush(stdout);
    return answers.WorstAnswerSeconds();
}

int main() {
    engine::Log::SetStderrLevel(engine::LogLevel::Warning);
    return 0;
}
