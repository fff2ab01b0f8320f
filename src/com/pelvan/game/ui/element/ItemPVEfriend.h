#pragma once
// The row of one candidate in the assisting-friend choice: the hero he lends (as a card, with the
// leader mark for a friend), his name, VIP badge, level, arena title badge, the points the
// assistance gives and the hero's leader skill, on a background with a friend or stranger tag.
// A tap chooses him (or, for the entry that stands for fighting alone, no one) and opens the
// formation; a tap on the hero card opens the hero's detail view.
//
// The row shows a view entry: the copy of the hero record it marks ("id") belongs to the row.
// Other rows (the friend list's, the spending ranking's) build on this class and put their own
// parts in the fields kept for them; the removal hook releases those too.

#include <cstdint>
#include <limits>
#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::events { class TouchEvent; }

namespace com::pelvan::game::ui::element {

class ZAV_Button;
class ZAV_Scale9Button;

class ItemPVEfriend : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemPVEfriend";
    static constexpr double ITEM_PVE_FRIEND_HEIGHT = 130;

    ItemPVEfriend();
    ~ItemPVEfriend() override;

    // Registers the row class (once) and answers its renderer type.
    static lattice::controls::renderers::ItemRendererType registerRow();

    // ---- Fields ----
    bool isFriend = false;
    std::shared_ptr<engine::text::TextField> mTxt_friend;
    std::shared_ptr<ZAV_Scale9Button> mBtn_add;
    std::shared_ptr<ZAV_Scale9Button> UI_btn_smallFun_0;
    std::shared_ptr<engine::display::Image> mImg_grade;
    std::shared_ptr<engine::display::Sprite> mBox_info;
    std::shared_ptr<engine::display::Image> mVip;
    std::shared_ptr<engine::display::Image> mImg_title;
    std::shared_ptr<engine::text::TextField> mTxt_lvUser;
    std::shared_ptr<engine::display::Image> mImg_iconNull;
    std::shared_ptr<lattice::display::Scale9Image> m9x9_bg;
    std::shared_ptr<ZAV_Button> mBtn_goto;
    double mRight_ruler = std::numeric_limits<double>::quiet_NaN();
    double mBottom_ruler = std::numeric_limits<double>::quiet_NaN();

    // ---- Overrides ----
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // The row's tap: fight alone for the isF -1 entry, else choose this candidate.
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void setUI() override;
    void layoutWH() override;

    // ---- Own operations ----
    virtual void setAvatarUI();
    virtual void onTOUCH(engine::events::TouchEvent* _event);
    virtual void onTRIGGERED_select();
    virtual void onTRIGGERED_avatar();

    // The choice of no assisting player, then the formation.
    static void fightAlone();
};

}  // namespace com::pelvan::game::ui::element
