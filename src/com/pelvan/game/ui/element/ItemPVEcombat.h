#pragma once
// The row of one stage in a chapter's stage list (the PVE hub's and the stage list screen's): the
// boss's portrait, the stage's name, its stars, the energy it costs, the fights left today and the
// fight button; an event stage can add a bonus badge, and the stage the random hero stands on shows
// that hero with a speech bubble above the row. Touching the background folds the row open (one
// row of the list at a time) to show the power line, the win condition, up to two drops and the
// description.
//
// The fight button checks, in this order, the hero bag, the equipment bag (hard and event modes),
// then the fights left and the energy, offering to buy energy; when all pass it names the stage in
// GlobalData and opens the assisting-friend choice, or the formation for a stage that takes no
// assisting friend.
//
// The row's item is a view entry of its list ("status" 1 folds it open); the touch marks the
// list's entries, never the configuration's rows. A stage with no definition shows only its
// background (the lists leave such stages out).

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ItemPVEmain.h"

namespace engine::display { class Quad; }
namespace engine::events { class TouchEvent; }
namespace lattice::display { class Scale9Image; }

namespace com::pelvan::game::ui::element {

class ZAV_TextPop;
class ZAV_Scale9Button;

class ItemPVEcombat : public ItemPVEmain {
public:
    static constexpr const char* CLASS_NAME = "ItemPVEcombat";
    static constexpr double HEIGHT_MIN = 142;
    static constexpr double HEIGHT_MAX = 263;
    // With more fights left than this the fights-left line is not shown.
    static constexpr std::int32_t LIMIT_SHOWN_MAX = 20;

    ItemPVEcombat();
    ~ItemPVEcombat() override;

    // Registers the row class (once) and answers its renderer type.
    static lattice::controls::renderers::ItemRendererType registerRow();

    // ---- Fields ----
    std::int32_t mLimit = 0;
    std::string mBossId;
    std::string mSrc;
    std::string mArrows;
    std::shared_ptr<engine::display::Sprite> mBaseSpr;
    std::shared_ptr<lattice::display::Scale9Image> mImg9_bg;
    std::shared_ptr<engine::display::Sprite> mArrowsSpr;
    std::shared_ptr<engine::display::Image> mArrows_bg;
    std::shared_ptr<engine::display::Image> mArrows_topbg;
    std::shared_ptr<engine::display::Quad> _quad;
    std::shared_ptr<engine::display::Image> mFirstStar;
    std::shared_ptr<engine::display::Image> mSecondStar;
    std::shared_ptr<engine::display::Image> mThirdStar;
    std::shared_ptr<engine::display::Sprite> mDetails;
    std::shared_ptr<engine::display::DisplayObject> mEquip;
    Value rndList = Value::null();
    std::shared_ptr<engine::display::Sprite> mRndSpr;
    std::shared_ptr<ZAV_TextPop> m_infoTf;
    std::shared_ptr<ZAV_Scale9Button> mBtn_fight;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_power;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_desc;
    std::shared_ptr<engine::text::TextField> mTxt_win;
    std::shared_ptr<engine::text::TextField> mTxt_drop;
    // How many drop icons the detail panel shows, and the line length of the description.
    std::int32_t mDropCount = 0;
    std::int32_t mDescLine = 0;

    // ---- Overrides ----
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // A stage row does not act on being triggered as a whole.
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void setUI() override;
    void changeUILayout() override;
    void layoutWH() override;
    void changeH() override;
    void clear() override;

    // ---- Own operations ----
    // A touch ending on the background folds this row open (or shut) and every other row shut.
    virtual void onTOUCH(engine::events::TouchEvent* _event);
    // Names the stage and opens the friend choice, or the formation when no friend may assist.
    virtual void showNextFriend();
    // The pre-fight checks, then showNextFriend.
    virtual void onTRIGGERED_btn(engine::events::Event* _event);

    bool expanded() const;

private:
    void forgetParts();
    void addDrops(double columnX, double labelY);
};

}  // namespace com::pelvan::game::ui::element
