// The main of every test binary. Each test starts from the empty token list, as it does when CTest
// runs it in a process of its own, so running a whole binary gives the same results.
#include <gtest/gtest.h>

#include <optional>

#include "platform/parlango.h"

namespace {

class EmptyTokenListPerTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo& /*test*/) override {
    (void)Parlango_Init(std::nullopt);  // no path: the empty map, never a failure worth a word
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new EmptyTokenListPerTest);
  return RUN_ALL_TESTS();
}
