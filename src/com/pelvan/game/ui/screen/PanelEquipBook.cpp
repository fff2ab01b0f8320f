/*
 * Feeds spare skill books to the selected one to raise its level. The chosen food lives in a
 * selection shared through GlobalData and LimitedSelection, and the buttons, chance, price and
 * slots are redrawn from it by checkBtn_selectStatus() and setFood(). onTRIGGERED_book() checks
 * the selection and the gold, then sends the request; applySwallow() writes the reply into the
 * player record and re_bookUP() plays the result on the panel. Without a record for the selected
 * book only its card and a glow are built, so the other methods test their display fields for
 * null.
 */
#include "com/pelvan/game/ui/screen/PanelEquipBook.h"

#include <cmath>

#include "com/pelvan/game/command/equip/EquipData.h"
#include "com/pelvan/game/global/EquipRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "com/pelvan/game/ui/element/ItemEquip.h"
#include "com/pelvan/game/ui/element/ItemEquipBook.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"
#include "com/pelvan/game/ui/shape/FrameSteps.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/Subscription.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::screen {

using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;

namespace {
constexpr const char* METHOD = "user.swallow_skillbook";

std::shared_ptr<engine::text::TextField> line(const std::string& text, int w, int h) {
    return GlobalTextStyle::getTextField(text, 20, 0xFFFFFF, "left", w, h);
}
}  // namespace

PanelEquipBook::PanelEquipBook() = default;

PanelEquipBook::~PanelEquipBook() = default;

// Read afresh on each call, so code that must keep to one book across a server call takes a copy
// first, as onTRIGGERED_book() does.
std::string PanelEquipBook::bookId() const { return GlobalData::s_tempEquipCurrSelected; }

std::string PanelEquipBook::chanceText(const Value& food, const std::string& book) {
    const double p = GlobalFunction::getEquipBookUpP(food, book);
    // The conversion cuts off the fraction, and the tiny addition makes up for binary rounding:
    // 0.29 * 100 comes out just below 29 and would show as 28% without it.
    return std::to_string(platform::ToInt32(p * 100 + 1e-9)) + "%";
}

double PanelEquipBook::cost(const std::string& book, bool anyFood) {
    const Value& record = GlobalData::s_userData()["my_equips"][book];
    // An empty selection costs nothing, and so does a book without a record. Otherwise the price
    // comes from the book's own record; the number and kind of food do not change it.
    if (!record.isObject() || !anyFood) return 0;
    return module::equip::Equip(book, record).getBookUpGold();
}

void PanelEquipBook::initializeHandler(Event* _event) {
    PanelBase::initializeHandler(_event);
    setPopPanelBg(global::text(20267) + global::text(20406), 730, 640, true);
    initOtherUIs();
}

void PanelEquipBook::initOtherUIs() {
    using element::ZAV_Scale9Button;
    // Made before the early return below, so it exists for a missing book too; clip_food() does
    // nothing without it.
    mSteps = std::make_unique<shape::FrameSteps>(*this);
    mBox_equip = std::make_shared<Sprite>();
    mBox_equip->setX(64);
    mBox_equip->setY(112);
    addChild(mBox_equip);
    shape::FunItem item = shape::readFunItem(bookId());
    // The card's score flag is off when the book has no record.
    item.entry.set("score", !item.missing());
    mCurrEquip = shape::makeFunCard(item.entry, *mBox_equip);
    mCurrEquip->setY(0);
    if (item.missing()) {
        mGlow = shape::showNoItem(*mBox_equip, 0xFFFF66);
        // Leaves out the texts, slots, buttons and the food subscription. Anything added to this
        // screen that runs later has to cope with those fields being null.
        return;
    }
    mImg9_base = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 575, 270, platform::geom::Rectangle(25, 25, 10, 10));
    mImg9_base->setX(-38);
    mImg9_base->setY(190);
    mBox_equip->addChild(mImg9_base);
    mTxt_title = line(global::text(20407), 280, 35);
    mTxt_p = line(global::text(20408, chanceText(GlobalData::s_tempFoodForBook, bookId())), 280, 35);
    // Kept in a field because onTRIGGERED_book() compares the player's gold with it; setFood()
    // works it out again whenever the selection is redrawn.
    mCost_gold = cost(bookId(), shape::LimitedSelection::bookFood().size() > 0);
    mTxt_gold = std::make_shared<element::ZAV_MutilTextFieldIcon>(global::text(90444),
                                                                  mCost_gold > 0 ? Value(mCost_gold).toString() : "0",
                                                                  "UI_money_gold_0_0000", 0xFFFFFF, 0xFFFFFF, 20);
    mTxt_title->setX(mImg9_base->x() + 20);
    mTxt_title->setY(mImg9_base->y() + 20);
    mTxt_p->setX(mTxt_title->x() + 10);
    mTxt_p->setY(mImg9_base->y() + mImg9_base->height() - 60);
    // Placed right of the frame's middle: with x -38 and width 575 this is trunc(-38 + 287.5 +
    // 118) - 70 = 297.
    mTxt_gold->setX(std::trunc(mImg9_base->x() + mImg9_base->width() / 2 + 118) - 70);
    mTxt_gold->setY(mTxt_p->y() + 3);
    mBox_equip->addChild(mTxt_title);
    mBox_equip->addChild(mTxt_p);
    mBox_equip->addChild(mTxt_gold);
    mBox_data = std::make_shared<Sprite>();
    // The text lines are wide, so the box is kept from taking touches meant for what lies under
    // it.
    mBox_data->setTouchable(false);
    mBox_data->setX(125);
    mBox_equip->addChild(mBox_data);
    setTxt(mBox_data.get(), false);
    // Has to follow the frame and both texts, since setFood() centres the slots on the frame and
    // fills in the chance and the price.
    setFood();
    // An unset height is NaN, which would spread into the buttons' positions, so 730 stands in for
    // it.
    const double frameH = std::isnan(_height) ? 730 : _height;
    mBtn_to = std::make_shared<ZAV_Scale9Button>(global::text(20406), 150, 70, ZAV_Scale9Button::BUTTON_NORMAL, true, true);
    mBtn_to->setX(std::trunc(GlobalData::s_mStageWidth / 2) + 20);
    mBtn_to->setY(frameH - mBtn_to->height() - 75);
    mBtn_to->addEventListener(Event::TRIGGERED, listen(this, &PanelEquipBook::onTRIGGERED_book));
    addChild(mBtn_to);
    mBtn_clear = std::make_shared<ZAV_Scale9Button>(global::text(20228), 150, 70, ZAV_Scale9Button::BUTTON_NORMAL, true, true);
    mBtn_clear->setX(std::trunc(GlobalData::s_mStageWidth / 2) - mBtn_clear->width() - 20);
    mBtn_clear->setY(mBtn_to->y());
    mBtn_clear->addEventListener(Event::TRIGGERED, listen(this, &PanelEquipBook::onTRIGGERED_select));
    addChild(mBtn_clear);
    checkBtn_selectStatus();
    _spRule = shape::addHelpLink(*this, 90519, com::pelvan::global::MainConfig::SERVER_ADDRESS_HELP_ADD_BOOK);
    // Subscribed last, when everything the two refresh calls touch has been built. It keeps the
    // buttons and slots in step with selection changes made elsewhere.
    subscriptions().listen(GlobalData::s_mEventDispatcher, shape::LimitedSelection::BOOK_FOOD_EVENT,
                           engine::events::Listener([this] {
                               checkBtn_selectStatus();
                               setFood();
                           }));
}

void PanelEquipBook::setTxt(Sprite* _box, bool _update) {
    if (!_box) return;
    // The first call finds an empty box; later calls pass true so that new lines replace the old
    // ones instead of being drawn over them.
    if (_update) utils::EngineTools::removeChildrenClear(_box, true, true);
    const Value record = GlobalData::s_userData()["my_equips"][bookId()];
    const int w = static_cast<int>(GlobalData::s_mStageWidth * 0.8);
    // The general name stays when there is no record, or when the record's book has no definition.
    std::string name = global::text(90081);
    std::int32_t level = 0;
    std::shared_ptr<module::equip::Equip> book;
    if (record.isObject()) {
        book = std::make_shared<module::equip::Equip>(bookId(), record);
        level = book->slv;
        if (const auto definition = book->equipData()) name = definition->name;
    }
    auto first = line(name, w, 46);
    _box->addChild(first);
    // Without a record there is no level or skill to show, so the name stands alone. Otherwise the
    // lines follow at steps of 34, at y 0, 34 and 68.
    if (!book) return;
    auto second = line(global::text(20079, level), w, 46);
    second->setY(first->y() + 34);
    _box->addChild(second);
    const auto skill = book->getBookSkill(nullptr);
    auto third = line(skill ? skill->getInfo() : std::string(), 400, 58);
    third->setY(second->y() + 34);
    _box->addChild(third);
}

void PanelEquipBook::setFood() {
    // The box itself is made once and then only emptied, so it keeps its place among the children
    // of mBox_equip.
    if (mBox_dataUp) utils::EngineTools::removeChildrenClear(mBox_dataUp.get(), true, true);
    else {
        mBox_dataUp = std::make_shared<Sprite>();
        if (mBox_equip) mBox_equip->addChild(mBox_dataUp);
    }
    const Value food = GlobalData::s_tempFoodForBook;
    if (mTxt_p) mTxt_p->setText(global::text(20408, chanceText(food, bookId())));
    if (mTxt_gold) {
        // The price switches between 0 and the full amount here, as the first food is added or the
        // last one removed.
        mCost_gold = cost(bookId(), food.length() > 0);
        mTxt_gold->setTxt2(mCost_gold > 0 ? Value(mCost_gold).toString() : "0");
    }
    for (int i = 0; i < SLOTS; ++i) {
        auto slot = std::make_shared<element::ItemEquipBook>();
        const auto at = static_cast<std::size_t>(i);
        // All SLOTS places are always drawn, and those past the selection get a null id. With two
        // books chosen, slots 0 and 1 carry ids and the rest are empty.
        slot->setData(Value::newObject({{"id", at < food.length() ? food[at] : Value::null()}, {"indexID_s", i}}));
        slot->setX(i * SLOT_STEP);
        mBox_dataUp->addChild(slot);
    }
    if (mImg9_base) {
        // Centred by the nominal row size, SLOTS steps wide and 110 high, not by the measured
        // content. For a frame at y 190 with height 270 the row sits at 80 + 190 = 270.
        mBox_dataUp->setX(std::trunc((mImg9_base->width() - SLOTS * SLOT_STEP) / 2) + mImg9_base->x());
        mBox_dataUp->setY(std::trunc((mImg9_base->height() - 110) / 2) + mImg9_base->y());
    }
}

void PanelEquipBook::checkBtn_selectStatus() {
    // The second button changes roles on this test: it clears when food is chosen and picks
    // automatically when none is. onTRIGGERED_select() must use the same condition, or the label
    // would promise the wrong action.
    const bool any = shape::LimitedSelection::bookFood().size() > 0;
    if (mBtn_to) mBtn_to->setEnabled(any);
    if (mBtn_clear) mBtn_clear->setText(global::text(any ? 20071 : 20228));
}

void PanelEquipBook::onTRIGGERED_select(Event*) {
    if (shape::LimitedSelection::bookFood().size() > 0) GlobalFunction::clearBookFood();
    else checkBookFood();
    // Redrawn directly, so the screen is right even when the pick changed nothing and no event
    // came.
    checkBtn_selectStatus();
    setFood();
}

void PanelEquipBook::checkBookFood() {
    const std::string book = bookId();
    const Value& records = GlobalData::s_userData()["my_equips"];
    const Value& own = records[book];
    const module::equip::Equip fed(book, own);
    const Value& limit = GlobalData::s_mConfig_simple["slv_config"][std::size_t{0}];
    // The first entry of "slv_config" is the level limit; a book that has reached it takes no more
    // food. With a limit of 10, level 9 passes and level 10 is refused. A missing limit skips the
    // check.
    if (!limit.isNullish() && fed.slv >= limit.toNumber()) {
        GlobalFunction::popError(global::text(90238), false, "A_1008_3");
        return;
    }
    Value candidates = Value::newArray();
    if (records.isObject()) {
        for (const auto& [key, record] : records.object()->members()) {
            const std::string id = key.str();
            const module::equip::Equip item(id, record);
            // Candidates are items of type 6 that are not in use. Those with the same "eid" as the
            // fed book are left out, which also keeps the book from being offered to itself. The
            // loose comparison matches a number with its text form, such as 12 and "12".
            if (item.getType() != 6) continue;
            if (platform::LooseEquals(record["eid"], own["eid"])) continue;
            if (GlobalFunction::checkEquipHasUsed(id) != -1) continue;
            Value entry = viewEntry(record);
            // The record is filed under its id, so the id is put into the entry to let the
            // selection name the book it picked.
            entry.set("id", id);
            entry.set("sort_1", item.getBookValue());
            candidates.push(std::move(entry));
        }
    }
    // Highest book value first, so values 5, 20 and 10 are offered as 20, 10, 5.
    const Value ranked = shape::sortEntries(candidates, {{"sort_1", shape::Down}});
    const int picked = shape::LimitedSelection::bookFood().autoPick(
        ranked, shape::LimitedSelection::BOOK_FOOD_LIMIT, nullptr,
        [](const Value& c) { return c["sort_1"].toNumber() < 0; });
    // Two messages tell an empty candidate list apart from one in which no candidate was picked.
    if (picked == 0)
        GlobalFunction::popError(global::text(ranked.length() == 0 ? 90457 : 90115), false, "A_3001_1");
}

void PanelEquipBook::onTRIGGERED_book(Event* _event) {
    // The book id, and the food ids below, are copied because the selected item and the selection
    // can change before the reply arrives.
    const std::string book = bookId();
    auto selection = shape::LimitedSelection::bookFood();
    // The instance ids of this game's records are digits, so only an empty id is refused.
    if (selection.size() == 0 || book.empty()) {
        GlobalFunction::popAlert(global::text(90010), global::text(97004), std::nullopt, true);
        return;
    }
    if (auto* button = _event ? dynamic_cast<element::ZAV_Scale9Button*>(_event->currentTarget()) : nullptr;
        button && !button->enabled())
        return;
    // Gold equal to the price is enough. The price is the one setFood() last showed.
    if (GlobalData::s_userData()["gold"].toNumber() < mCost_gold) {
        GlobalFunction::popError(global::text(10023), false, "A_6999_3");
        return;
    }
    std::vector<std::string> food;
    const Value ids = selection.ids();
    for (std::size_t i = 0; i < ids.length(); ++i) food.push_back(ids[i].toString());
    net::SendServiceRPCFun::send_user_swallow_skillbook(
        guardedReply(*this, [book, food](const Value& re) { return applySwallow(re, book, food); },
                     [this](const Value&, const std::optional<Fed>& fed) {
                         if (fed) re_bookUP(*fed);
                     }),
        Value::newObject({{"eqid", book}, {"eqids", GlobalData::s_tempFoodForBook}}));
}

std::optional<PanelEquipBook::Fed> PanelEquipBook::applySwallow(const Value& _re, const std::string& book,
                                                                const std::vector<std::string>& food) {
    const utils::ReplyFields reply(_re, METHOD);
    const Value* data = reply.object("data");
    // The reply's parts and the player's equipment table are checked before anything is changed,
    // so a refused reply leaves the records and the selection as they were.
    if (!data) return std::nullopt;
    const utils::ReplyFields fields(*data, METHOD);
    const Value* equip = fields.object("equip");
    if (!equip) return std::nullopt;
    const Value& records = GlobalData::s_userData()["my_equips"];
    if (!records.isObject()) return std::nullopt;
    Fed fed;
    // The old level has to be read before swallowSkillbook() updates the records, or both levels
    // would be the same.
    fed.before = module::equip::Equip(book, records[book]).slv;
    sound::SoundManager::getOnlyExample().playSound("avatarLvUp", -1);
    global::EquipRecords::swallowSkillbook(book, food, *data);
    // Looked up again from the player data instead of using the earlier reference, so it reads the
    // record as it stands after the update.
    fed.after = module::equip::Equip(book, GlobalData::s_userData()["my_equips"][book]).slv;
    GlobalFunction::clearBookFood();
    return fed;
}

void PanelEquipBook::re_bookUP(const Fed& fed) {
    // Feeding can succeed without a new level: 3 to 4 shows the effect, 3 to 3 only plays the
    // clips.
    if (fed.before < fed.after) stage::OverlayHooks::superWord("50014", 2, 0.46, 0, 0);
    clip_food();
    if (mBox_data) setTxt(mBox_data.get(), true);
    checkBtn_selectStatus();
}

void PanelEquipBook::clip_food() {
    if (!mBox_dataUp || !mSteps) return;
    // A clip from an earlier feeding is taken away first, so two never overlap on the card.
    if (mMC_book) mMC_book->removeFromParent(true);
    mMC_book.reset();
    if (mCurrEquip && mBox_equip) {
        // The clip may come back null; the slots still play theirs and the steps below still run.
        mMC_book = map::EffectLayer::newMc("UI_boss_clip_2_", 0, 0, 15, false);
        if (mMC_book) {
            mMC_book->setScaleX(2);
            mMC_book->setScaleY(2);
            mMC_book->setX(mCurrEquip->x() + 50);
            mMC_book->setY(mCurrEquip->y() + 45);
            mBox_equip->addChild(mMC_book);
            if (auto* juggler = mSteps->juggler()) juggler->add(mMC_book);
        }
    }
    // The slots are animated while they still show the eaten books, which is why setFood() waits
    // until the clip is over.
    for (int i = 0; i < mBox_dataUp->numChildren(); ++i)
        if (auto* slot = dynamic_cast<element::ItemEquipBook*>(mBox_dataUp->getChildAt(i).get())) slot->setClip_to();
    // The clip shows for 41 frames; the frame after, the slots show the emptied selection.
    mSteps->afterFrames(BOOK_CLIP_FRAMES, [this] {
        if (mMC_book) mMC_book->removeFromParent(true);
        mMC_book.reset();
        mSteps->afterFrames(1, [this] { setFood(); });
    });
}

void PanelEquipBook::onTRIGGERED_closePanel(Event*) {
    // Sent before the panel closes, so a listening equipment list can take up the changed level
    // and the books used up.
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(shape::UPDATE_EQUIP_LIST_DATA);
    PanelBase::onTRIGGERED_closePanel(nullptr);
}

void PanelEquipBook::onREMOVED_FROM_STAGE(Event* _event) {
    // Goes first, so that clip_food() can start nothing new while the display objects are being
    // taken apart.
    mSteps.reset();
    if (mMC_book) mMC_book->removeFromParent(true);
    mMC_book.reset();
    // Works from the inside out: the slots and the card are cleared before mBox_equip, which holds
    // them, is emptied.
    if (mBox_dataUp) utils::EngineTools::removeChildrenClear(mBox_dataUp.get(), true, true);
    if (mCurrEquip) mCurrEquip->clear();
    if (mBox_equip) utils::EngineTools::removeChildrenClear(mBox_equip.get(), true, true);
    removeAndDispose(mBox_equip, mBtn_to, mBtn_clear, _spRule);
    // These were all built inside mBox_equip and went with its children, so they need no removal
    // of their own. The base class cleans up last.
    forget(mTxt_title, mTxt_p, mTxt_gold, mBox_dataUp, mImg9_base, mBox_data, mCurrEquip, mGlow);
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::screen
