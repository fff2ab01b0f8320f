/*
 * Shows one sound switch and carries a press through to the device. init builds the panel, the
 * button and the title; a press reaches onTRIGGERED_btns, which calls flip, and flip changes the
 * SoundManager, stores both states and returns the new one for the label. The row keeps no state
 * of its own: SoundManager's flags are the source, and the button's name carries the row id from
 * init to the press.
 */
#include "com/pelvan/game/ui/element/ItemHelpSetting.h"

#include <cmath>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::text;
using sound::SoundManager;

ItemHelpSetting::ItemHelpSetting() = default;
ItemHelpSetting::~ItemHelpSetting() = default;

lattice::controls::renderers::ItemRendererType ItemHelpSetting::rowType() {
    if (!ItemRowRegistry::has(CLASS_NAME))
        return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemHelpSetting>(); });
    return ItemRowRegistry::type(CLASS_NAME);
}

// Ids other than 0 all read the sound flag, the same split that flip makes.
bool ItemHelpSetting::isOn(std::int32_t id) { return id == 0 ? SoundManager::isMusicPlay : SoundManager::isSoundPlay; }

std::string ItemHelpSetting::switchLabel(bool on) {
    return on ? global::GlobalLanguageStr::getLanguageStr(Value("setting_off")) : text(20120);
}

// The flags are read back after the change, so what is stored and returned is what SoundManager
// now holds, not what was asked for. With music on and sound off, flip(0) stores {"music": 0,
// "sound": 0} and returns false once the music is off.
bool ItemHelpSetting::flip(std::int32_t id) {
    SoundManager& sounds = SoundManager::getOnlyExample();
    if (id == 0) sounds.setMusic(!SoundManager::isMusicPlay);
    else sounds.setSound(!SoundManager::isSoundPlay);
    // An existing object is reused so that other keys in it survive; anything else is replaced by
    // a new one.
    Value stored = GlobalData::s_localMusic.isObject() ? GlobalData::s_localMusic : Value::newObject();
    stored.set("music", SoundManager::isMusicPlay ? 1 : 0);
    stored.set("sound", SoundManager::isSoundPlay ? 1 : 0);
    GlobalData::s_localMusic = stored;
    // The global value and the device copy are both updated, so they agree after each flip.
    global::GlobalLocalStore::setCurrMusic(stored);
    return isOn(id);
}

void ItemHelpSetting::init(const Value& _data) {
    mScale9Image = global::GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 520, 100,
                                                            platform::geom::Rectangle(110, 55, 70, 20));
    mScale9Image->setX(0);
    mScale9Image->setY(-10);
    addChild(mScale9Image);
    const double bgW = mScale9Image->width();
    const double bgH = mScale9Image->height();

    // A missing or non-numeric id falls back to 1, the sound switch.
    const std::int32_t id = _data["id"].isNumber() ? _data["id"].toInt32() : 1;
    mImg_bg_lv = std::make_shared<ZAV_Scale9Button>(switchLabel(isOn(id)), 126, 47,
                                                    ZAV_Scale9Button::BUTTON_SMALL, true, true);
    // onTRIGGERED_btns reads this name back to learn which switch was pressed, so it must be the
    // plain number.
    mImg_bg_lv->setName(std::to_string(id));
    // With a panel of 520 and a button of 126 this gives 379 - 18 = 361, which leaves 33 free at
    // the right edge.
    mImg_bg_lv->setX(std::trunc(bgW - mImg_bg_lv->width() - 15) - 18);
    // With heights 100 and 47 the centre is 26, and the shifts bring it to 17; the panel itself
    // starts at -10.
    mImg_bg_lv->setY(std::trunc((bgH - mImg_bg_lv->height()) * 0.5) + 5 - 14);
    addChild(mImg_bg_lv);
    mImg_bg_lv->addEventListener(Event::TRIGGERED, listen(this, &ItemHelpSetting::onTRIGGERED_btns));

    const Value& title = _data["title"];
    mTxt_title = global::GlobalTextStyle::getTextField(title.isNullish() ? std::string() : title.toString(), 30, 0x4B2C1B,
                                                       "left", static_cast<int>(std::trunc(bgW * 0.5)), 35);
    mTxt_title->setX(44);
    // The title box is 35 high, so a panel height of 100 gives 19.
    mTxt_title->setY(std::trunc((bgH - 35) * 0.5 - 13));
    addChild(mTxt_title);
}

// Before init there is no panel and the size is left alone, but tweenX is still called.
void ItemHelpSetting::layoutWH() {
    if (mScale9Image) {
        setWidth(mScale9Image->width());
        setHeight(mScale9Image->height());
    }
    tweenX(false, false);
}

void ItemHelpSetting::onTRIGGERED(Event*) {}

void ItemHelpSetting::onTRIGGERED_btns(Event* _event) {
    // A null event or a target of another type ends here without touching a switch.
    auto* button = _event ? dynamic_cast<ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    // The button's name is its row id; "0" is the music switch, anything else the sound switch.
    const std::int32_t id = button->name() == "0" ? 0 : 1;
    // The label is taken from the state flip returns, so it cannot differ from what was stored.
    button->setText(switchLabel(flip(id)));
}

void ItemHelpSetting::onREMOVED_FROM_STAGE(Event*) {
    utils::EngineTools::removeChildrenClear(this, true, true);
    // These point at children that were just removed; once they are null, layoutWH no longer reads
    // a size from them.
    mScale9Image = nullptr;
    mImg_bg_lv = nullptr;
    mTxt_title = nullptr;
    clear();
}

}  // namespace com::pelvan::game::ui::element
