#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzzers ask of one input, shared by the libFuzzer programs and the corpus replay in the
// test suite. Each returns an empty text when the input was handled soundly, else what went wrong;
// a crash or sanitizer report is a failure as well.

// The input as a level text: read (a LevelFormatError is a sound refusal), checked, and every level
// read is written and read back to the same record; a level that passes the checks keeps passing.
std::string FuzzLevelFile(const uint8_t* data, size_t size);

// The input as a level text that, when it passes the checks (after its customerCount and supply are made
// to fit its cells, if they do not), the bot plays for a few seconds of game time through the real
// scene; the attempt must end in a known outcome and never throw.
std::string FuzzLevelPlay(const uint8_t* data, size_t size);
