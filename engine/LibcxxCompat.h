#pragma once
// What the browser build's C++ library (the libc++ 13 Debian's emscripten ships) lacks of
// C++20, supplied in one place. The web build includes this header before every source file
// (-include); the desktop's libraries have all of it, and nothing here is compiled for them.
// Each piece stands down by itself once the library grows its own; the floating-point
// reading is compiled everywhere, so the desktop's tests hold it to the standard one.
#include <cerrno>
#include <charconv>
#include <compare>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <version>

// Coroutines: clang 14 over libc++ 13 knows only std::experimental's, which the
// routines' handles and awaiters use under the standard names.
#if !__has_include(<coroutine>) && __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// A defaulted <=> over a struct with a string member needs the string's own.
#if !defined(__cpp_lib_three_way_comparison)
namespace std {
inline strong_ordering operator<=>(const string& a, const string& b) noexcept { return a.compare(b) <=> 0; }
constexpr strong_ordering operator<=>(string_view a, string_view b) noexcept { return a.compare(b) <=> 0; }
}  // namespace std
#endif

// from_chars for floating point, with its rules: no leading space or '+', no hexadecimal
// without chars_format::hex, out-of-range values leave the target as it was.
namespace quill::compat {
template <class T>
std::from_chars_result fromCharsFloat(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || *p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v')
    return {first, std::errc::invalid_argument};
  // "0x..." reads as the 0 before the x, as the general format does.
  const bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  const std::string text(first, hex ? p + 1 : last);
  char* end = nullptr;
  errno = 0;
  // Read straight into the type: no second rounding. The C locale's decimal point is '.'.
  T parsed;
  if constexpr (std::is_same_v<T, float>) parsed = std::strtof(text.c_str(), &end);
  else parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // Out of range: past the largest value, or so small it would be 0 (a subnormal is a value).
  const bool subnormal = parsed != 0 && parsed - parsed == 0;
  if (errno == ERANGE && !subnormal) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc{}};
}
}  // namespace quill::compat
#if !defined(__cpp_lib_to_chars)
namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return quill::compat::fromCharsFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return quill::compat::fromCharsFloat(first, last, value);
}
}  // namespace std
#endif
