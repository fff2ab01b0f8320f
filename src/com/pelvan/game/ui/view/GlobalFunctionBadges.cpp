// Count badges and the zone-boss prompt arrow.
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

#include <string>

namespace com::pelvan::game::global {

// A sprite comes back for every count, also zero and below, so the caller can add it without a
// check. Visibility is settled once, here: count 0 hides tag and label, count 3 with isShowNum
// false shows the bare tag, and a later change of count needs a new badge or a change to its
// children.
std::shared_ptr<engine::display::Sprite> GlobalFunction::getTagPopTip(int count, bool isShowNum) {
    auto badge = std::make_shared<engine::display::Sprite>();
    badge->setTouchable(false);
    auto tag = createImage("UI_tag_6_0000");
    badge->addChild(tag);
    auto label = std::make_shared<ui::element::ZAV_TextField>("", static_cast<int>(tag->width()),
                                                              static_cast<int>(tag->height()), true);
    label->setFontColor(0xFFFFFF);
    label->setFontSize(15);
    label->setHAlign("center");
    badge->addChild(label);
    // One character has to do for the number: 9 gives "9", while 10 and 250 both give "N".
    label->setText(count >= 10 ? std::string("N") : std::to_string(count));
    const bool shown = count >= 1;
    tag->setVisible(shown);
    label->setVisible(shown && isShowNum);
    return badge;
}

// The bottom layout must exist and be attached to a parent before the configuration is read. A
// negative result from checkGameFunIsOpenByType is the one that lets the prompt through; zero or
// more blocks it.
bool GlobalFunction::checkBossPromptOpen() {
    const auto& game = GlobalData::s_mGameClassObject;
    if (!game || !game->mLayoutUIBottom || !game->mLayoutUIBottom->parent()) return false;
    if (GlobalData::s_mConfig_simple["zone_boss"]["open_status"].toInt32() == 0) return false;
    return checkGameFunIsOpenByType("center_boss") < 0;
}

void GlobalFunction::openPrompt(const std::string& _id, int _x, int _y, int _yOffset) {
    if (_id != "status_boss" || !checkBossPromptOpen()) return;
    if (auto& arrow = RuleHooks::get().addArrowhead) arrow(_x, _y, _yOffset);
}

void GlobalFunction::clearPromptAnimation() {
    if (!checkBossPromptOpen()) return;
    if (auto& clear = RuleHooks::get().clearAnimation) clear(false);
}

}  // namespace com::pelvan::game::global
