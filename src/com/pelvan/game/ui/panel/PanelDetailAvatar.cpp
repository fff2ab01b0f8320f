/*
 * Builds a framed hero card once the pop-up reaches the stage and takes it apart when it leaves.
 * The build settles which hero is shown and whether the pop-up owns it, then sizes the frame and
 * card from the current centre height. The teardown relies on that ownership flag, so the two
 * handlers must change together.
 */
#include "com/pelvan/game/ui/panel/PanelDetailAvatar.h"

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using platform::Value;

PanelDetailAvatar::PanelDetailAvatar(const Value& data, bool isShowLock) : _data(data), _isShowLock(isShowLock) {}

PanelDetailAvatar::~PanelDetailAvatar() = default;

// A hero without a template gets an empty name; for soul data the suffix is still added to it.
std::string PanelDetailAvatar::titleOf(const Value& data, const module::avatar::Avatar& hero) {
    const auto tpl = hero.avatarData();
    std::string title = tpl ? tpl->name : std::string();
    if (data.isObject() && data.has("isSoul") && data["isSoul"].toBoolean()) title += global::text(90586) + "\u3000";
    return title;
}

void PanelDetailAvatar::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    const Value& id = _data["id"];
    // An Avatar passed as the data wins over an id. With neither, mAvatar stays null, the title is
    // empty and the card is still built from _data.
    if (auto avatar = _data.refAs<module::avatar::Avatar>()) {
        mAvatar = avatar;
        mOwnsAvatar = false;
    } else if (!id.isNullish()) {
        mAvatar = std::make_shared<module::avatar::Avatar>(id.toString(), _data);
        mOwnsAvatar = true;
    }
    // At a centre height of 960 the frame is 890 high and the card 740; the card's width of 580 at
    // x 30 leaves 30 on either side of the 640 wide frame.
    const double height = static_cast<double>(GlobalData::s_center_height_curr);
    setPopPanelBg(mAvatar ? titleOf(_data, *mAvatar) : std::string(), height - 70, 640, true);
    _detailAvatar = std::make_shared<element::ZAV_DetailAvatar>(
        _data, 580, static_cast<int>(height - 220), Value(element::ZAV_DetailAvatar::SHOW_TYPE_INFO), _isShowLock, true);
    _detailAvatar->setX(30);
    _detailAvatar->setY(60);
    addChild(_detailAvatar);
}

void PanelDetailAvatar::onBTN_NAME_BACK() { global::GlobalFunction::delDetaiAvatar(); }

void PanelDetailAvatar::onREMOVED_FROM_STAGE(Event*) {
    if (mAvatar && mOwnsAvatar) {
        element::HeroCardHooks::release(*mAvatar);
        mAvatar->clearData();
    }
    mAvatar.reset();
    // The card goes before its background texture may be deleted below.
    screen::removeAndDispose(_detailAvatar);
    utils::EngineTools::removeChildrenClear(this, true, true);
    std::string current;
    // Without a current layer the name stays empty, which counts as no draw screen, so the texture
    // is released.
    if (auto* layer = stage::ScreenRouter::currentLayer()) current = layer->mCurrPanel;
    if (current.find("center_casino") == std::string::npos) global::GlobalFunction::delTextureByBD(HERO_BACKGROUND);
    PanelBase::clear();
    // A hero-draw reveal hidden behind this pop-up shows again.
    if (stage::LayoutUIAnimation::exists()) stage::LayoutUIAnimation::getOnlyExample().showAnimationLayer();
    PanelBase::onREMOVED_FROM_STAGE(nullptr);
}

}  // namespace com::pelvan::game::ui::panel
