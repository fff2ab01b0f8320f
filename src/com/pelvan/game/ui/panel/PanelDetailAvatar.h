#pragma once
// The hero detail pop-up ("panel_detail_avatar"): a frame titled with the hero's name around the
// large hero card in its "show_type_info" form, for any hero: the player's, another player's, a
// reward's or the handbook's. Screens open it through GlobalFunction::setDetaiAvatar with the hero
// data (an Avatar, or a hero object with "id" and, for some callers, "isSoul") and the lock flag.
//
// An Avatar handed in stays the caller's: the pop-up releases on closing only the hero it built
// from a hero object, so a caller keeps a usable hero.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "platform/Value.h"

namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::element { class ZAV_DetailAvatar; }

namespace com::pelvan::game::ui::panel {

class PanelDetailAvatar : public screen::PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelDetailAvatar";
    // The hero background picture, released on closing unless a hero draw screen is shown.
    static constexpr const char* HERO_BACKGROUND = "png_bg_avatar";

    explicit PanelDetailAvatar(const platform::Value& data, bool isShowLock = false);
    ~PanelDetailAvatar() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    // Does nothing: the pop-up closes only through its close button.
    void onBTN_NAME_BACK() override;

    // The title: the hero's name, and for soul data ("isSoul" true) text 90586 and an
    // ideographic space after it.
    static std::string titleOf(const platform::Value& data, const module::avatar::Avatar& hero);

    platform::Value _data;
    bool _isShowLock = false;
    std::shared_ptr<module::avatar::Avatar> mAvatar;
    std::shared_ptr<element::ZAV_DetailAvatar> _detailAvatar;

private:
    bool mOwnsAvatar = false;
};

}  // namespace com::pelvan::game::ui::panel
