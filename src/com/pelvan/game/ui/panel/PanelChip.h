#pragma once
// The equipment-fragment hunt: one row (ItemFragment) per fragment set of the player, with how
// many of each piece the player holds. Fetched ("user.get_my_fragments") at every build and
// after every compose ("update_fragment_list" on the bus); a reply that reports lost pieces shows
// them in a notice. The header shows the info line and the hunt energy, refreshed every second
// while the panel is on the stage.
//
// Hosted by a screen (the PVP hub's fragment tab, the wild-area hub): the host inserts it as its
// first child and disposes it when it leaves the function; the panel assumes no particular host.
#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display { class Sprite; }
namespace engine::text { class TextField; }
namespace platform::utils { class Timer; }

namespace com::pelvan::game::ui::panel {

class PanelChip : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* ROW_CLASS = "ItemFragment";
    static constexpr const char* UPDATE_FRAGMENT_LIST = "update_fragment_list";

    PanelChip();
    ~PanelChip() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;

    virtual void selectFragment();
    void setList() override;
    void addList() override;
    virtual void updateFragmentEn();

    // The rows of a set map (template id -> piece counts) with the kept ids: a set without pieces
    // only when kept, kept sets without an entry as zeros, more stars first, then lower types.
    // A stored value that is not a list counts as that many zeros as the id has pieces.
    static platform::Value fragmentRows(const platform::Value& equips, const platform::Value& keep);
    // The record part of the reply: fragment.equips when the data is a list with an object.
    static void applyFragments(const platform::Value& data);
    // The lines of the loss notice ("" when nothing was lost).
    static std::string lossNotice(const platform::Value& lost);

    const std::shared_ptr<engine::text::TextField>& energyText() const noexcept { return mTxt_fPower; }

private:
    std::shared_ptr<engine::display::Sprite> mBox_fragment;
    std::shared_ptr<engine::text::TextField> mTxt_fName;
    std::shared_ptr<engine::text::TextField> mTxt_fPower;
    std::shared_ptr<platform::utils::Timer> mTimer_fragment;
    std::shared_ptr<engine::text::TextField> mInfo;
};

}  // namespace com::pelvan::game::ui::panel
