/*
 * Holds at most one open content and, for a modal one, a veil added to the root beneath it.
 * mContent alone marks the manager as busy, so close has to come before the next openOne.
 */
#include "com/pelvan/game/StandInPopUpManager.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "platform/errors/IllegalOperationError.h"

namespace com::pelvan::game {

using global::GlobalData;

StandInPopUpManager::StandInPopUpManager(engine::display::DisplayObjectContainer* root) : mRoot(root) {}

StandInPopUpManager::~StandInPopUpManager() = default;

void StandInPopUpManager::close() {
    if (!mContent) return;
    if (mVeil) mVeil->removeFromParent();
    mVeil.reset();
    mContent->removeFromParent();
    mContent.reset();
}

void StandInPopUpManager::openOne(const std::shared_ptr<engine::display::DisplayObject>& content, bool isModel) {
    // Tested before the null check, so even null content throws while something is open.
    if (mContent) {
        throw platform::errors::IllegalOperationError(
            "Pop-up content is already open. Close the previous content before opening new content.");
    }
    if (!content) return;
    const double w = GlobalData::s_mStageWidth > 0 ? GlobalData::s_mStageWidth : 640;
    const double h = GlobalData::s_mStageHeight > 0 ? GlobalData::s_mStageHeight : 960;
    if (isModel) {
        mVeil = std::make_shared<engine::display::Quad>(w, h, 0x000000);
        mVeil->setAlpha(0.5);
        mRoot->addChild(mVeil);
    }
    mContent = content;
    mRoot->addChild(content);
    // Whole units keep the content off fractions: a 480 x 260 box on 640 x 960 lands at (80, 350).
    content->setX(std::round((w - content->width()) / 2));
    content->setY(std::round((h - content->height()) / 2));
}

}  // namespace com::pelvan::game
