#pragma once
// The hero roster ("center_social_main_avatar", "center_better"): the player's heroes as tiles
// under five tabs (overview, enhancement, star-up, fostering, selling) and a row of kind buttons.
// Each tab has its own tile class and sort order; the selling tab adds a sell bar (gold, count,
// bag numbers, a clear/auto-pick button and a sell button) and sells through "user.sell_avatars".
//
// Rows are view entries: a copy of each hero record with the tab's sort keys, so the player's own
// records are never written by a filling. The tab shown last and the kind chosen in each tab
// outlive the screen; a caller writes s_tabBarSelectedIndex before it opens the roster.

#include <cstdint>
#include <memory>
#include <string>

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "com/pelvan/game/ui/screen/SellBar.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::screen {

class PanelSocialMainAvatar : public PanelCenterPVE {
public:
    static constexpr const char* BTN_NAME_CLEAR = SellBar::BTN_NAME_CLEAR;
    static constexpr const char* BTN_NAME_SELL = SellBar::BTN_NAME_SELL;
    static constexpr int MAX_SELL = SellBar::SELL_MAX;

    // The tab shown last; the roster opens on it.
    static inline int s_tabBarSelectedIndex = 0;
    // Per tab, the kind button chosen last there (a missing entry counts as 0).
    static inline platform::Value s_radioBarObj = platform::Value::null();
    // Both statics back to their first values (logout).
    static void resetRemembered();
    static void resetForTests() { resetRemembered(); }

    PanelSocialMainAvatar();
    ~PanelSocialMainAvatar() override;

    // ---- Fields ----
    platform::Value _itemArr = platform::Value::newArray();
    bool _boo = false;
    std::int32_t tempSelect = 0;
    std::int32_t firstSelect = 0;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_clear;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_sell;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    double mGold_all = 0;

    // ---- Overrides ----
    void initializeHandler(engine::events::Event* _event) override;
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    void tabBar_changeHandler_false(std::int32_t _id) override;
    void setList() override;
    void addList() override;

    // ---- Own operations ----
    virtual void onMainEvent(engine::events::Event* _event);
    virtual void RadioBar_CREATION_COMPLETE(const platform::Value& _target);
    virtual void RadioBar_changeHandler(engine::events::Event* _event);
    virtual void nextGuide();
    virtual void closeGuide();
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    virtual void popSell();
    virtual void service_sell();
    virtual void re_sell_avatar(const platform::Value& _re);
    virtual void formatTxtInfo();
    virtual void setTxtInfo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c);
    virtual void setTxtInfoCo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c);
    virtual void onUPDATE_AVATAR_DATA(engine::events::Event* _event);
    virtual void clearPriv();
    // The clear/auto-pick and sell buttons' work, by name (the handler reads the name off the event).
    void pressSellBarButton(const std::string& name);

    // Where the selling tab puts its sell bar's parts, and their colours.
    static const SellBarLook& look();
    // The filter kind of tab `tab` from the kind button remembered for it.
    static int filterKindOf(int tab);
    // The rows of tab `tab` (0 to 4) for filter kind `kind`, sorted: view entries of the player's
    // hero records with the tab's keys. `tutorialOrder` is the fostering tutorial's order.
    static platform::Value tabRows(int tab, int kind, bool tutorialOrder = false);
    // Automatic picking over sorted sell rows (SellBar::autoPick); answers the row index of the
    // first pick (-1 when none).
    static std::int32_t autoPick(const platform::Value& rows, std::int32_t count);
    // The vertical scroll position that shows row index `firstSelect` (five tiles, 124 per row).
    static double scrollForFirstPick(std::int32_t firstSelect);
    // The sale's record part (PanelAvatarSell::applySale): the sold heroes leave "avatars", the
    // gold becomes the reply's total (a missing or wrongly typed total leaves it), the selection
    // empties.
    static bool applySale(const platform::Value& reply, const platform::Value& sold);
};

}  // namespace com::pelvan::game::ui::screen
