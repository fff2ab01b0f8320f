// Malformed shader text is an error with the assembler's message: no program is made or
// registered, and a program already registered under the name stays.

#include <gtest/gtest.h>

#include "engine/core/RenderSupport.h"
#include "platform/errors/Error.h"
#include "engine/support/RecordingEngine.h"

using engine::core::RenderSupport;
using zavtest::RecordingEngine;

TEST(ShaderTextError, MalformedTextRegistersNothing) {
    RecordingEngine gpu;
    auto good = gpu.engine->registerProgramFromSource("p", "mov op, va0", "mov oc, v0");
    const auto created = gpu.log().counters().programsCreated;
    const char* bad[][2] = {{"mov op, va9", "mov oc, v0"}, {"mov op, va0", "mov oc, vt0"}, {"mov op, va0", "tex oc"}};
    for (const auto& b : bad) {
        try {
            (void)gpu.engine->registerProgramFromSource("p", b[0], b[1]);
            ADD_FAILURE() << b[0] << " / " << b[1];
        } catch (const platform::errors::Error& e) {
            EXPECT_EQ(e.message().rfind("error: ", 0), 0u) << e.message();
            EXPECT_NE(e.message().find("\n  at line 0 "), std::string::npos) << e.message();
        }
        EXPECT_EQ(gpu.engine->getProgram("p"), good);
    }
    EXPECT_EQ(gpu.log().counters().programsCreated, created);
    EXPECT_THROW(RenderSupport::assembleAgal("mov op, va0", "mov oc"), platform::errors::Error);
}
