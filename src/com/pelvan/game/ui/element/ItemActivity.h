#pragma once
// The entry of the hubs' icon strips: the icon, a highlight while it is the selected entry, the
// badge of claimable tasks on the "task" entry, a pulsing hand on the "zone_boss" entry while the boss
// is open to the player and inside its announced window. A tap on an entry that is not selected announces
// its id ("update_game_activity_fun" on the bus); a locked zone-boss entry explains its level.

#include <cstdint>
#include <limits>
#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "engine/animation/Tween.h"
#include "engine/events/Subscription.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemActivity : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemActivity";
    static constexpr const char* UPDATE_TASK_NUM = "update_activity_fun_task_num";

    ItemActivity();
    ~ItemActivity() override;

    static lattice::controls::renderers::ItemRendererType rowType();
    // The highlight of the selected entry; an entry is as wide as it less 15.
    static constexpr const char* HIGHLIGHT = "UI_activity_btn_bg_0_0000";
    static double entryWidth(double highlightWidth) { return highlightWidth - 15; }
    // The width of every entry as the highlight's picture makes it (NaN without the picture).
    static double entryWidth();

    // ---- Fields ----
    bool mFunB = true;
    std::shared_ptr<engine::display::Image> mBg_selected;
    std::shared_ptr<engine::display::Sprite> mTag_a;
    double mMAX_width = 0;
    double mMAX_height = std::numeric_limits<double>::quiet_NaN();
    // The zone boss's tutorial ring and hand and their endless animations (on the game's juggler).
    std::shared_ptr<engine::display::Image> m_clickImg;
    std::shared_ptr<engine::display::Image> m_arrowheadImg;
    std::shared_ptr<engine::animation::Tween> _tween;
    std::shared_ptr<engine::animation::Tween> _tween1;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onCHANGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setSelect(const std::string& _funID);
    void update_task_num(engine::events::Event* _event);

protected:
    void button_touchHandler(engine::events::TouchEvent* event) override;

private:
    std::string entryId() const;
    void addBossHand();
    void removeBossHand();
    engine::events::Subscription mTaskNum;
};

}  // namespace com::pelvan::game::ui::element
