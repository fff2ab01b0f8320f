#include "com/pelvan/game/ui/element/ItemStarUpElement.h"

#include <memory>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;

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
    const std::string id = HeroRows::idOf(_data);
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
