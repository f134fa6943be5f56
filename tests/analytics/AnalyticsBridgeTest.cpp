// The analytics bridge: events wait for the service's readiness and carry the stored level of the
// moment they are sent; the log lines; a scene given no service.
#include "analytics/AnalyticsBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/ShellFixture.h"

namespace {

class Bridge : public ShellFixture {
protected:
    // Copies only the texts, so that a test can compare the whole log in order and an extra line
    // fails it as surely as a missing one.
    std::vector<std::string> Lines() const {
        std::vector<std::string> texts;
        for (const auto& line : log.lines()) texts.push_back(line.text);
        return texts;
    }
    // The current frame as the text that follows the @ in CallsText.
    std::string Frame() const { return std::to_string(engine.time().frameCount()); }

    engine::LogCapture log;
};

TEST_F(Bridge, ReadyOnlyAfterAWinSendsTheWaitingEventsWithTheAdvancedLevel) {
    // With readiness held back, the start and the win both happen while nothing can be sent.
    sdk.holdReady = true;
    LoadFirstLevel();
    WinLevel();
    ASSERT_GT(FramesUntil([&] { return ui->CompletionScreen->activeSelf(); }), 0);
    // A further second of frames shows that the events go on waiting and are not sent once some
    // delay has passed.
    StepFrames(kFramesPerSecond);
    EXPECT_FALSE(bridge->isInit);
    EXPECT_TRUE(sdk.notifications().empty());

    sdk.ReportReady();
    StepFrames(1);
    // Both calls carry level 1, though the level started was 0: the win had moved the stored level
    // on before either was sent. Both also bear the same frame, so one frame empties the whole
    // wait.
    EXPECT_EQ(CallsText(sdk.notifications()), "NotifyLevelStarted 1@" + Frame() + ", NotifyLevelCompleted 1@" + Frame());
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Quillon Analytics Waiting Start",
                           "Quillon Analytics Waiting Complete",
                           "BRISKEN SDK INIT READY",
                           "Quillon Analytics Call Start MapLevel1",
                           "Quillon Analytics Call Complete MapLevel1",
                       }));
}

TEST_F(Bridge, ReadyBeforeTheFirstLevelSendsItsStartInTheSameFrame) {
    sdk.holdReady = true;
    sdk.ReportReady();
    StepFrames(1);
    EXPECT_EQ(CallsText(sdk.notifications()), "NotifyLevelStarted 0@1");
    // Even with the service ready first, the start event passes through the waiting line before
    // its call; only the order against the ready line differs from the test above.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "BRISKEN SDK INIT READY",
                           "Quillon Analytics Waiting Start",
                           "Quillon Analytics Call Start MapLevel0",
                       }));
}

TEST_F(Bridge, EachEventSendsItsNotification) {
    const struct {
        AnalyticsBridge::EventType event;
        const char* call;
        const char* notification;
    } cases[] = {
        {AnalyticsBridge::EventType::Start, "Quillon Analytics Call Start MapLevel4", "NotifyLevelStarted"},
        {AnalyticsBridge::EventType::Complete, "Quillon Analytics Call Complete MapLevel4", "NotifyLevelCompleted"},
        {AnalyticsBridge::EventType::Fail, "Quillon Analytics Call Fail MapLevel4", "NotifyLevelFailed"},
        {AnalyticsBridge::EventType::Undo, "Quillon Analytics Call Undo MapLevel4", "NotifyUndoUsed"},
        {AnalyticsBridge::EventType::Hint, "Quillon Analytics Call Hint MapLevel4", "NotifyHintUsed"},
    };
    LoadFirstLevel();
    ASSERT_TRUE(bridge->isInit);
    // Moves the stored level to 4, the number expected in each log line and notification below.
    data->LevelGame(4);
    for (const auto& c : cases) {
        bridge->CallEvent(c.event);
        EXPECT_EQ(Lines().back(), c.call);
        // No frame is stepped between the event and this check, so the call must have been made at
        // once, at the engine's present time.
        EXPECT_EQ(sdk.notifications().back(), (RecordingAnalyticsSdk::Call{c.notification, 4, engine.time().time()}));
    }
}

TEST_F(Bridge, WithoutAServiceTheBridgeRecordsOnItsOwnAndBecomesReady) {
    // The service is set on the class, so it takes the reload to build a bridge that finds none.
    AnalyticsBridge::SetSdk(nullptr);
    Reload();
    // Counted after the reload, so that only calls made from here on would show up as a difference
    // at the end.
    const size_t sharedCalls = sdk.calls().size();
    EXPECT_EQ(FramesUntil([&] { return bridge->isInit; }), 61);
    StepFrames(1);
    // The cast gives null if the bridge's service is of another type, which the assertion turns
    // into a failure before own is used.
    auto* own = dynamic_cast<RecordingAnalyticsSdk*>(&bridge->sdk());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(CallsText(own->notifications()), "NotifyLevelStarted 0@61");
    EXPECT_EQ(sdk.calls().size(), sharedCalls);
}

}  // namespace
