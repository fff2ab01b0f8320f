/*
 * Lays out one contest card from its entry, the server clock and the "rank" part of the event
 * configuration. The status is computed once in init and decides the button's caption and whether
 * it is enabled, so a card left on screen does not follow the clock. Most positions derive from
 * the button or the title, which is why those are built first. Touches leave the card in two ways:
 * the button dispatches an event with the entry, and the rules link opens an alert with the help
 * text configured for the contest's id.
 */
#include "com/pelvan/game/ui/element/ItemActivityRank.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/AwardStrip.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {

// A missing value becomes NaN, which fails every comparison; statusAt and the date text both rely
// on that.
double numberOf(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }

std::shared_ptr<engine::text::TextField> fieldOf(const std::string& words, int size, std::uint32_t colour, int w, int h) {
    return GlobalTextStyle::getTextField(words, size, colour, "left", w, h);
}

// One reward row of the contest: its gift's awards 100 apart, heroes and equipment at 0.8. The
// icons ignore a touch that scrolled `list`.
std::shared_ptr<engine::display::Sprite> giftRow(const Value& gift, bool dropCaption,
                                                 const std::shared_ptr<lattice::controls::Scroller>& list) {
    auto row = std::make_shared<engine::display::Sprite>();
    int n = 0;
    for (const RewardPair& pair : rewardPairs(gift)) {
        global::AwardView view = GlobalFunction::getAwardByType(pair.kind, pair.value, false, Value::null(), "", true, -1, list);
        if (view.ui) {
            view.ui->setX(n * 100);
            // The kind is searched for the word anywhere in it, so longer kinds that contain it
            // are scaled too.
            if (pair.kind.find("equip") != std::string::npos || pair.kind.find("avatar") != std::string::npos) {
                view.ui->setScaleX(0.8);
                view.ui->setScaleY(0.8);
            }
            // The places after the first show the pictures without their count caption.
            if (dropCaption)
                if (auto* box = dynamic_cast<engine::display::DisplayObjectContainer*>(view.ui.get());
                    box && box->numChildren() > 1)
                    box->removeChildAt(1, true);
            row->addChild(view.ui);
        }
        // The slot advances even when an award has no picture, so a gap stays: if the second of
        // three has none, the third still sits at 200.
        ++n;
    }
    return row;
}

}  // namespace

lattice::controls::renderers::ItemRendererType ItemActivityRank::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemActivityRank>(); });
}

// With a start of 1000 and an end of 2000, 999 is NotStarted, 1000 is Running, 2000 is Closing and
// 2001 is Ended. Closing is what remains when no comparison holds, which covers the exact end and
// NaN times.
ItemActivityRank::Status ItemActivityRank::statusAt(double startMs, double endMs, double nowMs) {
    if (startMs <= nowMs && nowMs < endMs) return Status::Running;
    if (endMs < nowMs) return Status::Ended;
    if (nowMs < startMs) return Status::NotStarted;
    return Status::Closing;
}

// init chooses its caption in a switch of its own with the same ids, so a changed id has to be
// changed in both places.
int ItemActivityRank::statusText(Status status) {
    switch (status) {
        case Status::Running: return 20396;
        case Status::Ended: return 20395;
        case Status::NotStarted: return 20392;
        case Status::Closing: break;
    }
    return 20387;
}

void ItemActivityRank::init(const Value& _data) {
    mScale9Image = GlobalFunction::createScale9Image(UI_BG, 590, 200, platform::geom::Rectangle(110, 55, 70, 20));
    addChild(mScale9Image);

    mTxt_title = fieldOf(_data["name"].isNullish() ? std::string() : _data["name"].toString(), 25, 0x171717, 100, 46);
    mTxt_title->setX(30);
    mTxt_title->setY(20);
    addChild(mTxt_title);

    // The server clock counts seconds while the contest times are in milliseconds.
    const double now = net::SendAndSelect::s_systemTimer_nowSecond * 1000;
    const Status status = statusAt(numberOf(_data["start_time"]), numberOf(_data["end_time"]), now);
    std::string caption;
    switch (status) {
        case Status::Running: caption = global::text(20396); break;
        case Status::Ended: caption = global::text(20395); break;
        case Status::NotStarted: caption = global::text(20392); break;
        case Status::Closing: caption = global::text(20387); break;
    }
    mBtn = std::make_shared<ZAV_Scale9Button>(caption, 125, 45, "UI_btn_enterGame_0_0000", true, true);
    // Only a contest that has not started blocks the button; after the end it still opens the
    // contest.
    mBtn->setEnabled(status != Status::NotStarted);
    // Keeps the button's right edge 20 from the card's: a 125-wide button on the 590-wide card
    // starts at 445.
    mBtn->setX(mScale9Image->width() - mBtn->width() - 20);
    mBtn->setY(22);
    mBtn->addEventListener(Event::TRIGGERED, listen(this, &ItemActivityRank::onTRIGGERED_btn));
    addChild(mBtn);

    // The contest's day on the game calendar, the hour shown as the day's end.
    const double start = numberOf(_data["start_time"]);
    // A missing start time gives an empty day instead of formatting NaN as a date.
    const std::string day =
        std::isfinite(start) ? utils::Tools::dateFormat(Value::date(start), 8, "YYYY-MM-DD HH", 24) : std::string();
    mTxt_date = fieldOf(global::text(20386, day), 20, 0x4B2C1B, 290, 35);
    // The 290-wide date box ends 25 before the button. With the button at 445 it starts at 130,
    // exactly where the title's 100-wide box ends.
    mTxt_date->setX(mBtn->x() - 290 - 25);
    mTxt_date->setY(mTxt_title->y() + 5);
    addChild(mTxt_date);

    _spRule = std::make_shared<engine::display::Sprite>();
    _tRule = fieldOf(global::text(20397), 20, 0x990000, 140, 35);
    _tRule->setTouchable(true);
    _spRule->addChild(_tRule);
    auto underline = std::make_shared<engine::display::Quad>(85, 2, 0x990000);
    underline->setY(_tRule->height() - 5);
    _spRule->addChild(underline);
    // The offset uses the full 140-wide label, so it has to be computed before the label is
    // narrowed below; narrowing first would push the link to the right.
    _spRule->setX(mBtn->x() - _spRule->width() + 50);
    _spRule->setY(mBtn->y());
    // The link takes touches on its words and underline only: its 140-wide words box, placed so,
    // reaches 50 points into the button and would take the button's taps there.
    const auto words = _tRule->textBounds();
    // The width never falls below the underline's 85 nor exceeds the label's own. Words ending at
    // 78.3 give 79 + 2 = 81, raised to 85; words ending at 120.5 give 123.
    _tRule->setWidth(std::min(_tRule->width(), std::max(underline->width(), std::ceil(words.x + words.width) + 2)));
    _spRule->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &ItemActivityRank::sp_Touch));
    addChild(_spRule);

    mTxt_first = fieldOf(global::text(25026), 20, 0x4B2C1B, 140, 35);
    mTxt_first->setX(30);
    mTxt_first->setY(130);
    addChild(mTxt_first);
    mTxt_other = fieldOf(global::text(25027), 20, 0x4B2C1B, 150, 35);
    mTxt_other->setX(330);
    mTxt_other->setY(130);
    addChild(mTxt_other);

    // An entry without an id looks up the empty key in the gift table.
    const std::string id = _data["id"].isNullish() ? std::string() : _data["id"].toString();
    const Value& gift = GlobalData::s_mConfig_ploy_system_simple["rank"]["gift"][id];
    std::shared_ptr<lattice::controls::Scroller> owner;
    // The icons need shared ownership of the list, while getOwner hands out a plain pointer.
    // Without a list the owner stays null.
    if (auto* list = getOwner()) owner = std::static_pointer_cast<lattice::controls::List>(list->shared_from_this());
    // Key "1" holds the first place's gift and key "2" the gift of the later places, whose
    // captions are dropped.
    mGift1 = giftRow(gift["1"], false, owner);
    mGift1->setX(mTxt_first->x() + 120);
    mGift1->setY(mTxt_title->y() + 70);
    addChild(mGift1);
    mGift2 = giftRow(gift["2"], true, owner);
    mGift2->setX(mTxt_other->x() + 145);
    mGift2->setY(mGift1->y());
    addChild(mGift2);
}

void ItemActivityRank::sp_Touch(engine::events::TouchEvent* e) {
    // Only the end of a touch on the link counts, so pressing or moving over it opens nothing.
    if (!e || !_spRule || !e->getTouch(_spRule.get(), engine::events::TouchPhase::ENDED)) return;
    // A touch that scrolled the list is the list's, not the link's.
    if (auto* list = getOwner(); list && list->isScrolling()) return;
    const std::string id = data()["id"].isNullish() ? std::string() : data()["id"].toString();
    const Value& help = GlobalData::s_mConfig_ploy_system_simple["rank"]["rank_help"][id];
    const std::string words = global::GlobalLanguageStr::getLanguageStr(help);
    GlobalFunction::popAlert("", utils::Tools::formatLineX(words, utils::ColorList(GlobalTextStyle::COLOR_W_W_Y_G), 21, 20,
                                                          false, "left"),
                             std::nullopt, false);
}

void ItemActivityRank::onTRIGGERED_btn(Event*) {
    // The enabled state is tested here as well, so a trigger that reaches a disabled button sends
    // nothing.
    if (!mBtn || !mBtn->enabled()) return;
    if (GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith(UPDATE_ACTIVITY_RANK_ID, false,
                                                          Value::newObject({{"info", data()}}));
}

void ItemActivityRank::layoutWH() {
    // Does nothing until init has made the background, whose size becomes the row's.
    if (!mScale9Image) return;
    setWidth(mScale9Image->width());
    setHeight(mScale9Image->height());
}

// Both handlers test their pointer first, so an event arriving after this does nothing. The
// accessors return null pointers from here on.
void ItemActivityRank::onREMOVED_FROM_STAGE(Event*) {
    _spRule.reset();
    _tRule.reset();
    mTxt_title.reset();
    mTxt_date.reset();
    mTxt_first.reset();
    mTxt_other.reset();
    mBtn.reset();
    mGift1.reset();
    mGift2.reset();
    clear();
}

}  // namespace com::pelvan::game::ui::element
