#pragma once
// A row of the zone boss's damage ranking, in two forms chosen by the row's "status":
//
// - full (0 or more), in the ranking pop-up: 560 x 105, the place, the player's name, VIP badge,
//   level and damage, and a button that opens the player's hero team; the player's own row has no
//   button but a warning tag (text 90133 when the player dealt the killing blow, else 90526) and
//   the own-row mark;
// - compact (below 0), in the battle page's live strip: 275 x 60, text only.
//
// The list gives each row "indexID_s" (its place from 0) and, in the pop-up, "isRobot" (the uid of
// the killing blow's player) and "numberIndex" (the boss's remaining health).

#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::display { class Sprite; class Image; }
namespace engine::text { class TextField; }

namespace com::pelvan::game::ui::element {

class ZAV_Scale9Button;

class ItemBossRank : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemBossRank";
    static lattice::controls::renderers::ItemRendererType registerRow();

    ItemBossRank();
    ~ItemBossRank() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED_btn(engine::events::Event* _event);

    bool compact() const noexcept { return mCompact; }
    bool ownRow() const noexcept { return mOwn; }
    // Read by tests.
    std::shared_ptr<ZAV_Scale9Button> mBtn;
    std::shared_ptr<engine::text::TextField> mTxt_warn;
    std::shared_ptr<engine::display::Image> mImg_own;

private:
    bool mCompact = false;
    bool mOwn = false;
};

}  // namespace com::pelvan::game::ui::element
