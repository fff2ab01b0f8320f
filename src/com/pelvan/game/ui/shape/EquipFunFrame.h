#pragma once
// What the equipment function pop-ups (rise, wash, magic, book feeding) share: the item handed
// over by the opener (GlobalData::s_tempEquipCurrSelected), its card, the no-item view, the help
// link and the close step.
//
// - readFunItem(id): the item's record in my_equips and the card's view entry: a copy of the record
//   with "status" -1 and "id" the instance id, so the card's keys never land in the player record.
// - makeFunCard(entry, box): the card (ItemEquip) at y -120 in the holder box.
// - showNoItem(box, stageW, centreH, glow): the holder moves to the middle of the centre area and
//   the "drugs" glow goes behind the card; only the card and the frame's close button remain.
// - addHelpLink(panel, textId, address): the help link at the frame's top right; its tap opens
//   the help page.
// - closeFunPopup(panel): "update_equip_list_data" on the event bus (the lists beneath refill),
//   the pop-up closes, and the tutorial overlay is cleared while the team screen is built beneath.
// - riseGuideArrow(card, rising): the rise tutorial's arrow at the rise button, shown only while
//   the rise tutorial is due, no rise is being shown and the card's item (which must exist) is at
//   level 4 or less; any other arrow goes first.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::display {
class DisplayObject;
class Image;
class Sprite;
}  // namespace engine::display
namespace com::pelvan::game::ui::element { class ItemEquip; }
namespace com::pelvan::game::ui::screen { class PanelBase; }

namespace com::pelvan::game::ui::shape {

inline constexpr const char* UPDATE_EQUIP_LIST_DATA = "update_equip_list_data";
inline constexpr const char* NO_ITEM_GLOW = "drugs_particle";

// True while the team screen's member list (PanelTeamListInfo) is built beneath; that screen sets
// it when it builds and clears it when it goes.
inline bool s_teamListInfoBuilt = false;

struct FunItem {
    std::string id;
    // The record in my_equips (a handle on the player's own object), undefined when missing.
    platform::Value record;
    // The card's data: a view entry of the record marked with status -1 and the id.
    platform::Value entry;
    bool missing() const { return !record.isObject(); }
};

FunItem readFunItem(const std::string& id);

std::shared_ptr<element::ItemEquip> makeFunCard(const platform::Value& entry, engine::display::Sprite& box);

// The glow picture tinted in `colour` (0xFFFFFF: untinted), inserted behind the card; answered so
// the screen can drop it at tear-down.
std::shared_ptr<engine::display::Image> showNoItem(engine::display::Sprite& box, std::uint32_t colour = 0xFFFFFF);

std::shared_ptr<engine::display::Sprite> addHelpLink(screen::PanelBase& panel, int textId, const std::string& address);

void closeFunPopup(screen::PanelBase& panel);

inline constexpr int RISE_ARROW_X = 482;
inline constexpr int RISE_ARROW_Y = 764;
// Answers whether the arrow is shown.
bool riseGuideArrow(const platform::Value& cardData, bool rising);

}  // namespace com::pelvan::game::ui::shape
