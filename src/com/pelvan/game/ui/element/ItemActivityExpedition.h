#pragma once
// The 90 x 90 hero card of the hero-offering events. Its record decides the look:
//
//   {status: 0}                 an empty slot: the slot frame with the empty-slot icon; taps ignored
//   {status: -1, id, ...}       a chosen hero: the frame and the hero with its level (and phase) line;
//                               taps ignored (the expedition's strip opens the picker instead)
//   {status: 1, id}             a gained hero: the bare hero without label lines; a tap opens its details
//   {id} without a status       the hero with its label lines; a tap opens its details
//
// The expedition panel shows five of them as its slot strip and takes their hero pictures (mAvatar)
// for the flight into its send button; the expedition's reward pop-up shows the gained heroes with
// them. ItemActivityMorph is the same card as the morph page's one slot.

#include "com/pelvan/game/ui/element/ItemBetterElement.h"

namespace com::pelvan::game::ui::element {

class ItemActivityExpedition : public ItemBetterElement {
public:
    static constexpr const char* CLASS_NAME = "ItemActivityExpedition";

    ItemActivityExpedition();
    ~ItemActivityExpedition() override;

    void init(const Value& _data) override;
    void setAvatarUI() override;
    void onTRIGGERED(engine::events::Event* _event) override;

    // Whether the record is drawn as a slot (a numeric status not above 0).
    static bool isSlot(const Value& _data);
};

class ItemActivityMorph : public ItemActivityExpedition {
public:
    static constexpr const char* CLASS_NAME = "ItemActivityMorph";
    ItemActivityMorph();
    ~ItemActivityMorph() override;
};

}  // namespace com::pelvan::game::ui::element
