#pragma once
// The hero rows of the hero-offering pickers.
//
// ItemActivityExpeditionSelect: a hero of the expedition picker. A tap on a free hero marks it and
// adds it to the expedition selection (GlobalFunction::changeExpeditionArray, five at most: a sixth
// tap changes nothing), a second tap takes it out; each change is announced with
// "update_expedition_data". Heroes of the first team, locked heroes and heroes in a DN slot are
// masked and open their details instead.
//
// ItemActivityMorphSelect: a hero of the morph choice. Only a hero at its maximum level, not
// morphed yet and whose morph keeps the main team within the player's leadership may be picked;
// the pick becomes GlobalData::s_tempMorphItem (the row's entry, its "id" the hero key), every
// pop-up closes and the confirmation ("morph_up") opens. Any other row explains in an error why it
// may not morph. A locked hero shows its lock and may still be picked.

#include <cstdint>

#include "com/pelvan/game/ui/element/ItemAvatarSell.h"

namespace com::pelvan::game::ui::element {

class ItemActivityExpeditionSelect : public ItemAvatarSell {
public:
    static constexpr const char* CLASS_NAME = "ItemActivityExpeditionSelect";
    static constexpr const char* UPDATE_EXPEDITION_DATA = "update_expedition_data";
    static constexpr int LIMIT = 5;

    ItemActivityExpeditionSelect();
    ~ItemActivityExpeditionSelect() override;

    void init(const Value& _data) override;
    void checkSelectData() override;

    static bool isChosen(const std::string& _id);
};

class ItemActivityMorphSelect : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemActivityMorphSelect";
    static constexpr double SIZE = 104;

    ItemActivityMorphSelect();
    ~ItemActivityMorphSelect() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    void checkLock() override;
    // -1: the morph keeps the main team within the leadership (or the hero is not in it); 0: the
    // morph would take the main team over the player's leadership.
    std::int32_t checkOK_team();

    // The same test for a hero key, without a row.
    static std::int32_t teamCheck(const std::string& _id);
};

}  // namespace com::pelvan::game::ui::element
