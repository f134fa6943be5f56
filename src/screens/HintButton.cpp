/*
 * Keeps at most one question to the hint source running: a press starts a coroutine that polls for
 * the answer, and a new attempt cancels it.
 */
#include "screens/HintButton.h"

#include "analytics/AnalyticsBridge.h"
#include "engine/GameObject.h"
#include "presentation/HandPointer.h"
#include "screens/ScreenSwitcher.h"

void HintButton::AskForHint() {
    if (!source) return;
    if (AnalyticsBridge* bridge = AnalyticsBridge::Instance.get()) bridge->CallEvent(AnalyticsBridge::EventType::Hint);
    // Must come before Think starts: the source reports a new attempt once, so left to the next
    // Update it would cancel the question just asked.
    NoticeNewBoard();
    StopCoroutine(thinking_);
    thinking_ = StartCoroutine(Think());
}

void HintButton::TryAgain() {
    if (noWinNote) noWinNote->SetActive(false);
    ScreenSwitcher::Instance().TryAgain();
}

void HintButton::Update() { NoticeNewBoard(); }

void HintButton::NoticeNewBoard() {
    if (!source || !source->NewAttempt()) return;
    // A new attempt: a question about the last one has no answer any more.
    StopCoroutine(thinking_);
    if (noWinNote) noWinNote->SetActive(false);
}

engine::Task HintButton::Think() {
    HintSource::Answer answer;
    while ((answer = source->Advise()).advice == HintSource::Advice::Wait) co_await engine::NextFrame();
    if (answer.advice == HintSource::Advice::Tap)
        HandPointer::Instance().PointAt(answer.tapPoint);
    else if (noWinNote)
        noWinNote->SetActive(true);
    thinking_ = {};
}
