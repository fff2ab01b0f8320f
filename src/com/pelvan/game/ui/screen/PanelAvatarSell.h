#pragma once
// The sell picker: the player's heroes of the chosen kind (five tabs) as sell tiles, and a bar
// with the clear/auto-pick button, the info line (gold of the sale, heroes selected, heroes owned)
// and the sell button. The selection is GlobalData's (the tiles change it); the picker empties it
// when it is built and when it leaves the stage. The sale ("user.sell_avatars") removes the sold
// heroes and stores the gold total the server answers, also when the reply comes after the picker
// closed.
//
// Heroes in the first team, locked heroes and heroes in a DN slot are never picked automatically
// (the tile refuses them too). The tab shown last is remembered for the run.
//
// Screens built on this class replace the building, the list filling, the buttons and the info
// line; they keep setTxtInfo (which always hands the three lines to setTxtInfoCo), clearPriv,
// popSell, service_sell and re_sell_avatar.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/screen/HeroPickerOrder.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/screen/SellBar.h"

namespace com::pelvan::display { class TextFieldHtmlRenderer; }
namespace com::pelvan::game::ui::element { class ZAV_Scale9Button; }

namespace com::pelvan::game::ui::screen {

class PanelAvatarSell : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelAvatarSell";
    static constexpr const char* ROW_CLASS = "ItemAvatarSell";
    static constexpr const char* BTN_NAME_CLEAR = SellBar::BTN_NAME_CLEAR;
    static constexpr const char* BTN_NAME_SELL = SellBar::BTN_NAME_SELL;
    static constexpr const char* UPDATE_AVATAR_SELL_DATA = SellBar::UPDATE_AVATAR_SELL_DATA;
    // The most heroes one sale takes.
    static constexpr int SELL_MAX = SellBar::SELL_MAX;
    static inline std::int32_t s_tabBarSelectedIndex = 0;

    PanelAvatarSell();
    ~PanelAvatarSell() override;

    // How many heroes the next list filling picks (10 only right after the clear button on an
    // empty selection), and the row of the first one it picked.
    std::int32_t tempSelect = 0;
    std::int32_t firstSelect = 0;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_clear;
    std::shared_ptr<element::ZAV_Scale9Button> mBtn_sell;
    std::shared_ptr<com::pelvan::display::TextFieldHtmlRenderer> mTxt_info;
    double mGold_all = 0;

    void initializeHandler(engine::events::Event* _event) override;
    // The list, the info line, then the running tutorial step on (whatever its group).
    void update() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    void addList() override;

    virtual void clearPriv(engine::events::Event* _event);
    virtual void onTRIGGERED_btns(engine::events::Event* _event);
    virtual void popSell();
    virtual void service_sell();
    virtual void re_sell_avatar(const platform::Value& _re);
    virtual void formatTxtInfo();
    virtual void setTxtInfo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c);
    virtual void setTxtInfoCo(const platform::Value& _a, const platform::Value& _b, const platform::Value& _c);
    virtual void onUPDATE_AVATAR_DATA(engine::events::Event* _event);
    // The clear/auto-pick and sell buttons' work, by name (the handler reads the name off the event).
    void pressSellBarButton(const std::string& _name);
    // Where this screen puts its sell bar's parts, and their colours.
    static const SellBarLook& look();

    // The sell rows of kind `_kind`: view entries with "id", "sort_1" (the sell value) and "lock"
    // (1 for a hero the tile refuses: first team, locked or in a DN slot), free heroes first, the
    // most expendable first.
    static platform::Value sellEntries(int _kind);
    static const std::vector<HeroSortKey>& sortKeys();
    // Whether a sale may never take the hero: in the first team, locked or in a DN slot.
    static bool isProtectedFromSale(const std::string& _id);
    // SellBar::autoPick.
    static int autoPick(const platform::Value& _rows, int _count, std::int32_t& _first) {
        return SellBar::autoPick(_rows, _count, _first);
    }
    // The record part of the sale's reply: the heroes `_sold` leave "avatars" and the gold becomes
    // the reply's "data" (a missing or non-numeric total leaves the gold); the selection empties.
    static bool applySale(const platform::Value& _re, const std::vector<std::string>& _sold);
    // The record part of a sale, shared with the roster's sell tab: the sold heroes leave the
    // record and the hero count, and the gold becomes the reply's total when it is a number
    // (answers whether it was).
    static bool writeSale(const platform::Value& _re, const std::vector<std::string>& _sold);
};

}  // namespace com::pelvan::game::ui::screen
