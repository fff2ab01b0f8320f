#pragma once
// The VIP level box of the premium shop and of its pay pop-up: one component both panels own,
// told apart only by its Differences (the screen's and the pop-up's column).
//
//   - the VIP strip (setVIPUI): the status lines (VIP time and point rate, or the lines of a player
//     without VIP or whose VIP time ran out), or, in the pay-only state, the first-charge gift box;
//     in the no-pay-list mode also a centred go-pay button;
//   - the comparison box (onSetVIPInfo): the player's own level on the left, a chosen level on the
//     right, each with its privileges; while it is open the panel's list is hidden;
//   - the rows of a VIP level list drawn in order of their y while the list scrolls (onSCROLL).
//
// While status lines are shown the box listens on the game bus for "show_vip_info" (data.id: the
// level to compare); every setVIPUI ends that listener first. The box only displays; it sends
// nothing. Its pieces are children of the panel, so the panel's tree disposes them with it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/events/Subscription.h"
#include "platform/Value.h"

namespace engine::display { class DisplayObject; class Sprite; }
namespace engine::events { class Event; }
namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::screen { class PanelCenterMainAvatar; }

namespace com::pelvan::game::ui::shape {

class VipLevelBox {
public:
    enum class Variant { Screen, PopUp };

    // What the screen's box and the pop-up's box do differently; nothing else differs.
    struct Differences {
        bool goPayScale9 = false;            // the go-pay button: a nine-slice button, else the picture button
        bool statusBackground = true;        // the 616 x 105 background behind the status lines
        bool statusMovesList = false;        // status lines: the list to y 90 (under the lines), height centre - 118
        bool noPayListKeepsVisible = false;  // in the no-pay-list mode the strip stays visible
        bool giftTabCase = true;             // the case of the screen's VIP gift tab
        bool palettePlain = true;            // the all-red palette (screen) or white-green-red-yellow
        int lineSize = 30;                   // the status lines' size for the line breaking
        bool centredTitle = false;           // first-charge title: centred label with gold plates
        bool firstMovesListTo90 = false;     // first-charge list at 90 + box height (pop-up)
        bool vipTitleNeedsVipSwitch = false; // gift slot "vip_title" only where the VIP display is on
        bool showAwardNumber = true;
        bool centredGiftPivot = false;
        int equipSize = 80, equipStep = 110;
        double avatarScale = 0.9, avatarY = 0;
        int avatarStep = 112, otherStep = 110;
        bool goldCaptionAsAmount = true;     // "gold": the amount and text 20162, else its line
        int captionSize = 20;
        double captionY = 80;
        double rowHalfStep = 55;             // the gift row's x: stage / 2 - n * this + 10
    };
    static const Differences& differences(Variant variant);

    // ---- Rules without display objects ----
    struct StatusLines {
        int firstId = 0;
        std::optional<std::string> firstArg;   // "@0" of the first line; none: unfilled
        double firstY = 12;
        int secondId = 0;                      // 0: no rate line
        std::optional<std::string> secondArg;
    };
    // The status lines of the first case that holds: the screen's gift tab, VIP level below 1,
    // VIP time left, VIP time over.
    static StatusLines statusLines(const Differences& d, bool giftTab, int vipLv, double vipSecondsLeft,
                                   const std::string& timeText, const std::string& rateText);

    // One half of the comparison box.
    struct Half {
        bool empty = false;
        int level = 0;            // the level whose badge and privileges it shows
        double x = 0;             // the half's x on the panel
        bool mirrored = false;    // the picture turned to face the centre
        double viewX = 0, viewWidth = 0;
        std::uint32_t color1 = 0xFFFFFF, color2 = 0xFFCC66;
        bool label = false;       // the "your level" label beside the badge (left half)
    };
    // half 0: the player's level `vipLv`; half 1: the chosen `vipId`. `pictureWidth` is the
    // half's picture width.
    static Half half(int side, int vipLv, int vipId, int cap, double stageWidth, double pictureWidth);
    // Whether the two halves are shown side by side.
    static bool paired(int vipLv, int vipId, int cap) { return vipLv != vipId && vipLv > 0 && vipLv < cap; }

    // The first-charge gift's entries (type, value) in slot order; empty unless the stage is a
    // number below 2.
    static std::vector<std::pair<std::string, platform::Value>> firstChargeEntries(
        const Differences& d, const platform::Value& stage, const platform::Value& gifts, bool vipSwitch);

    // The display cap: "vip_config"[3] of the simple configuration (0 when it is no number).
    static int displayCap();

    // ---- The box on its panel ----
    VipLevelBox(screen::PanelCenterMainAvatar& panel, Variant variant);
    ~VipLevelBox();
    VipLevelBox(const VipLevelBox&) = delete;
    VipLevelBox& operator=(const VipLevelBox&) = delete;

    // The screen's tab shown (-1 without tabs) and the go-pay action.
    std::function<int()> selectedTab;
    std::function<void()> onGoPay;

    void setVIPUI(bool _clear = false, bool _isMoney = false, bool _isNoPayList = false);
    void delVIPInfoBox();
    void checkVIPUI(bool _vis);
    // Opens the comparison box for the cap (no level) or for a level named by an event.
    void onSetVIPInfo(std::optional<int> level = std::nullopt);
    void setVIPInfoBox(engine::display::Sprite& _box, int _or, int _vipID);
    void setVIP_firstUIs(engine::display::Sprite& _box);
    void onSCROLL();
    static int sortVIPListFun(engine::display::DisplayObject* _a, engine::display::DisplayObject* _b);

    const Differences& diff() const { return mDiff; }

    bool isVIPInfo = false;
    std::shared_ptr<engine::display::Sprite> mBox_info;
    std::shared_ptr<engine::display::DisplayObject> mBtn_goPay;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_VIPtime, mTxt_VIPExp;
    std::shared_ptr<engine::display::Sprite> mVIP_box, mVIP_l, mVIP_r;
    // The first-charge gift row (null without one).
    std::shared_ptr<engine::display::Sprite> mFirstRow;

private:
    void buildStatusLines(bool noPayList);
    void buildFirstCharge(bool noPayList);
    void onShowVipInfo(engine::events::Event* e);

    screen::PanelCenterMainAvatar& mPanel;
    const Differences& mDiff;
    engine::events::Subscription mShowVipInfo;
};

}  // namespace com::pelvan::game::ui::shape
