#include "atengine/at_scanner.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(AtScan, ReadsNumbersWithLiteralSeparators) {
  std::int32_t a = -1, b = -1, c = -1, d = -1;
  EXPECT_EQ(AtScan("(1-250),40,18", "(%d-%d),%d,%d", {&a, &b, &c, &d}), 4);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 250);
  EXPECT_EQ(c, 40);
  EXPECT_EQ(d, 18);
}

TEST(AtScan, StopsAtTheFirstMismatchAndLeavesTheRest) {
  std::int32_t a = 7, b = 7, c = 7;
  EXPECT_EQ(AtScan("20, 99", "%d,%d,%d", {&a, &b, &c}), 2);
  EXPECT_EQ(a, 20);
  EXPECT_EQ(b, 99);  // %d skips the blank
  EXPECT_EQ(c, 7);
  EXPECT_EQ(AtScan("1 2", "%d,%d", {&a, &b}), 1);
  EXPECT_EQ(AtScan("x", "%d", {&a}), 0);
  EXPECT_EQ(AtScan("-", "%d", {&a}), 0);
}

TEST(AtScan, SignsAndSaturation) {
  std::int32_t a = 0, b = 0, c = 0;
  EXPECT_EQ(AtScan("-12 +3 99999999999999999999", "%d %d %d", {&a, &b, &c}), 3);
  EXPECT_EQ(a, -12);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, 2147483647);
  EXPECT_EQ(AtScan("-99999999999", "%d", {&a}), 1);
  EXPECT_EQ(a, -2147483647 - 1);
}

TEST(AtScan, TextIsCutToWidthAndToField) {
  char field[8];
  std::memset(field, 'M', sizeof field);
  char guard = 'G';
  std::int32_t n = 0;
  // The whole token is consumed, so the next number is still found.
  EXPECT_EQ(AtScan("ABCDEFGHIJKL 5", "%s %d", {atText(field), &n}), 2);
  EXPECT_STREQ(field, "ABCDEFG");
  EXPECT_EQ(n, 5);
  EXPECT_EQ(guard, 'G');
  EXPECT_EQ(AtScan("ABCDEFGHIJKL 6", "%3s %d", {atText(field), &n}), 2);
  EXPECT_STREQ(field, "ABC");
  EXPECT_EQ(n, 6);
}

TEST(AtScan, EmptyTokenDoesNotMatch) {
  char field[8] = "keep";
  EXPECT_EQ(AtScan("   ", "%s", {atText(field)}), 0);
  EXPECT_STREQ(field, "keep");
}

TEST(AtScan, CharacterAfterBlanks) {
  std::int32_t c = 0;
  EXPECT_EQ(AtScan("  2", " %c", {AtScanChar{&c}}), 1);
  EXPECT_EQ(c, '2');
  EXPECT_EQ(AtScan("", " %c", {AtScanChar{&c}}), 0);
}

TEST(AtScan, FormatThatDoesNotFitItsArgumentsStops) {
  std::int32_t a = 0;
  char field[4] = "";
  EXPECT_EQ(AtScan("1 2", "%d %d", {&a}), 1);        // too few arguments
  EXPECT_EQ(AtScan("abc", "%s", {&a}), 0);           // wrong kind
  EXPECT_EQ(AtScan("5", "%d", {atText(field)}), 0);  // wrong kind
  EXPECT_EQ(AtScan("5", "%", {&a}), 0);              // malformed directive
  EXPECT_EQ(AtScan("5", "%q", {&a}), 0);
}

}  // namespace
