#include <iostream>

#include <CLI/CLI.hpp>

#include "app/AuthorCommands.h"
#include "app/PlayCommand.h"
#include "app/SimCommand.h"

int main(int argc, char** argv) {
    CLI::App app{"Mealtide: a tap puzzle game of hungry customers and a food shelf"};
    app.set_version_flag("--version", std::string("mealtide ") + MEALTIDE_VERSION);
    // A bad argument is one line naming the fault.
    app.failure_message([](const CLI::App*, const CLI::Error& error) { return std::string("mealtide: ") + error.what() + "\n"; });
    AuthorCommands author(app, std::cout);
    SimCommand sim(app, std::cout, std::cerr);
    PlayCommand play(app, std::cerr);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version end here too, with status 0; a bad argument always ends with 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    if (play.chosen(app)) return play.Run();
    return author.exitStatus() != 0 ? author.exitStatus() : sim.exitStatus();
}
