#pragma once
#include <charconv>
#include <string>

// Floating-point numbers to and from text, as std::to_chars and std::from_chars do: the shortest
// text that reads back as the same float, and strict reading (no spaces, no '+', no hexadecimal,
// all or nothing).
namespace FloatText {

std::string Shortest(float value);
std::from_chars_result Read(const char* first, const char* last, float& value);
std::from_chars_result Read(const char* first, const char* last, double& value);

// The printf/strtod stand-in for a library with only the integer forms (the browser build's libc++).
// Built everywhere, so the desktop's tests hold it to the standard forms.
namespace Printf {

std::string Shortest(float value);
std::from_chars_result Read(const char* first, const char* last, float& value);
std::from_chars_result Read(const char* first, const char* last, double& value);

}  // namespace Printf
}  // namespace FloatText
