#include "com/pelvan/game/ui/element/ItemEquipBook.h"

#include <functional>
#include <memory>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

ItemEquipBook::ItemEquipBook() = default;

ItemEquipBook::~ItemEquipBook() = default;

void ItemEquipBook::init(const Value& _data) {
    mBg = GlobalFunction::createImage(BG, false);
    if (mBg) {
        mBg->setX(8);
        addChild(mBg);
    }
    mHoldsBook = !_data.isNullish() && !_data["id"].isNullish();
    if (mHoldsBook) setEquip(_data["id"].toString(), Value::null(), 9, 3, -1);
}

void ItemEquipBook::layoutWH() {
    if (!mBg) return;
    setWidth(mBg->width());
    setHeight(mBg->height());
}

void ItemEquipBook::onTRIGGERED(engine::events::Event*) {
    const std::string book = GlobalData::s_tempEquipCurrSelected;
    const Value& record = GlobalData::s_userData()["my_equips"][book];
    const Value& top = GlobalData::s_mConfig_simple["skill_book_exp"][std::size_t{3}];
    if (record.isObject() && !top.isNullish() && module::equip::Equip(book, record).slv >= top.toNumber()) {
        GlobalFunction::popError(global::text(90162), false, "");
        return;
    }
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter)
        game->mLayoutUICenter->showPanel("equip_fun_book_select", false, true, Value::null(), false);
}

void ItemEquipBook::setClip_to() {
    if (!mEquip || !mEquipUI) return;
    auto* juggler = global::gameJuggler();
    mEquipUI->setAlpha(1);
    if (!juggler) return;
    auto fade = std::make_shared<engine::animation::Tween>(Value(mEquipUI), FADE_SECONDS);
    fade->animate("alpha", 0);
    juggler->add(fade);
}

}  // namespace com::pelvan::game::ui::element
