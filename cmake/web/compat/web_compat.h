#pragma once
// The C++20 library parts the web toolchain's standard library (libc++ 13) lacks, forced into every
// C++ file of the web build only (cmake/WebBuild.cmake); <coroutine> sits beside this file. Each one
// goes as soon as the toolchain has it.
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From> constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}
#endif

// Floating-point from_chars in the general format: no leading space or '+', no hexadecimal, the C
// locale's decimal point (the only locale this toolchain has).
template <class T, class Convert>
from_chars_result __wb_from_chars_float(const char* first, const char* last, T& value, Convert convert) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(*p == '.' || (*p >= '0' && *p <= '9') || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  std::string text(first, last);
  // "0x1" reads as 0 followed by "x1", as from_chars does in the general format.
  if (size_t x = text.find_first_of("xX");
      x != std::string::npos && x == static_cast<size_t>(p - first) + 1 && text[x - 1] == '0')
    text.resize(x);
  char* end = nullptr;
  errno = 0;
  T parsed = convert(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc{}};
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return __wb_from_chars_float(first, last, value, [](const char* s, char** e) { return std::strtod(s, e); });
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return __wb_from_chars_float(first, last, value, [](const char* s, char** e) { return std::strtof(s, e); });
}

} // namespace std
