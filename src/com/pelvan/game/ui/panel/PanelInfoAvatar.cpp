/*
 * Shows the hero picked on a list screen as an overlay, with one action that depends on the kind
 * of list. The type string drives both ends: selectionOf turns it into a record from GlobalData
 * and a button label, and onTRIGGERED uses it again to choose the action. The overlay builds its
 * own Avatar from the record and gives it up in clear(). While it is up, the parent's mStatus_back
 * holds the info state; pressing the status button and leaving the stage both set it back to
 * normal.
 */
#include "com/pelvan/game/ui/panel/PanelInfoAvatar.h"

#include <cmath>
#include <functional>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "platform/Boxed.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

PanelInfoAvatar::PanelInfoAvatar(screen::PanelBase* parent, std::string type) : mType(std::move(type)), mParent(parent) {}

PanelInfoAvatar::~PanelInfoAvatar() = default;

// The two friend types find the hero under "avatar" with its id in "aid"; the others read "id"
// from the record itself. A type not listed gives an empty id and label 0.
PanelInfoAvatar::Selection PanelInfoAvatar::selectionOf(const std::string& type) {
    auto from = [](const Value& data, const char* key, int label) {
        Selection s;
        s.data = data;
        // A missing id becomes an empty string, which initializeHandler takes to mean that there
        // is no hero.
        s.id = data[key].isNullish() ? std::string() : data[key].toString();
        s.label = label;
        return s;
    };
    if (type == TYPE_TEAM_FORMATION) return from(GlobalData::s_tempTeamSelect_member, "id", 20077);
    if (type == TYPE_AVATARS_MANAGE) {
        Selection s = from(GlobalData::s_tempLockItem, "id", 20078);
        // The lock is looked up only for a real id; a hero that checkLock reports gets label 20023
        // in place of 20078.
        if (!s.id.empty() && GlobalFunction::checkLock(s.id)) s.label = 20023;
        return s;
    }
    if (type == TYPE_PVE_FRIEND) return from(GlobalData::s_tempHelpAvatar["avatar"], "aid", -1);
    if (type == TYPE_AVATARS_FRIEND) return from(GlobalData::s_tempSocial_friend["avatar"], "aid", 20056);
    if (type == TYPE_AVATARS_BETTER) return from(GlobalData::s_tempAvatarBetter, "id", 20077);
    if (type == TYPE_AVATARS_STARUP) return from(GlobalData::s_tempAvatarStarUp, "id", 20077);
    if (type == TYPE_AVATARS_MORPH) return from(GlobalData::s_tempMorphItem, "id", 20077);
    return {};
}

std::string PanelInfoAvatar::formatAvatarDataToStr(const module::avatar::Avatar& hero) {
    return global::text(20017, hero.lv) + "\n\n" + global::text(20024, hero.getHpMax(-1, 0, false)) + "\n\n" +
           global::text(20025, hero.getDamage(-1, 0, false)) + "\n\n" + global::text(20026, hero.getDePh(-1, 0, false)) +
           "\n\n" + global::text(20027, hero.getDeMa(-1, 0, false));
}

void PanelInfoAvatar::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    // Marks the parent as showing the overlay. The mark has to be undone on the way out, which
    // onTRIGGERED and onREMOVED_FROM_STAGE both do.
    if (mParent) mParent->mStatus_back = screen::PanelCenterMainAvatar::STATUS_AVATAR_INFO;
    const double W = GlobalData::s_mStageWidth;
    setPopBg(W, static_cast<double>(GlobalData::s_center_height_curr) - 121);
    mBox_info = std::make_shared<engine::display::Sprite>();
    const int w = static_cast<int>(W / 2);
    mTxt_name = global::GlobalTextStyle::getTextField("", 30, 0xFFFFFF, "center", w, 35);
    // The box's origin is the stage's centre line, so the name starts half its width to the left.
    // On a 640 stage it is 320 wide, starts at -160 and covers 160 to 480.
    mTxt_name->setX(-(w / 2));
    mBox_info->addChild(mTxt_name);
    mDis_star = std::make_shared<engine::display::Sprite>();
    mDis_star->setY(40);
    mBox_info->addChild(mDis_star);
    // The height comes from the texture because no star has been made yet, and a frame, if there
    // is one, takes precedence over the texture's own height. Without the texture it stays 0 and
    // the stats start at 40 + 0 + 5 = 45.
    double starHeight = 0;
    if (auto t = GlobalFunction::getTexture("UI_icon_avatarStar_0_0000"))
        starHeight = t->frame() ? t->frame()->height : t->height();
    mTxt_info = global::GlobalTextStyle::getTextField("", 25, 0xFFFFFF, "left", 220, 290);
    mTxt_info->setY(mDis_star->y() + starHeight + 5);
    mBox_info->addChild(mTxt_info);
    mBox_info->setX(W / 2);
    mBox_info->setY(GlobalData::formatVScaleY_center(127));
    addChild(mBox_info);
    mBtn_status = GlobalFunction::createButton_5("", "", true, false, 25);
    mBtn_status->setName(BTN_NAME_STATUS);
    // The two buttons stand 15 units either side of the centre line: on a 640 stage this one ends
    // at 305 and the info button starts at 335.
    mBtn_status->setX(W / 2 - mBtn_status->width() - 15);
    mBtn_status->setY(GlobalData::formatVScaleY_center(510));
    mBtn_status->addEventListener(Event::TRIGGERED, listen(this, &PanelInfoAvatar::onTRIGGERED));
    addChild(mBtn_status);
    mBtn_info = GlobalFunction::createButton_5(global::text(20020), "", true, false, 25);
    mBtn_info->setName(BTN_NAME_INFO);
    mBtn_info->setX(W / 2 + 15);
    mBtn_info->setY(mBtn_status->y());
    mBtn_info->addEventListener(Event::TRIGGERED, listen(this, &PanelInfoAvatar::onTRIGGERED));
    addChild(mBtn_info);

    const Selection s = selectionOf(mType);
    // With the status button hidden, the info button is centred on its own.
    if (s.label == -1) {
        mBtn_status->setVisible(false);
        mBtn_info->setX(std::trunc((W - mBtn_info->width()) / 2));
    }
    // Without an id no hero is made: the texts stay blank and the info button does nothing when
    // pressed.
    if (!s.id.empty()) {
        mAvatar = std::make_shared<module::avatar::Avatar>(s.id, s.data);
        if (auto card = mAvatar->getAvatarRes(false, false, false)) {
            // The card is added to the overlay itself and not to the box, so the box's position is
            // added by hand.
            card->setX(mBox_info->x() - 110);
            card->setY(mBox_info->y() + 127);
            addChild(card);
        }
        const auto tpl = mAvatar->avatarData();
        mTxt_name->setText(tpl ? tpl->name : std::string());
        const int stars = mAvatar->getStar();
        double step = 0;
        for (int i = 0; i < stars; ++i) {
            auto star = GlobalFunction::createImage("UI_icon_avatarStar_0_0000");
            step = star->width() + 5;
            star->setX(i * step);
            mDis_star->addChild(star);
        }
        // Centres the row on the box's origin, counting the gap after the last star. Four stars 30
        // wide give a step of 35 and an x of -70; with no stars the step stays 0 and so does x.
        mDis_star->setX(-std::trunc(stars * step / 2));
        mStr_txt = formatAvatarDataToStr(*mAvatar);
        mTxt_info->setText(mStr_txt);
        // Flattened only once the name, stars and stats are in place.
        mBox_info->flatten();
        // Labels 0 and -1 are not text numbers, so the button keeps its empty caption for them.
        if (s.label > 0) mBtn_status->setText(global::text(s.label));
    }
}

void PanelInfoAvatar::onTRIGGERED(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    // Closing removes this overlay and its buttons while the button still reports its press.
    const auto keepSelf = shared_from_this();
    const auto keepButton = button->shared_from_this();
    // The info button returns early, so the overlay stays open under the detail pop-up.
    if (button->name() == BTN_NAME_INFO) {
        if (mAvatar) GlobalFunction::setDetaiAvatar(Value(mAvatar), false);
        return;
    }
    auto* bus = GlobalData::s_mEventDispatcher.get();
    if (mType == TYPE_TEAM_FORMATION) {
        // The selection is read afresh at the press, so the id is the one GlobalData holds now and
        // not necessarily the one shown.
        const Selection s = selectionOf(mType);
        GlobalFunction::changeTeam(GlobalData::s_tempTeamID,
                                   platform::ToInt32(GlobalData::s_tempTeamSelect["indexID_s"].toNumber()), s.id, true);
        GlobalFunction::showPanel_Center("center_main");
    } else if (mType == TYPE_AVATARS_MANAGE) {
        Value row = GlobalData::s_tempLockItem;
        if (row.isObject()) {
            // The row can carry a callback, boxed under "fun". It is run if present, and the key
            // is removed from the row either way.
            if (auto fun = row["fun"].refAs<platform::Boxed<std::function<void()>>>())
                if (fun->value) fun->value();
            row.remove("fun");
        }
    } else if (mType == TYPE_AVATARS_FRIEND) {
        if (bus) bus->dispatchEventWith("update_social_friend_del");
    } else if (mType == TYPE_AVATARS_BETTER) {
        GlobalFunction::showPanel_Center("center_better_start", false, true);
    } else if (mType == TYPE_AVATARS_STARUP) {
        GlobalFunction::showPanel_Center("center_starup_start");
        if (bus) bus->dispatchEventWith("update_avatar_starup_start");
    }
    // mParent is read only after the action: if that already took the overlay off the stage,
    // clear() has set it to null and no second close is asked for. The local copy is needed
    // because closing clears the member too.
    if (auto* parent = mParent) {
        parent->mStatus_back = screen::PanelCenterMainAvatar::STATUS_NORMAL;
        parent->closePop();   // removes this overlay: nothing of it is touched afterwards
    }
}

void PanelInfoAvatar::onREMOVED_FROM_STAGE(Event*) {
    utils::EngineTools::removeChildrenClear(this, true, true);
    // The overlay is leaving its parent already: the parent only returns to its normal state.
    if (mParent) mParent->mStatus_back = screen::PanelCenterMainAvatar::STATUS_NORMAL;
    // Must come after the status change above, because clear() drops mParent.
    clear();
}

// Can run more than once: the hero is tested first and resetting an empty pointer does nothing.
// The card hooks are released while the hero still has its data, before clearData.
void PanelInfoAvatar::clear() {
    PanelBase::clear();
    if (mAvatar) {
        element::HeroCardHooks::release(*mAvatar);
        mAvatar->clearData();
        mAvatar.reset();
    }
    mBox_info.reset();
    mTxt_info.reset();
    mDis_star.reset();
    mParent = nullptr;
}

}  // namespace com::pelvan::game::ui::panel
