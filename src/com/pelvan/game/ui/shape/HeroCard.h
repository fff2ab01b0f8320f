#pragma once
// Another player's team as the server sends it (one entry per slot: [hero id, level, star level,
// hp, ap, de_ph, de_ma, phase, three entries not read, morph]; a robot's entries carry only the
// first three), decoded once (GlobalFunction::setOtherCfgAvatarsObj), and the heroes, cards and
// battle figures made from it:
//
//   const shape::OtherTeam team(rival["data_base"]);
//   for (std::size_t slot = 0; slot < team.slots(); ++slot)
//       if (auto card = team.card(slot, {.scale = 0.5, .pivot = shape::HeroLook::BottomCentre}))
//           row->addChild(card.view);
//
// A card holds its hero: keep the HeroCard as long as its view is shown.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::display { class Sprite; }
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::ui::shape {

struct HeroLook {
    enum Pivot { TopLeft, Centre, BottomCentre };
    double scale = 1.0;
    Pivot pivot = TopLeft;
};

struct HeroCard {
    std::shared_ptr<module::avatar::Avatar> hero;
    std::shared_ptr<engine::display::Sprite> view;
    explicit operator bool() const noexcept { return bool(view); }
};

class OtherTeam {
public:
    explicit OtherTeam(const platform::Value& team);

    // The slots of a team (five; a slot may be empty).
    std::size_t slots() const noexcept { return 5; }
    // The hero id in the slot, "" for an empty slot.
    std::string heroId(std::size_t slot) const;
    // The decoded record of the slot's hero (id, aid, lv, slv, and for a full entry hp, ap, de_ph,
    // de_ma, phase, morph); undefined for an empty slot.
    const platform::Value& record(std::size_t slot) const;
    const platform::Value& decoded() const noexcept { return mDecoded; }

    // The hero made from the slot's record; null for an empty slot.
    std::shared_ptr<module::avatar::Avatar> hero(std::size_t slot) const;
    // The hero's card, or its battle figure, with the scale and pivot asked; empty for an empty slot.
    HeroCard card(std::size_t slot, const HeroLook& look = {}) const;
    HeroCard figure(std::size_t slot, const HeroLook& look = {}) const;

private:
    platform::Value mDecoded;
};

// Sets the scale and the pivot of a view (its bounds at scale 1).
void applyLook(engine::display::Sprite& view, const HeroLook& look);

}  // namespace com::pelvan::game::ui::shape
