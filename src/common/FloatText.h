#pragma once
#include <charconv>
#include <string>

// Floating-point numbers to and from text, as std::to_chars and std::from_chars do: the shortest
// text that reads back as the same float, and strict reading (no spaces, no '+', all or nothing).
// The browser build's libc++ has only the integer forms; there a printf/strtod version stands in.
namespace FloatText {

std::string Shortest(float value);
std::from_chars_result Read(const char* first, const char* last, float& value);
std::from_chars_result Read(const char* first, const char* last, double& value);

}  // namespace FloatText
