#include "com/pelvan/game/ui/element/ItemStarUpElement.h"

#include <algorithm>
#include <memory>
#include <string>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;

namespace {

// The hero a slot shows for the id it asks for. A requirement may name a hero family ("A_2001": the
// hero at any star), which has no card of its own: the slot shows the family at its lowest star,
// so that a missing material is told by its hero rather than by an empty card.
std::string shownId(const std::string& id) {
    const auto manager = command::avatar::AvatarManager::getOnlyExample();
    const std::string tpl = id.substr(0, id.find('|'));
    if (!manager || tpl != id || manager->getData(tpl) || std::count(id.begin(), id.end(), '_') != 1) return id;
    for (int star = 1; star <= 10; ++star) {
        const std::string candidate = id + "_" + std::to_string(star);
        if (manager->getData(candidate)) return candidate;
    }
    return id;
}

}  // namespace

ItemStarUpElement::ItemStarUpElement() {
    setWidth(EMPTY_SIZE);
    setHeight(EMPTY_SIZE);
}

ItemStarUpElement::~ItemStarUpElement() = default;

void ItemStarUpElement::init(const Value& _data) {
    if (!_data.isObject()) return;
    if (_data["id"].isNullish()) {
        mBg = GlobalFunction::createImage("UI_bg_card_2_0001");
        addChild(mBg);
        return;
    }
    const std::string id = shownId(HeroRows::idOf(_data));
    Value card = Value::newObject();
    {
        // The material as the hero it names: the player's own hero for a player hero id.
        const auto material = std::make_shared<Avatar>(id);
        card.set("lv", 1);
        card.set("lvMax", material->getLvMax());
        if (_data["isPhase"].toNumber() == 1) {
            Value row = _data;
            card.set("lv", material->lv);
            row.set("lv", material->lv);
            for (const char* key : {"phase", "hp", "ap", "de_ph", "de_ma"}) card.set(key, _data[key]);
        }
        HeroCardHooks::release(*material);
        material->clearData();
    }
    setAvatar(id, 3, card);
    addChild(mAvatar);
    const Value& had = _data["had"];
    visibleMask(!had.isNullish() && had.toNumber() == 0);
    visibleLock(GlobalFunction::checkLock(id));
}

void ItemStarUpElement::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    if (!item.isObject() || item["id"].isNullish()) return;
    GlobalFunction::setDetaiAvatar(item, false);
}

}  // namespace com::pelvan::game::ui::element
