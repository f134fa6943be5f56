#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

// `mealtide author ...`: the level author's tools, one subcommand of "author" each.
class AuthorCommands {
public:
    // Adds "author" and its subcommands to the app; reports go to out.
    AuthorCommands(CLI::App& app, std::ostream& out);

    // After the app has parsed: the exit status of the author command that ran (0 when none ran).
    int exitStatus() const { return exitStatus_; }

private:
    void AddValidate(CLI::App& author);
    // One line per fault, format or board, of every file; 1 when any was found, else 0.
    int Validate() const;

    std::ostream& out_;
    std::vector<std::string> validateFiles_;
    int exitStatus_ = 0;
};
