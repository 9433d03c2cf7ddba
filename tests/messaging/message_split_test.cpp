#include "messaging/codec/message_split.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using messaging::TextAlphabet;

TEST(MessageSplit, MeasuresAndCountsParts) {
  struct Case {
    const char* name;
    std::u16string text;
    TextAlphabet alphabet;
    int length;
    int partSize;
    int parts;
  } const cases[] = {
      {"empty", u"", TextAlphabet::gsm7, 0, 160, 0},
      {"160 septets", std::u16string(160, u'a'), TextAlphabet::gsm7, 160, 160, 1},
      {"161 septets", std::u16string(161, u'a'), TextAlphabet::gsm7, 161, 153, 2},
      {"escape pairs count twice", std::u16string(80, u'{'), TextAlphabet::gsm7, 160, 160, 1},
      {"306 septets", std::u16string(306, u'a'), TextAlphabet::gsm7, 306, 153, 2},
      {"765 septets", std::u16string(765, u'a'), TextAlphabet::gsm7, 765, 153, 5},
      {"70 characters", std::u16string(70, u'\u0416'), TextAlphabet::ucs2, 70, 70, 1},
      {"71 characters", std::u16string(71, u'\u0416'), TextAlphabet::ucs2, 71, 67, 2},
      {"one character forces ucs2", std::u16string(100, u'a') + u'`', TextAlphabet::ucs2, 101, 67,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto split = messaging::splitMessageText(c.text);
    EXPECT_EQ(split.alphabet, c.alphabet);
    EXPECT_EQ(split.length, c.length);
    EXPECT_EQ(split.partSize, c.partSize);
    EXPECT_EQ(split.partCount, c.parts);
  }
}

TEST(MessageSplit, CutsToFiveParts) {
  EXPECT_EQ(messaging::cutMessageText(std::u16string(766, u'a')).size(), 765u);
  // The pair at septets 765-766 goes whole.
  const std::u16string braced = std::u16string(764, u'a') + u'{' + u'b';
  EXPECT_EQ(messaging::cutMessageText(braced), std::u16string(764, u'a'));
  EXPECT_EQ(messaging::cutMessageText(std::u16string(336, u'\u0416')).size(), 335u);
  const std::u16string fits(300, u'a');
  EXPECT_EQ(messaging::cutMessageText(fits), fits);
}

TEST(MessageSplit, PartRangesCoverTheText) {
  const auto gsm = messaging::splitMessageText(std::u16string(300, u'a'));
  EXPECT_EQ(messaging::messagePartRange(gsm, 0).end, 153);
  EXPECT_EQ(messaging::messagePartRange(gsm, 1).start, 153);
  EXPECT_EQ(messaging::messagePartRange(gsm, 1).end, 300);
  EXPECT_EQ(messaging::messagePartRange(gsm, 2).start, messaging::messagePartRange(gsm, 2).end);
  const auto single = messaging::splitMessageText(std::u16string(160, u'a'));
  EXPECT_EQ(messaging::messagePartRange(single, 0).end, 160);
  const auto ucs2 = messaging::splitMessageText(std::u16string(100, u'\u0416'));
  EXPECT_EQ(messaging::messagePartRange(ucs2, 0).end, 67);
  EXPECT_EQ(messaging::messagePartRange(ucs2, 1).end, 100);
}

TEST(MessageSplit, StraddlingPairBelongsToTheLaterPart) {
  // Septet 153 (index 152) is the ESC of the brace.
  const std::u16string text = std::u16string(152, u'a') + u'{' + std::u16string(10, u'b');
  EXPECT_EQ(messaging::gsmPartCharacters(text, 0, 153), std::u16string(152, u'a'));
  EXPECT_EQ(messaging::gsmPartCharacters(text, 1, 153), u'{' + std::u16string(10, u'b'));
  EXPECT_EQ(messaging::gsmPartCharacters(text, 2, 153), u"");
  EXPECT_EQ(messaging::gsmPartCharacters(u"abc", 0, 0), u"");
}

}  // namespace
