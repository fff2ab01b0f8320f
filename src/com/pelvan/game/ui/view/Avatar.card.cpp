// The hero's card: the square picture every screen shows for a hero (roster, lists, detail pop-ups,
// rewards, the battle figure's card style), the icon's colour filter, the detail pop-up from a
// card, and the release of everything a hero shows.
//
// Layers of a card, bottom to top: backdrop (battle cards of heroes that walk), icon, morph frame,
// phase tag, damage tag, sign tag, touch highlight. Only the icon takes touches.

#include <cmath>
#include <set>
#include <string>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::avatar {

using command::avatar::AvatarData;
using command::avatar::AvatarManager;
using engine::display::Image;
using engine::display::Sprite;
using global::GlobalFunction;

namespace {

// Decimal text of a whole number, as picture names carry it.
std::string num(std::int32_t n) { return std::to_string(n); }

}  // namespace

// Falls back in steps: the hero's own definition, then the NULL_AVATAR entry, then tpl(). A null
// m_data fails the cast just as a wrong type does, so both take the fallback.
const AvatarData& Avatar::shownData() const {
    if (const auto* data = dynamic_cast<const AvatarData*>(m_data.get())) return *data;
    static std::set<std::string> logged;
    // insert reports true only for an id not yet in the set, so a hero redrawn many times is
    // logged once.
    if (logged.insert(id).second)
        platform::utils::trace("Avatar: hero " + id + " has no definition; it shows the card of " +
                               AvatarManager::NULL_AVATAR);
    if (const auto empty = AvatarManager::getOnlyExample()->getData(AvatarManager::NULL_AVATAR)) return *empty;
    return tpl();
}

// The card is built once and cached, so the flags count only on the first call: a later call with
// other flags gets the same sprite until clearUI or clearRes drops it.
std::shared_ptr<Sprite> Avatar::getAvatarRes(bool _isFight, bool _isLeader, bool _touchUI) const {
    if (!m_avatarRes) m_avatarRes = newAvatarRes(nullptr, _isFight, _isLeader, _touchUI);
    m_avatarRes->flatten();
    return m_avatarRes;
}

// Each build points m_icon at the new card's icon. The battle figure builds its own card through
// here too, so refreshIcon and clearRes act on the icon of whichever card was built last.
std::shared_ptr<Sprite> Avatar::newAvatarRes(std::shared_ptr<Sprite> _avatarRes, bool _isFight, bool,
                                             bool _touchUI) const {
    std::shared_ptr<Sprite> card = std::move(_avatarRes);
    // A sprite handed in is emptied, its old children disposed, and filled again, so whoever holds
    // it keeps the same object.
    if (card) card->removeChildren(0, -1, true);
    else card = std::make_shared<Sprite>();
    const AvatarData& data = shownData();
    m_icon.reset();
    // A picture of the art (blank when the art has not even the default picture).
    const auto picture = [](const std::string& name) {
        return pictureOrBlank(name, [&name] { return GlobalFunction::createImage(name); });
    };

    if (_isFight) {
        if (data.actionType == AvatarData::ACTION_STAND) {
            m_icon = pictureOrBlank(data.res, [&] { return ui::map::EffectLayer::newAvatarImg(data.res, 0, 0); });
            // With the pivot at 0, x is the picture's left edge, which the centring below relies
            // on; a picture wider than RES_SIDE gets a negative x and overhangs both sides
            // equally.
            m_icon->setPivotX(0);
            m_icon->setPivotY(-12);
            m_icon->setScaleX(RES_STAND_SCALE);
            m_icon->setScaleY(RES_STAND_SCALE);
            m_icon->setX((RES_SIDE - m_icon->width()) / 2);
            m_icon->setY(0);
        } else {
            auto backdrop = picture("UI_bg_card_2_0005");
            backdrop->setX(-5);
            backdrop->setY(-2);
            backdrop->setColor(team == 1 ? 0x003366 : 0x800000);
            backdrop->setTouchable(false);
            card->addChild(backdrop);
        }
    }
    // Still null for a card outside battle and for a battle hero that does not stand; a standing
    // hero's battle picture is kept.
    if (!m_icon) {
        m_icon = pictureOrBlank(data.res + "_icon0000", [&] { return GlobalFunction::getAvatarIcon(data.res); });
        // Large icons have a margin: one 110 wide placed at -5 spans -5 to 105, centred like one
        // 100 wide at 0.
        const double at = m_icon->width() > 100 ? -5 : 0;
        m_icon->setX(at);
        m_icon->setY(at);
    }
    m_icon->setTouchable(true);
    card->addChild(m_icon);

    if (morph > 0) {
        // The frame number is the stars above five, never below zero: 7 stars give 2, and 5 or
        // fewer give 0.
        const std::int32_t n = platform::ToInt32(std::max(0.0, double(getStar()) - 5));
        auto frame = picture("UI_bg_card_4_2_ 000" + num(n));
        frame->setX(m_icon->x() - 3);
        frame->setY(m_icon->y() - 1);
        frame->setTouchable(false);
        card->addChild(frame);
    }

    // Made before the phase tag, which takes its position from this one, but added after it so
    // that it lies on top. Types count from 1 and pictures from 0.
    auto damageTag = picture("UI_tag_0_000" + num(data.damageType - 1));
    damageTag->setTouchable(false);
    damageTag->setX(28);
    // Leaves 11 pixels under the tag: an icon at y 0 with height 94 and a tag 20 high give 63, so
    // the tag ends at 83.
    damageTag->setY(m_icon->y() + m_icon->height() - damageTag->height() - 11);

    if (phase > 0) {
        auto phaseTag = picture("UI_tag_0_1_000" + num(phase - 1));
        phaseTag->setX(damageTag->x() - 26);
        phaseTag->setY(damageTag->y() + 7);
        phaseTag->setTouchable(false);
        card->addChild(phaseTag);
    }
    card->addChild(damageTag);

    auto signTag = picture("UI_tag_1_000" + num(data.signType - 1));
    signTag->setTouchable(false);
    // Centres the sign on the damage tag, dropping the fraction of the offset: widths 31 and 20
    // give 5.5, so 5.
    signTag->setX(damageTag->x() + platform::ToInt32((damageTag->width() - signTag->width()) * 0.5));
    signTag->setY(platform::ToInt32((damageTag->height() - signTag->height()) * 0.5) + damageTag->y() - 1);
    card->addChild(signTag);

    if (_touchUI) {
        auto highlight = picture("UI_btn_over_20_0000");
        highlight->setVisible(false);
        // No field keeps the highlight, so code that shows it has to find it among the card's
        // children, for instance by this name.
        highlight->setName("UI_btn_over_20_0000");
        highlight->setTouchable(false);
        card->addChild(highlight);
    }
    return card;
}

// The argument is ignored, so every caller gets the same colours. The rows give red, green, blue
// and alpha; a grey of 100 becomes 90, 110, 90 before the adjustments, a slight green tint, and
// alpha is unchanged.
std::shared_ptr<engine::filters::ColorMatrixFilter> Avatar::getColorMatrixFilter(std::int32_t) {
    const std::vector<double> matrix{1.1,  -0.1, -0.1, 0, 0,  //
                                     -0.1, 1.3,  -0.1, 0, 0,  //
                                     -0.1, -0.1, 1.1,  0, 0,  //
                                     0,    0,    0,    1, 0};
    auto filter = engine::filters::ColorMatrixFilter::create(&matrix);
    filter->adjustContrast(-0.1);
    filter->adjustSaturation(0.2);
    filter->adjustHue(-0.15);
    return filter;
}

void Avatar::refreshIcon() const {
    if (m_icon && m_icon->filter()) m_icon->filter()->cache();
}

// Disposes the cached card and forgets it, so the next getAvatarRes builds a new one. m_icon is
// left set, which lets clearRes still reach the icon's filter.
void Avatar::clearUI() {
    if (!m_avatarRes) return;
    utils::EngineTools::removeChildrenClear(m_avatarRes.get(), true, true);
    m_avatarRes->removeFromParent(true);
    m_avatarRes.reset();
}

namespace {

// The filter is detached last because the two steps before it reach the filter through the object.
void dropFilter(engine::display::DisplayObject& object) {
    if (!object.filter()) return;
    object.filter()->clearCache();
    object.filter()->dispose();
    object.setFilter(nullptr);
}

}  // namespace

void Avatar::clearRes() {
    // The figure's children are only detached here, not disposed.
    if (m_fightRes) m_fightRes->removeChildren(0, -1, false);
    if (m_hpSlotGlowImg) {
        dropFilter(*m_hpSlotGlowImg);
        m_hpSlotGlowImg->removeFromParent(true);
    }
    // Must come before m_icon is reset, as the filter is reached through it.
    if (m_icon) dropFilter(*m_icon);
    for (const auto& item : equips)
        if (item) item->clear();
    equips.clear();
    m_icon.reset();
    m_buff.reset();
    m_avatarRes.reset();
    m_fightRes.reset();
    m_fightBg.reset();
    m_fightRange.reset();
    m_actionNum.reset();
    // The action number sits inside m_actionNum, not directly in the figure, so emptying the
    // figure does not take it out of its parent.
    if (m_tf) {
        m_tf->removeFromParent(true);
        m_tf.reset();
    }
    m_hpFrame.reset();
    m_hpSlot.reset();
    m_hpSlotMask.reset();
    m_hpSlotGlowImg.reset();
    m_hpSlotGlow.reset();
    if (m_drop) {
        m_drop->removeFromParent(true);
        m_drop.reset();
    }
}

// clearUI goes first because it needs m_avatarRes, which clearRes resets; the other way round the
// card would stay in its parent, undisposed.
void Avatar::allClear() {
    clearUI();
    clearRes();
    clearData();
}

void Avatar::clear() { allClear(); }

// Overwrites whatever the slots held. List cards are built without the battle look or the touch
// highlight, and the leader flag passed on changes nothing in the card.
void Avatar::installDisplay() {
    auto& rows = ui::element::HeroCardHooks::get();
    rows.getAvatarRes = [](Avatar& hero, bool isLeader) { return hero.getAvatarRes(false, isLeader, false); };
    rows.clearUI = [](Avatar& hero) { hero.clearUI(); };
    // A reward shows the card of a hero made for the moment; the card outlives it.
    global::AwardHooks::get().heroCard = [](const std::string& _id) -> global::AwardHooks::Picture {
        const Avatar hero(_id, platform::Value::null(), true);
        return hero.getAvatarRes();
    };
}

// Opens the detail pop-up when a touch on the listening object ends; presses and moves are
// ignored.
void Avatar::touchDetaiAvatar(engine::events::Event* _event) const {
    auto* event = dynamic_cast<engine::events::TouchEvent*>(_event);
    if (!event) return;
    const auto* target = dynamic_cast<const engine::display::DisplayObject*>(event->currentTarget());
    if (!event->getTouch(target, engine::events::TouchPhase::ENDED)) return;
    platform::Value snapshot = toDataObj();
    // The pop-up receives the hero's "aid" under "id", replacing any "id" the snapshot had.
    snapshot.set("id", snapshot["aid"]);
    GlobalFunction::setDetaiAvatar(snapshot, false);
}

}  // namespace com::pelvan::game::module::avatar
