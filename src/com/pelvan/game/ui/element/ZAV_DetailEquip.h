#pragma once
// The equipment card of the equipment pop-ups: one item's icon and stars, its kind, up to two base
// and two extra attribute lines, its magic lines, the potential left and the points of the other
// extra attributes, the destiny combinations it belongs to, or, for a skill book, the book's skill.
// For an equipment soul ({"id", "isSoul": true}) a soul icon tells how many souls are still
// missing for the exchange.
//
// The data is an object with "id" (an owned item's instance id or a template id), or a bare
// template id. The card builds itself when first added to the stage and shows the item as it was
// then; leaving the stage empties it for good (its owner makes a new one).

#include <cstdint>
#include <memory>

#include "engine/display/Sprite.h"
#include "platform/Value.h"

namespace engine::display { class Image; }
namespace engine::events {
class Event;
class TouchEvent;
}  // namespace engine::events
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class ScrollScreenForTxt; }
namespace com::pelvan::game::module::equip { class Equip; }

namespace com::pelvan::game::ui::element {

class ItemEquip;
class ZAV_StarLevel;

class ZAV_DetailEquip : public engine::display::Sprite {
public:
    explicit ZAV_DetailEquip(const platform::Value& data, double w = 576, double h = 600);
    ~ZAV_DetailEquip() override;

    virtual void ADDED_TO_STAGE(engine::events::Event* e);
    virtual void init();
    // The content of a wearable item, and of a skill book.
    virtual void equip();
    virtual void skill();
    // One base (left column) or extra (right column) attribute line on the attribute panel; a
    // value of 0 or less, or a third line of a column, makes nothing.
    virtual void createAttTxt(std::int32_t _strId, std::int32_t _attValue, engine::display::DisplayObject* _ruler);
    virtual void createAttNewTxt(std::int32_t _strId, std::int32_t _attValue, engine::display::DisplayObject* _ruler);
    // The soul icon's tip: the souls still missing for the exchange, or that it can be made.
    virtual void icon_Touch(engine::events::TouchEvent* e);
    virtual void REMOVED_FROM_STAGE(engine::events::Event* e);

    std::int32_t mAttBaseNum = 0;
    std::int32_t mAttNewNum = 0;
    std::shared_ptr<module::equip::Equip> _equip;
    std::shared_ptr<ItemEquip> _equipSp;
    std::shared_ptr<ZAV_StarLevel> _starLevel;
    std::shared_ptr<engine::display::Image> _icon;
    std::shared_ptr<engine::display::Image> _soulIcon;
    std::shared_ptr<lattice::display::Scale9Image> _iconBg;
    std::shared_ptr<lattice::display::Scale9Image> _bg;
    std::shared_ptr<com::pelvan::display::ScrollScreenForTxt> _destinyTxt;
    platform::Value _data;
    double _width = 576;

private:
    // The template id of the item (the `id` of its definition), "" without one.
    std::string templateId() const;
    // The item's id as the data gives it.
    std::string dataId() const;
};

}  // namespace com::pelvan::game::ui::element
