#include "com/pelvan/game/ui/screen/PanelAvatarSell.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

PanelAvatarSell::PanelAvatarSell() = default;
PanelAvatarSell::~PanelAvatarSell() = default;

// ---- Building and tear-down ----

void PanelAvatarSell::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    mStatus_back = STATUS_NORMAL;
    setHeaderFun(global::text(20069), "", true);
    GlobalFunction::clearSellItems();

    mImgBg = GlobalFunction::createImage("UI_bg_0_6_0000");
    // The bar holds two 140-wide buttons and the info line between them: never narrower than that.
    if (mImgBg->width() < GlobalData::s_mStageWidth - 4) mImgBg->setWidth(GlobalData::s_mStageWidth - 4);
    mImgBg->setX(std::trunc((GlobalData::s_mStageWidth - mImgBg->width()) / 2) + 2);
    mImgBg->setY(static_cast<double>(GlobalData::s_center_height_curr) - 121 - mImgBg->height() + 15);
    addChild(mImgBg);

    mBtn_clear = std::make_shared<element::ZAV_Scale9Button>(global::text(20228), 140, 70,
                                                           element::ZAV_Scale9Button::BUTTON_NORMAL);
    mBtn_sell = std::make_shared<element::ZAV_Scale9Button>(global::text(20072), 140, 70,
                                                           element::ZAV_Scale9Button::BUTTON_NORMAL);
    mBtn_clear->setX(mImgBg->x() + 20);
    mBtn_sell->setX(mImgBg->x() + mImgBg->width() - mBtn_sell->width() - 20);
    for (const auto& [button, name] : {std::pair{mBtn_clear, BTN_NAME_CLEAR}, std::pair{mBtn_sell, BTN_NAME_SELL}}) {
        addChild(button);
        button->setName(name);
        button->addEventListener(Event::TRIGGERED, listen(this, &PanelAvatarSell::onTRIGGERED_btns));
        button->setY(mImgBg->y() + 25);
    }

    subscriptions().listen(GlobalData::s_mEventDispatcher, UPDATE_AVATAR_SELL_DATA,
                           listen(this, &PanelAvatarSell::onUPDATE_AVATAR_DATA));

    setTabBar(heroKindTabs(), [this](Event* e) { tabBar_changeHandler(e); }, nullptr, 117, 60, nullptr);
    if (mTabBar) {
        // Under the header, so that the title and the back button stay in sight.
        if (mHeader) mTabBar->setY(mHeader->y() + mHeader->height() + 8);
        mTabBar->setSelectedIndex(s_tabBarSelectedIndex);
    }
}

void PanelAvatarSell::update() {
    setList();
    addList();
    formatTxtInfo();
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("");
}

void PanelAvatarSell::onREMOVED_FROM_STAGE(Event* _event) {
    subscriptions().clear();
    GlobalFunction::clearSellItems();
    clearPriv(_event);
}

void PanelAvatarSell::clearPriv(Event* _event) {
    removeAndDispose(mTxt_info, mBtn_clear, mBtn_sell, mImgBg, mImg9x9_bg);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
    tempSelect = 0;
    firstSelect = 0;
}

void PanelAvatarSell::tabBar_changeHandler(Event*) {
    if (!mTabBar) return;
    if (mList) mList->stopScrolling();
    update();
}

// ---- The list ----

const std::vector<HeroSortKey>& PanelAvatarSell::sortKeys() {
    using K = HeroSortKey::Kind;
    static const std::vector<HeroSortKey> keys = {{"lock", K::NumberUp}, {"sort_1", K::NumberDown}};
    return keys;
}

Value PanelAvatarSell::sellEntries(int _kind) {
    using module::avatar::Avatar;
    Value entries = Value::newArray();
    const Value& heroes = GlobalData::s_userData()["avatars"];
    if (heroes.isObject()) {
        for (const auto& [name, record] : heroes.object()->members()) {
            const std::string id = name.str();
            if (!GlobalFunction::checkSearchTypeByType(id, _kind)) continue;
            Avatar hero(id);
            Value entry = viewEntry(record);
            entry.set("id", id);
            entry.set("sort_1", hero.getSellValue());
            const bool refused = GlobalFunction::checkIsTeamMember(id) || GlobalFunction::checkLock(id) ||
                                 !PanelCenterDNTeam::checkIsInDn(id).isNullish();
            entry.set("lock", refused ? 1 : 0);
            entries.push(std::move(entry));
            element::HeroCardHooks::release(hero);
            hero.clearData();
        }
    }
    return sortHeroEntries(entries, sortKeys());
}

int PanelAvatarSell::autoPick(const Value& _rows, int _count, std::int32_t& _first) {
    _first = 0;
    int picked = 0;
    for (std::size_t i = 0; i < _rows.length(); ++i) {
        const Value& row = _rows[i];
        if (picked >= _count || row["sort_1"].toNumber() < 0) break;
        if (row["lock"].toBoolean()) continue;
        GlobalData::s_tempSell.push(row["id"]);
        if (picked == 0) _first = static_cast<std::int32_t>(i);
        ++picked;
    }
    return picked;
}

void PanelAvatarSell::addList() {
    if (mTabBar) s_tabBarSelectedIndex = mTabBar->selectedIndex();
    setListHeight(-100);
    const Value rows = sellEntries(mTabBar ? mTabBar->selectedIndex() : s_tabBarSelectedIndex);
    const int picked = autoPick(rows, tempSelect, firstSelect);
    if (tempSelect > 0 && picked == 0) GlobalFunction::popError(global::text(90115), false, "A_3002_1");
    tempSelect = 0;
    setListTimer(mList, rows, element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

// ---- The info line ----

void PanelAvatarSell::formatTxtInfo() {
    const int count = static_cast<int>(Tools::getElementNum(GlobalData::s_userData()["avatars"]));
    GlobalData::s_userData_avatarNum(count);
    mGold_all = GlobalFunction::getSellAvatarGold();
    const auto selected = static_cast<int>(GlobalData::s_tempSell.length());
    setTxtInfo(Value(global::text(20073, mGold_all)), Value(global::text(20074, selected, SELL_MAX)),
               Value(global::text(20075, count, GlobalData::s_userData()["attrs"]["avatar_len"])));
    if (mBtn_sell) mBtn_sell->setEnabled(selected > 0);
    if (mBtn_clear) mBtn_clear->setText(global::text(selected > 0 ? 20071 : 20228));
}

void PanelAvatarSell::setTxtInfo(const Value& _a, const Value& _b, const Value& _c) {
    if (!mTxt_info) {
        mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        mTxt_info->setTouchable(false);
        mTxt_info->setWidth(GlobalData::s_mStageWidth / 2);
        auto format = std::make_shared<platform::text::TextFormat>(
            GlobalTextStyle::style_format(14, 0xFFFFFF, "left", false, ""));
        format->leading = 0;
        mTxt_info->setTextFormat(format);
        mTxt_info->setIsHTML(true);
        if (mBtn_clear) {
            mTxt_info->setX(mBtn_clear->x() + mBtn_clear->width() + 20);
            mTxt_info->setY(mBtn_clear->y() - 15);
        }
        addChild(mTxt_info);
    }
    setTxtInfoCo(_a, _b, _c);
}

void PanelAvatarSell::setTxtInfoCo(const Value& _a, const Value& _b, const Value& _c) {
    if (!mTxt_info) return;
    Value lines = Value::newArray();
    for (const Value* line : {&_a, &_b, &_c})
        lines.push(Tools::formatLineX(line->toString(), GlobalTextStyle::COLOR_W_Y_Y_Y, 1000, 20, false, "left"));
    mTxt_info->setText(Tools::formatHtmlTextBr(lines, "left"));
}

void PanelAvatarSell::onUPDATE_AVATAR_DATA(Event*) { formatTxtInfo(); }

// ---- The buttons ----

void PanelAvatarSell::onTRIGGERED_btns(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
    if (!button) return;
    if (button->name() == BTN_NAME_CLEAR) {
        tempSelect = GlobalData::s_tempSell.length() == 0 ? SELL_MAX : 0;
        GlobalData::s_tempSellItem = Value::newObject();
        GlobalData::s_tempSell = Value::newArray();
        setList();
        addList();
        if (mList) mList->scrollToPosition(0, std::max(std::trunc(firstSelect / 5) * 124 - 62, 0.0), 0);
        GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_AVATAR_SELL_DATA);
    } else if (button->name() == BTN_NAME_SELL) {
        if (!GlobalData::s_userData()["attrs"]["avatar_culture"].isNullish()) {
            GlobalFunction::popError(global::text(10182));
            return;
        }
        if (GlobalData::s_tempSell.length() == 0) {
            GlobalFunction::popAlert("", global::text(90009), std::nullopt, true);
            return;
        }
        const Value warning = GlobalFunction::formateBetterItemsError(Value::null(), true);
        if (warning["s"].toBoolean()) {
            panel::AlertButtonGroup group;
            group.ok = subscriptions().guard([this] { popSell(); });
            group.okA = Value::newArray({Value(panel::AlertButtonGroup::STATUS_NO_DEL_POP)});
            group.no = &GlobalFunction::functionNull;
            const int count = static_cast<int>(warning["s"].toNumber());
            std::string info;
            if (warning["name"].toBoolean()) {
                group.aid = warning["aid"].toString();
                info = global::text(90077, count, warning["name"]);
            } else {
                info = global::text(90055, count);
            }
            GlobalFunction::popAlert("", Tools::formatLineX(info, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                                     std::move(group), true);
            return;
        }
        popSell();
    }
}

void PanelAvatarSell::popSell() {
    panel::AlertButtonGroup group;
    group.ok = subscriptions().guard([this] { service_sell(); });
    group.no = &GlobalFunction::functionNull;
    const std::string info = global::text(90008, mGold_all, static_cast<int>(GlobalData::s_tempSell.length()));
    GlobalFunction::popAlert(global::text(20069),
                             Tools::formatLineX(info, GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left"),
                             std::move(group), true);
}

// ---- The sale ----

bool PanelAvatarSell::writeSale(const Value& _re, const std::vector<std::string>& _sold) {
    using Patch = global::PlayerRecordPatch;
    static const Patch patch({{"gold", {"gold"}, Patch::Mode::Replace, Patch::Figure::Gold, Patch::Expect::Number}});
    // The server sold the heroes whatever the reply carries; the gold follows only a number.
    for (const std::string& id : _sold) GlobalFunction::changeUserDataAvatars(id, Value::null(), false);
    GlobalData::s_recountAvatars();
    const utils::ReplyFields fields(_re, "user.sell_avatars");
    const auto gold = fields.number("data");
    if (!gold) return false;
    for (const auto figure : patch.apply(Value::newObject({{"gold", *gold}})))
        if (figure == Patch::Figure::Gold) GlobalFunction::updateGlod();
    return true;
}

bool PanelAvatarSell::applySale(const Value& _re, const std::vector<std::string>& _sold) {
    writeSale(_re, _sold);
    GlobalFunction::clearSellItems();
    return true;
}

void PanelAvatarSell::service_sell() {
    // The ids go with the request: the reply removes what was sold even after the selection
    // changed or the picker closed.
    std::vector<std::string> sold;
    for (std::size_t i = 0; i < GlobalData::s_tempSell.length(); ++i) sold.push_back(GlobalData::s_tempSell[i].toString());
    net::SendServiceRPCFun::send_user_sell_avatar(
        guardedReply(
            *this, [sold](const Value& re) { return applySale(re, sold); },
            [this](const Value& re, bool) { re_sell_avatar(re); }),
        Value::newObject({{"aids", GlobalData::s_tempSell}}));
}

void PanelAvatarSell::re_sell_avatar(const Value&) {
    auto& sounds = sound::SoundManager::getOnlyExample();
    sounds.playSound("E_8003", 0.4);
    sounds.playSound("E_9021", 0.4);
    update();
}

}  // namespace com::pelvan::game::ui::screen
