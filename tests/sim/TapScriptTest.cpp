/*
 * Feeds scripts to ParseTapScript, as text and as named files, and checks either the sorted taps
 * it returns or the TapScriptError it throws.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "sim/TapScript.h"

TEST(TapScript, ReadsEntriesInTimeOrder) {
    // Stray spaces, a blank line and a trailing semicolon add no entries, and the tap at 1.5,
    // written first, comes back second, behind 0.2.
    const auto taps = ParseTapScript(" 1.5@-1,-3 ;0.2@0.5,-4\n\n2@-1.5,-5.0;");
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_DOUBLE_EQ(taps[0].time, 0.2);
    EXPECT_FLOAT_EQ(taps[0].x, 0.5f);
    EXPECT_FLOAT_EQ(taps[0].z, -4);
    EXPECT_DOUBLE_EQ(taps[1].time, 1.5);
    EXPECT_FLOAT_EQ(taps[2].x, -1.5f);
    EXPECT_FALSE(taps[2].undo);
}

TEST(TapScript, AnUndoEntryTakesItsPlaceInTimeOrder) {
    const auto taps = ParseTapScript("1@0,-3; 1.5 @ undo ;2@1,-3");
    ASSERT_EQ(taps.size(), 3u);
    EXPECT_TRUE(taps[1].undo);
    EXPECT_DOUBLE_EQ(taps[1].time, 1.5);
    EXPECT_FALSE(taps[0].undo || taps[2].undo);
    for (const char* bad : {"-1@undo", "1@undo,2", "1@Undo"}) EXPECT_THROW(ParseTapScript(bad), TapScriptError) << bad;
}

TEST(TapScript, ReadsAFile) {
    const std::string path = ::testing::TempDir() + "taps.txt";
    std::ofstream(path) << "0.5@0,-3\n1@1,-3\n";
    EXPECT_EQ(ParseTapScript("@" + path).size(), 2u);
    EXPECT_THROW(ParseTapScript("@/no/such/file"), TapScriptError);
}

TEST(TapScript, RefusesMalformedEntries) {
    // The last script opens with a good tap: one bad entry refuses the whole script instead of
    // being dropped from it.
    for (const char* bad : {"1", "1@2", "x@1,2", "1@1,2,3", "-1@0,0", "1@,2", "nan@0,0", "inf@0,0", "1@nan,0",
                            "1@0,-inf", "1@1e300,0", "86400.5@0,0", "1@0,1000.5", "0.5@0,0;nan@0,0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ParseTapScript(bad), TapScriptError);
    }
    EXPECT_EQ(ParseTapScript("86400@-1000,1000").size(), 1u);  // the ends of the ranges
}

TEST(TapScript, MessagesQuoteControlCharactersEscaped) {
    try {
        // The escape byte must come out as the four characters \x1b, so that a terminal showing
        // the message does not act on it.
        ParseTapScript("1@\x1b[2J,0");
        FAIL() << "accepted";
    } catch (const TapScriptError& error) {
        EXPECT_EQ(std::string(error.what()), "tap \"1@\\x1b[2J,0\": x \"\\x1b[2J\" is not a number from -1000 to 1000");
    }
}
