/*
 * Exercises clipping and flattening of Sprite and the compiling of a display tree into QuadBatch
 * objects. Clips are judged by bounds, hit tests and the logged scissor call, compiled trees by
 * their batches and the quads in them. The tests that render hang their sprites below the
 * RecordingEngine's stage and run each frame in one order: nextFrame, render, finishQuadBatch, and
 * only then read drawCount.
 */
#include <gtest/gtest.h>

#include "engine/core/RenderSupport.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "platform/errors/Error.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"

using engine::core::RenderSupport;
using namespace engine::display;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using zavtest::RecordingEngine;

TEST(Sprite, ClipRectLimitsBoundsAndHits) {
    auto sprite = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(300, 300);
    child->setX(-50);
    child->setY(-50);
    sprite->addChild(child);
    EXPECT_EQ(sprite->getClipRect(nullptr, nullptr), std::nullopt);
    EXPECT_EQ(sprite->getBounds(sprite.get()), Rectangle(-50, -50, 300, 300));

    Rectangle clip(0, 0, 100, 100);
    sprite->setClipRect(&clip);
    clip.width = 5;  // the caller's rectangle is not stored
    // The child covers -50 to 250 on both axes, so its overlap with the clip is the whole 100 by
    // 100 clip.
    EXPECT_EQ(sprite->getBounds(sprite.get()), Rectangle(0, 0, 100, 100));
    // The right edge is exclusive: x = 100 misses and x = 99 hits, although the child reaches
    // beyond both.
    EXPECT_EQ(sprite->hitTest(Point(100, 50)), nullptr);
    EXPECT_EQ(sprite->hitTest(Point(99, 50)), child.get());

    sprite->clipRect()->x = 1000;  // the stored rectangle itself
    // A clip starting at x = 1000 no longer meets the child, and an empty overlap is reported as a
    // zero rectangle at the origin.
    EXPECT_EQ(sprite->getBounds(sprite.get()), Rectangle(0, 0, 0, 0));
    sprite->setClipRect(nullptr);
    EXPECT_EQ(sprite->clipRect(), nullptr);

    // A rotated clip becomes its bounding box in the target space.
    auto parent = std::make_shared<Sprite>();
    parent->addChild(sprite);
    sprite->setRotation(3.141592653589793 / 2);
    Rectangle square(0, 0, 10, 20);
    sprite->setClipRect(&square);
    Rectangle box;
    sprite->getClipRect(parent.get(), &box);
    // A quarter turn takes (x, y) to (-y, x), so the 10 by 20 clip covers x from -20 to 0 and y
    // from 0 to 10. The tolerance is needed because the cosine of the rounded angle is not exactly
    // zero.
    EXPECT_NEAR(box.x, -20, 1e-9);
    EXPECT_NEAR(box.width, 20, 1e-9);
    EXPECT_NEAR(box.height, 10, 1e-9);

    // Without a result object every call answers a rectangle of its own: an earlier answer is not
    // overwritten by a later call.
    const auto turned = sprite->getClipRect(parent.get());
    sprite->setRotation(0);
    const auto straight = sprite->getClipRect(parent.get());
    ASSERT_TRUE(turned && straight);
    EXPECT_NEAR(turned->width, 20, 1e-9);
    EXPECT_NEAR(straight->width, 10, 1e-9);
    EXPECT_NEAR(box.width, 20, 1e-9);  // the result object of the earlier call is left alone
}

TEST(Sprite, ClippedRenderingUsesTheScissorAndSkipsEmptyClips) {
    RecordingEngine gpu;
    gpu.setBackBufferSize(256, 256);  // view units map exactly onto pixels
    RenderSupport support;
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    gpu.stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(std::make_shared<Quad>(50, 50));
    Rectangle outerClip(0, 0, 100, 100), innerClip(10, 10, 20, 20);
    outer->setClipRect(&outerClip);
    inner->setClipRect(&innerClip);

    support.nextFrame();
    support.setOrthographicProjection(0, 0, 256, 256);
    gpu.stage->render(support, 1.0);
    support.finishQuadBatch();
    EXPECT_EQ(support.drawCount(), 1);
    // The inner clip, 10 to 30 on both axes, lies wholly inside the outer one, so their overlap is
    // the inner clip unchanged.
    EXPECT_TRUE(gpu.log().contains("setScissorRectangle(10, 10, 20, 20)")) << gpu.log().dump();
    EXPECT_FALSE(gpu.context().scissor().set);  // every clip popped again

    Rectangle away(200, 200, 10, 10);  // outside the parent's clip: nothing drawn
    inner->setClipRect(&away);
    support.nextFrame();
    gpu.stage->render(support, 1.0);
    support.finishQuadBatch();
    // The zero also shows that nextFrame starts the count again, as the frame before left it at 1.
    EXPECT_EQ(support.drawCount(), 0);
}

TEST(Sprite, FlattenCompilesAtTheNextRender) {
    RecordingEngine gpu;
    RenderSupport support;
    auto base = gpu.newBase();
    auto sprite = std::make_shared<Sprite>();
    gpu.stage->addChild(sprite);
    auto holder = std::make_shared<Sprite>();
    auto grandchild = std::make_shared<Image>(gpu.texture(base));
    holder->addChild(grandchild);
    sprite->addChild(holder);
    int flattenCalls = 0;
    // The listener sits two levels below the flattened sprite, so it is reached only if the event
    // goes to the whole subtree and not just to direct children.
    grandchild->addEventListener(engine::events::Event::FLATTEN, engine::events::listen([&] { ++flattenCalls; }));

    sprite->flatten();
    // The event goes out during flatten itself, while compiling waits for the render below.
    EXPECT_EQ(flattenCalls, 1);
    EXPECT_TRUE(sprite->isFlattened());
    EXPECT_EQ(sprite->flattenedContents(), nullptr);  // not compiled before the render

    support.nextFrame();
    gpu.stage->render(support, 1.0);
    support.finishQuadBatch();
    // This has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(sprite->flattenedContents(), nullptr);
    EXPECT_EQ(sprite->flattenedContents()->size(), 1u);
    EXPECT_EQ(support.drawCount(), 1);

    // A child added later is not drawn until the next flatten; unflatten shows it at once.
    sprite->addChild(std::make_shared<Quad>(5, 5, 0x00FF00));
    support.nextFrame();
    gpu.stage->render(support, 1.0);
    support.finishQuadBatch();
    // The compiled batch still holds the image alone; the quad joined the child list after
    // compiling.
    EXPECT_EQ(sprite->flattenedContents()->at(0)->numQuads(), 1);
    EXPECT_EQ(support.drawCount(), 1);
    sprite->unflatten();
    EXPECT_FALSE(sprite->isFlattened());
    support.nextFrame();
    gpu.stage->render(support, 1.0);
    support.finishQuadBatch();
    // The image has a texture and the quad has none, so they cannot share a batch and take two
    // draws.
    EXPECT_EQ(support.drawCount(), 2);
}

TEST(QuadBatchCompile, BatchesFollowStateChanges) {
    RecordingEngine gpu;
    auto base = gpu.newBase();
    auto root = std::make_shared<Sprite>();
    root->setAlpha(0.5);
    root->setX(100);
    for (int i = 0; i < 3; ++i) root->addChild(std::make_shared<Image>(gpu.texture(base)));
    std::vector<std::shared_ptr<QuadBatch>> batches;
    // The result is the index of the last batch filled, not a count: 0 stands for one batch here,
    // and 2 for three batches further down. The three images have separate textures, but these
    // come from one base, so a single batch takes them all.
    EXPECT_EQ(QuadBatch::compileObject(*root, batches, -1, Matrix()), 0);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]->numQuads(), 3);
    EXPECT_EQ(batches[0]->getVertexAlpha(0, 0), 1.0);  // the root's alpha and position stay out
    EXPECT_EQ(batches[0]->getQuadBounds(0).x, 0);

    // The order becomes image, image, quad, image. Drawing order must be kept, so the last image
    // cannot go back into the first batch, and the quad in between makes three batches out of two
    // kinds of content.
    root->addChildAt(std::make_shared<Quad>(5, 5, 0x00FF00), 2);
    EXPECT_EQ(QuadBatch::compileObject(*root, batches, -1, Matrix()), 2);
    EXPECT_EQ(batches.size(), 3u);

    // Invisible subtrees contribute nothing; surplus batches are disposed.
    for (int i = 0; i < root->numChildren(); ++i) root->getChildAt(i)->setVisible(false);
    // The same vector is passed again, so the three batches of the last call are cut to one, and
    // that one is emptied of its old quads.
    EXPECT_EQ(QuadBatch::compileObject(*root, batches, -1, Matrix()), 0);
    EXPECT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]->numQuads(), 0);

    // Alpha and blend mode are inherited below the root.
    auto tree = std::make_shared<Sprite>();
    auto half = std::make_shared<Sprite>();
    half->setAlpha(0.5);
    auto img = std::make_shared<Image>(gpu.texture(base));
    img->setAlpha(0.5);
    half->addChild(img);
    tree->addChild(half);
    auto adding = std::make_shared<Sprite>();
    adding->setBlendMode("add");
    adding->addChild(std::make_shared<Image>(gpu.texture(base)));
    tree->addChild(adding);
    tree->addChild(std::make_shared<Image>(gpu.texture(base)));
    std::vector<std::shared_ptr<QuadBatch>> list;
    QuadBatch::compile(*tree, list);
    ASSERT_EQ(list.size(), 3u);
    // The alphas of the sprite and the image multiply: 0.5 * 0.5 = 0.25.
    EXPECT_DOUBLE_EQ(list[0]->getVertexAlpha(0, 0), 0.25);
    // The image sets no blend mode itself and takes "add" from its parent. The sibling after it is
    // back at "auto", so the inherited mode ends with the subtree, and the change of mode splits
    // batches that share a base texture.
    EXPECT_EQ(list[1]->blendMode(), "add");
    EXPECT_EQ(list[2]->blendMode(), "auto");
}

TEST(QuadBatchCompile, NestedBatchCountsItsQuadsAndUnsupportedObjectsAreNamed) {
    RecordingEngine gpu;
    auto nested = std::make_shared<QuadBatch>();
    Quad q(2, 2);
    for (int i = 0; i < 20; ++i) nested->addQuad(q, 1.0, nullptr, {}, nullptr, "auto");
    nested->setX(10);
    auto root = std::make_shared<Sprite>();
    root->addChild(nested);
    std::vector<std::shared_ptr<QuadBatch>> batches;
    QuadBatch::compile(*root, batches);
    // A nested batch is one child but brings in all 20 of its quads, and its x of 10 is worked
    // into their positions.
    EXPECT_EQ(batches[0]->numQuads(), 20);
    EXPECT_EQ(batches[0]->getQuadBounds(0).x, 10);

    // Derived straight from DisplayObject, this is neither a container nor one of the quad types
    // that compile can take apart.
    struct Gadget : DisplayObject {};
    auto gadget = std::make_shared<Gadget>();
    try {
        QuadBatch::compile(*gadget, batches);
        FAIL();
    } catch (const platform::errors::Error& e) {
        // Only the fixed opening and the class name are searched for, so the text around the name
        // is free to differ.
        EXPECT_NE(std::string(e.what()).find("Unsupported display object: "), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Gadget"), std::string::npos);
    }
}
