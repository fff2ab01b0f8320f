/*
 * Counts constructions, destructions, data hand-overs and draws, and logs each setter call in a
 * per-instance history, so a test can tell a reused row from a rebuilt one and check the order of
 * calls. The counters and default sizes are static and shared between rows, so a value one test
 * leaves behind is seen by the next. Handing over data or a new owner just marks the row invalid;
 * colour and size are worked out later, in draw().
 */
#pragma once
// A list row for list tests: a toggle button that shows its item as a coloured quad (the item's
// "color" member, else grey; darker while selected), fixed height, and records what the list does
// to it (data hand-overs, validations). A scroll start of its list drops a pending press, so a
// drag never ends in a tap. Registered as the renderer type "tests.TestItemRenderer".

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "lattice/controls/List.h"
#include "lattice/controls/ToggleButton.h"
#include "lattice/controls/renderers/IListItemRenderer.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"
#include "lattice/events/LatticeEventType.h"

namespace zavtest {

class TestItemRenderer : public lattice::controls::ToggleButton,
                         public lattice::controls::renderers::IListItemRenderer {
public:
    static inline int built = 0;
    static inline int alive = 0;
    static inline double rowHeight = 40;
    static inline double rowWidth = 100;

    static lattice::controls::renderers::ItemRendererType type() {
        return lattice::controls::renderers::ItemRendererRegistry::registerType(
            "tests.TestItemRenderer", [] { return std::make_shared<TestItemRenderer>(); });
    }
    // Call this while no row is alive, since the destructor of a surviving row would take alive
    // below zero. The default row sizes are not reset here.
    static void resetCounts() {
        built = 0;
        alive = 0;
    }

    TestItemRenderer() {
        ++built;
        ++alive;
        setIsToggle(true);
    }
    // Letting go of the owner takes the scroll-start listener, which is bound to this object, off
    // the list before the row is gone.
    ~TestItemRenderer() override {
        --alive;
        setOwner(nullptr);
    }

    const platform::Value& data() const noexcept override { return mData; }
    // There is no equality check: handing over the same value again still counts, is logged and
    // invalidates.
    void setData(const platform::Value& value) override {
        mData = value;
        ++dataSets;
        history.push_back("data");
        invalidate(INVALIDATION_FLAG_DATA);
    }
    int index() const noexcept override { return mIndex; }
    void setIndex(int value) override {
        mIndex = value;
        history.push_back("index");
    }
    lattice::controls::List* owner() const noexcept override { return mOwner; }
    // The early return comes before the log entry, so a row reused by the same list records no
    // "owner".
    void setOwner(lattice::controls::List* value) override {
        if (mOwner == value) return;
        if (mOwner)
            mOwner->removeEventListener(lattice::events::LatticeEventType::SCROLL_START,
                                        engine::events::listen(this, &TestItemRenderer::owner_scrollStartHandler));
        mOwner = value;
        if (mOwner)
            mOwner->addEventListener(lattice::events::LatticeEventType::SCROLL_START,
                                     engine::events::listen(this, &TestItemRenderer::owner_scrollStartHandler));
        history.push_back("owner");
        invalidate(INVALIDATION_FLAG_DATA);
    }

    // Two by-name properties that record the order they are set in.
    const engine::utils::PropertyTable& propertyTable() const override {
        using C = TestItemRenderer;
        // Built once and chained to the toggle button's table, so inherited properties still
        // resolve by name.
        static const engine::utils::PropertyTable table =
            engine::utils::PropertyTable(&ToggleButton::propertyTable())
                .add<C>("tagA", [](C& c) { return c.tagA; },
                        [](C& c, double v) {
                            c.tagA = v;
                            c.history.push_back("tagA");
                        })
                .add<C>("tagB", [](C& c) { return c.tagB; }, [](C& c, double v) {
                    c.tagB = v;
                    c.history.push_back("tagB");
                });
        return table;
    }

    double tagA = 0;
    double tagB = 0;
    int dataSets = 0;
    int validations = 0;
    std::vector<std::string> history;

protected:
    void draw() override {
        ++validations;
        if (!mQuad) {
            mQuad = std::make_shared<engine::display::Quad>(10, 10, 0x808080);
            addChildAt(mQuad, 0);
        }
        std::uint32_t color = 0x808080;
        const platform::Value& member = mData["color"];
        if (member.isNumber()) color = member.toUint32();
        // Halves each channel; the mask clears the bit that slides in from the channel above.
        // 0xff8001 becomes 0x7fc000, then 0x7f4000.
        if (_isSelected) color = (color >> 1) & 0x7f7f7f;
        mQuad->setColor(color);
        setSizeInternal(std::isnan(_explicitWidth) ? rowWidth : _explicitWidth,
                        std::isnan(_explicitHeight) ? rowHeight : _explicitHeight, false);
        mQuad->setWidth(_actualWidth);
        // One unit short, so a 40-high row shows a 39-high quad and neighbouring rows stay apart.
        mQuad->setHeight(_actualHeight - 1);
    }
    void owner_scrollStartHandler(engine::events::Event*) { resetTouchState(); }

private:
    platform::Value mData{nullptr};
    int mIndex = -1;
    // Not owned; setOwner() keeps the listener in step with it.
    lattice::controls::List* mOwner = nullptr;
    std::shared_ptr<engine::display::Quad> mQuad;
};

}  // namespace zavtest
