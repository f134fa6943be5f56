// The layers of src/: the order of the folders is the code block of the "Layers" section of
// docs/architecture.md, top first, and a file may include its own folder and the folders below it.
// An include cycle between folders needs an include that points up, so this finds every cycle too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folders of the layer block, top first; empty when the page has no such block.
std::vector<std::string> LayerOrder(const std::string& page) {
    static const std::regex block(R"(## Layers\n+```\n([^`]*)```)");
    static const std::regex line(R"(^src/([a-z]+)/)");
    std::smatch found;
    if (!std::regex_search(page, found, block)) return {};
    std::vector<std::string> folders;
    std::istringstream lines(found[1].str());
    for (std::string text; std::getline(lines, text);)
        if (std::smatch folder; std::regex_search(text, folder, line)) folders.push_back(folder[1].str());
    return folders;
}

// Every fault of the checkout at root: folders of src/ missing from the order, and includes of a
// folder above the including file's own, as "src/board/Board.cpp:11: includes play/Level.h, above board".
std::vector<std::string> LayerFaults(const fs::path& root) {
    const std::vector<std::string> order = LayerOrder(ReadAll(root / "docs" / "architecture.md"));
    if (order.empty()) return {"docs/architecture.md has no code block under \"## Layers\""};
    // Height of each folder: 0 for the top one.
    const auto height = [&](const std::string& folder) {
        return static_cast<long>(std::find(order.begin(), order.end(), folder) - order.begin());
    };
    const auto known = [&](const std::string& folder) { return height(folder) < static_cast<long>(order.size()); };

    std::vector<std::string> faults;
    std::vector<fs::path> files;
    for (const auto& folder : fs::directory_iterator(root / "src")) {
        if (!folder.is_directory()) continue;
        const std::string name = folder.path().filename().string();
        if (!known(name)) faults.push_back("src/" + name + " is not in the layer order");
        for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
            if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    static const std::regex include(R"(^\s*#\s*include\s*"(([a-z]+)/[^"]+)\")");
    for (const fs::path& file : files) {
        const std::string where = fs::relative(file, root).generic_string();
        const std::string own = fs::relative(file, root / "src").begin()->string();
        std::ifstream in(file);
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch found;
            if (!std::regex_search(line, found, include)) continue;
            const std::string target = found[2].str();
            if (!known(target) || !known(own) || height(target) >= height(own)) continue;
            faults.push_back(where + ":" + std::to_string(number) + ": includes " + found[1].str() + ", above " + own);
        }
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& fault : faults) text += fault + "\n";
    return text;
}

// A checkout of its own in a fresh folder: the layer page and the given source files.
class LayerCheckout {
public:
    explicit LayerCheckout(const std::string& page) : root_(fs::temp_directory_path() / ("layers-" + Unique())) {
        fs::create_directories(root_ / "docs");
        std::ofstream(root_ / "docs" / "architecture.md") << page;
    }
    ~LayerCheckout() { fs::remove_all(root_); }
    void Write(const std::string& path, const std::string& text) const {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path) << text;
    }
    const fs::path& root() const { return root_; }

private:
    static std::string Unique() {
        static int count = 0;
        return std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + std::to_string(++count) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    fs::path root_;
};

const char* const kPage =
    "# How it is built\n\n## Layers\n\n```\nsrc/top/     the top\nsrc/middle/  between\nsrc/bottom/  the bottom\n```\n";

TEST(Layers, FaultsAreIncludesAboveTheirFolderAndFoldersOutsideTheOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"down and within a folder",
         {{"src/top/A.cpp", "#include \"top/A.h\"\n#include \"middle/B.h\"\n#include \"bottom/C.h\"\n#include <vector>\n"},
          {"src/middle/B.h", "#pragma once\n#include \"bottom/C.h\"\n#include \"glm/vec3.hpp\"\n"}},
         {}},
        {"one include up",
         {{"src/middle/B.cpp", "#include \"middle/B.h\"\n\n#include \"top/A.h\"\n"}},
         {"src/middle/B.cpp:3: includes top/A.h, above middle"}},
        {"a cycle of two folders",
         {{"src/bottom/C.h", "#include \"middle/B.h\"\n"}, {"src/middle/B.h", "#include \"bottom/C.h\"\n"}},
         {"src/bottom/C.h:1: includes middle/B.h, above bottom"}},
        {"a file below its folder's first level, indented",
         {{"src/bottom/web/D.cpp", "  #  include \"top/A.h\"\n"}},
         {"src/bottom/web/D.cpp:1: includes top/A.h, above bottom"}},
        {"a folder the order leaves out",
         {{"src/side/E.cpp", "#include \"bottom/C.h\"\n"}},
         {"src/side is not in the layer order"}},
    };
    for (const Case& c : cases) {
        const LayerCheckout checkout(kPage);
        for (const auto& [path, text] : c.files) checkout.Write(path, text);
        EXPECT_EQ(Joined(LayerFaults(checkout.root())), Joined(c.faults)) << c.name;
    }
}

TEST(Layers, APageWithoutTheLayerBlockIsAFault) {
    const LayerCheckout checkout("# How it is built\n\nNo order here.\n");
    checkout.Write("src/top/A.cpp", "#include \"bottom/C.h\"\n");
    EXPECT_EQ(Joined(LayerFaults(checkout.root())), "docs/architecture.md has no code block under \"## Layers\"\n");
}

TEST(Layers, TheGameIncludesOnlyItsOwnFolderAndTheFoldersBelow) {
    const fs::path root = MEALTIDE_SOURCE_DIR;
    ASSERT_GT(LayerOrder(ReadAll(root / "docs" / "architecture.md")).size(), 10u);
    EXPECT_EQ(Joined(LayerFaults(root)), "");
}

}  // namespace
