/*
 * Draws a hero card in up to two layers, a slot frame with its icon and the hero above them,
 * picked by the record's status and id. init decides the layers and whether taps count;
 * setAvatarUI and onTRIGGERED then look the hero up by id in the player's own avatars.
 */
#include "com/pelvan/game/ui/element/ItemActivityExpedition.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

ItemActivityExpedition::ItemActivityExpedition() = default;
ItemActivityExpedition::~ItemActivityExpedition() = default;

// A missing status is no number and so no slot. The negated test also takes NaN as a slot, along
// with 0 and -1.
bool ItemActivityExpedition::isSlot(const Value& _data) {
    return _data.isObject() && _data["status"].isNumber() && !(_data["status"].toNumber() > 0);
}

void ItemActivityExpedition::init(const Value& _data) {
    if (isSlot(_data)) {
        // onTRIGGERED does not look at the status, so with the listener left on, a slot holding a
        // chosen hero would open its details.
        removeEventListener(engine::events::Event::TRIGGERED, engine::events::listen(this, &ItemBase::onTRIGGERED));
        mBg = GlobalFunction::createImage("UI_bg_card_2_0002");
        mIcon_null = GlobalFunction::createImage("UI_icon_0_0000");
        // Centres the icon on the frame, then shifts it 2 right and 3 up: a 40 x 40 icon on a 90 x
        // 90 frame at 0,0 lands at 27,22.
        mIcon_null->setX(std::trunc(mBg->x() + (mBg->width() - mIcon_null->width()) * 0.5) + 2);
        mIcon_null->setY(std::trunc(mBg->y() + (mBg->height() - mIcon_null->height()) * 0.5) - 3);
        mIcon_null->setTouchable(false);
        addChild(mBg);
        addChild(mIcon_null);
    }
    // Runs after the slot part, so the hero is added above the frame; {status: -1, id} passes
    // through both blocks and hides the icon.
    if (_data.isObject() && !_data["id"].isNullish()) {
        setAvatarUI();
        if (mIcon_null) mIcon_null->setVisible(false);
    }
    mClip_a_status = 0;
    mClip_b_status = 0;
}

// Reads data(), not init's argument, so the card's data must already be set when init runs. A hero
// absent from the player's avatars is drawn with a null record.
void ItemActivityExpedition::setAvatarUI() {
    const Value item = data();
    const std::string id = item["id"].toString();
    const bool gained = item["status"].isNumber() && item["status"].toNumber() == 1;
    const Value& record = GlobalData::s_userData()["avatars"][id];
    setAvatar(id, gained ? 0 : 3, record.isObject() ? record : Value::null(), false, false, false);
    if (mAvatar) addChild(mAvatar);
}

void ItemActivityExpedition::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    if (!item.isObject() || item["id"].isNullish()) return;
    const std::string id = item["id"].toString();
    const Value& own = GlobalData::s_userData()["avatars"][id];
    // A hero the player does not own has no record here, and the tap does nothing.
    if (!own.isObject()) return;
    Value record = screen::recordRow(own);
    // The player's record itself, given its key (records are keyed by instance id, without one).
    record.set("id", id);
    GlobalFunction::setDetaiAvatar(record, false);
}

ItemActivityMorph::ItemActivityMorph() = default;
ItemActivityMorph::~ItemActivityMorph() = default;

}  // namespace com::pelvan::game::ui::element
