/*
 * Builds the common parts of the equipment function pop-ups and closes them. An item id is first
 * read into a record and a separate card entry; the entry feeds the card, and a missing record
 * calls for the glow view instead. Closing and the rise arrow both go through hooks in RuleHooks,
 * which may be unset and are tested before each use.
 */
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

namespace com::pelvan::game::ui::shape {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

FunItem readFunItem(const std::string& id) {
    FunItem item;
    item.id = id;
    const Value equips = GlobalData::s_userData()["my_equips"];
    if (equips.isObject()) {
        const Value& record = equips[id];
        if (record.isObject()) item.record = record;
    }
    // A missing record still gets an entry with status and id, so callers can use it without a
    // null test.
    item.entry = item.record.isObject() ? screen::viewEntry(item.record) : Value::newObject();
    item.entry.set("status", -1);
    item.entry.set("id", id);
    return item;
}

std::shared_ptr<element::ItemEquip> makeFunCard(const Value& entry, engine::display::Sprite& box) {
    auto card = std::make_shared<element::ItemEquip>();
    card->setData(entry);
    card->setY(-120);
    box.addChild(card);
    return card;
}

std::shared_ptr<engine::display::Image> showNoItem(engine::display::Sprite& box, std::uint32_t colour) {
    // Centres a holder counted as 100 wide and 100 high: a stage width of 640 gives x 270.
    box.setX(std::trunc((GlobalData::s_mStageWidth - 100) / 2));
    box.setY(std::trunc((static_cast<double>(GlobalData::s_center_height_curr) - 121 - 100) / 2));
    auto glow = GlobalFunction::createImage(NO_ITEM_GLOW);
    if (!glow) return nullptr;
    // The glow spreads three card widths around the card's centre (50, 50 in the holder).
    const double side = 300;
    // Scales from the picture's own size, so one 150 wide gets factor 2. A zero size is skipped to
    // avoid dividing by it.
    if (glow->width() > 0) glow->setScaleX(side / glow->width());
    if (glow->height() > 0) glow->setScaleY(side / glow->height());
    // With side 300 this gives x -100 and y -220. The extra 120 matches the card's own y offset
    // from makeFunCard, so both must change together.
    glow->setX(50 - side / 2);
    glow->setY(50 - side / 2 - 120);
    glow->setColor(colour);
    // The glow reaches far beyond the card and must not take touches meant for what lies under it.
    glow->setTouchable(false);
    box.addChildAt(glow, 0);
    return glow;
}

std::shared_ptr<engine::display::Sprite> addHelpLink(screen::PanelBase& panel, int textId, const std::string& address) {
    const auto link = GlobalFunction::get_HelpLink(global::text(textId));
    if (!link.ui) return nullptr;
    // A panel without a set width holds NaN, which would spoil the position, so the stage width
    // stands in. A width of 640 and a link 100 wide give x 500.
    const double width = std::isnan(panel._width) ? GlobalData::s_mStageWidth : panel._width;
    link.ui->setX(width - link.w - 40);
    link.ui->setY(88);
    panel.addChild(link.ui);
    // A raw pointer, because a shared one held by the link's own listener would keep the link
    // alive in a cycle.
    engine::display::Sprite* target = link.ui.get();
    link.ui->addEventListener(engine::events::TouchEvent::TOUCH,
                              engine::events::Listener([target, address](engine::events::TouchEvent* event) {
                                  if (event && event->getTouch(target, engine::events::TouchPhase::ENDED))
                                      GlobalFunction::popPanelHelp(address);
                              }));
    return link.ui;
}

void closeFunPopup(screen::PanelBase& panel) {
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_EQUIP_LIST_DATA);
    // The qualified name calls the base version directly, so a panel whose override of the close
    // step calls this function does not recurse into itself.
    panel.screen::PanelBase::onTRIGGERED_closePanel(nullptr);
    if (s_teamListInfoBuilt) {
        if (const auto& clear = global::RuleHooks::get().clearAnimation) clear(true);
    }
}

bool riseGuideArrow(const Value& cardData, bool rising) {
    auto& hooks = global::RuleHooks::get();
    // Runs ahead of all the tests, so a false answer also leaves no earlier arrow standing.
    if (hooks.clearAnimation) hooks.clearAnimation(true);
    if (rising) return false;
    if (stage::GuideTools::checkGuideType(true) != stage::GuideTools::EQUIP_RISE_GUIDE_TYPE) return false;
    if (!cardData.isObject() || cardData["id"].isNullish()) return false;
    const std::string id = cardData["id"].toString();
    // Without the item's record there is no rise button to point at.
    const Value& record = GlobalData::s_userData()["my_equips"][id];
    if (id.empty() || !record.isObject()) return false;
    if (module::equip::Equip(id, record).lv > 4) return false;
    if (hooks.addArrowhead) hooks.addArrowhead(RISE_ARROW_X, RISE_ARROW_Y, 50);
    return true;
}

}  // namespace com::pelvan::game::ui::shape
