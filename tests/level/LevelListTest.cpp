/*
 * Checks how a folder of numbered level files becomes a list of texts in which the index is the
 * level number. LoadLevelList takes a run of files from 0 without gaps, each readable and fit to
 * play, and passes over other names. Whatever breaks these rules ends in a LevelFormatError that
 * starts with the path concerned. The tests fill a TempFolder with small levels from LevelText and
 * compare either the loaded texts or the full message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelFile.h"
#include "level/LevelList.h"
#include "level/TempFolder.h"

namespace {

// A level fit to play, told apart by its colorCount; its supply as given.
std::string LevelText(int colorCount, std::vector<int32_t> supply = {0, 0, 0}) {
    LevelData data;
    data.colorCount = colorCount;
    data.customerCount = 1;
    // One customer of colour 0 needs three items of that colour, which is just what the default
    // supply holds. Passing another supply is how a test makes a readable level that is not fit to
    // play.
    data.cells = {CellData{{0}, {0, 0, -3}, false}};
    data.supply = std::move(supply);
    return WriteLevelText(data);
}

TEST(LevelList, LoadsLevelsInNumberOrderAndIgnoresOtherFiles) {
    TempFolder folder;
    // Written out of order, and past 9 so that name order (10 before 2) would be wrong.
    for (int n : {11, 3, 0, 10, 2, 7, 1, 9, 4, 8, 6, 5})
        folder.Write("ChessData_" + std::to_string(n) + ".json", LevelText(n));
    // Near misses of the name pattern: no number, lower case, and an ending after .json. None of
    // the files holds a level, so taking up any of them would end in an error.
    folder.Write("notes.txt", "not a level");
    folder.Write("ChessData_x.json", "not a level");
    folder.Write("chessdata_12.json", "not a level");
    folder.Write("ChessData_12.json.tmp", "not a level");
    folder.Write(".ChessData_12.json.tmp", "not a level");
    std::filesystem::create_directory(folder.path() / "ChessData_old");

    const std::vector<std::string> texts = LoadLevelList(folder.path());
    ASSERT_EQ(texts.size(), 12u);
    // Each level carries its number as colorCount, so this proves that the position in the list is
    // the number in the name.
    for (int n = 0; n < 12; ++n) EXPECT_EQ(ReadLevelText(texts[static_cast<size_t>(n)], "").colorCount, n) << "level " << n;
    EXPECT_EQ(texts[4], LevelText(4)) << "the text is kept as written";
}

TEST(LevelList, BrokenFoldersNameTheFolderOrFileAndTheFault) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;  // name, text
        std::string fault;                                       // after "<folder>/"
    };
    const std::string good = LevelText(1);
    // Numbers are compared by value, so 01 and 1 clash as level 1. The long row of nines is more
    // than a 64-bit integer holds; it must still count as a high number, with level 1 reported as
    // the first gap.
    const Case cases[] = {
        {{{"ChessData_0.json", good}, {"ChessData_2.json", good}},
         ": ChessData_1.json is missing, though ChessData_2.json is there"},
        {{{"ChessData_1.json", good}}, ": ChessData_0.json is missing, though ChessData_1.json is there"},
        {{{"ChessData_0.json", good}, {"ChessData_1.json", good}, {"ChessData_01.json", good}},
         ": ChessData_01.json and ChessData_1.json are both level 1"},
        {{{"ChessData_0.json", good}, {"ChessData_99999999999999999999999.json", good}},
         ": ChessData_1.json is missing, though ChessData_99999999999999999999999.json is there"},
        {{}, ": holds no level files (ChessData_0.json, ChessData_1.json, ...)"},
        {{{"readme.md", "levels go here"}}, ": holds no level files (ChessData_0.json, ChessData_1.json, ...)"},
        {{{"ChessData_0.json", good}, {"ChessData_1.json", R"({"colorCount": "two"})"}},
         "/ChessData_1.json: \"colorCount\" is a string, expected an integer"},
        {{{"ChessData_0.json", good}, {"ChessData_1.json", LevelText(1, {0, 0})}},
         "/ChessData_1.json: colorProductList: colour 0: 2 items for 1 customer, who needs 3"},
        {{{"ChessData_0.json", LevelText(0, {})}, {"ChessData_1.json", good}},
         "/ChessData_0.json: colorProductList: missing or empty: no food for the level's 1 customer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // A fresh folder for each case, since files left by one case could fill a gap the next one
        // needs.
        TempFolder folder;
        for (const auto& [name, text] : c.files) folder.Write(name, text);
        try {
            LoadLevelList(folder.path());
            ADD_FAILURE() << "loaded a broken folder";
        } catch (const LevelFormatError& error) {
            // The fault text starts with ":" when the folder as a whole is wrong and with "/" when
            // one file is, so joining it to the folder's path gives the full message in both
            // cases.
            EXPECT_EQ(std::string(error.what()), folder.path().string() + c.fault);
        }
    }
}

TEST(LevelList, MissingFolderOrAFileInItsPlace) {
    TempFolder folder;
    const auto file = folder.Write("levels", "a file, not a folder");
    // Both differ from a folder that exists but holds no levels, so a mistyped path is not
    // reported as an empty folder.
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder.path() / "missing", ": no such folder"},
        {file, ": not a folder"},
    };
    for (const auto& [path, fault] : cases) {
        try {
            LoadLevelList(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const LevelFormatError& error) {
            EXPECT_EQ(std::string(error.what()), path.string() + fault);
        }
    }
}

}  // namespace
