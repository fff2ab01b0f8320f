#pragma once
// The row of one PVE chapter on the PVE hub: the chapter's background art (normal, hard or event
// family; the "_2" art on the chosen chapter), its name, a second line (the level it needs, or the
// time left in or until an event window), an event tag and a bonus-currency badge. The background
// is greyed while the chapter cannot be entered.
//
// A tap checks, in this order, the level, the room in the hero bag and the mode's own rule (hard:
// the normal campaign is beyond this chapter; event: the window is open), marks this row's record
// as the chosen one among the records of its list, and names the chapter in GlobalData for the hub,
// which it tells through "update_pve_combat_list" on the game's event bus.
//
// The stage row and the task row build on this class (`changeH`, `delayShowAvatars`,
// `addAvatarRes`). The boss pictures that `delayShowAvatars` schedules belong to the record they
// were made for: `clear` (a new record, or the row leaving the stage) cancels those still pending.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace engine::animation { class DelayedCall; }

namespace com::pelvan::game::ui::element {

class ZAV_Button;
class ZAV_TextField;

class ItemPVEmain : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemPVEmain";

    ItemPVEmain();
    ~ItemPVEmain() override;

    // The renderer type of chapter rows (registered under CLASS_NAME at the first call).
    static lattice::controls::renderers::ItemRendererType rowType();

    // ---- Fields ----
    // Collapsed and expanded heights of rows that fold open; unset here.
    double mH_min = std::numeric_limits<double>::quiet_NaN();
    double mH_max = std::numeric_limits<double>::quiet_NaN();
    // Difficulty of the stage-pass check in delayShowAvatars (0 normal, 1 hard).
    std::int32_t diff = 0;
    std::shared_ptr<ZAV_TextField> _title;
    std::shared_ptr<ZAV_TextField> _info;
    std::shared_ptr<engine::display::Image> _icon;
    std::shared_ptr<ZAV_Button> _bg;

    // ---- Overrides ----
    // Removes and disposes the title, second line, tag and background, then clears the row.
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    // The background of the record's family ("_2" when chosen), then setUI.
    void init(const Value& _data) override;
    void setUI() override;
    // The row takes the background's size.
    void layoutWH() override;
    // Cancels the pending boss pictures, then empties the row.
    void clear() override;

    // ---- Own operations ----
    virtual void changeH();
    // The boss pictures of the chapter's stages in mAvatar, fanned from left to right; delayed on
    // the engine's juggler while the row's screen is not ready yet.
    virtual void delayShowAvatars();
    virtual void addAvatarRes(const std::shared_ptr<Avatar>& _avatar, std::int32_t _x, std::int32_t _layer,
                              bool _isFront);

    // How many boss pictures are still waiting.
    std::size_t pendingAvatarCalls() const;

private:
    void cancelPendingCalls();
    std::vector<std::shared_ptr<engine::animation::DelayedCall>> mPendingCalls;
};

}  // namespace com::pelvan::game::ui::element
