/*
 * Lays out a row of equal pictures in init and moves it with setVx, which first carries one end
 * picture to the far end if needed and then shifts the whole row. mArr is kept in left-to-right
 * order, so only its ends have to be looked at. Tear-down empties mArr and sets mTorn, the flag
 * that later calls test.
 */
#include "com/pelvan/game/ui/element/ItemBoxKeySea.h"

#include <cmath>
#include <numbers>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;

ItemBoxKeySea::ItemBoxKeySea(double _scaleX, double _scaleY, int _num, double _initX)
    : mScaleX(_scaleX), mScaleY(_scaleY), mNum(_num), mX(_initX) {
    init();
}

ItemBoxKeySea::~ItemBoxKeySea() = default;

void ItemBoxKeySea::init() {
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ItemBoxKeySea::onREMOVED_FROM_STAGE));
    mBor = 10;
    mArr.clear();
    for (int i = 0; i < mNum; ++i) {
        auto picture = global::GlobalFunction::createImage(PICTURE, true);
        picture->setTouchable(false);
        picture->setScaleX(mScaleX);
        picture->setScaleY(mScaleY);
        // Read after the scale is set, because this width is the spacing between neighbours.
        mMax = picture->width();
        picture->setX(mX + i * mMax);
        addChild(picture);
        mArr.push_back(picture);
    }
}

void ItemBoxKeySea::setVx(double _step, double _fre, double _stepY) {
    mTimer += _stepY;
    if (mTimer >= 360) mTimer = 1;
    if (mTorn || mArr.empty()) return;
    if (_step < 0) {
        // The second picture past -mBor means the first is a full width further left. With mMax
        // 200, the second at -11 puts the first at -211, and it moves to 200 right of the last.
        if (mArr.size() > 1 && mArr[1]->x() < -mBor) {
            auto first = mArr.front();
            mArr.erase(mArr.begin());
            first->setX(mArr.back()->x() + mMax);
            mArr.push_back(first);
        }
    } else if (mArr.front()->x() > -mBor) {
        auto last = mArr.back();
        mArr.pop_back();
        // With a single picture mArr is empty after the pop, so the picture steps back from its
        // own x.
        last->setX((mArr.empty() ? last->x() : mArr.front()->x()) - mMax);
        mArr.insert(mArr.begin(), last);
    }
    // Phase 30 with _fre 8 gives y = 4.
    const double y = std::fabs(std::sin(mTimer * std::numbers::pi / 180)) * _fre;
    for (const auto& picture : mArr) {
        picture->setX(picture->x() + _step);
        picture->setY(y);
    }
}

void ItemBoxKeySea::onREMOVED_FROM_STAGE(Event*) {
    removeEventListeners(Event::REMOVED_FROM_STAGE);
    if (mTorn) return;
    for (const auto& picture : mArr) picture->removeFromParent(true);
    utils::EngineTools::removeChildrenClear(this, true, true);
    mArr.clear();
    mTorn = true;
    dispose();
}

}  // namespace com::pelvan::game::ui::element
