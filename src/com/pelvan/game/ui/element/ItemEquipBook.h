#pragma once
// A food slot of the skill-book feeding screen: its background and, when it holds a book, the
// book's icon. A tap on any slot opens the book picker, unless the fed book is at its highest
// skill level. After a feeding the icon of a filled slot fades out over half a second.
//
// Data: {"id": the food book's instance id or null, "indexID_s": the slot's index 0 to 4}.

#include "com/pelvan/game/ui/element/ItemEquipSelect.h"

namespace com::pelvan::game::ui::element {

class ItemEquipBook : public ItemEquipSelect {
public:
    static constexpr const char* CLASS_NAME = "ItemEquipBook";
    static constexpr const char* BG = "UI_equip_bg_3_0005";
    static constexpr double FADE_SECONDS = 0.5;

    ItemEquipBook();
    ~ItemEquipBook() override;

    void init(const Value& _data) override;
    // The background's size.
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    // The swallow fade of a filled slot.
    virtual void setClip_to();
    // Whether the slot shows a book.
    bool holdsBook() const { return mHoldsBook; }

private:
    bool mHoldsBook = false;
};

}  // namespace com::pelvan::game::ui::element
