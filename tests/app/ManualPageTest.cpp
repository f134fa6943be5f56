#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/MealtideCommand.h"

namespace {

// The manual page as a reader sees its words: font changes dropped, "\-" read as "-".
std::string ManualPageText() {
    std::ifstream file(std::string(MEALTIDE_SOURCE_DIR) + "/packaging/mealtide.6");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    text = std::regex_replace(text, std::regex(R"(\\f[BIRP])"), "");
    text = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    return text;
}

// The part of the page under the subsection heading `.SS "heading"`, up to the next heading.
std::string Subsection(const std::string& page, const std::string& heading) {
    const std::string start = ".SS \"" + heading + "\"\n";
    const size_t begin = page.find(start);
    if (begin == std::string::npos) return "";
    const size_t end = page.find("\n.S", begin + start.size());
    return page.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

struct Help {
    std::set<std::string> options;  // every long option but --help
    std::vector<std::string> subcommands;
};

Help HelpOf(const std::string& command) {
    const CommandResult result = RunMealtide(command + " --help");
    EXPECT_EQ(result.status, 0) << command;
    Help help;
    const std::regex option(R"(^  (?:-\w,)?(--[a-z][a-z-]*))");
    const std::regex subcommand(R"(^  ([a-z]+) )");
    bool inSubcommands = false;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with(":")) inSubcommands = line == "Subcommands:";
        std::smatch match;
        if (inSubcommands && std::regex_search(line, match, subcommand)) help.subcommands.push_back(match[1]);
        if (!inSubcommands && std::regex_search(line, match, option) && match[1] != "--help") help.options.insert(match[1]);
    }
    return help;
}

}  // namespace

// Every command --help lists has its subsection in the manual page, and that subsection names every
// option the command's --help prints. The game's own options (with or without "play") are under
// "mealtide [play]".
TEST(ManualPageTest, NamesEveryCommandAndOptionThatHelpPrints) {
    const std::string page = ManualPageText();
    std::vector<std::string> commands = {""};
    int leaves = 0;
    while (!commands.empty()) {
        const std::string command = commands.back();
        commands.pop_back();
        const Help help = HelpOf(command);
        for (const std::string& sub : help.subcommands) commands.push_back(command.empty() ? sub : command + " " + sub);
        if (!command.empty() && !help.subcommands.empty()) continue;  // a group: its commands have the sections
        const std::string heading = command.empty() ? "mealtide [play]" : "mealtide " + command;
        if (command == "play") {
            EXPECT_TRUE(help.options.empty()) << "play takes the game's options, listed under mealtide [play]";
            continue;
        }
        ++leaves;
        const std::string section = Subsection(page, heading);
        ASSERT_FALSE(section.empty()) << "no subsection " << heading;
        for (const std::string& option : help.options) EXPECT_NE(section.find(option), std::string::npos) << heading << " " << option;
    }
    EXPECT_GE(leaves, 7);  // the game, sim and five author commands at least
}
