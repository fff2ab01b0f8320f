#pragma once
// The exploration team screen ("exploration_myteam"): the stage's opponent (name, power, three
// figures), the player's battle team of three numbered slots, the army list, the stage modifier's
// banner with its re-roll ("user.exploration_buy_mode") and the go button, which opens the
// formation screen for the chosen team. Also the figure of a hero in a slot or in the opponent's
// row, and the cell of the army list.
//
// The battle team lives in ExplorationTeam (slots by hero id); the screen keeps the figures that
// show it. A tap on a living hero's cell flies its figure into the slot the team gives it, a tap
// on a placed hero (its cell or its figure) takes it out; the heroes of the last fight come back
// into their slots as their cells are made.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display { class Image; class Quad; class Sprite; }
namespace engine::text { class TextField; }
namespace engine::animation { class Tween; }
namespace lattice::display { class Scale9Image; }
namespace com::pelvan::game::ui::element {
class ZAV_Scale9Button;
class ZAV_MutilTextFieldIcon;
class ProgressBar;
}
namespace com::pelvan::game::module::avatar { class Avatar; }

namespace com::pelvan::game::ui::panel {

namespace rows { class ItemExplorationSelectTeam; }

// The stage modifier of the record: {"add", "info", "data"} (getStage_Mode), null without one.
platform::Value explorationStageMode();
// Whether the modifier touches the hero of that id (its definition's "tl" groups), and so shows
// the arrow; `up` is set to whether it is a bonus.
bool explorationArrowFor(const std::string& heroId, bool& up);

// A hero figure: the hero's card, its health bar, the mark of a hero without health and the
// modifier's arrow.
class AvatarImg : public engine::display::Sprite {
public:
    AvatarImg(const std::string& _id, const platform::Value& _data = platform::Value::null(), int _type = 1,
              bool _isArray = false, bool _isNpc = false);
    ~AvatarImg() override;

    int getPower(bool _isLead = false) const;
    void visibleMask(bool _visible);
    std::shared_ptr<engine::display::Sprite> mMask_000000() const { return _sprMark; }
    void updateBuffState();

    const std::string& id() const noexcept { return _id; }
    double maxHp() const noexcept { return _maxHp; }
    double hpRatio() const noexcept { return _ratio; }
    bool hasArrow() const noexcept { return static_cast<bool>(_upIcon); }
    const std::shared_ptr<engine::display::Image>& arrow() const noexcept { return _upIcon; }

    platform::geom::Point point;
    std::weak_ptr<rows::ItemExplorationSelectTeam> item;
    std::int32_t self_power = 0;

private:
    void setUI();
    void onTOUCH(engine::events::Event* _event);
    void onREMOVE(engine::events::Event* _event);

    std::string _id;
    platform::Value _data;
    int _type = 1;
    bool _isArray = false;
    bool _isNpc = false;
    double _ratio = 0;
    double _maxHp = 0;
    std::shared_ptr<module::avatar::Avatar> _avt;
    std::shared_ptr<engine::display::Sprite> _spr;
    std::shared_ptr<element::ProgressBar> _booldbar;
    std::shared_ptr<engine::display::Sprite> _sprMark;
    std::shared_ptr<engine::display::Image> mUI_mask;
    std::shared_ptr<engine::display::Quad> _quad;
    std::shared_ptr<engine::text::TextField> _txt;
    std::shared_ptr<engine::display::Image> _upIcon;
};

class PanelActivityExplorationMyTeam : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelActivityExplorationMyTeam";
    static constexpr const char* GO_BTN_NAME = "go_btn_name";
    static constexpr const char* FRESH_BTN_NAME = "fresh_btn_name";
    static constexpr const char* ROW_CLASS = "ItemExplorationSelectTeam";

    explicit PanelActivityExplorationMyTeam(const platform::Value& _d = platform::Value::null());
    ~PanelActivityExplorationMyTeam() override;

    // The team screen on the stage, or null (the army cells report to it).
    static PanelActivityExplorationMyTeam* shown();
    // The pop-up frame's height.
    static double frameHeight();

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;

    void onSET_START_EXPLORATION_PRO_AVATAR(engine::events::Event* e);
    void onSELECT_AVATAR_DATA(engine::events::Event* e);
    void checkIsHadAndPushOut(const std::string& _aid);
    // The top-left corner of the slot's card in the panel's space.
    platform::geom::Point slotXY(int slot);
    void updatePower();
    void setUI();
    void updataCount();
    void onTRIGGERED_btn(engine::events::Event* e);
    // Acts as the button of that name does.
    void press(const std::string& name);
    void sure();
    void refun(const platform::Value& _re);
    int refreshGold(int _num) const;

    // The figure in a slot (read by tests).
    const std::shared_ptr<AvatarImg>& figureAt(int slot) const { return mFigures[static_cast<std::size_t>(slot)]; }

    platform::Value mirror_data;
    std::shared_ptr<lattice::display::Scale9Image> mBg;
    std::shared_ptr<engine::display::Quad> mQuad;
    std::shared_ptr<engine::text::TextField> mOppName, mOppPower_txt, mMyName, mPower_txt, mBuff_txt, mFreshInfo_txt;
    std::shared_ptr<engine::display::Sprite> mOppAvt_spr, mAvt_spr, mBuff_spr;
    std::vector<std::shared_ptr<AvatarImg>> mOppAvt_arr;
    std::vector<std::shared_ptr<engine::display::Image>> mAvt_arr;
    std::shared_ptr<engine::display::Image> mBuff_bg;
    std::shared_ptr<element::ZAV_Scale9Button> mFresh_btn, mGoBattle_btn;
    std::shared_ptr<element::ZAV_MutilTextFieldIcon> mGlodSpend_spr;
    int _payGold = 0;
    std::shared_ptr<engine::animation::Tween> _tw;

private:
    std::shared_ptr<AvatarImg> makeFigure(const std::string& id, std::int32_t power);
    void placeFigure(const std::shared_ptr<AvatarImg>& figure, int slot);
    void refuse(const std::shared_ptr<rows::ItemExplorationSelectTeam>& cell);
    void clearFigures();
    std::array<std::shared_ptr<AvatarImg>, 3> mFigures;
};

namespace rows {

class ItemExplorationSelectTeam : public element::ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemExplorationSelectTeam";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemExplorationSelectTeam();
    ~ItemExplorationSelectTeam() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    bool quad() const noexcept { return _live; }
    void setQuad(bool b);
    void changeStatus();
    void setProAvt();
    // The selection taken back (the team screen found no slot for the hero).
    void unselect();
    void updateBuffState();
    int getPower();
    void sendMsg();
    bool hasArrow() const noexcept { return static_cast<bool>(_upIcon); }
    bool selected() const;

private:
    void reFunc(const platform::Value& _re, std::optional<double> hp);
    bool _live = false;
    std::shared_ptr<engine::display::Quad> _quad;
    std::shared_ptr<engine::text::TextField> _txt;
    std::shared_ptr<engine::display::Image> _upIcon;
};

}  // namespace rows

}  // namespace com::pelvan::game::ui::panel
