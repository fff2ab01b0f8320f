/*
 * Builds one column of texts, a button and a cost label from the values at its index in the item's
 * magic array and in the "dust" configuration. A press of the button goes to the callback with
 * that index. The hop is a small state machine of two counters, reset by startClip and advanced by
 * the frame listener, which removes itself at the end or once the value text is gone.
 */
#include "com/pelvan/game/ui/element/ZAV_MagicButton.h"

#include <cmath>
#include <numbers>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "platform/errors/RangeError.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalLanguageStr;
using global::GlobalTextStyle;

ZAV_MagicButton::ZAV_MagicButton(int _index, platform::Value _magic, std::function<void(int)> _fun, bool _update,
                                 int _updateID)
    : mIndex(_index), mMagic(std::move(_magic)), mFun(std::move(_fun)), mUpdate(_update), mUpdateID(_updateID) {
    // The check has to come before init, which uses the index unchecked in the four-entry tables;
    // an index of 4 or -1 throws here.
    if (mIndex < 0 || mIndex >= int(TXT_COLOR.size()))
        throw platform::errors::RangeError("Magic attribute index out of range: " + std::to_string(mIndex));
    init();
}

ZAV_MagicButton::~ZAV_MagicButton() = default;

void ZAV_MagicButton::init() {
    const auto i = std::size_t(mIndex);
    const std::uint32_t color = TXT_COLOR[i];
    const platform::Value& dust = GlobalData::s_mConfig_simple["dust"];

    // Even indexes share one name and odd ones the other, so columns 0 and 2 read alike and are
    // told apart by colour.
    const std::string name = GlobalLanguageStr::getLanguageStr(mIndex % 2 == 0 ? 20283 : 20284);
    mTxt_attr = GlobalTextStyle::getTextField(name + "+" + mMagic[i].toString(), 20, color, "center", 140, 35);
    addChild(mTxt_attr);
    // Half the box width of 140, which centres the text on the column's origin.
    mTxt_attr->setX(-70);
    mTxt_attr->setY(0);

    mTxt_max = GlobalTextStyle::getTextField("(MAX" + dust["max"][i].toString() + ")", 20, 0xFFCC33, "center", 140, 35);
    addChild(mTxt_max);
    mTxt_max->setX(-70);
    mTxt_max->setY(30);

    mBtn = std::make_shared<ZAV_Scale9Button>(GlobalLanguageStr::getLanguageStr(TXT_STR[i]), 135, 65,
                                              "UI_btn_normalFun_0000", true, true);
    mBtn->addEventListener("triggered", listen(this, &ZAV_MagicButton::onTRIGGERED));
    addChild(mBtn);
    mBtn->setX(-mBtn->width() / 2);
    // The maximum's box starts at 30 and is 35 high; the button begins 10 above its lower edge, at
    // 55.
    mBtn->setY(30 + 35 - 10);

    const std::string icon = "UI_magic_money_000" + std::to_string(mIndex);
    mDust = std::make_shared<ZAV_MutilTextFieldIcon>(GlobalLanguageStr::getLanguageStr(90493),
                                                     " " + dust["add_magic"][std::size_t{0}][i].toString(), icon, color, color, 20);
    mDust->setIconScale(0.6);
    addChild(mDust);
    const auto texture = global::GlobalFunction::getTexture(icon);
    // The label gives the icon's scaled width back as a shift to the left. The factor must match
    // the one passed to setIconScale: a texture 50 wide counts as 30 and puts the label at -60. A
    // texture that isn't found counts as 0.
    const double iconWidth = texture ? texture->width() * 0.6 : 0;
    mDust->setX(-30 - iconWidth);
    mDust->setY(mBtn->height() + 57);

    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_MagicButton::onREMOVED_FROM_STAGE));
    if (mUpdate && mIndex == mUpdateID) startClip();
}

void ZAV_MagicButton::startClip() {
    mClip_times = 0;
    mClip_y = 0;
    if (mTxt_attr) addEventListener(Event::ENTER_FRAME, listen(this, &ZAV_MagicButton::onENTER_FRAME_clip));
}

void ZAV_MagicButton::onENTER_FRAME_clip(Event* /*e*/) {
    if (!mTxt_attr) {   // emptied while hopping
        removeEventListener(Event::ENTER_FRAME, listen(this, &ZAV_MagicButton::onENTER_FRAME_clip));
        return;
    }
    // Frame 36 leaves the angle at 360, and frame 37 wraps it to 0, counts the turn and steps on
    // to 10.
    if (mClip_y >= 360) {
        mClip_y = 0;
        mClip_times += 1;
    }
    mClip_y += CLIP_STEP_DEGREES;
    // The absolute sine folds the second half of a turn upwards, so each turn holds two hops, with
    // peaks of -10 at 90 and 270 degrees. The first step, at 10 degrees, gives about -1.7.
    mTxt_attr->setY(-CLIP_HEIGHT * std::abs(std::sin(mClip_y * std::numbers::pi / 180)));
    if (mClip_times >= CLIP_TURNS) {
        // The last frame has already stepped to 10 degrees, so the text must be put back to 0 by
        // hand.
        mTxt_attr->setY(0);
        removeEventListener(Event::ENTER_FRAME, listen(this, &ZAV_MagicButton::onENTER_FRAME_clip));
    }
}

void ZAV_MagicButton::onTRIGGERED(Event* /*e*/) {
    if (mFun) mFun(mIndex);
}

void ZAV_MagicButton::onREMOVED_FROM_STAGE(Event* /*e*/) {
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ZAV_MagicButton::onREMOVED_FROM_STAGE));
    com::pelvan::utils::EngineTools::removeChildrenClear(this, true);
    mTxt_attr.reset();
    mTxt_max.reset();
    mBtn.reset();
    mDust.reset();
    mMagic = platform::Value::null();
    // Dropping the callback also releases whatever it captured.
    mFun = nullptr;
}

}  // namespace com::pelvan::game::ui::element
