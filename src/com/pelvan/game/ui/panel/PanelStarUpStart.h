#pragma once
// The star-up and phase-up pop-up ("center_starup_start"): the hero of GlobalData::s_tempAvatarStarUp
// now (box "a") and after the change (box "b"), five material slots filled from the player's other
// heroes, and one button that sends "user.phase_up" while the hero's phase is below its cap for
// the star, else "user.star_up".
//
// Every refresh (the build, "update_avatar_better_start" on the bus, "update_avatar_starup_start"
// through the router) rebuilds the boxes and the slots from s_tempAvatarStarUp and the player
// record. The slots hold view entries of the candidates (GlobalFunction::getStarUpItems and
// getPhaseUpItems): nothing is written into the player's hero records before the reply.
//
// A material fills a slot when its template id (the part before "|") is the required id, or, for
// a requirement of kind and number only ("A_1001"), when its template's kind and number are those:
// "A_1001" takes "A_1001_5|3" and never "A_10012_5|3".
//
// The reply's record part (applyStarUp, applyPhaseUp) writes the player record whether the pop-up
// is still shown or not; the screen part closes the pop-up and plays the reveal.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/PanelAvatarStarUp.h"
#include "platform/Value.h"

namespace engine::display { class Image; class Sprite; }
namespace com::pelvan::game::module::avatar { class Avatar; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::panel {

class PanelStarUpStart : public screen::PanelAvatarStarUp {
public:
    using Avatar = module::avatar::Avatar;
    static constexpr const char* CLASS_NAME = "PanelStarUpStart";
    static constexpr int SLOTS = 5;

    PanelStarUpStart();
    ~PanelStarUpStart() override;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void onTRIGGERED_closePanel(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onBTN_NAME_BACK() override;

    // ---- Own operations ----
    virtual void onMainEvent();
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    virtual void service_phaseUp();
    virtual void service_starUp();
    virtual void mBox_b_clip_onComplete(const std::shared_ptr<Avatar>& _avatar);
    virtual void checkOK_c();
    virtual void delUIList();
    virtual void setUIList();
    virtual void setUIGroup(const std::shared_ptr<engine::display::Sprite>& _uiBox, const std::string& _avatarType,
                            int _up);

    // ---- Rules without the screen ----
    // Whether a candidate of hero id `_candidate` meets the requirement `_required` (see above).
    static bool meetsRequirement(const std::string& _required, const std::string& _candidate);
    // The five slot entries for the hero record `_hero`, and the chosen materials {id, lv} in slot
    // order; `remaining` is the number of requirements left without a material.
    struct Slots {
        platform::Value entries = platform::Value::newArray();
        platform::Value chosen = platform::Value::newArray();
        int remaining = 0;
    };
    static Slots materialSlots(const platform::Value& _hero, bool _phaseUp);
    // The level condition: a star-up needs the hero at its level cap, a phase-up never fails it.
    static bool levelConditionHolds(const Avatar& _hero, bool _phaseUp);
    // Turns the hero of box "a" into the hero after the change (box "b"): level 1, phase 0 and no
    // experience after a star-up, one phase more with its potential points after a phase-up; the
    // materials' trained points added; each of the four at most Avatar::PITH_MAX.
    static void raise(Avatar& _hero, bool _phaseUp, const platform::Value& _materials);
    // The record parts of the replies: false (and nothing written) for a reply without the hero id
    // or the new record.
    static bool applyStarUp(const platform::Value& _re);
    static bool applyPhaseUp(const platform::Value& _re);

    // ---- Fields ----
    bool mOK_a = false;
    bool mOK_b = false;
    bool mOK_c = false;
    std::int32_t mOK_c_teamID = 0;
    bool isPhaseUp = false;
    std::shared_ptr<engine::display::Sprite> mBox_a_clip, mBox_b_clip, mBox_a, mBox_b, mBottom_clip, mList_avatars;
    std::shared_ptr<engine::display::Image> _arrowsImg;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_up;
    std::shared_ptr<Avatar> mAvatar_a, mAvatar_b;
    platform::Value mStarUpArr = platform::Value::newArray();

private:
    void releaseHero(std::shared_ptr<Avatar>& hero);
    platform::Value materialIds() const;
    void send(bool phase);
};

}  // namespace com::pelvan::game::ui::panel
