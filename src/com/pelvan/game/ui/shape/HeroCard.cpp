/*
 * Decodes another player's team once and builds heroes, cards and battle figures from it on
 * demand. Each request goes from slot to hero id, from id to decoded record, and then to a new
 * Avatar whose view is scaled and pivoted by applyLook().
 */
#include "com/pelvan/game/ui/shape/HeroCard.h"

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::shape {

using platform::Value;

// A team that is no list is decoded as an empty one.
OtherTeam::OtherTeam(const Value& team)
    : mDecoded(global::GlobalFunction::setOtherCfgAvatarsObj(team.isArray() ? team : Value::newArray())) {}

std::string OtherTeam::heroId(std::size_t slot) const {
    const Value& id = mDecoded["team"][slot];
    return id.isNullish() ? std::string() : id.toString();
}

const Value& OtherTeam::record(std::size_t slot) const {
    // Static because the function returns a reference, which must outlive the call.
    static const Value none;
    const std::string id = heroId(slot);
    if (id.empty()) return none;
    return mDecoded["avatars"][id];
}

std::shared_ptr<module::avatar::Avatar> OtherTeam::hero(std::size_t slot) const {
    const std::string id = heroId(slot);
    if (id.empty()) return nullptr;
    return std::make_shared<module::avatar::Avatar>(id, record(slot), true);
}

void applyLook(engine::display::Sprite& view, const HeroLook& look) {
    // The scale is reset first so that width and height are read unscaled. A view 200 wide left at
    // 0.5 would measure 100 and get a centre pivot of 50, not 100.
    view.setScaleX(1);
    view.setScaleY(1);
    const double w = view.width();
    const double h = view.height();
    switch (look.pivot) {
        case HeroLook::TopLeft: view.setPivotX(0); view.setPivotY(0); break;
        case HeroLook::Centre: view.setPivotX(w / 2); view.setPivotY(h / 2); break;
        case HeroLook::BottomCentre: view.setPivotX(w / 2); view.setPivotY(h); break;
    }
    view.setScaleX(look.scale);
    view.setScaleY(look.scale);
}

HeroCard OtherTeam::card(std::size_t slot, const HeroLook& look) const {
    HeroCard made{hero(slot), nullptr};
    if (!made.hero) return made;
    made.view = made.hero->getAvatarRes();
    // Without a view the card still holds its hero but tests false.
    if (made.view) applyLook(*made.view, look);
    return made;
}

HeroCard OtherTeam::figure(std::size_t slot, const HeroLook& look) const {
    HeroCard made{hero(slot), nullptr};
    if (!made.hero) return made;
    made.view = made.hero->fightRes();
    if (made.view) applyLook(*made.view, look);
    return made;
}

}  // namespace com::pelvan::game::ui::shape
