/*
 * Shows one tournament prize and lets the player claim it. init draws the rewards, a caption or
 * the final's banner, and a button that is enabled while the record's "data" is 0. A tap sends the
 * prize's type and key to the server, and the reply goes to applyClaim, which updates the shared
 * game data, shows the awards and then tells the listeners. The row may be gone or hold another
 * prize by then, so the claim is settled from the captured record and the row is touched only if
 * it still fits.
 */
#include "com/pelvan/game/ui/element/ItemPVPaward.h"

#include <optional>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/ExchangeRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/panel/TournamentGifts.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"
#include "com/pelvan/utils/ValueText.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;

namespace {

using utils::textOf;

void announce(const char* type) {
    // Before a dispatcher exists the event is simply not sent.
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(type, false);
}

}  // namespace

ItemPVPaward::ItemPVPaward() = default;
ItemPVPaward::~ItemPVPaward() = default;

lattice::controls::renderers::ItemRendererType ItemPVPaward::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPaward>(); });
}

// Both the row's strip and the popup after a claim are built from this, so they show the same
// rewards. A "gamble" record with num 500 gives one gold pair of 500; other types read their pairs
// from "sets".
std::vector<RewardPair> ItemPVPaward::rewardsOf(const Value& record) {
    const std::string type = textOf(record["type"]);
    if (type == "gamble") return {RewardPair{"gold", record["num"]}};
    return rewardPairs(record["sets"]);
}

void ItemPVPaward::init(const Value& _data) {
    // init sets just one of the two captions and the banner, so those of an earlier record have to
    // be dropped first.
    forgetOwn();
    _n = 0;
    mScale9Image = GlobalFunction::createScale9Image(UI_BG, 570, 110, platform::geom::Rectangle(110, 55, 70, 20));
    addChild(mScale9Image);
    m_uiBox = std::make_shared<engine::display::Sprite>();

    const std::string type = textOf(_data["type"]);
    AwardStripLayout layout;
    layout.from = AwardStripLayout::From::Left;
    layout.edge = 25;
    layout.style = [](const RewardClass& c) {
        return std::optional<AwardStripStyle>(AwardStripStyle{.scale = c.isItem() ? 0.8 : -1, .y = 15, .step = 80});
    };
    mIcons = buildAwardStrip(*m_uiBox, rewardsOf(_data), layout);
    _n = static_cast<std::int32_t>(mIcons.size());
    addChild(m_uiBox);
    // A round of three awards reaches past where its caption or the final's banner begins: they then
    // start just after the last award instead of standing under it.
    double stripEnd = 0;
    // Icons without a picture take no room. The box that holds the strip stays at its default
    // position, so the icons' x can be compared with positions in the row. With no icons the end
    // stays 0 and the usual positions hold.
    for (const AwardStripIcon& icon : mIcons)
        if (icon.ui) stripEnd = std::max(stripEnd, icon.ui->x() + icon.ui->width());
    // For a usual start of 196, a strip ending at 250 moves the caption to 258, while one ending
    // at 180 leaves it at 196.
    const auto afterStrip = [&](double x) { return stripEnd > x ? stripEnd + 8 : x; };

    // One of three looks is chosen: coloured markup for a gamble, the banner for the battle with
    // key 1, and plain text for the rest. The key is compared loosely, so the number 1 and the
    // text "1" both count as the final.
    if (type == "gamble") {
        static const std::vector<std::uint32_t> colours{0x4B2C1B, 0x990000, 0x990000, 0xFFFF00};
        txt_infor = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
        txt_infor->setText(utils::Tools::formatLineX(textOf(_data["info"]), utils::ColorList(colours), 15, 18, false,
                                                     "left"));
        txt_infor->setX(120);
        txt_infor->setY(18);
        addChild(txt_infor);
    } else if (type == "battle" && platform::LooseEquals(_data["key"], Value(1))) {
        // The final's prize.
        mWinner = GlobalFunction::createImage(UI_WINNER);
        mWinner->setX(afterStrip(193));
        mWinner->setY(30);
        addChild(mWinner);
    } else {
        txt_info = GlobalFunction::createTextField(300, 40, textOf(_data["info"]), "", 20, 0x4B2C1B, false);
        txt_info->setHAlign("left");
        // Only battle captions give way to the strip; other types start at a fixed 113.
        txt_info->setX(type == "battle" ? afterStrip(196) : 113);
        txt_info->setY(33);
        txt_info->setTouchable(false);
        addChild(txt_info);
    }

    get_btn = std::make_shared<ZAV_Scale9Button>(GlobalLanguageStr::getStr(Value(20173), ""), 125, 45, UI_BTN, true, true);
    get_btn->setX(mScale9Image->width() - get_btn->width() - 25);
    get_btn->setY((mScale9Image->height() - get_btn->height()) / 2 - 2);
    // The comparison is loose, so 0 and "0" both enable the button. An absent or null "data" does
    // not equal 0 and leaves it disabled. The listener is added in either state, since the handler
    // has its own answer for a disabled button.
    get_btn->setEnabled(platform::LooseEquals(_data["data"], Value(0)));
    get_btn->addEventListener(Event::TRIGGERED, listen(this, &ItemPVPaward::onTRIGGERED_btns));
    addChild(get_btn);
}

void ItemPVPaward::layoutWH() {
    if (mScale9Image) {
        setWidth(mScale9Image->width());
        setHeight(mScale9Image->height());
    }
    tweenX(true, false);
}

// Lets go of the references only; it does not empty the display list, so the removal handler calls
// clearChildren after it. The frame's reference is kept, as init replaces it.
void ItemPVPaward::forgetOwn() {
    mIcons.clear();
    get_btn.reset();
    txt_info.reset();
    m_uiBox.reset();
    txt_infor.reset();
    mWinner.reset();
}

void ItemPVPaward::onREMOVED_FROM_STAGE(Event*) {
    forgetOwn();
    clearChildren();
}

// Settles a claim from the record it was made for. The row may be null, and then the shared data,
// the popup and the events are still handled.
void ItemPVPaward::applyClaim(const Value& record, const Value& reply, ItemPVPaward* row) {
    // With no answer from the server nothing is booked, and the button stays as it was.
    if (screen::isNoAnswer(reply)) return;
    if (row) {
        Value shown = row->data();
        // init enables the button only for 0, so 1 marks the prize as claimed.
        if (shown.isObject()) shown.set("data", 1);
    }
    // The prize is marked by the same type and key that were sent in the request.
    panel::gifts::GiftsContext::current().markClaimed(textOf(record["type"]), record["key"]);
    Value extreme = GlobalData::s_useExtreme();
    // The count is lowered only when it is a number, for example from 3 to 2; otherwise it is left
    // alone.
    if (extreme.isObject() && extreme["gifts_count"].isNumber())
        extreme.set("gifts_count", platform::ToNumber(extreme["gifts_count"]) - 1);
    sound::SoundManager::getOnlyExample().playSound("sound03", -1);
    popAwards(rewardsOf(record));
    if (row && row->get_btn) row->get_btn->setEnabled(false);
    // The reply's data is recorded before the top bar refreshes and the events go out, so both
    // come after the booking.
    global::ExchangeRecords::tournamentAwardClaim(reply[net::SendAndSelect::DATA]);
    if (auto* bar = panel::IPanelTopMain::current()) bar->updateAll();
    // The events come last because their listeners may rebuild the list; the row is not used after
    // this point.
    announce(events::MainEvent::UPDATE_PANELPVPAWARD);
    announce(events::MainEvent::UPDATE_PVPELITE_UPDATEAWARD);
}

void ItemPVPaward::onTRIGGERED_btns(Event*) {
    soundTriggered(false);
    if (!get_btn) return;
    // A disabled button explains itself with an alert and sends no request.
    if (!get_btn->enabled()) {
        GlobalFunction::popAlert("", GlobalLanguageStr::getStr(Value(90294), ""), std::nullopt, true, nullptr);
        return;
    }
    // Taken at the moment of the tap and captured below, so a late reply is matched with the prize
    // that was asked for, whatever the row shows by then.
    const Value record = data();
    if (!record.isObject()) return;
    auto life = screen::replyLife(*this);
    // The request holds the row weakly, so a pending reply does not keep a discarded row alive.
    std::weak_ptr<ItemPVPaward> self = std::dynamic_pointer_cast<ItemPVPaward>(shared_from_this());
    net::SendServiceRPCFun::send_user_extreme_get_gift(
        [life, self, record](const Value& re) {
            const auto flag = life.lock();
            // The row counts only if its life flag still exists and is true and the object itself
            // can be locked; otherwise applyClaim gets null.
            auto row = flag && *flag ? self.lock() : nullptr;
            // A row the list gave another prize meanwhile is not this claim's.
            if (row && !row->data().identical(record)) row.reset();
            applyClaim(record, re, row.get());
        },
        Value::newObject({{"type", record["type"]}, {"key", record["key"]}}));
}

}  // namespace com::pelvan::game::ui::element
