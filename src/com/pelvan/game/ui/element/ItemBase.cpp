#include "com/pelvan/game/ui/element/ItemBase.h"

#include "com/pelvan/sound/SoundManager.h"

namespace com::pelvan::game::ui::element {

void ItemBase::soundTriggered(bool _isReturn) {
    sound::SoundManager::getOnlyExample().playSound(_isReturn ? "btn2" : "btn1", -1);
}

}  // namespace com::pelvan::game::ui::element
