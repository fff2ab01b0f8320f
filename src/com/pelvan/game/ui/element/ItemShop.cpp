/*
 * Adds a sale tag to the social menu row and maps an entry's name to its action. A tap passes the
 * record's name and the row's title to the static runEntry, which needs no row and either opens a
 * panel or enters one of the purchase paths. The coin purchases handled here, buyEnergy and
 * buyRoom, run their refusal checks one by one, and the first that fails shows its dialog and ends
 * the call. Only when all pass does a confirmation open, whose "ok" calls the service.
 */
#include "com/pelvan/game/ui/element/ItemShop.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/PurchaseChecks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;

namespace {

const Value& simple(const char* key) { return GlobalData::s_mConfig_simple[key]; }
double numAt(const char* key, std::size_t i) { return platform::ToNumber(simple(key)[i]); }

std::string confirmation(int id, const GlobalLanguageStr::Args& args) {
    return utils::Tools::formatLineX(GlobalLanguageStr::getLanguageStr(Value(id), args),
                                     global::GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
}

// Does nothing while the game object or its centre layout does not exist yet.
void open(const std::string& id, bool noSave) {
    const auto& game = GlobalData::s_mGameClassObject;
    if (game && game->mLayoutUICenter) game->mLayoutUICenter->showPanel(id, false, noSave, Value::null(), false);
}

}  // namespace

lattice::controls::renderers::ItemRendererType ItemShop::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemShop>(); });
}

ItemShop::ItemShop() = default;
ItemShop::~ItemShop() = default;

void ItemShop::init(const Value& _data) {
    // The base builds mBg, from which the tag takes its position, so it must run first.
    ItemSocial::init(_data);
    if (!_data.isObject() || !mBg) return;
    if (!GlobalFunction::checkIsSale(platform::ToString(_data["name"]))) return;
    mSale = GlobalFunction::createImage(SALE_TAG);
    // Without the tag's picture the entry stays usable, just untagged.
    if (!mSale) return;
    // The tag's right edge lies 15 inside the background's right edge. Its vertical offset is cut
    // to a whole number before mBg's y is added: heights 100 and 45 give 27, not 27.5.
    mSale->setX(mBg->x() + mBg->width() - mSale->width() - 15);
    mSale->setY(platform::ToInt32((mBg->height() - mSale->height()) / 2) + mBg->y());
    addChild(mSale);
}

void ItemShop::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    if (!item.isObject()) return;
    runEntry(platform::ToString(item["name"]), mStr_title);
}

void ItemShop::runEntry(const std::string& name, const std::string& title) {
    // The sound comes before the name is matched, so an unknown name still clicks but does nothing
    // else.
    soundTriggered(false);
    if (name == "center_shop_coin") {
        // Both statics are set before open(), so their new values are in place when the panel is
        // shown.
        GlobalData::s_shopInByMain = false;
        panel::PanelCenterShopVIP::s_selectType = 1;
        open("center_pvp_pay", true);
    } else if (name == "center_casino") {
        open("center_casino", false);
    } else if (name == "center_shop_energy") {
        buyEnergy(title);
    } else if (name == "center_shop_avatar") {
        buyRoom(true, title);
    } else if (name == "center_shop_friend") {
        buyRoom(false, title);
    } else if (name == "center_shop_pvp") {
        GlobalFunction::sevice_pvp_buy(title);
    }
}

// Checks run in the order full energy, purchases left, coins; a player who fails several sees only
// the first refusal.
void ItemShop::buyEnergy(const std::string& title) {
    const global::PurchaseRules::EnergyOffer offer = global::PurchaseChecks::energyOffer();
    const GlobalFunction::EnergyState energy = GlobalFunction::getEnergy();
    // Energy equal to the maximum already counts as full.
    if (!(energy.energy < energy.max)) {
        GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(Value(90003)));
        return;
    }
    if (offer.left < 1) {
        // Both texts take the purchase limit as their argument; only the wording depends on
        // checkIOSvip().
        const int id = GlobalFunction::checkIOSvip() ? 90032 : 90068;
        GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(Value(id), offer.limit));
        return;
    }
    if (platform::ToNumber(GlobalData::s_userData()["coin"]) < offer.price) {
        GlobalFunction::popErrorCoin(offer.price, {}, "");
        return;
    }
    panel::AlertButtonGroup buttons;
    buttons.ok = [] { GlobalFunction::service_energy(); };
    buttons.no = [] { GlobalFunction::functionNull(); };
    GlobalFunction::popAlert(title, confirmation(90002, {Value(offer.price), Value(offer.limit), Value(offer.left)}),
                             buttons, true);
}

// One path serves the hero bag and the friend list, as their config arrays have the same layout:
// index 2 is the price, index 3 the size at which buying stops, and index 1 is only shown in the
// confirmation. Unlike buyEnergy, coins are checked before the limit, so a player short of coins
// with a full bag gets the coin dialog.
void ItemShop::buyRoom(bool avatar, const std::string& title) {
    const char* key = avatar ? "avatar_len" : "friend_len";
    const int price = platform::ToInt32(numAt(key, 2));
    const double size = platform::ToNumber(GlobalData::s_userData()["attrs"][key]);
    if (platform::ToNumber(GlobalData::s_userData()["coin"]) < price) {
        GlobalFunction::popErrorCoin(price, {}, "");
        return;
    }
    // With a limit of 50, size 49 passes and 50 is refused. The negated test also refuses when
    // either side is not a number.
    if (!(size < numAt(key, 3))) {
        GlobalFunction::popError(GlobalLanguageStr::getLanguageStr(Value(avatar ? 90005 : 90007)));
        return;
    }
    panel::AlertButtonGroup buttons;
    if (avatar) buttons.ok = [] { GlobalFunction::service_avatarNum(); };
    else buttons.ok = [] { GlobalFunction::service_friend(); };
    buttons.no = [] { GlobalFunction::functionNull(); };
    GlobalFunction::popAlert(
        title, confirmation(avatar ? 90004 : 90006, {simple(key)[1], Value(price), Value(size), simple(key)[3]}), buttons,
        true);
}

}  // namespace com::pelvan::game::ui::element
