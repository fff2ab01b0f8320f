#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/gpu/narrowToFloats.h"

using platform::gpu::narrowToFloats;

// The batched conversion gives what a cast gives, bit for bit, at every count (whole groups of
// eight and four and the values left over), and writes nothing past the count.
TEST(NarrowToFloats, MatchesACastBitForBitAndStaysInRange) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> values = {
        0.0, -0.0, 1.0, 1.0 / 3.0, 128.0 / 255.0, 16777217.0, -2.5e-40, 1e-320, 3.4028235677973366e38,
        1e39, -1e39, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 0.1, -123.456789, 1.0000000596046448,
        65535.5, 1e-45, 0.99999999999};
    for (std::size_t count = 0; count <= values.size(); ++count) {
        std::vector<float> out(values.size() + 1, 42.0f);
        narrowToFloats(values.data(), out.data(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const float expected = static_cast<float>(values[i]);
            EXPECT_EQ(std::memcmp(&out[i], &expected, sizeof(float)), 0) << "value " << i << " of " << count;
        }
        for (std::size_t i = count; i < out.size(); ++i) EXPECT_EQ(out[i], 42.0f) << "past the end: " << i;
    }
}
