#pragma once
// Item renderer tests: the control fixture (FakeLabel text: 10 points a character, 20 high), a
// scroll container as the owner that counts its stopScrolling calls, and a renderer that reaches
// its owner and inner steps the way a list's renderer does.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "lattice/controls/ScrollContainer.h"
#include "lattice/controls/renderers/BaseDefaultItemRenderer.h"
#include "lattice/controls/support/UiFixture.h"
#include "lattice/events/LatticeEventType.h"
#include "platform/Value.h"
#include "platform/utils/TimerQueue.h"

namespace renderertest {

using lattice::controls::renderers::BaseDefaultItemRenderer;
using platform::Value;

class CountingOwner : public lattice::controls::ScrollContainer {
public:
    int stops = 0;
    void stopScrolling() override {
        ++stops;
        ScrollContainer::stopScrolling();
    }
};

// A quad that counts its disposals.
class CountingQuad : public engine::display::Quad {
public:
    CountingQuad(double w, double h) : Quad(w, h) {}
    int disposals = 0;
    void dispose() override {
        ++disposals;
        Quad::dispose();
    }
};

// Owner handling as a list renderer does it: scroll listeners move with the owner.
class TestRenderer : public BaseDefaultItemRenderer {
public:
    using BaseDefaultItemRenderer::itemToSelectable;
    using BaseDefaultItemRenderer::_isSelectableWithoutToggle;

    void setOwner(lattice::controls::Scroller* owner) {
        using lattice::events::LatticeEventType;
        if (auto* old = ownerScroller()) {
            old->removeEventListener(LatticeEventType::SCROLL_START,
                                     engine::events::listen(this, &TestRenderer::owner_scrollStartHandler));
            old->removeEventListener(LatticeEventType::SCROLL_COMPLETE,
                                     engine::events::listen(this, &TestRenderer::owner_scrollCompleteHandler));
        }
        setOwnerInternal(owner);
        if (owner) {
            owner->addEventListener(LatticeEventType::SCROLL_START,
                                    engine::events::listen(this, &TestRenderer::owner_scrollStartHandler));
            owner->addEventListener(LatticeEventType::SCROLL_COMPLETE,
                                    engine::events::listen(this, &TestRenderer::owner_scrollCompleteHandler));
        }
        invalidate(INVALIDATION_FLAG_DATA);
    }
    ~TestRenderer() override { setOwner(nullptr); }
};

struct RendererFixture : zavtest::UiFixture {
    std::shared_ptr<CountingOwner> owner = std::make_shared<CountingOwner>();
    std::shared_ptr<TestRenderer> renderer = std::make_shared<TestRenderer>();

    RendererFixture() {
        renderer->setOwner(owner.get());
        renderer->setIsEnabled(true);
    }
    ~RendererFixture() override {
        renderer->setOwner(nullptr);
        platform::utils::timerQueue().clear();
    }

    // Puts the renderer on the stage (once) and validates it with the item.
    void commit(const Value& item) {
        renderer->setData(item);
        if (!renderer->stage()) rec.stage->addChild(renderer);
        renderer->validate();
    }
    // Moves the clock on in steps of 10 ms, letting due timers fire and frames run.
    void wait(double ms) {
        for (double passed = 0; passed < ms; passed += 10) {
            frame(10);
            platform::utils::runDueTimers();
        }
    }
    static Value ref(const std::shared_ptr<platform::Object>& object) { return Value(object); }
    std::string label() const { return renderer->label() ? *renderer->label() : std::string("<null>"); }
};

}  // namespace renderertest
