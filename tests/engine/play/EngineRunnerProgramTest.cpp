/*
 * Runs the engine runner on a program whose start callback fails, by throwing a StartFailure or by
 * returning no engine, and checks the exit code. The stop callback must run even after the throw.
 */
#include "engine/play/EngineRunner.h"

#include <gtest/gtest.h>

#include "platform/Host.h"
#include "platform/utils/TimerQueue.h"

namespace {

TEST(EngineRunnerProgramTest, AStartFailureEndsTheRunWithItsCodeAndStopStillRuns) {
    const char* argv[] = {"prog", "--headless", "--frames", "1", "--size", "16x24"};
    bool stopped = false;
    engine::play::EngineRunner::Program program;
    program.start = [](platform::Host&) -> std::shared_ptr<engine::core::Engine> {
        throw engine::play::EngineRunner::StartFailure("embedded document \"initWord\": not found", 2);
    };
    program.stop = [&stopped] { stopped = true; };
    EXPECT_EQ(engine::play::EngineRunner::run(6, const_cast<char**>(argv), "prog", program), 2);
    EXPECT_TRUE(stopped);

    // Without an engine or a code of its own, the run ends with 1.
    program.start = [](platform::Host&) -> std::shared_ptr<engine::core::Engine> { return nullptr; };
    EXPECT_EQ(engine::play::EngineRunner::run(6, const_cast<char**>(argv), "prog", program), 1);
    platform::utils::resetTimingForTests();
}

}  // namespace
