#pragma once
// The hero information overlay a hero list screen can show over itself for the hero selected in
// it: the hero's card, name, stars, level and four base stats, a status button whose label and
// action depend on the kind of list (the overlay's type) and an info button to the hero detail
// pop-up. The hero is read from the selection the list screen left in GlobalData; the overlay
// owns the hero it makes. No screen opens it yet: the list screens' hero information opens the
// hero detail pop-up (GlobalFunction::popAvatarInfo).

#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "platform/Value.h"

namespace engine::display { class Sprite; }
namespace engine::text { class TextField; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::element { class ZAV_Button; }

namespace com::pelvan::game::ui::panel {

class PanelInfoAvatar : public screen::PanelBase {
public:
    static constexpr const char* BTN_NAME_STATUS = "btn_name_status";
    static constexpr const char* BTN_NAME_INFO = "btn_name_info";
    static constexpr const char* TYPE_TEAM_FORMATION = "type_team_formation";
    static constexpr const char* TYPE_PVE_FRIEND = "type_pve_friend";
    static constexpr const char* TYPE_AVATARS_MANAGE = "type_avatars_manage";
    static constexpr const char* TYPE_AVATARS_FRIEND = "type_avatars_friend";
    static constexpr const char* TYPE_AVATARS_BETTER = "type_avatars_better";
    static constexpr const char* TYPE_AVATARS_STARUP = "type_avatars_starup";
    static constexpr const char* TYPE_AVATARS_MORPH = "type_avatars_morph";

    // `parent` is the list screen (not owned; it outlives the overlay it shows).
    PanelInfoAvatar(screen::PanelBase* parent, std::string type);
    ~PanelInfoAvatar() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void clear() override;
    virtual void onTRIGGERED(engine::events::Event* _event);

    // The hero of a type: its id and record from the list screen's selection ({} for a type
    // that names no hero), and the status button's label (0: none; -1: the button is hidden).
    struct Selection {
        std::string id;
        platform::Value data;
        int label = 0;
    };
    static Selection selectionOf(const std::string& type);
    // Level and stats of the hero: texts 20017, 20024 to 20027, a blank line between each two.
    static std::string formatAvatarDataToStr(const module::avatar::Avatar& hero);

    std::string mType;
    screen::PanelBase* mParent = nullptr;
    std::shared_ptr<module::avatar::Avatar> mAvatar;
    std::shared_ptr<engine::text::TextField> mTxt_name, mTxt_info;
    std::shared_ptr<engine::display::Sprite> mDis_star, mBox_info;
    std::string mStr_txt;
    std::shared_ptr<element::ZAV_Button> mBtn_status, mBtn_info;
};

}  // namespace com::pelvan::game::ui::panel
