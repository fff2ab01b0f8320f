#pragma once
// The exploration army: the pick pop-up ("exploration_select"), where the player chooses the
// heroes of kind 1 that make the army, within the army's team maximum and its leadership limit;
// the confirmation pop-up ("exploration_select_sure"), which shows the choice again and sends it
// ("user.exploration_make_army"); and the row of both lists, a hero card with its selection tag.
// The rows show view entries: choosing never writes the player record.

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace lattice::display { class Scale9Image; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; class ZAV_IconText; }

namespace com::pelvan::game::ui::panel {

// The entries of the pick list: a view of each hero of kind 1 of the table (a hero table keyed
// by hero id, or a list of entries with "id") with "id", "lv", "star", "indn", "teamNum", "power",
// "status" false and "choice", in the list's order (sortArmyEntries).
platform::Value explorationPickEntries(const platform::Value& heroes, bool choice);
// Sorts army entries as both army lists show them: power, then stars, then level, highest first,
// then by id without regard to case.
void sortArmyEntries(platform::Value& entries);

class PanelActivityExplorationSelect : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityExplorationSelect";
    static constexpr const char* _BTN_OK = "_btn_ok";
    // The summed leadership cost and the number of the chosen heroes (the rows' limits read them).
    static inline int _powerAll = 0;
    static inline int _selectNum = 0;

    PanelActivityExplorationSelect();
    ~PanelActivityExplorationSelect() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void setUI();
    void onUPDATE_AVATAR_DATA(engine::events::Event* _event);
    void reCountPowerAndNum();
    void onTRIGGERED_btn(engine::events::Event* _event);
    // The leadership limit of the army.
    static int limit();

    platform::Value cfg;
    platform::Value mSelectAvatarArr = platform::Value::newArray();
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mNum_txt, mPower_txt;
    std::shared_ptr<element::ZAV_Scale9Button> mOk_btn;

private:
    void writeLines();
};

class PanelActivityExplorationSure : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityExplorationSure";
    static constexpr int NUM_IN_ROW = 5;
    static constexpr int CONST_HEIGHT = 275;
    static constexpr int AVT_HEIGHT = 140;
    static constexpr const char* _BTN_OK = "_btn_ok";
    static constexpr const char* _BTN_BACK = "_btn_back";

    explicit PanelActivityExplorationSure(const platform::Value& data);
    ~PanelActivityExplorationSure() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void setUI();
    void onTRIGGERED_btn(engine::events::Event* _event);
    // Sends the army as chosen.
    void confirm();

    int row = 0;
    platform::Value selectData;
    std::shared_ptr<lattice::display::Scale9Image> mInfo_bg;
    std::shared_ptr<element::ZAV_IconText> mInfo;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mInfo_txt;
    std::shared_ptr<element::ZAV_Scale9Button> mBack_btn, mOk_btn;
};

namespace rows {

// What the army cells of the army choice and of the team screen share: their size (94 by 114),
// and the hero's portrait without team tags under the pick tag, which shows while the entry's
// "status" is set.
void sizeArmyCell(element::ItemBase& cell);
void showArmyCell(element::ItemBase& cell, const platform::Value& data);

class ItemExplorationSelect : public element::ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemExplorationSelect";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemExplorationSelect();
    ~ItemExplorationSelect() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void changeStatus();
};

}  // namespace rows

}  // namespace com::pelvan::game::ui::panel
