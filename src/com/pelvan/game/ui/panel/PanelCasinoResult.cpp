/*
 * Lays out the heroes of the last draw and offers another draw from the same pool. The pool comes
 * from s_typeCasinoResult, not from the panel's name, and it selects the title, prices, balance
 * and request. update rebuilds the list and then stores the prices, which pressBar needs for its
 * check. A repeat draw uses the inherited requestDraw and re_wager_avatar.
 */
#include "com/pelvan/game/ui/panel/PanelCasinoResult.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemAvatarAward.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

PanelCasinoResult::PanelCasinoResult() = default;
PanelCasinoResult::~PanelCasinoResult() = default;

void PanelCasinoResult::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setHeaderFun("", "", true);
    if (mBtn_back) mBtn_back->setVisible(true);
    setUI_box(true);
}

// A type that is not a string, or is neither pool's, leaves the title empty.
void PanelCasinoResult::setInfo() {
    const Value& type = GlobalData::s_typeCasinoResult;
    const std::string kind = type.isString() ? type.asString() : std::string();
    mTitle = kind == TYPE_CASINO_COIN ? global::text(20068) : kind == TYPE_CASINO_SCORE ? global::text(20059) : "";
    changeStr_header(mTitle);
}

// setList has to come before addList, which returns without drawing when there is no box to fill.
void PanelCasinoResult::update() {
    setInfo();
    setJuggler_clipA(mImgBgClip.get());
    setList();
    addList();
    formatTxtInfo();
}

void PanelCasinoResult::delList() {
    if (!mList_box) return;
    utils::EngineTools::removeChildrenClear(mList_box.get(), true);
    screen::removeAndDispose(mList_box);
}

void PanelCasinoResult::setList() {
    delList();
    mList_box = std::make_shared<engine::display::Sprite>();
    addChild(mList_box);
}

// Places one item per member of the stored result; anything but an object leaves the new box
// empty.
void PanelCasinoResult::addList() {
    Value heroes = GlobalData::s_tempCasinoResult;
    if (!heroes.isObject() || !mList_box) return;
    int i = 0;
    for (const auto& [key, hero] : heroes.object()->members()) {
        Value record = hero;
        // The member's key serves as the hero's id, so it is written into the record before the
        // item reads it. An entry that is not an object is passed on unchanged and still takes a
        // spot.
        if (record.isObject()) record.set("id", std::string(key.view()));
        auto item = std::make_shared<element::ItemAvatarAward>();
        item->setData(record);
        const auto spot = casino::resultItemSpot(i, element::ItemAvatarAward::SIZE, element::ItemAvatarAward::SIZE);
        item->setX(spot.x);
        item->setY(spot.y);
        mList_box->addChild(item);
        ++i;
    }
    // Needs the final count, so it follows the loop: ten heroes use spots 0 to 9, and i is 10
    // here.
    mList_box->setX(casino::resultListX(i, GlobalData::s_mStageWidth));
    // The cast drops the fraction: a height of 1135 gives 170.25, so y becomes 170.
    mList_box->setY(static_cast<int>(GlobalData::s_center_height_curr * 0.15));
}

// Coins use price entries 0 and 1, points use 2 and 3. For any other type the amount stays null
// and the earlier prices are kept.
void PanelCasinoResult::formatTxtInfo() {
    const Value& w = GlobalData::s_mConfig_simple["wager_avatar"];
    const Value& type = GlobalData::s_typeCasinoResult;
    const std::string kind = type.isString() ? type.asString() : std::string();
    Value amount = Value::null();
    if (kind == TYPE_CASINO_COIN) {
        mNum_one = platform::ToNumber(w[std::size_t{0}]);
        mNum_ten = platform::ToNumber(w[std::size_t{1}]);
        amount = GlobalData::s_userData()["coin"];
    } else if (kind == TYPE_CASINO_SCORE) {
        mNum_one = platform::ToNumber(w[std::size_t{2}]);
        mNum_ten = platform::ToNumber(w[std::size_t{3}]);
        amount = GlobalData::s_userData()["score"];
    }
    setTxtInfo(amount, false);
}

void PanelCasinoResult::onTRIGGERED_btns(Event* _event) {
    auto* target = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    if (target) pressBar(target->name());
}

// Recounts the heroes from the player's data and stores the count first, so the bag check includes
// those just drawn; the count is stored even when the type then matches no pool.
void PanelCasinoResult::pressBar(const std::string& buttonName) {
    const int count = static_cast<int>(GlobalData::s_userData()["avatars"].length());
    GlobalData::s_userData_avatarNum(count);
    // Any name other than the ten-draw button's means a single draw.
    const int n = buttonName == BTN_NAME_CASINO_TEN ? 10 : 1;
    const Value& type = GlobalData::s_typeCasinoResult;
    const std::string kind = type.isString() ? type.asString() : std::string();
    if (kind != TYPE_CASINO_COIN && kind != TYPE_CASINO_SCORE) return;
    const bool coin = kind == TYPE_CASINO_COIN;
    casino::DrawAsk ask;
    ask.coinPool = coin;
    ask.times = n;
    ask.heroCount = count;
    ask.bagSize = platform::ToNumber(GlobalData::s_userData()["attrs"]["avatar_len"]);
    ask.balance = platform::ToNumber(GlobalData::s_userData()[coin ? "coin" : "score"]);
    ask.priceOne = mNum_one;
    ask.priceTen = mNum_ten;
    switch (casino::refusal(ask)) {
    case casino::Refusal::HeroBag: GlobalFunction::popAvatarLen(); return;
    case casino::Refusal::Coins: GlobalFunction::popErrorCoin(platform::ToInt32(n == 10 ? mNum_ten : mNum_one), {}, ""); return;
    case casino::Refusal::Points: GlobalFunction::popError(global::text(90013)); return;
    default: break;
    }
    // Always a paid draw, and unlike the coin pop-up it passes no hero count.
    requestDraw(coin ? casino::Pool::Coin : casino::Pool::Score, n, false, std::nullopt, re_wager_avatar());
}

void PanelCasinoResult::onBTN_NAME_BACK() { GlobalFunction::showPanel_Center("center_casino"); }

// The items are cleared while the box is still held; the pointer is dropped only after the
// inherited clean-up.
void PanelCasinoResult::onREMOVED_FROM_STAGE(Event* _event) {
    if (mList_box) utils::EngineTools::removeChildrenClear(mList_box.get(), true);
    PanelCasinoB::onREMOVED_FROM_STAGE(_event);
    mList_box = nullptr;
}

}  // namespace com::pelvan::game::ui::panel
