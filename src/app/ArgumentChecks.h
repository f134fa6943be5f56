#pragma once
#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

// Checks of command-line values, run before any work: each refusal is one short line naming the
// value and what was expected (a bad value is quoted with its control characters escaped).
namespace argument_checks {

// A finite decimal number from min to max.
CLI::Validator Decimal(double min, double max);
// A whole number in plain digits (and a leading minus where min < 0), from min to max.
CLI::Validator Whole(long long min, long long max);
// A seed: a whole number from 0 to 18446744073709551615 in plain digits.
CLI::Validator Seed();
CLI::Validator NotEmpty();
// A window size WxH, each side a whole number from 64 to 8192.
CLI::Validator WindowSize();

// Asked before a run whose output (`what`, for the message) goes to file: an output that could not be
// written would be lost after the run had already changed the stored progress. Throws
// std::runtime_error naming the file; leaves no file behind that was not there.
void CheckWritable(const std::filesystem::path& file, const std::string& what);

}  // namespace argument_checks
