// Upper case, weekday and month names in a browser: the page's Intl (the browser's own ICU
// data) instead of compiling ICU into the page. The same rules as UpperCase.cpp and
// WeekdayNames.cpp: the locales of the language's row (a code without a row taken as one),
// Turkish i/İ and ı/I, invalid UTF-8 as U+FFFD, unknown languages by the root rules.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "game/text/Languages.h"
#include "game/text/UpperCase.h"
#include "game/text/WeekdayNames.h"

namespace quill::text {

namespace {

// A locale Intl knows for the code, or "" for the root rules.
EM_JS(char*, quill_intl_upper, (const char* text, int length, const char* language), {
  const s = new TextDecoder("utf-8").decode(HEAPU8.subarray(text, text + length));
  const code = UTF8ToString(language);
  let out;
  try {
    out = code && Intl.Collator.supportedLocalesOf([code]).length ? s.toLocaleUpperCase(code) : s.toUpperCase();
  } catch (e) {
    out = s.toUpperCase();
  }
  return allocateUTF8(out);
});

// Seven names, Monday first, joined by newlines.
EM_JS(char*, quill_intl_weekdays, (const char* language), {
  let code = UTF8ToString(language);
  try {
    if (!code || !Intl.DateTimeFormat.supportedLocalesOf([code]).length) code = "en";
  } catch (e) {
    code = "en";
  }
  const format = new Intl.DateTimeFormat(code, { weekday: "short", timeZone: "UTC" });
  const names = [];
  for (let k = 0; k < 7; k++) names.push(format.format(new Date(Date.UTC(2024, 0, 1 + k))));  // 2024-01-01: a Monday
  return allocateUTF8(names.join("\n"));
});

// Twelve names, January first, upper-cased by `casing`, joined by newlines.
EM_JS(char*, quill_intl_months, (const char* language, const char* casing), {
  let code = UTF8ToString(language);
  const upper = UTF8ToString(casing);
  try {
    if (!code || !Intl.DateTimeFormat.supportedLocalesOf([code]).length) code = "en";
  } catch (e) {
    code = "en";
  }
  const format = new Intl.DateTimeFormat(code, { month: "long", timeZone: "UTC" });
  const names = [];
  for (let m = 0; m < 12; m++) {
    const name = format.format(new Date(Date.UTC(2024, m, 15)));
    let cased;
    try {
      cased = upper && Intl.Collator.supportedLocalesOf([upper]).length ? name.toLocaleUpperCase(upper) : name.toUpperCase();
    } catch (e) {
      cased = name.toUpperCase();
    }
    names.push(cased);
  }
  return allocateUTF8(names.join("\n"));
});

std::string taken(char* text) {
  std::string out = text ? text : "";
  std::free(text);
  return out;
}

template <std::size_t N>
std::array<std::string, N> lines(const std::string& joined) {
  std::array<std::string, N> out;
  std::size_t at = 0;
  for (std::size_t k = 0; k < N && at <= joined.size(); ++k) {
    const std::size_t end = std::min(joined.find('\n', at), joined.size());
    out[k] = joined.substr(at, end - at);
    at = end + 1;
  }
  return out;
}

}  // namespace

std::string toUpper(std::string_view text, std::string_view language) {
  const Language* row = Languages::find(language);
  const std::string locale(row ? std::string_view(row->casingLocale) : language);
  return taken(quill_intl_upper(text.data(), static_cast<int>(text.size()), locale.c_str()));
}

std::array<std::string, 7> shortWeekdayNames(std::string_view language) {
  const Language* row = Languages::find(language);
  const std::string locale(row ? std::string_view(row->namesLocale) : language);
  return lines<7>(taken(quill_intl_weekdays(locale.c_str())));
}

std::array<std::string, 12> upperMonthNames(std::string_view locale, std::string_view casingLocale) {
  return lines<12>(taken(quill_intl_months(std::string(locale).c_str(), std::string(casingLocale).c_str())));
}

}  // namespace quill::text
