/*
 * Pins down the JSON form of a level: the exact text written, the layouts accepted on reading, and
 * the messages for what is refused. The first tests work on strings through WriteLevelText and
 * ReadLevelText; later ones go through real files in a TempFolder, where replacing, size limits
 * and leftovers matter. Reading faults arrive as LevelFormatError, with a message made of the
 * file's name, the place in the JSON and the fault. Writing reports a failing path as
 * runtime_error and an unwritable record as invalid_argument.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/LevelFile.h"
#include "level/TempFolder.h"

namespace {

// Values that a careless writer or reader would change: negative zeros, a float with no exact
// binary form (0.1), a tiny one, one that needs eight digits, and both ends of the 32-bit integer
// range. The record need not be playable, since only its way through the file is tested.
LevelData BoardWithEverything() {
    LevelData data;
    data.colorCount = 3;
    data.customerCount = 6;
    data.cells = {
        {{2, 0, 1}, {-0.5f, 0, -3}, true},
        {{1}, {0.5f, -0.0f, -4}, false},
        {{0}, {-0.0f, 0, -3}, false},
        {{2}, {0.1f, 1e-7f, 123456.79f}, false},
    };
    data.obstaclesList = {{{1.5f, 0, -5}}, {{-1.5f, 0, -0.0f}}};
    data.customerColors = {0, 1, 2, 2, 0, 1};
    data.supply = {1, 2, 0, 0, 2, 1, 2147483647, -2147483648};
    return data;
}

TEST(LevelFile, WritesIndentedKeysInFieldOrderWithExactNumbers) {
    LevelData data;
    data.colorCount = 1;
    data.customerCount = 2;
    data.cells = {{{0, 0}, {2, 0, -3}, true}};
    data.obstaclesList = {{{0.5f, 0, -5}}};
    data.customerColors = {0, 0};
    // The whole text is compared, so key order, four-space indent, ".0" on whole floats and the
    // final newline are all part of the format. Keys differ from field names: customerCount is
    // "humanCount", cells are "slotsList", supply is "colorProductList". The key "colorHumanList"
    // stands both in a cell and at the top level, with different meanings: that cell's customers,
    // and the level's whole list.
    EXPECT_EQ(WriteLevelText(data), R"({
    "colorCount": 1,
    "humanCount": 2,
    "slotsList": [
        {
            "colorHumanList": [
                0,
                0
            ],
            "slotPosition": {
                "x": 2.0,
                "y": 0.0,
                "z": -3.0
            },
            "isGate": true
        }
    ],
    "obstaclesList": [
        {
            "obstaclePosition": {
                "x": 0.5,
                "y": 0.0,
                "z": -5.0
            }
        }
    ],
    "colorHumanList": [
        0,
        0
    ],
    "colorProductList": []
}
)");
}

TEST(LevelFile, RoundTripKeepsEveryFieldAndOrderExactly) {
    const LevelData data = BoardWithEverything();
    const std::string text = WriteLevelText(data);
    const LevelData read = ReadLevelText(text, "ChessData_0.json");
    EXPECT_EQ(read, data);
    // As floats -0.0 and 0.0 compare equal, so a comparison of values does not show a lost sign;
    // signbit does.
    EXPECT_TRUE(std::signbit(read.cells[1].cellPosition.y));
    EXPECT_TRUE(std::signbit(read.cells[2].cellPosition.x));
    EXPECT_TRUE(std::signbit(read.obstaclesList[1].obstaclePosition.z));
    EXPECT_NE(text.find("\"x\": 0.1,"), std::string::npos) << "floats are written as their shortest decimal";
    // Writing what was read gives the same text again, so opening and saving a level leaves its
    // file unchanged.
    EXPECT_EQ(WriteLevelText(read), text);
}

TEST(LevelFile, ReadsAnotherWritersLayout) {
    // Compact, keys shuffled, integer and decimal coordinates, a whole 3.0 as an integer, a key we do not know.
    const LevelData read = ReadLevelText(
        "{\"colorProductList\":[0,0,0],\"slotsList\":[{\"isGate\":false,\"slotPosition\":{\"z\":-3,\"x\":-1.0,\"y\":0},"
        "\"colorHumanList\":[0]}],\"humanCount\":1,\"comment\":\"by hand\",\"colorCount\":3.0,"
        "\"obstaclesList\":[ { \"obstaclePosition\" :\n\t{\"x\": -1, \"y\": 0.0, \"z\": -4.0} } ]}",
        "ChessData_7.json");
    LevelData expected;
    expected.colorCount = 3;
    expected.customerCount = 1;
    expected.cells = {{{0}, {-1, 0, -3}, false}};
    expected.obstaclesList = {{{-1, 0, -4}}};
    expected.supply = {0, 0, 0};
    // The 3.0 has become the integer 3, and the "comment" key has left no trace in the record.
    EXPECT_EQ(read, expected);
}

TEST(LevelFile, MissingKeysKeepInitialValues) {
    // The file name is only there for messages; no such file has to exist.
    EXPECT_EQ(ReadLevelText("{}", "ChessData_0.json"), LevelData{});
    const LevelData withoutSupply = ReadLevelText(R"({"humanCount": 1, "slotsList": [{}]})", "ChessData_0.json");
    EXPECT_TRUE(withoutSupply.supply.empty());
    ASSERT_EQ(withoutSupply.cells.size(), 1u);
    // An empty cell object is accepted as an initial CellData. This leniency ends inside a
    // position: once "slotPosition" is given, all three coordinates must be there, as a case of
    // the next test shows.
    EXPECT_EQ(withoutSupply.cells[0], CellData{});
    // After reading, a missing list and an empty one can no longer be told apart.
    EXPECT_EQ(ReadLevelText(R"({"humanCount": 1, "slotsList": [{}], "colorProductList": []})", "ChessData_0.json"),
              withoutSupply);
}

TEST(LevelFile, MalformedTextsNameTheFileAndTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Faults are placed by path: a top-level key is named directly, a nested one after its place,
    // as in slotsList[2].slotPosition, and a list item by its index. The numbers sit just past
    // their limits: 2147483648 is one above the largest 32-bit integer, 1e39 fits a double but not
    // a 32-bit float (about 3.4e38 at most), and 1e400 does not even fit a double, so it fails as
    // "not JSON" before any field is looked at.
    const Case cases[] = {
        {"", "not JSON: "},
        {"{\"colorCount\": 1", "not JSON: "},
        {"{} {}", "not JSON: "},
        {R"({"humanCount": 1e400})", "not JSON: "},
        {"[]", "the level is an array, expected an object"},
        {"null", "the level is null, expected an object"},
        {R"({"colorCount": "3"})", "\"colorCount\" is a string, expected an integer"},
        {R"({"humanCount": 2.5})", "\"humanCount\" is a fractional number (2.5), expected an integer"},
        {R"({"humanCount": 2147483648})", "\"humanCount\" is 2147483648, outside the 32-bit integer range"},
        {R"({"humanCount": -2147483649})", "\"humanCount\" is -2147483649, outside the 32-bit integer range"},
        {R"({"humanCount": 1e10})", "\"humanCount\" is 10000000000.0, outside the 32-bit integer range"},
        {R"({"slotsList": {}})", "\"slotsList\" is an object, expected an array"},
        {R"({"slotsList": [{}, 3]})", "slotsList: [1] is a number, expected an object"},
        {R"({"slotsList": [{}, {}, {"slotPosition": {"x": 0, "y": "0", "z": -3}}]})",
         "slotsList[2].slotPosition: \"y\" is a string, expected a number"},
        {R"({"slotsList": [{"slotPosition": {"x": 0, "z": -3}}]})", "slotsList[0].slotPosition: \"y\" is missing"},
        {R"({"slotsList": [{"slotPosition": [0, 0, -3]}]})",
         "slotsList[0]: \"slotPosition\" is an array, expected an object"},
        {R"({"slotsList": [{"isGate": 1}]})", "slotsList[0]: \"isGate\" is a number, expected true or false"},
        {R"({"slotsList": [{"colorHumanList": [0, "1"]}]})",
         "slotsList[0].colorHumanList: [1] is a string, expected an integer"},
        {R"({"colorProductList": [null]})", "colorProductList: [0] is null, expected an integer"},
        {R"({"colorHumanList": 0})", "\"colorHumanList\" is a number, expected an array"},
        {R"({"obstaclesList": [{"obstaclePosition": {"x": 1e39, "y": 0, "z": 0}}]})",
         "obstaclesList[0].obstaclePosition: \"x\" is 1e+39, outside the 32-bit float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReadLevelText(c.text, "ChessData_3.json");
            ADD_FAILURE() << "read without an error";
        } catch (const LevelFormatError& error) {
            const std::string message = error.what();
            // Only the start is compared, because after "not JSON: " comes further detail that the
            // test does not fix.
            EXPECT_TRUE(message.starts_with(std::string("ChessData_3.json: ") + c.fault)) << message;
        }
    }
}

TEST(LevelFile, WriteReplacesTheFileAndReadsBack) {
    TempFolder folder;
    const auto path = folder.Write("ChessData_0.json", "old text that is much longer than nothing at all");
    WriteLevelFile(path, BoardWithEverything());
    EXPECT_EQ(ReadLevelFile(path), BoardWithEverything());
    // The empty record's text is shorter than the one it replaces. If the old tail stayed behind,
    // the file would no longer be one JSON value and the read below would fail.
    WriteLevelFile(path, LevelData{});
    EXPECT_EQ(ReadLevelFile(path), LevelData{});
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file is left";
}

TEST(LevelFile, FailedWritesNameThePathAndLeaveNoFile) {
    TempFolder folder;
    const auto missingFolder = folder.path() / "missing" / "ChessData_0.json";
    // The inner catch looks at the message and throws again, so that the outer check still sees
    // the exception. Without the rethrow the outer check would fail; without the outer check a
    // write that throws nothing would pass.
    EXPECT_THROW(
        {
            try {
                WriteLevelFile(missingFolder, LevelData{});
            } catch (const std::runtime_error& error) {
                EXPECT_TRUE(std::string(error.what()).starts_with(missingFolder.string() + ": cannot write"))
                    << error.what();
                throw;
            }
        },
        std::runtime_error);

    // A folder in the file's place cannot be replaced: the folder stays and the temporary file goes.
    const auto occupied = folder.path() / "ChessData_1.json";
    std::filesystem::create_directory(occupied);
    EXPECT_THROW(WriteLevelFile(occupied, LevelData{}), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(occupied));
    // The one entry is the occupied folder itself. The count also shows that the first write did
    // not create "missing" on its way.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // A position that is not a number cannot be written, and nothing is.
    LevelData broken;
    // JSON has no form for NaN, so the fault lies in the record and not in the path.
    broken.cells = {{{0}, {0, NAN, 0}, false}};
    const auto path = folder.path() / "ChessData_2.json";
    try {
        // invalid_argument is not a runtime_error, so a caller can tell a bad record from a
        // failing disk. The message still starts with the path and names the cell and coordinate.
        WriteLevelFile(path, broken);
        ADD_FAILURE() << "wrote a position that is not a number";
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(std::string(error.what()),
                  path.string() + ": slotsList[0].slotPosition: \"y\" is not a finite number");
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(LevelFile, UnreadableFilesNameThePath) {
    TempFolder folder;
    // At the limit a file is still read (and found not to be JSON); one byte more and it is refused.
    const auto largest = folder.Write("ChessData_1.json", std::string(kMaxLevelFileBytes, ' '));
    const auto tooLarge = folder.Write("ChessData_2.json", std::string(kMaxLevelFileBytes + 1, ' '));
    // Blanks alone are not JSON, so the "not JSON" fault for the largest file proves that it got
    // past the size check. /dev/zero never ends and has no length to ask for beforehand, so the
    // limit has to hold while reading; a reader that went on to the end of the file would never
    // return.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder.path() / "ChessData_9.json", "cannot be read: No such file or directory"},
        {folder.path(), "is a folder, not a file"},
        {largest, "not JSON: "},
        {tooLarge, "larger than a level file may be (1 MiB)"},
        {"/dev/zero", "larger than a level file may be (1 MiB)"},
    };
    for (const auto& [path, fault] : cases) {
        try {
            ReadLevelFile(path);
            ADD_FAILURE() << "read " << path;
        } catch (const LevelFormatError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(path.string() + ": " + fault)) << error.what();
        }
    }
}

TEST(LevelFile, UnknownKeysAreReportedWhereTheyStandAndOtherwiseIgnored) {
    const std::string text = R"({"colorCount": 1, "colourCount": 2, "slotsList": [{"isGate&": true,
        "slotPosition": {"x": 0, "y": 0, "z": -3, "w": 1}}], "obstaclesList": [{"obstaclePosition":
        {"x": 1, "y": 0, "z": -3}, "size": 2}]})";
    std::vector<std::string> warnings;
    const LevelData read = ReadLevelText(text, "ChessData_0.json", &warnings);
    // Warnings come in the order of the text and give the place, but unlike errors not the file
    // name.
    EXPECT_EQ(warnings, (std::vector<std::string>{"unknown key \"colourCount\", ignored",
                                                  "slotsList[0]: unknown key \"isGate&\", ignored",
                                                  "slotsList[0].slotPosition: unknown key \"w\", ignored",
                                                  "obstaclesList[0]: unknown key \"size\", ignored"}));
    // The warnings list is optional, and leaving it out does not change what is read.
    EXPECT_EQ(read, ReadLevelText(text, "ChessData_0.json"));
    EXPECT_EQ(read.colorCount, 1);
    // "isGate&" is not taken for "isGate", so the cell keeps its initial false.
    EXPECT_FALSE(read.cells[0].isGate);
}

}  // namespace
