// Label sizes by build.
#include <gtest/gtest.h>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/global/MainConfig.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::global::MainConfig;

// The flag is read at each call, so switching it between cases takes effect at once.
TEST(GlobalFunctionLabels, LabelSizesAreFiveSmallerInTheEnglishBuildOnly) {
    struct Case {
        bool english;
        int size;
        int expected;
    };
    // Size 0 gives -5 in the English build: the result is not held at 0, so callers must pass a
    // size above 5.
    for (const Case& c : {Case{false, 20, 20}, Case{true, 20, 15}, Case{false, 25, 25}, Case{true, 25, 20},
                          Case{true, 0, -5}}) {
        MainConfig::s_isEnglish = c.english;
        EXPECT_EQ(GlobalFunction::getPF_Size(c.size), c.expected) << c.english << " " << c.size;
    }
    // The flag is static and would otherwise stay English for later tests.
    MainConfig::resetForTests();
}

}  // namespace
