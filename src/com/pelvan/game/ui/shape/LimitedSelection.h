#pragma once
// A selection of ids with a limit, over one pair of GlobalData's selection containers (the ids in
// the order they were picked, and id -> the row that picked it). Rows ask it for membership and
// toggle through it; a pick beyond the limit is refused without a word; every change is announced
// on the event bus with the selection's change event. An auto-pick walks ranked candidates and
// picks until the count is reached, passing over candidates a filter refuses and stopping at the
// first one a stop rule names.
//
//   auto sell = shape::LimitedSelection::equipSell();          // 10, "update_equip_sell_data"
//   if (!sell.toggle(id, self)) return;                         // full: nothing happened
//   const int n = sell.autoPick(sorted, 10, isLocked, hasNegativeValue);
//
// The selections: the equipment sale (GlobalData::s_tempEquipSellArr / s_tempEquipSellItem, at
// most 10), the skill-book food (s_tempFoodForBook / s_tempObjectFoodForBook, at most 5) and the
// hero food of an enhancement (s_tempAvatarBetterArr / s_tempAvatarBetterItem, at most 5, with the
// chosen heroes' records in s_tempBetterElements).

#include <cstddef>
#include <functional>
#include <string>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::shape {

class LimitedSelection {
public:
    using Rule = std::function<bool(const platform::Value& candidate)>;

    static constexpr int EQUIP_SELL_LIMIT = 10;
    static constexpr int BOOK_FOOD_LIMIT = 5;
    static constexpr const char* EQUIP_SELL_EVENT = "update_equip_sell_data";
    static constexpr const char* BOOK_FOOD_EVENT = "update_book_selected_data";
    static constexpr int HERO_FOOD_LIMIT = global::GlobalFunction::FEED_AVATAR_MAX;
    static constexpr const char* HERO_FOOD_EVENT = "update_avatar_better_data";

    static LimitedSelection equipSell();
    static LimitedSelection bookFood();
    static LimitedSelection heroFood();

    int limit() const noexcept { return mLimit; }
    const char* changeEvent() const noexcept { return mEvent; }
    // The picked ids (an array Value, shared with GlobalData).
    const platform::Value& ids() const;
    std::size_t size() const;
    bool full() const { return size() >= static_cast<std::size_t>(mLimit); }
    bool contains(const std::string& id) const;

    // Adds the id (remembering `row`, a Ref or null, and for the hero food `record`): false, and
    // nothing changes, when the selection is full; true when added or already there (the row and
    // record are then stored again).
    bool add(const std::string& id, const platform::Value& row = platform::Value::null(),
             const platform::Value& record = platform::Value::null());
    // Takes the id out (and its row).
    void remove(const std::string& id);
    // Adds an id not picked, removes a picked one; false only for a refused add.
    bool toggle(const std::string& id, const platform::Value& row = platform::Value::null());
    // Un-marks the remembered rows ("reData" false) and empties both containers.
    void clear();
    // Announces a change (not bubbling, no data).
    void announce() const;

    // Picks the "id" of ranked candidates in order until `count` are picked (never beyond the
    // limit): a candidate `skip` answers true for is passed over, and the walk ends at the first
    // one `stop` answers true for. Answers how many were picked.
    int autoPick(const platform::Value& ranked, int count, const Rule& skip = nullptr, const Rule& stop = nullptr);

private:
    enum class Kind { EquipSell, BookFood, HeroFood };
    LimitedSelection(Kind kind, int limit, const char* event) : mKind(kind), mLimit(limit), mEvent(event) {}

    Kind mKind;
    int mLimit;
    const char* mEvent;
};

}  // namespace com::pelvan::game::ui::shape
