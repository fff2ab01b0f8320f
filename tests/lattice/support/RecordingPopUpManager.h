/*
 * Stands in for a pop-up manager where a test needs to see which calls a control makes. Each add
 * or remove request is first recorded and then carried out on the root, with an entry that ties a
 * pop-up to its overlay. The order of those entries is the stacking order that the topmost test
 * reads. A root must be set before a pop-up is added, and it must be on a stage for modal or
 * centred ones.
 */
#pragma once
// Test helper: a small pop-up layer that records what it is asked. Pop-ups go on top of the root,
// a modal one above a transparent overlay the size of the stage; the topmost test and centring
// follow the pop-up contract.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "lattice/controls/popups/IPopUpManager.h"

namespace zavtest {

class RecordingPopUpManager : public lattice::controls::popups::IPopUpManager {
public:
    struct Added {
        // A plain pointer for comparing identity; the record does not keep the pop-up alive.
        const engine::display::DisplayObject* popUp;
        bool isModal;
        bool isCentered;
    };
    std::vector<Added> added;
    std::vector<const engine::display::DisplayObject*> removed;
    std::vector<std::shared_ptr<engine::display::DisplayObjectContainer>> roots;  // every root assigned

    const OverlayFactory& overlayFactory() const override { return mOverlayFactory; }
    void setOverlayFactory(OverlayFactory value) override { mOverlayFactory = std::move(value); }
    std::shared_ptr<engine::display::DisplayObjectContainer> root() const override { return mRoot; }
    void setRoot(std::shared_ptr<engine::display::DisplayObjectContainer> value) override {
        roots.push_back(value);
        mRoot = std::move(value);
    }

    DisplayObjectPtr addPopUp(DisplayObjectPtr popUp, bool isModal, bool isCentered, OverlayFactory custom) override {
        added.push_back({popUp.get(), isModal, isCentered});
        std::shared_ptr<engine::display::DisplayObject> overlay;
        if (isModal) {
            auto* stage = mRoot->stage();
            overlay = custom ? custom() : std::make_shared<engine::display::Quad>(100, 100, 0);
            // The built-in quad is made fully transparent, while an overlay from a custom factory
            // keeps the alpha it came with.
            overlay->setAlpha(custom ? overlay->alpha() : 0);
            overlay->setWidth(stage->stageWidth());
            overlay->setHeight(stage->stageHeight());
            // Has to be added before the pop-up, or the overlay would cover it.
            mRoot->addChild(overlay);
        }
        mRoot->addChild(popUp);
        mPopUps.push_back({popUp, overlay});
        if (isCentered) centerPopUp(popUp.get());
        return popUp;
    }
    DisplayObjectPtr removePopUp(DisplayObjectPtr popUp, bool dispose) override {
        // Recorded before the lookup, so a request for an unknown pop-up shows up here too,
        // although nothing is removed.
        removed.push_back(popUp.get());
        auto it = find(popUp.get());
        if (it == mPopUps.end()) return popUp;
        if (it->overlay) it->overlay->removeFromParent(true);
        // The entry goes before the pop-up leaves its parent, so a listener to that removal
        // already gets false from isPopUp. The parameter still holds a reference, so the pop-up
        // survives the erase.
        mPopUps.erase(it);
        popUp->removeFromParent(dispose);
        return popUp;
    }
    bool isPopUp(const engine::display::DisplayObject* popUp) const override {
        return std::any_of(mPopUps.begin(), mPopUps.end(), [&](const Entry& e) { return e.popUp.get() == popUp; });
    }
    // Walks from the top down and stops at the first overlay, since it blocks everything below.
    // With A, a modal B and then C added, C and B are top level and A is not.
    bool isTopLevelPopUp(const engine::display::DisplayObject* popUp) const override {
        for (auto it = mPopUps.rbegin(); it != mPopUps.rend(); ++it) {
            if (it->popUp.get() == popUp) return true;
            if (it->overlay) return false;
        }
        return false;
    }
    void centerPopUp(engine::display::DisplayObject* popUp) override {
        auto* stage = mRoot->stage();
        // Adding 0.5 and taking the floor rounds to whole pixels, with halves going up: a width of
        // 101 on a stage of 300 gives 99.5 and so x 100.
        popUp->setX(std::floor((stage->stageWidth() - popUp->width()) / 2 + 0.5));
        popUp->setY(std::floor((stage->stageHeight() - popUp->height()) / 2 + 0.5));
    }

private:
    struct Entry {
        DisplayObjectPtr popUp;
        // Null for a pop-up that is not modal.
        DisplayObjectPtr overlay;
    };
    std::vector<Entry>::iterator find(const engine::display::DisplayObject* popUp) {
        return std::find_if(mPopUps.begin(), mPopUps.end(), [&](const Entry& e) { return e.popUp.get() == popUp; });
    }

    OverlayFactory mOverlayFactory;
    std::shared_ptr<engine::display::DisplayObjectContainer> mRoot;
    std::vector<Entry> mPopUps;
};

}  // namespace zavtest
