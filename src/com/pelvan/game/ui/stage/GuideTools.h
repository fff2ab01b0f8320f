#pragma once
// The module tutorials' rules and their device-side progress. Static only.
//
// `localGuide` is the record of one player on one server zone (loaded at each login): keys are
// tutorial type ids ("3"), module group names ("M3_1") and stage ids (pre-stories shown), values
// numbers from 0 to DO_GUIDE_MAX. The checks read the player record (`GlobalData::s_userData()`,
// the tutorial's copy while "A" runs) and the game constants; a list they need that the record or
// the constants lack answers "not due" (false, -1, 0 or null).

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/module/guide/Guide.h"
#include "platform/Value.h"

namespace com::pelvan::game::module::equip { class Equip; }
namespace engine::display { class Image; class Quad; }

namespace com::pelvan::game::ui::stage {

struct GuidePoint {
    double x = 0;
    double y = 0;
    bool operator==(const GuidePoint&) const = default;
};

class GuideTools {
public:
    GuideTools() = delete;

    // Module tutorial types.
    static constexpr const char* NULL_GUIDE_TYPE = "0";
    static constexpr const char* PVE_MAIN_GUIDE_TYPE = "1";
    static constexpr const char* PVE_HARD_GUIDE_TYPE = "2";
    static constexpr const char* EQUIP_GUIDE_TYPE = "3";
    static constexpr const char* EQUIP_RISE_GUIDE_TYPE = "4";
    static constexpr const char* PVP_GUIDE_TYPE = "5";
    static constexpr const char* EQUIP_WASH_GUIDE_TYPE = "6";
    static constexpr const char* PVE_PLOY_GUIDE_TYPE = "7";
    static constexpr const char* AVATAR_FOSTER_TYPE = "9";

    // Module tutorial groups.
    static constexpr const char* PVE_FRIEND_START_SPEAK = "M1_1";
    static constexpr const char* PVE_FRIEND_END_SPEAK = "M1_2";
    static constexpr const char* PVE_BATTLE_SPEAK = "M1_3";
    static constexpr const char* PVE_HARD_START_SPEAK = "M2_1";
    static constexpr const char* PVE_HARD_END_SPEAK = "M2_2";
    static constexpr const char* EQUIP_START_SPEAK = "M3_1";
    static constexpr const char* EQUIP_END_SPEAK = "M3_2";
    static constexpr const char* EQUIP_RISE_END_SPEAK = "M4_2";
    static constexpr const char* PVP_START_SPEAK = "M5_1";
    static constexpr const char* PVP_END_SPEAK = "M5_2";
    static constexpr const char* EQUIP_WASH_START_SPEAK = "M6_1";
    static constexpr const char* PVE_PLOY_START_SPEAK = "M7_1";
    static constexpr const char* EXCHANGE_START_SPEAK = "M8_1";
    static constexpr const char* EQUIP_SELL_START_SPEAK = "M9_1";
    static constexpr const char* PVE_LOSE_START_SPEAK = "M10_1";
    static constexpr const char* PVP_LOSE_START_SPEAK = "M10_2";
    static constexpr const char* RANDOM_START_SPEAK = "M11_1";
    static constexpr const char* GUIDE_END_START_SPEAK = "M12_1";
    static constexpr const char* DN_START_SPEAK = "M13_1";
    static constexpr const char* FRAGMENT_START_SPEAK = "M14_1";
    static constexpr const char* AVATAR_FOSTER_START_SPEAK = "M15_1";
    static constexpr const char* AVATAR_FOSTER_SPEAK = "M15_2";
    static constexpr const char* AVATAR_NO_FOSTER = "M15_3";
    static constexpr const char* AVATAR_FOSTER_CHOOSE = "M15_4";
    static constexpr const char* SHOP_SPEAK = "M16_1";
    static constexpr const char* AVATAR_SPEAK = "M16_2";
    static constexpr const char* EQUIP_SPEAK = "M16_3";

    static constexpr int DO_GUIDE_MAX = 100;
    static constexpr std::uint32_t MASK_CLOLR_BG = 0;
    static constexpr double MASK_ALPHA_BG = 0.3;
    static constexpr double STAGE_IMAGE_BLUE = 4;
    // The intro battle's stage: its pre-story always plays.
    static constexpr const char* INTRO_STAGE = module::guide::Guide::INTRO_STAGE;

    static inline platform::Value localGuide = platform::Value::null();
    static inline std::string moduleGuideType;

    // ---- The local record ----
    // The record of the logged-in user (SendAndSelect::s_uid) on the zone (GlobalData::s_mServiceID).
    static void loadGuide();
    // Writes the record back; nothing while there is none.
    static void saveGuide();
    static void resetModuleGuide();
    static bool hasDonePreStory(const std::string& _type);
    static void doPreStory(const std::string& _type);

    // ---- Module tutorials ----
    static std::string checkGuideType(bool _reset = true);
    static bool hasDoneGuideType(const std::string& _type);
    static void doModuleGuide(const std::string& _type, int _num = DO_GUIDE_MAX);
    // Heroes in the selected team (GlobalData::s_tempTeamID).
    static int getTeamNowNum();

    // ---- Checks on heroes, teams and equipment ----
    static bool checkShouldPVP();
    static bool checkShouldPloy();
    static int getTeamMaxNum();
    static int getAvatarsNum();
    static int getEquipsNum(bool _checkLv = false);
    static int getUsedEquipsNum();
    // One entry per equipment slot: open at the player's level.
    static platform::Value getCanEquipList();
    static bool checkCanEquip();
    static bool checkCanRiseEquip();
    static bool checkCanWashEquip();
    static bool checkCanFosterAvatar();
    static bool checkCanExchangeEquip();
    static std::shared_ptr<module::equip::Equip> getUnusedEquip();
    static int checkCanEquipTeamIndex(int _index, int _type);
    static int getCanEquipTeamIndex(int _type);
    static GuidePoint getEquipTeamIndexPos(int _index, int _type = 0);
    static GuidePoint getEquipIndexPos(int _index, int _type = 0);

    // ---- The tutorial's masks ----
    // A black quad over the whole screen (Position's screen size) at the alpha.
    static std::shared_ptr<engine::display::Quad> newAllMask(double _alphaBg);
    // A black full-screen image at the alpha with a transparent circle of radius `_radii` centred
    // at (_x, _y). Drawn at a quarter of the size and scaled by 4 (STAGE_IMAGE_BLUE); the caller
    // owns the image and its texture.
    static std::shared_ptr<engine::display::Image> newCircleMask(int _x, int _y, int _radii, double _alphaBg);
    // The same with a transparent rectangle whose corners are rounded by an ellipse of
    // `_radii` x `_radii`.
    static std::shared_ptr<engine::display::Image> newRectMask(int _x, int _y, int _width, int _height, int _radii,
                                                               double _alphaBg);

    static void resetForTests();

private:
    static std::string recordPart();
};

}  // namespace com::pelvan::game::ui::stage
