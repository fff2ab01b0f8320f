// The render state's batching (quads written straight into the vertex buffer's floats) draws
// exactly what the general batch path draws: the same scene rendered once as it is and once
// flattened (compiled into quad batches, uploaded from their 64-bit data) gives the same pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/support/HeadlessEngine.h"
#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"

using namespace engine::display;
using engine::textures::Texture;
using platform::display::BitmapData;
using zavtest::HeadlessEngine;

TEST(RenderSupportPixels, BatchedSceneDrawsAsItsFlattenedBatches) {
    HeadlessEngine headless(160, 120);
    auto bitmap = std::make_shared<BitmapData>(16, 16, true, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            bitmap->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 16) << 16 | std::uint32_t(y * 16) << 8 | 0x40u);
    auto texture = Texture::fromBitmapData(bitmap, false);

    auto layer = std::make_shared<Sprite>();
    headless.root().addChild(layer);
    for (int i = 0; i < 40; ++i) {  // more than one batch capacity step, so the batch grows mid-frame
        auto image = std::make_shared<Image>(texture);
        image->setX((i * 23) % 150 - 5);
        image->setY((i * 17) % 110 - 4);
        if (i % 3 == 0) image->setRotation(0.3 * (i % 5));
        if (i % 4 == 0) image->setScaleX(1.7);
        if (i == 11) image->setColor(0x80FF40);                 // a tinted image: a batch of its own
        if (i >= 20 && i < 24) image->setAlpha(0.5);            // faded images one after the other
        layer->addChild(image);
    }
    auto quad = std::make_shared<Quad>(30, 20, 0x2060A0);
    quad->setVertexColor(3, 0xFFEE00);
    quad->setVertexAlpha(1, 0.6);
    quad->setX(60);
    quad->setY(50);
    layer->addChild(quad);
    auto batch = std::make_shared<QuadBatch>();  // a batch drawn inside the render state's batches
    auto batched = std::make_shared<Image>(texture);
    batched->setX(100);
    batched->setY(70);
    batch->addImage(*batched);
    batch->setBatchable(true);
    layer->addChild(batch);

    const auto direct = headless.frame();
    layer->flatten();
    const auto flattened = headless.frame();
    ASSERT_NE(layer->flattenedContents(), nullptr);
    ASSERT_FALSE(layer->flattenedContents()->empty());

    int differing = 0, drawn = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 160; ++x) {
            if (zavtest::word(*direct, x, y) != zavtest::word(*flattened, x, y)) ++differing;
            if (zavtest::word(*direct, x, y) != zavtest::word(*direct, 0, 119)) ++drawn;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 3000);  // the scene covers much of the view
}
