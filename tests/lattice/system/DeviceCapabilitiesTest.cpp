/*
 * Follows the DPI through its three sources by adding and taking away one at a time; the value is
 * static, so it outlives a single test.
 */
#include "lattice/system/DeviceCapabilities.h"

#include <gtest/gtest.h>

#include "engine/support/RecordingEngine.h"

namespace {

using lattice::system::DeviceCapabilities;

struct DeviceCapabilitiesTest : testing::Test {
    // Drops an assigned DPI so that it cannot leak into the next test.
    void TearDown() override { DeviceCapabilities::resetForTests(); }
};

TEST_F(DeviceCapabilitiesTest, DpiComesFromTheAssignmentElseTheNativeStageElse326) {
    EXPECT_EQ(DeviceCapabilities::dpi(), 326);  // no engine
    {
        zavtest::RecordingEngine rec;
        EXPECT_EQ(DeviceCapabilities::dpi(), 326);  // the host's default
        rec.host.setDpi(160);
        EXPECT_EQ(DeviceCapabilities::dpi(), 160);
        rec.host.setDpi(0);  // refused
        EXPECT_EQ(DeviceCapabilities::dpi(), 160);
        DeviceCapabilities::setDpi(264);
        EXPECT_EQ(DeviceCapabilities::dpi(), 264);
        // Assigning 0 withdraws the override of 264, and the host's 160 shows again.
        DeviceCapabilities::setDpi(0);
        EXPECT_EQ(DeviceCapabilities::dpi(), 160);
    }
    EXPECT_EQ(DeviceCapabilities::dpi(), 326);
}

}  // namespace
