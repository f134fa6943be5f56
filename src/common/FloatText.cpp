#include "common/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

// libc++ before 14 declares no floating-point to_chars/from_chars.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define MEALTIDE_PRINTF_FLOATS 1
#endif

namespace FloatText {
namespace Printf {
namespace {

template <class T>
std::from_chars_result ReadWith(const char* first, const char* last, T& value) {
    std::string text(first, last);
    // strtod skips leading spaces and takes a '+'; from_chars takes neither.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+')
        return {first, std::errc::invalid_argument};
    // strtod reads "0x1p3" as hexadecimal; from_chars reads its "0" and stops at the 'x'.
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);
    char* end = nullptr;
    errno = 0;
    T read;
    if constexpr (std::is_same_v<T, float>)
        read = std::strtof(text.c_str(), &end);
    else
        read = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // strtod also reports a subnormal result as out of range; from_chars only one that is not representable.
    if (errno == ERANGE && (read == 0 || std::isinf(read))) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

// Writes the text of `precision` digits nearest to value, or else the one a last digit further out,
// and tells whether it reads back as value: beside a power of two the floats below lie twice as close
// as those above, so the nearest text may read back as the float below and the next one out as value.
bool ReadsBack(float value, int precision, char (&digits)[32]) {
    std::snprintf(digits, sizeof digits, "%.*g", precision, static_cast<double>(value));
    const double nearest = std::strtod(digits, nullptr);
    if (std::strtof(digits, nullptr) == value) return true;
    if (!std::isfinite(value)) return false;
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, nearest);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    const double lastDigit = std::pow(10.0, exponent - precision + 1);
    std::snprintf(digits, sizeof digits, "%.*g", precision, nearest + (value > nearest ? lastDigit : -lastDigit));
    return std::strtof(digits, nullptr) == value;
}

}  // namespace

std::string Shortest(float value) {
    char digits[32];
    // Nine digits always read back; only NaN gets that far without.
    int precision = 1;
    while (!ReadsBack(value, precision, digits) && precision < 9) ++precision;
    return digits;
}

std::from_chars_result Read(const char* first, const char* last, float& value) { return ReadWith(first, last, value); }
std::from_chars_result Read(const char* first, const char* last, double& value) { return ReadWith(first, last, value); }

}  // namespace Printf

#ifdef MEALTIDE_PRINTF_FLOATS
std::string Shortest(float value) { return Printf::Shortest(value); }
std::from_chars_result Read(const char* first, const char* last, float& value) { return Printf::Read(first, last, value); }
std::from_chars_result Read(const char* first, const char* last, double& value) { return Printf::Read(first, last, value); }
#else
std::string Shortest(float value) {
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
std::from_chars_result Read(const char* first, const char* last, float& value) { return std::from_chars(first, last, value); }
std::from_chars_result Read(const char* first, const char* last, double& value) { return std::from_chars(first, last, value); }
#endif

}  // namespace FloatText
