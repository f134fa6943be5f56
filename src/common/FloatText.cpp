#include "common/FloatText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <type_traits>

// libc++ before 14 declares no floating-point to_chars/from_chars.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define MEALTIDE_PRINTF_FLOATS 1
#endif

namespace FloatText {
namespace {

#ifdef MEALTIDE_PRINTF_FLOATS
template <class T>
std::from_chars_result ReadWith(const char* first, const char* last, T& value) {
    const std::string text(first, last);
    if (text.empty() || text[0] == ' ' || text[0] == '+' || text[0] == '\t' || text[0] == '\n')
        return {first, std::errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    const T read = std::is_same_v<T, float> ? std::strtof(text.c_str(), &end) : std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {first + (end - text.c_str()), std::errc::result_out_of_range};
    value = read;
    return {first + (end - text.c_str()), std::errc()};
}
#else
template <class T>
std::from_chars_result ReadWith(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
#endif

}  // namespace

std::string Shortest(float value) {
#ifdef MEALTIDE_PRINTF_FLOATS
    char digits[32];
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(digits, nullptr) == value) break;
    }
    return digits;
#else
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
#endif
}

std::from_chars_result Read(const char* first, const char* last, float& value) { return ReadWith(first, last, value); }
std::from_chars_result Read(const char* first, const char* last, double& value) { return ReadWith(first, last, value); }

}  // namespace FloatText
