// The browser build's own floating-point from_chars, held to the standard library's here.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/LibcxxCompat.h"

namespace quill {
namespace {

template <class T>
void expectSameAsTheStandard(const std::string& text) {
  T ours = T(-7), theirs = T(-7);
  const auto a = compat::fromCharsFloat(text.data(), text.data() + text.size(), ours);
  const auto b = std::from_chars(text.data(), text.data() + text.size(), theirs);
  EXPECT_EQ(a.ec, b.ec) << '"' << text << '"';
  EXPECT_EQ(a.ptr - text.data(), b.ptr - text.data()) << '"' << text << '"';
  if (std::isnan(theirs)) EXPECT_TRUE(std::isnan(ours)) << '"' << text << '"';
  else EXPECT_EQ(ours, theirs) << '"' << text << '"';  // bit for bit, also when left untouched
}

TEST(LibcxxCompat, FloatingPointReadsAsTheStandardFromChars) {
  for (const std::string text :
       {"0", "-0", "1.5", "-2.25e3", "0.1", "3.14159265358979323846", "1e308", "1e309", "-1e309", "1e-400", "2.5x",
        " 1", "+1", "", "-", ".5", "5.", "e5", "1e", "1e+", "inf", "-Infinity", "nan", "0x1p3", "1,5", "123456789012345678901234567890",
        "4.9e-324", "0.30000000000000004", "7"}) {
    expectSameAsTheStandard<double>(text);
    expectSameAsTheStandard<float>(text);
  }
}

}  // namespace
}  // namespace quill
