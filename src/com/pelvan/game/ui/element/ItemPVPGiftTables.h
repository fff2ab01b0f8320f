#pragma once
// The read-only rows of the tournament's prize tables (the `extreme` configuration table):
//
//   ItemPVPWinGift      one reward of the winner's prize, with its caption (the win-gift table)
//   ItemPVPBattleGift   one knock-out round's prize: the round's label, its rewards from the right
//   ItemPVPFlowerGift   one fans prize: its text, its reward pairs from the right
//   ItemPVPAudGift      the audition prize: its text and its gold
//
// The last three share one frame, a 570 x 110 nine-slice background with the label on the left
// and the rewards drawn leftwards from the right edge (AwardStrip). Rows are rebuilt from nothing
// for every item and emptied when they leave the stage.

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/element/AwardStrip.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }

namespace com::pelvan::game::ui::element {

class ItemPVPWinGift : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPWinGift";
    static constexpr const char* UI_BG = "UI_bg_vip_buy_2_0000";
    static lattice::controls::renderers::ItemRendererType registerRow();

    void init(const Value& _data) override;
    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    // The award type a reward is drawn through and its scale: heroes as "avatar" and items and the
    // souls as "equip", at 0.8; anything else as itself at its own size.
    static std::pair<std::string, double> drawnAs(const std::string& name);

    const std::shared_ptr<engine::display::DisplayObject>& picture() const noexcept { return mPicture; }
    const std::shared_ptr<engine::text::TextField>& caption() const noexcept { return _text; }

private:
    std::shared_ptr<engine::display::DisplayObject> mPicture;
    std::shared_ptr<engine::text::TextField> _text;
};

// The frame the three prize-table rows share.
class ItemPVPGiftTableRow : public ItemBase {
public:
    static constexpr const char* UI_BG = "UI_bg_9slice_0_0000";
    static constexpr const char* UI_WINNER = "UI_extreme_bg_0160000";
    static constexpr double BG_W = 570;
    static constexpr double BG_H = 110;

    void layoutWH() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    const std::vector<AwardStripIcon>& icons() const noexcept { return mIcons; }
    const std::shared_ptr<engine::display::Image>& winnerImage() const noexcept { return mWinner; }

protected:
    void buildFrame();
    std::vector<AwardStripIcon> mIcons;
    std::shared_ptr<engine::display::Image> mWinner;
};

class ItemPVPBattleGift : public ItemPVPGiftTableRow {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPBattleGift";
    static lattice::controls::renderers::ItemRendererType registerRow();
    void init(const Value& _data) override;
    // The label text id of a round size (0: none; the winner's round shows a picture instead).
    static int labelText(int index);
    const std::shared_ptr<engine::text::TextField>& label() const noexcept { return _text; }

private:
    std::shared_ptr<engine::text::TextField> _text;
};

class ItemPVPFlowerGift : public ItemPVPGiftTableRow {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPFlowerGift";
    // The text of the entry at position i is CONTENT_ID + i.
    static constexpr int CONTENT_ID = 90324;
    static lattice::controls::renderers::ItemRendererType registerRow();
    void init(const Value& _data) override;
    const std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer>& label() const noexcept { return _text; }

private:
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> _text;
};

class ItemPVPAudGift : public ItemPVPGiftTableRow {
public:
    static constexpr const char* CLASS_NAME = "ItemPVPAudGift";
    static lattice::controls::renderers::ItemRendererType registerRow();
    void init(const Value& _data) override;
    const std::shared_ptr<engine::text::TextField>& label() const noexcept { return _text; }

private:
    std::shared_ptr<engine::text::TextField> _text;
};

}  // namespace com::pelvan::game::ui::element
