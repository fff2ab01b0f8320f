#pragma once
// The food selection pop-up ("center_better_select"): the player's heroes of one kind tab (four tabs,
// five with buildings; the tab shown last is remembered for the run and forgotten at a logout) as
// food rows, the most valuable food first, and a bar with the clear / automatic-choice button, three
// info lines (experience offered, heroes chosen of five, heroes owned of the bag) and the confirm
// button. The choice is the enhancement selection (shape::LimitedSelection::heroFood()), shared with
// the enhancement pop-up; the rows change it.
//
// Any close (the confirm button, the frame's close button, the back action) runs the confirmation
// check: food at or above the star threshold asks first, naming the valuable food and previewing
// the trained potential the target would take over; then the pop-up closes and
// "update_avatar_better_start" tells the enhancement pop-up to read the choice back.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelAvatarSell.h"

namespace com::pelvan::game::ui::shape { class TabController; }

namespace com::pelvan::game::ui::panel {

class PanelBetterSelect : public screen::PanelAvatarSell {
public:
    static constexpr const char* CLASS_NAME = "PanelBetterSelect";
    static constexpr const char* ROW_CLASS = "ItemBetterSelect";
    static inline std::int32_t s_tabBarSelectedIndex = 0;

    PanelBetterSelect();
    ~PanelBetterSelect() override;

    // ---- Rules without the screen ----
    // The hero kinds of the tabs, in order (GlobalFunction::checkSearchTypeByType).
    static std::vector<int> tabKinds();
    // The potential the target `_targetId` would take over from the food `_ids`: the rise of its
    // limit, per stat (hp, attack, physical and magic defence) the food's points, the points left
    // over and those taken over, and the position of the food with the most stars (-1 without food).
    struct PithPreview {
        std::int32_t limitRise = 0;
        std::array<std::int32_t, 4> food{}, left{}, gained{};
        std::int32_t best = -1;
        std::string bestTemplate;
    };
    static PithPreview pithPreview(const platform::Value& _ids, const std::string& _targetId);
    // The dialog's text of the preview (without the message naming the food).
    static std::string pithText(const PithPreview& _p);

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    void addList() override;
    void formatTxtInfo() override;
    void setTxtInfo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c) override;
    void setTxtInfoCo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c) override;
    void onTRIGGERED_btns(engine::events::Event* _event) override;
    void onUPDATE_AVATAR_DATA(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;

    // The clear / automatic-choice button and the confirm button, by name.
    void pressButton(const std::string& _name);
    // The confirmation check of every close.
    virtual void gotoStartBetter();

    std::int32_t mNum_select = 0;

private:
    std::unique_ptr<shape::TabController> mTabs;
};

}  // namespace com::pelvan::game::ui::panel
