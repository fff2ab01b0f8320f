#include <gtest/gtest.h>

#include "platform/net/TestGateway.h"

// A test may stop the gateway the moment it has learnt the port, before the gateway's listen loop
// has started. The gateway must still exit at once on SIGTERM (the destructor waits for it), not
// at its time limit.
TEST(TestGatewayLifetime, StopsOnSigtermRightAfterStarting) {
    for (int i = 0; i < 25; ++i) {
        testing_net::TestGateway gateway;
        EXPECT_GT(gateway.port(), 0);
    }
}
