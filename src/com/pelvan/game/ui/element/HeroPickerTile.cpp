/*
 * Fills the tile from a record in init and empties it when it leaves the stage, after which init
 * has to run again to show a hero.
 */
#include "com/pelvan/game/ui/element/HeroPickerTile.h"

#include "com/pelvan/game/ui/element/HeroRows.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

HeroPickerTile::HeroPickerTile() = default;

HeroPickerTile::~HeroPickerTile() = default;

void HeroPickerTile::init(const Value& _data) {
    // A record without an id passes "" on to setAvatar.
    setAvatar(HeroRows::idOf(_data), 3);
    addChild(mAvatar);
    checkLock();
}

void HeroPickerTile::layoutWH() {
    setWidth(WIDTH);
    setHeight(HEIGHT);
}

void HeroPickerTile::onREMOVED_FROM_STAGE(engine::events::Event*) {
    utils::EngineTools::removeChildrenClear(this, true, true);
    clear();
}

}  // namespace com::pelvan::game::ui::element
