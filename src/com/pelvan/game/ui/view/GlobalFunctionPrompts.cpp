// Full-bag, shortage, casino and VIP prompts of GlobalFunction: dialogs that lead to the remedies
// (selling or enhancing heroes, buying places, disassembling equipment, the coin shop). They keep
// no state; their buttons capture what they need.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "platform/utils/Trace.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/panel/PanelSocialMainAvatar.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::global {

using platform::Value;
using com::pelvan::global::MainConfig;
using com::pelvan::utils::Tools;

namespace {

// The portrait the coin and casino prompts show.
constexpr const char* SHOP_PORTRAIT = "A_2009_5";

const Value& simple(const char* row) { return GlobalData::s_mConfig_simple[row]; }
const Value& attrs() { return GlobalData::s_userData()["attrs"]; }


std::string formatted(const std::string& message) {
    return Tools::formatLineX(message, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
}

void closeAllPopPanels() {
    if (const auto& game = GlobalData::s_mGameClassObject) game->closePopForPanel(-1);
}

// Opens the roster on a tab after closing the pop-up panels.
void openRoster(int tab) {
    // The tab is stored before the panel is opened, because the call that opens it carries no tab.
    ui::panel::PanelSocialMainAvatar::s_tabBarSelectedIndex = tab;
    closeAllPopPanels();
    GlobalFunction::showPanel_Center("center_social_main_avatar", false, false, Value::null(), false);
}

// The coin shop pop-up; the mail panel closes first where the prompt asks for it.
void goStore(bool closeMail) {
    ui::panel::PanelCenterShopVIP::s_selectType = 1;
    GlobalFunction::showPanel_Center("center_pvp_pay", false, true, Value::null(), false);
    if (closeMail) GlobalFunction::delMail();
}

// Opens the shop panel first and the casino panel after it; only the second call sets _noSave.
void goCasino(const char* casino) {
    ui::panel::PanelCenterShopVIP::s_selectType = 0;
    GlobalFunction::showPanel_Center("center_shopAndVIP", false, false, Value::null(), false);
    GlobalFunction::showPanel_Center(casino, false, true, Value::null(), false);
}

// The buttons of a places purchase: "ok" buys when the coins reach the price, else it leaves this
// dialog to the not-enough-coins dialog; "no" only closes.
GlobalFunction::AlertButtonGroup placesButtons(int price, void (*buy)()) {
    // Having exactly the price is enough: at a price of 50, 50 coins get the purchase and 49 get
    // the shortage dialog. The price is captured by value because the button is pressed after this
    // function has returned.
    GlobalFunction::AlertButtonGroup buttons;
    if (platform::ToNumber(GlobalData::s_userData()["coin"]) >= price) {
        buttons.ok = buy;
    } else {
        buttons.ok = [price] { GlobalFunction::popErrorCoin(price); };
        buttons.okA = Value::newArray({price, ui::panel::AlertButtonGroup::STATUS_NO_DEL_POP});
    }
    buttons.no = &GlobalFunction::functionNull;
    return buttons;
}

// In the avatar_len row, entry 1 is the step, entry 2 the price and entry 3 the largest size.
void addLen() {
    const Value& config = simple("avatar_len");
    const int price = platform::ToInt32(platform::ToNumber(config[2]));
    const Value& size = attrs()["avatar_len"];
    // Written as a negated "less than" so that a size or limit that is not a number ends in the
    // refusal instead of offering a purchase.
    if (!(platform::ToNumber(size) < platform::ToNumber(config[3]))) {
        GlobalFunction::popError(text(90005));
        return;
    }
    GlobalFunction::popAlert(text(20096),
                             formatted(GlobalLanguageStr::getLanguageStr(Value(90004), config[1], config[2], size, config[3])),
                             placesButtons(price, &GlobalFunction::service_avatarNum), true);
}

}  // namespace

// Returns true only when both bags have room. Heroes are checked first, so a player with both bags
// full sees just the hero dialog. A bag is full when its count equals its size: 40 heroes with
// avatar_len 40 open popAvatarLen, while 39 go on to the equipment check against equip_config
// entry 0.
bool GlobalFunction::check_EquipAvatar_Len() {
    if (GlobalData::s_userData_avatarNum() < platform::ToInt32(platform::ToNumber(attrs()["avatar_len"]))) {
        const int items = Tools::getElementNum(GlobalData::s_userData()["my_equips"]);
        if (items < platform::ToInt32(platform::ToNumber(simple("equip_config")[0]))) return true;
        popEquipFull();
        return false;
    }
    popAvatarLen();
    return false;
}

// All three buttons lead to a remedy: "ok" and "append" open the roster on tabs 1 and 4, and "no"
// starts the purchase of places instead of cancelling.
void GlobalFunction::popAvatarLen() {
    AlertButtonGroup buttons;
    buttons.ok = [] { openRoster(1); };
    buttons.okUI = text(20308);
    buttons.append = [] { openRoster(4); };
    buttons.appendUI = text(20309);
    buttons.no = [] { addLen(); };
    buttons.noUI = text(20129);
    // Passes the status that keeps this dialog from being removed when addLen opens its own.
    buttons.noA = Value::newArray({AlertButtonGroup::STATUS_NO_DEL_POP});
    popAlert(text(90015), text(90030), buttons, true);
}

void GlobalFunction::popEquipFull() {
    AlertButtonGroup buttons;
    buttons.ok = [] {
        // Set before the panel opens, since the call below passes no data that would select the
        // function.
        GlobalData::s_tempEquipFunId = 4;
        showPanel_Center("equip_fun_change_base", false, false, Value::null(), false);
        closeAllPopPanels();
    };
    buttons.okUI = text(90227);
    buttons.no = &GlobalFunction::functionNull;
    popAlert(text(90226), formatted(text(10084)), buttons, true);
}

// Returns true while the list has room. Every other path shows a dialog and returns false,
// including the purchase offer: buying happens later from a button, so the caller has to ask again
// afterwards.
bool GlobalFunction::checkFirendsLen() {
    const Value& config = simple("friend_len");
    const int price = platform::ToInt32(platform::ToNumber(config[2]));
    const Value& size = attrs()["friend_len"];
    // A list as long as its size counts as full, so 50 friends with a friend_len of 50 go on to
    // the prompts below.
    if (!(double(GlobalData::s_tempFriend.length()) >= platform::ToNumber(size))) return true;
    // Without the largest size the purchase can neither be offered nor refused: the configuration
    // the server sent cannot be read here, and the player is told so.
    if (!config[3].isNumber() || !config[1].isNumber()) {
        platform::utils::trace("friend list: the configuration's friend_len holds no step or largest size");
        popError(text(99010));
        return false;
    }
    // At the largest size there is nothing left to buy, so the player gets a plain refusal instead
    // of an offer.
    if (platform::ToNumber(size) >= platform::ToNumber(config[3])) {
        popError(text(90007));
        return false;
    }
    popAlert("", formatted(GlobalLanguageStr::getLanguageStr(Value(90006), config[1], price, size, config[3])),
             placesButtons(price, &GlobalFunction::service_friend), true);
    return false;
}

void GlobalFunction::popCasion_A() {
    AlertButtonGroup buttons;
    buttons.ok = [] { goCasino("center_casino_A"); };
    buttons.no = &GlobalFunction::functionNull;
    buttons.aid = SHOP_PORTRAIT;
    popAlert("", text(10040), buttons, true);
}

// _info is shown as it comes, without the line formatting the other prompts apply, so the caller
// must pass finished text.
void GlobalFunction::popCasion_B(const std::string& _info) {
    AlertButtonGroup buttons;
    buttons.ok = [] { goCasino("center_casino_B"); };
    buttons.no = &GlobalFunction::functionNull;
    buttons.aid = SHOP_PORTRAIT;
    popAlert("", _info, buttons, true);
}

// Picks one of three dialogs. Without payment it is a notice with no shop button; with the status
// "sys" it is a titled notice, after which the pop-up panels close; otherwise it offers the coin
// shop. _funOther is used only in the last case, where it replaces the way to the shop.
void GlobalFunction::popErrorCoin(int _coin, std::function<void()> _funOther, const std::string& _status) {
    if (!MainConfig::s_canPay) {
        popAlert("", formatted(GlobalLanguageStr::getLanguageStr(Value(90059), _coin)), std::nullopt, true);
        return;
    }
    const std::string message = formatted(GlobalLanguageStr::getLanguageStr(Value(90051), _coin));
    if (_status == "sys") {
        popAlert(text(90010), message, std::nullopt, true);
        closeAllPopPanels();
        return;
    }
    AlertButtonGroup buttons;
    // An empty std::function tests false, so callers that pass none get the coin shop, with the
    // mail panel closed after it.
    if (_funOther) buttons.ok = std::move(_funOther);
    else buttons.ok = [] { goStore(true); };
    buttons.no = &GlobalFunction::functionNull;
    buttons.aid = SHOP_PORTRAIT;
    popAlert("", message, buttons, true);
}

// Where payment is off, the shop opens at once without a question and _funOther is not called.
void GlobalFunction::popBuyVIP(std::function<void()> _funOther) {
    if (!MainConfig::s_canPay) {
        goStore(false);
        return;
    }
    AlertButtonGroup buttons;
    if (_funOther) buttons.ok = std::move(_funOther);
    else buttons.ok = [] { goStore(false); };
    buttons.no = &GlobalFunction::functionNull;
    popAlert("", formatted(text(90121)), buttons, true);
}

// The button roles are swapped here: "ok" only dismisses the dialog, and "no" leads to the coin
// shop and closes the mail.
void GlobalFunction::check_vip_gotoShop(const std::string& _str) {
    static const std::vector<std::uint32_t> colours{0xFFFFFF, 0xFFFFFF, 0xFFFF00, 0x00FF00};
    AlertButtonGroup buttons;
    buttons.ok = &GlobalFunction::functionNull;
    buttons.okUI = text(20121);
    buttons.no = [] { goStore(true); };
    buttons.noUI = text(20224);
    popAlert("", Tools::formatLineX(_str, colours, 21, 20, false, "left"), buttons, true);
}

}  // namespace com::pelvan::game::global
