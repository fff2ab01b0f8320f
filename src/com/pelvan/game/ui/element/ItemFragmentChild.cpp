/*
 * Shows one piece of a fragment set: its picture at 0.85 of full size with the number held written
 * over it. The constructor runs init, which builds both from the record and listens for removal
 * from the stage, and the removal handler takes them down again.
 */
#include "com/pelvan/game/ui/element/ItemFragmentChild.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Fragment.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using platform::Value;

ItemFragmentChild::ItemFragmentChild(const Value& _data) { init(_data); }

ItemFragmentChild::~ItemFragmentChild() = default;

void ItemFragmentChild::init(const Value& _data) {
    addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ItemFragmentChild::onREMOVED_FROM_STAGE));
    const Value& id = _data["id"];
    mFragment = std::make_shared<module::equip::Fragment>(id.isNullish() ? std::string() : id.toString());
    const double index = platform::ToNumber(_data["indexID_s"]);
    // Must be set before getFragRes, which takes no argument and can learn from the fragment alone
    // which piece is meant.
    mFragment->fragIndex = platform::ToInt32(index);

    mEquipUI = mFragment->getFragRes();
    mEquipUI->setScaleX(0.85);
    mEquipUI->setScaleY(0.85);
    addChild(mEquipUI);

    const Value& count = _data["data_base"];
    // A missing count is shown as 0.
    mTxt_num = global::GlobalTextStyle::getTextField(global::text(20193) + (count.isNullish() ? "0" : count.toString()), 20,
                                                     0xFFFFFF, "left", 72, 35);
    mTxt_num->setX(23);
    mTxt_num->setY(mEquipUI->y() + 46 + 5);
    addChild(mTxt_num);
}

// Gives -1 once the child has left the stage, because the fragment is dropped there.
int ItemFragmentChild::pieceIndex() const noexcept { return mFragment ? mFragment->fragIndex : -1; }

void ItemFragmentChild::onREMOVED_FROM_STAGE(Event*) {
    // The listener added by init is taken off first, and the pointers are cleared last, after
    // their final use.
    removeEventListener(Event::REMOVED_FROM_STAGE, listen(this, &ItemFragmentChild::onREMOVED_FROM_STAGE));
    if (mEquipUI) mEquipUI->removeFromParent(true);
    if (mTxt_num) mTxt_num->removeFromParent(true);
    if (mFragment) mFragment->deleteResourceObj();
    mEquipUI = nullptr;
    mTxt_num = nullptr;
    mFragment = nullptr;
}

}  // namespace com::pelvan::game::ui::element
