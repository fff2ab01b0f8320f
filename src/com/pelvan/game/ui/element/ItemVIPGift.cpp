/*
 * Turns an award type and value into a picture with a text beside it. getAwardByType supplies both
 * in one call, and init puts the picture into m_uiBox and the text directly on the row. Removal
 * empties the box first and then runs the base class's cleanup.
 */
#include "com/pelvan/game/ui/element/ItemVIPGift.h"

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;
using global::GlobalTextStyle;

lattice::controls::renderers::ItemRendererType ItemVIPGift::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemVIPGift>(); });
}

ItemVIPGift::ItemVIPGift() = default;
ItemVIPGift::~ItemVIPGift() = default;

void ItemVIPGift::init(const Value& _data) {
    if (!_data.isObject()) return;
    const Value& idValue = _data["id"];
    // A missing id becomes an empty type, so getAwardByType gets an empty string and not a null
    // value turned into text.
    const std::string type = idValue.isNullish() ? std::string() : idValue.toString();
    mBg = GlobalFunction::createImage(BG);
    if (mBg) addChild(mBg);
    m_uiBox = std::make_shared<engine::display::Sprite>();
    addChild(m_uiBox);
    const auto view = GlobalFunction::getAwardByType(type, _data["data_base"], false, Value::null(), "", true, -1);
    mPicture = view.ui;
    const bool card = type == "avatar" || type == "equip";
    // Equals the x given to the picture below, so the text starts at 110 whether or not the award
    // has a picture.
    double pictureX = 10;
    if (mPicture) {
        if (card) {
            mPicture->setScaleX(0.8);
            mPicture->setScaleY(0.8);
        }
        mPicture->setX(10);
        // Heroes sit 5 higher than the other types; equipment shares their 0.8 scale but not this
        // offset.
        mPicture->setY(type == "avatar" ? 5 : 10);
        pictureX = mPicture->x();
        m_uiBox->addChild(mPicture);
    }
    const int width = mBg ? platform::ToInt32(mBg->width()) : 0;
    mTxt_msg = GlobalTextStyle::getTextField(view.msg, 30, 0x890000, "left", width, 35);
    mTxt_msg->setX(pictureX + 100);
    mTxt_msg->setY(20);
    addChild(mTxt_msg);
}

void ItemVIPGift::layoutWH() {
    if (mBg) {
        setWidth(mBg->width());
        setHeight(mBg->height());
    }
    tweenX(true, false);
}

// The box's children go before the box itself, while m_uiBox still holds it. The references are
// dropped after clear(), and the base handler comes last with the same event.
void ItemVIPGift::onREMOVED_FROM_STAGE(engine::events::Event* _event) {
    if (m_uiBox) {
        utils::EngineTools::removeChildrenClear(m_uiBox.get(), true);
        m_uiBox->removeFromParent(true);
    }
    ItemBase::clear();
    m_uiBox.reset();
    mPicture.reset();
    mTxt_msg.reset();
    ItemBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::element
