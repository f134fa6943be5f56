#include "app/AuthorCommands.h"

#include <ostream>

#include "level/LevelFile.h"
#include "level/LevelValidator.h"

AuthorCommands::AuthorCommands(CLI::App& app, std::ostream& out) : out_(out) {
    CLI::App* author = app.add_subcommand("author", "Level authoring tools");
    author->require_subcommand(1);
    AddValidate(*author);
}

void AuthorCommands::AddValidate(CLI::App& author) {
    CLI::App* validate = author.add_subcommand("validate", "Check level files: their format and their board");
    validate->add_option("FILE", validateFiles_, "Level files (ChessData_<n>.json)")
        ->required()
        ->check(CLI::ExistingFile);
    validate->callback([this] { exitStatus_ = Validate(); });
}

int AuthorCommands::Validate() const {
    bool anyFault = false;
    for (const std::string& file : validateFiles_) {
        try {
            for (const LevelFault& fault : ValidateLevel(ReadLevelFile(file))) {
                out_ << file << ": " << fault.subject << ": " << fault.problem << "\n";
                anyFault = true;
            }
        } catch (const LevelFormatError& error) {
            out_ << error.what() << "\n";
            anyFault = true;
        }
    }
    out_.flush();
    return anyFault ? 1 : 0;
}
