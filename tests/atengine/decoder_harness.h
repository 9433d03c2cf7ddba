// Running a decoder the way the parser does: a response record zeroed except for its header,
// but with Paras filled with a marker so that a write past the record shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "atengine/at_line.h"
#include "tests/atengine/encoder_harness.h"

namespace dectest {

inline constexpr std::uint8_t kMarker = 0xA5;

struct Decoded {
  int result = 0;
  std::unique_ptr<_BK_AT_RES_T> res;
  std::unique_ptr<_BK_AT_RES_MSG_T> msg;
};

// params is what the parser gathers into strResParas for the answer.
inline Decoded runDecoder(AtDecoder decoder, std::uint8_t cmdType, std::string_view params) {
  Decoded out;
  out.res = std::make_unique<_BK_AT_RES_T>();
  std::memset(out.res->Paras, kMarker, sizeof out.res->Paras);
  out.res->CmdType = cmdType;
  out.msg = std::make_unique<_BK_AT_RES_MSG_T>();
  std::memcpy(out.msg->strResParas, params.data(),
              std::min(params.size(), sizeof out.msg->strResParas - 1));
  out.result = decoder(out.res.get(), out.msg.get());
  return out;
}

inline std::string hex(const std::uint8_t* bytes, std::size_t n) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < n; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0xF];
  }
  return text;
}

// The record in res is exactly `expected`, and not one byte behind it changed.
inline void expectRecord(const _BK_AT_RES_T& res, const std::vector<std::uint8_t>& expected) {
  ASSERT_EQ(res.ParaLen, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (res.Paras[i] != expected[i]) {
      ADD_FAILURE() << "first difference at byte " << i << "\n  got      "
                    << hex(res.Paras + i, std::min<std::size_t>(16, expected.size() - i))
                    << "\n  expected "
                    << hex(expected.data() + i, std::min<std::size_t>(16, expected.size() - i));
      return;
    }
  }
  for (std::size_t i = expected.size(); i < sizeof res.Paras; ++i) {
    ASSERT_EQ(res.Paras[i], kMarker) << "byte " << i << " past the record was written";
  }
}

// Nothing was decoded: ParaLen untouched (0) and Paras all marker.
inline void expectUntouched(const _BK_AT_RES_T& res) {
  EXPECT_EQ(res.ParaLen, 0u);
  for (std::size_t i = 0; i < sizeof res.Paras; ++i) {
    ASSERT_EQ(res.Paras[i], kMarker) << "byte " << i;
  }
}

using enctest::bytesOf;
using enctest::setText;

// One decoder case: parameter text -> exact record (or nothing) and the Result left behind.
struct DecodeCase {
  std::string name;
  AtDecoder decoder;
  std::uint8_t cmdType;
  std::string params;
  std::optional<std::vector<std::uint8_t>> expected;  // nullopt: res left untouched
  std::uint8_t result = kResultNone;                  // res Result afterwards
};

inline void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

inline std::vector<std::uint8_t> ints(std::initializer_list<std::int32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t v : values) {
    const auto b = bytesOf(v);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

// The table test; each test file instantiates it with its cases.
class DecoderTest : public testing::TestWithParam<DecodeCase> {};

inline std::string caseName(const testing::TestParamInfo<DecodeCase>& info) {
  return info.param.name;
}

}  // namespace dectest
