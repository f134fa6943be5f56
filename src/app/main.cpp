#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Mealtide: a tap puzzle game of hungry customers and a food shelf"};
    app.set_version_flag("--version", std::string("mealtide ") + MEALTIDE_VERSION);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
