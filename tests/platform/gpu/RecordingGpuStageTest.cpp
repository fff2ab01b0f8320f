/*
 * Exercises the recording GPU stage, its contexts and the resources made from them, without
 * drawing anything visible. Requests for a context are queued and answered by events, which a test
 * sends itself with deliverPending or leaves to the timers. Contexts and resources check their
 * arguments as calls come in, throw GpuError for bad ones, and write accepted calls to the log
 * reached through the stage. The tests therefore read three things: events received, lines and
 * counters in the log, and the state kept in the recording objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/GpuStageEvent.h"
#include "platform/gpu/RecordingGpuContext.h"
#include "platform/gpu/RecordingGpuIndexBuffer.h"
#include "platform/gpu/RecordingGpuLog.h"
#include "platform/gpu/RecordingGpuProgram.h"
#include "platform/gpu/RecordingGpuStage.h"
#include "platform/gpu/RecordingGpuTexture.h"
#include "platform/gpu/RecordingGpuVertexBuffer.h"
#include "platform/utils/TimerQueue.h"

using namespace platform::gpu;

TEST(GpuStage, ListenersRunByPriorityThenOrderAndStopPropagation) {
    RecordingGpuStage stage;
    std::vector<std::string> calls;
    // Registered in the order low, high, low2, so the expected result differs from registration
    // order: 100 runs first, and the two listeners at 10 keep their own order.
    stage.addEventListener("error", [&](GpuStageEvent&) { calls.push_back("low"); }, 10);
    stage.addEventListener("error", [&](GpuStageEvent& e) {
        calls.push_back("high:" + std::to_string(e.errorID()) + ":" + e.text());
    }, 100);
    stage.addEventListener("error", [&](GpuStageEvent&) { calls.push_back("low2"); }, 10);
    stage.sendError(3702, "no device");
    EXPECT_EQ(calls, (std::vector<std::string>{"high:3702:no device", "low", "low2"}));

    calls.clear();
    // Priority 50 places this between the others: the listener at 100 has already run, and both at
    // 10 are cut off.
    auto stopper = stage.addEventListener("error", [&](GpuStageEvent& e) {
        calls.push_back("stop");
        e.stopImmediatePropagation();
    }, 50);
    stage.sendError(1, "x");
    EXPECT_EQ(calls, (std::vector<std::string>{"high:1:x", "stop"}));

    calls.clear();
    stage.removeEventListener(stopper);
    stage.removeEventListener(stopper);  // a second removal does nothing
    stage.sendError(2, "y");
    // The three first listeners remain, so removing the same handle twice has not taken another
    // listener with it.
    EXPECT_EQ(calls.size(), 3u);
}

TEST(GpuStage, ListenerRemovedDuringDispatchIsNotCalled) {
    RecordingGpuStage stage;
    int second = 0;
    // Declared before the first listener because that listener captures it by reference. The real
    // handle is assigned only afterwards, and is read when the event is sent.
    GpuStage::ListenerHandle h2 = 0;
    stage.addEventListener("gpuContextCreate", [&](GpuStageEvent&) { stage.removeEventListener(h2); });
    h2 = stage.addEventListener("gpuContextCreate", [&](GpuStageEvent&) { ++second; });
    stage.requestGpuContext("auto", "baseline");
    // One queued answer is delivered. The first listener removes the second during that dispatch,
    // so the second must be skipped although it was registered when the event began.
    EXPECT_EQ(stage.deliverPending(), 1);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(stage.hasEventListener("error"));
    EXPECT_TRUE(stage.hasEventListener("gpuContextCreate"));
}

TEST(RecordingGpuStage, RequestsAreAnsweredLaterRefusedOrFailed) {
    RecordingGpuStage stage;
    int created = 0;
    int errors = 0;
    stage.addEventListener("gpuContextCreate", [&](GpuStageEvent&) { ++created; });
    // Adds up the error codes, so a total of 3702 means that error arrived once and no other came
    // with it.
    stage.addEventListener("error", [&](GpuStageEvent& e) { errors += e.errorID(); });

    // A refused or unknown profile fails inside the request itself, as an exception, and leaves no
    // event to deliver.
    stage.refuseProfile("baselineExtended");
    EXPECT_THROW(stage.requestGpuContext("auto", "baselineExtended"), GpuError);
    EXPECT_THROW(stage.requestGpuContext("auto", "ultra"), GpuError);

    // Here the request is accepted and the failure comes later as an error event, so callers have
    // to handle both ways of failing.
    stage.failRequests(3702, "none");
    stage.requestGpuContext("auto", "baseline");
    EXPECT_EQ(stage.gpuContext(), nullptr);
    stage.deliverPending();
    EXPECT_EQ(errors, 3702);
    EXPECT_EQ(created, 0);

    stage.acceptRequests();
    stage.requestGpuContext("auto", "baseline");
    EXPECT_EQ(created, 0);  // asynchronous
    stage.deliverPending();
    ASSERT_NE(stage.gpuContext(), nullptr);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(stage.gpuContext()->profile(), "baseline");

    // Kept so that the lost context can still be questioned and compared with its replacement.
    auto first = stage.gpuContext();
    // The old context is disposed at once, but the new one comes only with the next delivery,
    // through another gpuContextCreate event. A listener must therefore expect that event more
    // than once.
    stage.loseContext();
    EXPECT_EQ(first->driverInfo(), "Disposed");
    EXPECT_THROW(first->present(), GpuError);
    stage.deliverPending();
    EXPECT_EQ(created, 2);
    EXPECT_NE(stage.gpuContext(), first);
    EXPECT_NE(stage.gpuContext()->driverInfo(), "Disposed");
}

// A stage that answers by itself (a whole program on it): requests and restores are sent from the
// main loop's timers, never inside the call, and a stage gone before its turn sends nothing.
TEST(RecordingGpuStage, AStageThatAnswersByItselfSendsFromTheTimers) {
    // The timers are reached through free functions and not through the stage, so they are reset
    // before and after to keep this test apart from others.
    platform::utils::resetTimingForTests();
    // Lives outside the block so that it can still be read, and would still be valid for a
    // listener, after the stage is gone.
    int created = 0;
    {
        RecordingGpuStage stage;
        stage.answerOnLaterTurns();
        stage.addEventListener("gpuContextCreate", [&](GpuStageEvent&) { ++created; });
        stage.requestGpuContext("auto", "baseline");
        EXPECT_EQ(created, 0);
        platform::utils::runDueTimers();
        ASSERT_EQ(created, 1);
        ASSERT_NE(stage.gpuContext(), nullptr);
        stage.loseContext();
        platform::utils::runDueTimers();
        EXPECT_EQ(created, 2);
        EXPECT_NE(stage.gpuContext()->driverInfo(), "Disposed");
        // Left unanswered on purpose: the stage is destroyed at the end of the block while this
        // request is waiting.
        stage.requestGpuContext("auto", "baseline");
    }
    // The turn of the waiting request comes up here without its stage, and the count must stay at
    // 2.
    EXPECT_NO_FATAL_FAILURE(platform::utils::runDueTimers());
    EXPECT_EQ(created, 2);
    platform::utils::resetTimingForTests();
}

// A padded upload at the texture's own size is recorded as the upload of the padded copy would be,
// checked as any upload; at another size the copy is made and uploaded.
TEST(RecordingGpuContext, PaddedUploadsAreRecordedAsOneUpload) {
    RecordingGpuStage stage;
    auto ctx = stage.createContextNow("baselineConstrained");
    auto& log = *stage.log();
    auto texture = ctx->createTexture(64, 32, "bgra", false);
    auto* recorded = dynamic_cast<RecordingGpuTexture*>(texture.get());
    ASSERT_NE(recorded, nullptr);
    // Drops the line for creating the texture, because the log is compared as a whole below.
    log.clear();
    const platform::display::BitmapData label(50, 20, true, 0xFF336699u);
    texture->uploadPaddedBitmapData(label, 64, 32);
    // Exactly one line, worded as a plain bitmap upload to level 0, with no trace of the padding.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"texture#" + std::to_string(recorded->id()) + ".uploadFromBitmapData(0)"});
    texture->uploadPaddedBitmapData(label, 128, 64);
    EXPECT_EQ(recorded->uploadCount(), 2);
    texture->dispose();
    EXPECT_THROW(texture->uploadPaddedBitmapData(label, 64, 32), GpuError);
    // The refused upload on the disposed texture is not counted.
    EXPECT_EQ(recorded->uploadCount(), 2);
}

TEST(RecordingGpuContext, RecordsDrawingAndChecksArguments) {
    RecordingGpuStage stage;
    auto ctx = stage.createContextNow("baselineConstrained");
    auto& log = *stage.log();
    log.clear();

    // Four vertices of 8 values each need the 32 values below; six indices make two triangles.
    auto vb = ctx->createVertexBuffer(4, 8);
    auto ib = ctx->createIndexBuffer(6);
    std::vector<double> verts(32, 0.25);
    vb->uploadFromVector(verts, 0, 4);
    std::vector<std::uint32_t> idx{0, 1, 2, 1, 3, 2};
    ib->uploadFromVector(idx, 0, 6);
    // Starting at vertex 1, four vertices would run to vertex 4, but the last one is 3.
    EXPECT_THROW(vb->uploadFromVector(verts, 1, 4), GpuError);

    auto program = ctx->createProgram();
    EXPECT_THROW(ctx->setProgram(program.get()), GpuError);  // no code yet
    std::vector<std::uint8_t> code{0xA0, 1, 0, 0, 0, 0xA1, 0};
    program->upload(code, code);
    ctx->setProgram(program.get());
    ctx->setBlendFactors("one", "oneMinusSourceAlpha");
    // The refused pair must not replace the accepted one, which is read back further down.
    EXPECT_THROW(ctx->setBlendFactors("one", "half"), GpuError);
    std::vector<double> alpha{0.5, 0.5, 0.5, 0.5};
    ctx->setProgramConstantsFromVector("vertex", 0, alpha, 1);
    // Each register takes four values, so these eight would fill 127 and 128, and 128 is past the
    // end.
    EXPECT_THROW(ctx->setProgramConstantsFromVector("vertex", 127, std::vector<double>(8), 2), GpuError);
    EXPECT_THROW(ctx->drawTriangles(*ib, 0, 2), GpuError);  // no vertex buffer bound
    ctx->setVertexBufferAt(0, vb.get(), 0, "float2");
    EXPECT_THROW(ctx->setVertexBufferAt(1, vb.get(), 6, "float4"), GpuError);  // past the vertex
    ctx->drawTriangles(*ib, 0, 2);
    // Three triangles need nine indices and the buffer has six.
    EXPECT_THROW(ctx->drawTriangles(*ib, 0, 3), GpuError);
    ctx->setVertexBufferAt(0, nullptr);

    EXPECT_EQ(ctx->sourceBlendFactor(), "one");
    EXPECT_EQ(ctx->destinationBlendFactor(), "oneMinusSourceAlpha");
    EXPECT_EQ(ctx->vertexConstant(0, 3), 0.5);
    // Of the three draws tried so far only one was accepted, and refused draws do not count.
    EXPECT_EQ(log.counters().drawCalls, 1);
    EXPECT_EQ(log.counters().trianglesDrawn, 2);
    auto rvb = std::static_pointer_cast<RecordingGpuVertexBuffer>(vb);
    // Vertex 3, value 7 is the last of the 32, so the upload reached the end of the buffer.
    EXPECT_FLOAT_EQ(rvb->value(3, 7), 0.25f);
    EXPECT_TRUE(log.contains("setProgramConstantsFromVector(vertex, 0, [0.5, 0.5, 0.5, 0.5], 1)")) << log.dump();
    EXPECT_TRUE(log.contains("setVertexBufferAt(0, null)")) << log.dump();
    // One vertex and one index upload; the refused upload has left no line.
    EXPECT_EQ(log.countOf("uploadFromVector"), 2u) << log.dump();

    // Lines off: the calls are still counted, nothing is appended.
    const auto lines = log.lines().size();
    log.setLinesEnabled(false);
    // Slot 0 was cleared above, and a draw without a bound vertex buffer is refused, so it has to
    // be bound again first.
    ctx->setVertexBufferAt(0, vb.get(), 0, "float2");
    ctx->drawTriangles(*ib);
    EXPECT_EQ(log.lines().size(), lines);
    EXPECT_EQ(log.counters().drawCalls, 2);
}

// Floats go into the buffer as they are; the checks and errors are those of uploadFromVector.
TEST(RecordingGpuContext, FloatUploadsWriteValuesAsTheyAre) {
    RecordingGpuStage stage;
    auto ctx = stage.createContextNow("baselineConstrained");
    auto& log = *stage.log();
    log.clear();
    auto vb = ctx->createVertexBuffer(3, 2);
    auto* rvb = dynamic_cast<platform::gpu::RecordingGpuVertexBuffer*>(vb.get());
    ASSERT_NE(rvb, nullptr);
    const std::vector<float> values{0.1f, -2.5f, 1e30f, 7.0f, 3.25f};
    // Start 1 and count 2 are in vertices, so four values are written from index 2 on. Vertex 0
    // keeps its zeros and the fifth value is ignored.
    vb->uploadFromFloats(values, 1, 2);
    EXPECT_EQ(rvb->data(), (std::vector<float>{0, 0, 0.1f, -2.5f, 1e30f, 7.0f}));
    EXPECT_TRUE(log.contains("vb#" + std::to_string(rvb->id()) + ".uploadFromFloats(1, 2)")) << log.dump();
    EXPECT_EQ(rvb->uploadCount(), 1);

    // A copy to compare with, since a refused upload must leave the buffer untouched and not half
    // written.
    const std::vector<float> before = rvb->data();
    EXPECT_THROW(vb->uploadFromFloats(values, 2, 2), GpuError);   // vertices 2 and 3 of 3
    EXPECT_THROW(vb->uploadFromFloats(values, -1, 1), GpuError);
    EXPECT_THROW(vb->uploadFromFloats(values, 0, 3), GpuError);   // 6 values wanted, 5 given
    vb->dispose();
    EXPECT_THROW(vb->uploadFromFloats(values, 0, 1), GpuError);
    // The recorded values can still be read after dispose, and neither they nor the upload count
    // were changed by the four refused calls.
    EXPECT_EQ(rvb->data(), before);
    EXPECT_EQ(rvb->uploadCount(), 1);
}
