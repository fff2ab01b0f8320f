#pragma once
// The magic pop-up ("equip_fun_magic"): the item handed over (shape::EquipItemCtx) with its card,
// its name, level and magic totals, the player's dust of the four colours, one button per colour
// the item has opened (a colour opens once the one before it has magic), a hint line, the help
// link and the ring of five gems turned to the item's set symbol. A tap on a colour spends that
// colour's dust: the first spend on a screen asks first (whatever the answer, later spends on the
// same screen go at once), too little dust offers the sell screen instead. "user.add_magic" answers
// the item's new record, which replaces the old one; the client takes the dust off itself. The
// ring turns when the set symbol changed. A tap on the strip behind the ring shows the set's
// bonus tiers, those the wearer's set reached in colour.
//
// It shares the function pop-ups' frame (shape/EquipFunFrame.h) and the rise pop-up's tutorial
// arrow rather than deriving from the rise pop-up, whose columns, price and button it never uses.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"

namespace engine::display {
class Image;
class Quad;
class Sprite;
}  // namespace engine::display
namespace engine::events { class TouchEvent; }
namespace com::pelvan::game::ui::element {
class ItemEquip;
class ItemMagicIcon;
class ZAV_IconText;
}  // namespace com::pelvan::game::ui::element
namespace com::pelvan::game::ui::shape { class FrameSteps; }

namespace com::pelvan::game::ui::screen {

class PanelEquipMagic : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipMagic";
    static constexpr const char* PANEL_ID = "equip_fun_magic";
    static constexpr const char* UPDATE_PANEL_EQUIPBASE_INDEX = "update_panel_equipbase_index";
    static constexpr double BUTTON_STEP = 150;
    // The set-bonus dialog's colours: a reached tier, and a tier not reached (and the closing note).
    static constexpr std::uint32_t REACHED[3] = {0xFFFFFF, 0x666666, 0xFFFF00};
    static constexpr std::uint32_t OPEN_COLOUR = 0x666666;

    PanelEquipMagic();
    ~PanelEquipMagic() override;

    bool mStatus_toMagic = false;
    std::shared_ptr<element::ItemEquip> mCurrEquip;
    // The dust row.
    std::shared_ptr<engine::display::Sprite> mBox_dataUp;
    // The name, level and magic totals.
    std::shared_ptr<engine::display::Sprite> mBox_data;
    // The colour buttons.
    std::shared_ptr<engine::display::Sprite> mBox_team;
    // The card and the text block (and the glow without an item).
    std::shared_ptr<engine::display::Sprite> mBox_equip;
    // The ring: its box, the touch strip behind the gems and the five gems by gem index.
    std::shared_ptr<engine::display::Sprite> mBox_icon;
    std::shared_ptr<engine::display::Quad> mQuad_bg;
    std::vector<std::shared_ptr<element::ItemMagicIcon>> mArr_icon;
    std::shared_ptr<element::ZAV_IconText> _txt;
    std::shared_ptr<engine::display::Sprite> _spRule;
    std::shared_ptr<engine::display::Image> mGlow;
    // The screen's juggler and frames: the ring's turns run on it and stop with the screen.
    std::unique_ptr<shape::FrameSteps> mSteps;

    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    virtual void initOtherUIs();
    virtual void setChangeStatusUI();
    virtual void setTxt(engine::display::Sprite* _box, bool _update);
    virtual void setMyDustUIs(bool _update);
    virtual void setDustBtn(engine::display::Sprite* _box, bool _update, int _updateID);
    // A colour button's tap: the dust check, the first spend's question, the request.
    virtual void toMagic(int _index);
    // The ring, built once, then turned to the item's symbol.
    virtual void setIcon();
    // Turns every gem forward to its slot for the item's current symbol (1 s, easing out).
    virtual void showSymp();
    virtual void onTOUCH_icon(engine::events::TouchEvent* _event);

    // The magic summary of a `magic` list: per colour with magic above 0 its icon (even colours in
    // the first column, odd in the second), then the HP sum and the attack sum. Empty when no value
    // is above 0. `_min` is the small variant. `_symp` is not used.
    static std::shared_ptr<engine::display::Sprite> getMagicUIs(int _symp, const platform::Value& _magic, bool _min = true);
    // The colours that get a button for a `magic` list: colour 0, and each colour whose previous
    // colour has magic above 0. The buttons stand 150 apart in this order, centred on the screen.
    static std::vector<int> shownColours(const platform::Value& magic);
    // The smallest angle above `current` that stands on ring slot `slot` (0 to 4): the gem always
    // moves forward, by at most one turn (a full turn when it stands on its slot already).
    static double turnTarget(double current, int slot);
    // The set-bonus dialog's body for the item (its tiers, each in the reached or open colours,
    // and the closing note). The wearer's set counts the pieces of the item's symbol; an item
    // nobody wears counts itself alone.
    static std::string setBonusBody(const std::string& id);

    // What a magic reply wrote: the set symbol before and after.
    struct Added {
        int colour = 0;
        std::int32_t sympBefore = -1;
        std::int32_t sympAfter = -1;
    };
    // The record part of the reply: only a data object changes anything; then it replaces the
    // item's record whole and the cost comes off that colour's dust. Nothing otherwise.
    static std::optional<Added> applyAddMagic(const platform::Value& _re, const std::string& id, int colour, std::int32_t cost);
    void re_add_magic(const Added& added);

private:
    std::string itemId() const;
    void send(const std::string& id, int colour, std::int32_t cost);
    void gotoEquipSell();
    void remakeCard();
};

}  // namespace com::pelvan::game::ui::screen
