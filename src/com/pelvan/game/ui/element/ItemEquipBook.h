#pragma once
// A food slot of the skill-book feeding screen: its background and, when it holds a book, the
// book's icon. A tap on any slot opens the book picker, unless the fed book is at its highest
// skill level. After a feeding a filled slot plays its swallow clip ("E_4022", once, four times
// its size, over the slot's middle) while the book's icon fades out over half a second; both run
// on the slot's own clock, advanced from its frames, and the clip goes when it has played.
//
// Data: {"id": the food book's instance id or null, "indexID_s": the slot's index 0 to 4}.

#include "com/pelvan/game/ui/element/ItemEquipSelect.h"

namespace engine::animation { class Juggler; }
namespace engine::events { class EnterFrameEvent; }

namespace com::pelvan::game::ui::element {

class ItemEquipBook : public ItemEquipSelect {
public:
    static constexpr const char* CLASS_NAME = "ItemEquipBook";
    static constexpr const char* BG = "UI_equip_bg_3_0005";
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr const char* SWALLOW_CLIP = "E_4022";

    ItemEquipBook();
    ~ItemEquipBook() override;

    void init(const Value& _data) override;
    // The background's size.
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void clearChildren() override;
    // The slot's clock advances; a swallow clip that has played is cleared.
    virtual void onENTER_FRAME_clip(engine::events::EnterFrameEvent* _event);
    // The clock and the clip go.
    virtual void clearClip_self();
    // The swallow clip and fade of a filled slot.
    virtual void setClip_to();

    // The slot's own clock and its swallow clip; null when idle.
    std::shared_ptr<engine::animation::Juggler> mClip_juggler;
    std::shared_ptr<engine::display::MovieClip> mClip_mc;
    // Whether the slot shows a book.
    bool holdsBook() const { return mHoldsBook; }

private:
    bool mHoldsBook = false;
};

}  // namespace com::pelvan::game::ui::element
