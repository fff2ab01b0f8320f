// The morph event: its page in the event hub, the hero choice and the confirmation with the
// command. The rows of the choice are in ui/element/ItemActivityOfferingRows.cpp.
#include "com/pelvan/game/ui/panel/PanelActivityMorph.h"

#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/HtmlTextField.h"
#include "com/pelvan/game/ui/element/ItemActivityExpedition.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/EntryOrder.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using module::avatar::Avatar;
using platform::Value;
using utils::Tools;

namespace {

using Colours = std::vector<std::uint32_t>;

// A hero object that gives its card and skills back when it goes.
struct HeroReading {
    // Shared, so the hero can be used like any other, but the destructor clears its data. Copy
    // plain values out of it and do not keep the pointer beyond the reading's scope.
    std::shared_ptr<Avatar> hero;
    explicit HeroReading(const std::string& id, const Value& data = Value::null())
        : hero(std::make_shared<Avatar>(id, data)) {}
    // A copy would share the same hero, and the two destructors would release and clear it twice.
    HeroReading(const HeroReading&) = delete;
    ~HeroReading() {
        // The card is given back while the hero still has its data; clearData comes after it.
        element::HeroCardHooks::release(*hero);
        hero->clearData();
    }
    Avatar* operator->() const { return hero.get(); }
};

// Gives the empty string for anything that is not an object or has no id, so callers can look it
// up without testing first. A numeric id comes back as text.
std::string keyOf(const Value& record) {
    return record.isObject() && !record["id"].isNullish() ? record["id"].toString() : std::string();
}

// The hero's own record when the player still has it, else the chosen entry itself.
Value recordOf(const Value& chosen) {
    // Looked up at each call, so changes to the hero since it was chosen are seen. An empty key or
    // a hero that has gone leads to the entry itself.
    const Value& own = GlobalData::s_userData()["avatars"][keyOf(chosen)];
    return own.isObject() ? own : chosen;
}

std::shared_ptr<engine::display::DisplayObject> lineField(const std::string& html, double x, double y) {
    auto field = std::make_shared<element::HtmlTextField>(200, 30, html, true, com::pelvan::global::GlobalConfig::FONT_0,
                                                          12, 0, false);
    field->setTouchable(false);
    field->setHAlign("left");
    field->setVAlign("top");
    field->setX(x);
    field->setY(y);
    return field;
}

}  // namespace

// ---- The page ----

PanelActivityMorph::PanelActivityMorph() = default;
PanelActivityMorph::~PanelActivityMorph() = default;

void PanelActivityMorph::initializeHandler(Event* _event) {
    screen::PanelBase::initializeHandler(_event);
    setUIs();
}

// Lays out the event page from back to front: background, event hero, remaining time, text panel,
// and the choice card on top. Hue and hero picture come from the client config and may both be
// missing.
void PanelActivityMorph::setUIs() {
    const double W = GlobalData::s_mStageWidth, H = GlobalData::s_mStageHeight;
    const double C = static_cast<double>(GlobalData::s_center_height_curr);
    const Value& cfg = GlobalData::s_mConfig_client["morph_avatar"];
    const utils::ReplyFields fields(cfg, "client_config morph_avatar");

    auto filter = engine::filters::ColorMatrixFilter::create();
    filter->adjustBrightness(-0.2);
    filter->adjustContrast(0.6);
    filter->adjustSaturation(0.5);
    // The setting is in degrees and the filter takes a share of the half circle: 90.7 is cut to 90
    // and gives 0.5. Without a setting the hue stays as it is.
    filter->adjustHue(std::trunc(fields.number("hue", utils::ReplyFields::Optional).value_or(0)) / 180);
    mImg_bg = GlobalFunction::createImage(BACKGROUND, true);
    mImg_bg->setFilter(filter);
    mImg_bg->setX(0);
    // Centred in the space above the lowest 121 units, then moved down by 35. With C at 960 and a
    // picture 700 high this is 69 + 35 = 104.
    mImg_bg->setY(std::trunc((C - 121 - mImg_bg->height()) * 0.5) + 35);
    mImg_bg->setTouchable(false);
    addChild(mImg_bg);

    // A missing or empty picture name is allowed; the page is then built without the hero.
    if (const auto art = fields.string("avatar", utils::ReplyFields::Optional); art && !art->empty()) {
        mImg_hero = GlobalFunction::createImage(*art);
        mImg_hero->setPivotX(mImg_hero->width() / 2);
        // The pivot lies at 70 percent of the height, so this point of the picture, and not its
        // middle, stands at the centre of the stage. The scaling by 1.5 also grows from there.
        mImg_hero->setPivotY(mImg_hero->height() * 0.7);
        mImg_hero->setX(W / 2);
        mImg_hero->setY(H / 2);
        mImg_hero->setScaleX(1.5);
        mImg_hero->setScaleY(1.5);
        mImg_hero->setTouchable(false);
        addChild(mImg_hero);
    }

    const double t = GlobalFunction::checkMorph();
    // The timer needs a positive time. At 0 the page shows none, although checkOpen_morph still
    // counts the event as open.
    if (t > 0 && !_timer) {
        _timer = std::make_shared<element::ZAV_TimeStatus>("panelmorph", subscriptions().guard([this](double) {
            // The callback moves the timer back to x 20; the field is tested because the timer is
            // taken away when the page leaves.
            if (_timer) _timer->setX(20);
        }));
        _timer->refresh(t, global::text(20485), "", {}, "", false);
        _timer->setFilter(GlobalFunction::getShadowFilters());
        _timer->setY(140);
        addChild(_timer);
    }

    m9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 616, 102, platform::geom::Rectangle(30, 20, 50, 30));
    m9x9_bg->setTouchable(false);
    m9x9_bg->setX(std::trunc((W - m9x9_bg->width()) * 0.5));
    m9x9_bg->setY(C - 121 - m9x9_bg->height());
    addChild(m9x9_bg);

    static const Colours colours{0xFFFFFF, 0xFFCC66, 0xFFCC66, 0xFFCC66};
    const std::string line = Tools::formatLineX(global::text(90214), colours, 27, 20, false, "left");
    mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setTouchable(false);
    mTxt_info->setText(Tools::formatHtmlTextBr(Value::newArray({Value(line)}), "left"));
    // The layout function is stored in the text renderer itself. A shared pointer to the renderer
    // would make it hold itself alive for good, so both objects are captured weakly.
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> info = mTxt_info;
    std::weak_ptr<lattice::display::Scale9Image> box = m9x9_bg;
    // The height of the text is known when it has been laid out, hence the placing happens here
    // and not right after setText. In a panel 102 high a text of 42 starts at 30 - 5 = 25 below
    // the panel's top.
    mTxt_info->mLayoutFun = [info, box](const std::vector<Value>&) {
        const auto tx = info.lock();
        const auto b = box.lock();
        if (!tx || !b) return;
        tx->setX(b->x() + 35);
        tx->setY(std::trunc((b->height() - tx->getTextSnapshotFrame().height) * 0.5) + b->y() - 5);
    };
    addChild(mTxt_info);
    setItemUIs();
}

// Can be called again when the choice has changed: the box and its touch listener are made once,
// and later calls just swap the card inside. Making a new listener each time would open the hero
// choice more than once per touch.
void PanelActivityMorph::setItemUIs() {
    const double W = GlobalData::s_mStageWidth;
    const double C = static_cast<double>(GlobalData::s_center_height_curr);
    if (mBox) {
        utils::EngineTools::removeChildrenClear(mBox.get(), true, true);
    } else {
        mBox = std::make_shared<engine::display::Sprite>();
        mBox->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelActivityMorph::onTOUCH));
        addChild(mBox);
    }
    auto card = std::make_shared<element::ItemActivityMorph>();
    const Value& chosen = GlobalData::s_tempMorphItem;
    // Without a choice the card gets an entry that holds nothing but status 0, so it is built in
    // either case.
    card->setData(chosen.toBoolean() ? chosen : Value::newObject({{"status", 0}}));
    // The card is centred on the box's own origin, so placing the box places the middle of the
    // card.
    card->setX(-card->width() / 2);
    mBox->addChild(card);
    mBox->setX(std::trunc(W * 0.5 + 10));
    mBox->setY(std::trunc((C - 121 + 85) * 0.5));
}

void PanelActivityMorph::onTOUCH(engine::events::TouchEvent* _event) {
    // Reacts to the start of a touch on the box; moves and releases are passed over, so one touch
    // opens the choice once.
    if (!mBox || !_event || !_event->getTouch(mBox.get(), engine::events::TouchPhase::BEGAN)) return;
    // The page must be a direct child of the event hub. Shown anywhere else, it ignores the touch.
    if (!dynamic_cast<screen::PanelCenterActivity*>(parent())) return;
    GlobalFunction::showPanel_Center("morph_select", false, true, Value::null(), false);
}

// The box is emptied before it is disposed, and the background's texture is deleted after the
// image that uses it.
void PanelActivityMorph::onREMOVED_FROM_STAGE(Event* _event) {
    if (mBox) utils::EngineTools::removeChildrenClear(mBox.get(), true, true);
    screen::removeAndDispose(mBox, mImg_bg, mImg_hero, m9x9_bg, mTxt_info, _timer);
    GlobalFunction::delTextureByBD(BACKGROUND);
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
}

// ---- The hero choice ----

PanelActivityMorphSelect::PanelActivityMorphSelect() = default;
PanelActivityMorphSelect::~PanelActivityMorphSelect() = default;

// Reads the star from the hero's key: the part before the first '|' is taken, and its last
// character if that is a digit. "A_1096_6|2" gives 6, a key without '|' is used whole, and an
// empty part or a last letter gives 0.
int PanelActivityMorphSelect::starDigit(const std::string& _key) {
    const std::string tpl = _key.substr(0, _key.find('|'));
    if (tpl.empty()) return 0;
    const char c = tpl.back();
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

Value PanelActivityMorphSelect::morphEntries() {
    // The lowest star that may morph. A setting that is no number is treated as 0 in the test
    // below, which then turns no hero away for its star.
    const double minStar = std::trunc(platform::ToNumber(GlobalData::s_mConfig_ploy_system_simple["morph"]["attr"][2]));
    Value entries = Value::newArray();
    const Value& heroes = GlobalData::s_userData()["avatars"];
    if (!heroes.isObject()) return entries;
    for (const auto& [name, record] : heroes.object()->members()) {
        const std::string key = name.str();
        if (!GlobalFunction::checkSearchTypeByType(key, 1)) continue;
        if (!(starDigit(key) >= (std::isnan(minStar) ? 0 : minStar))) continue;
        // The hero is built for this one entry and given back at the end of the pass, so a long
        // list does not hold all heroes at once.
        HeroReading hero(key);
        Value entry = screen::viewEntry(record);
        entry.set("id", key);
        entry.set("teamNum", GlobalFunction::getTeamMemberNum(key));
        entry.set("starType", hero->getPhaseType());
        // Despite its name, 1 means that the hero is still below its top level and 0 that it has
        // reached it. The upward sort therefore puts heroes at their top level first.
        entry.set("lvMax", hero->lv < hero->getLvMax() ? 1 : 0);
        entry.set("star", hero->getStar());
        entry.set("morph", hero->morph);
        entry.set("sort_1", hero->lv);
        entries.push(entry);
    }
    // Morph state counts first, then the top level, then the star, then the team number. Among
    // heroes with the same morph state, a five-star one at its top level stands before a six-star
    // one below it.
    return shape::sortEntries(entries, {{"morph", shape::Up}, {"lvMax", shape::Up}, {"star", shape::Down},
                                        {"teamNum", shape::Down}});
}

// Does the set-up itself and does not call the base handler, so it also has to take that handler's
// listener off.
void PanelActivityMorphSelect::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    const double W = GlobalData::s_mStageWidth;
    setPopPanelBg(global::text(20467), 730, 640, true);
    mImg9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 590, 110, platform::geom::Rectangle(110, 60, 30, 15));
    mImg9x9_bg->setX(std::trunc((W - mImg9x9_bg->width()) * 0.5) + 2);
    // If the base panel was not made, its place is taken as 0 and its height as the 730 asked for
    // above, so the layout still works.
    const double baseY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double baseH = mImg9_baseBg ? mImg9_baseBg->height() : 730;
    // The text panel sits 15 above the lower edge of the base: with a height of 730 it starts 730
    // - 110 - 15 = 605 below the base's top.
    mImg9x9_bg->setY(baseY + baseH - mImg9x9_bg->height() - 15);
    addChild(mImg9x9_bg);

    static const Colours colours{0x4B2C1B, 0x3300, 0x3300, 0x3300};
    const std::string line = Tools::formatLineX(global::text(90246), colours, 27, 20, false, "left");
    mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setTouchable(false);
    mTxt_info->setText(Tools::formatHtmlTextBr(Value::newArray({Value(line)}), "left"));
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> info = mTxt_info;
    std::weak_ptr<lattice::display::Scale9Image> box = mImg9x9_bg;
    // Unlike on the event page, the text is centred both ways, so width and height of the finished
    // layout are needed. The weak pointers keep the renderer from owning itself through its own
    // function.
    mTxt_info->mLayoutFun = [info, box](const std::vector<Value>&) {
        const auto t = info.lock();
        const auto b = box.lock();
        if (!t || !b) return;
        const auto frame = t->getTextSnapshotFrame();
        t->setX(std::trunc((b->width() - frame.width) * 0.5) + b->x());
        t->setY(std::trunc((b->height() - frame.height) * 0.5) + b->y() - 5);
    };
    addChild(mTxt_info);
    // Comes last, when the text panel exists whose height addList takes off the list.
    screen::PanelCenterMainAvatar::update();
}

void PanelActivityMorphSelect::update() { screen::PanelCenterMainAvatar::update(); }

void PanelActivityMorphSelect::addList() {
    if (!mList) return;
    const double baseY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double baseH = mImg9_baseBg ? mImg9_baseBg->height() : 730;
    mList->setY(80);
    // Leaves room for the text panel below the list. With the base at 0 and 730 high this gives
    // 730 - 110 - 100 = 520.
    mList->setHeight(baseY + baseH - (mImg9x9_bg ? mImg9x9_bg->height() : 110) - 100);
    // The entries are worked out anew at each call, so heroes that were gained, raised or morphed
    // since then are in the right place. The rows are made through the registry under ROW_CLASS.
    setListTimer(mList, morphEntries(), element::ItemRowRegistry::type(ROW_CLASS), false, -1);
}

void PanelActivityMorphSelect::onREMOVED_FROM_STAGE(Event* _event) {
    screen::removeAndDispose(mTxt_info);
    screen::PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

// ---- The confirmation ----

PanelActivityMorphUp::PanelActivityMorphUp() = default;
PanelActivityMorphUp::~PanelActivityMorphUp() = default;

// Zero counts as open; a negative time alone means that the event is closed.
bool PanelActivityMorphUp::checkOpen_morph() { return GlobalFunction::checkMorph() >= 0; }

// Builds the hero as it would be after the morph, for display. The caller owns the result and has
// to release its card and clear its data, as onTRIGGERED_avatar2 does.
std::shared_ptr<Avatar> PanelActivityMorphUp::morphedHero(const Value& _record) {
    auto hero = std::make_shared<Avatar>(keyOf(_record), recordOf(_record));
    // The top level is asked before the morph mark is set: a hero with a top level of 60 is shown
    // at 61. Swapping the two lines would ask a hero already marked as morphed.
    hero->lv = hero->getLvMax() + 1;
    hero->morph = 1;
    return hero;
}

// Works out the figures of one card: index 2 stands for the hero after the morph, any other index
// for the hero as it is. Plain values are returned because the hero itself is cleared when the
// method ends.
PanelActivityMorphUp::CardValues PanelActivityMorphUp::cardValues(const Value& _record, int _index) {
    CardValues out;
    HeroReading reading(keyOf(_record), recordOf(_record));
    Avatar& hero = *reading.hero;
    if (_index == 2) {
        hero.lv = hero.getLvMax() + 1;
        hero.morph = 1;
    }
    // The level shown is at least 1, even if the record holds 0.
    out.lv = std::max(hero.lv, 1);
    // Read after the change above, so card 2 shows the top level that a morphed hero reports.
    out.lvMax = hero.getLvMax();
    out.cost = hero.getLeadership(false);
    out.full = hero.getLeadership(true);
    const auto love = hero.getLoveList();
    // The first entry of the love list, or 0 if the list is empty; setCard leaves out the badge at
    // 0.
    out.love = love.empty() ? 0 : static_cast<std::int32_t>(love[0]);
    std::string cost = std::to_string(out.cost);
    // If the full cost is 20 and the actual cost 17, the number is put into the text for a reduced
    // cost. With both at 20 the plain number stays.
    if (out.full - out.cost > 0) cost = global::text(20207, cost);
    out.costLine = global::text(20090, cost);
    return out;
}

// As in the hero choice, the base handler is replaced and not called, so its listener is removed
// here.
void PanelActivityMorphUp::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setPopPanelBg(global::text(20467), 750, 640, true);
    setUIs();
}

// Places the two cards side by side, the hero now on the left and after the morph on the right,
// with the explanation below. The card sprites have to exist before setCard fills them.
void PanelActivityMorphUp::setUIs() {
    const double W = GlobalData::s_mStageWidth;
    const double SW = module::map::Position::SCREEN_WIDTH;
    const platform::geom::Rectangle frameGrid(30, 25, 15, 15);
    auto left = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 280, 410, frameGrid);
    left->setX(30);
    left->setY(90);
    left->setTouchable(false);
    auto right = GlobalFunction::createScale9Image("UI_bg_9slice_7_0000", 280, 410, frameGrid);
    // The frames are 280 wide with a gap of 20, so the right one starts at 30 + 280 + 20 = 330 and
    // the arrow at 310, where the left one ends.
    right->setX(left->x() + left->width() + 20);
    right->setY(90);
    right->setTouchable(false);
    auto arrow = GlobalFunction::createImage("UI_tag_right_0_0000");
    arrow->setX(left->x() + left->width());
    arrow->setY(left->y() + left->height() * 0.5 + 20);
    arrow->setTouchable(false);
    addChild(left);
    addChild(right);
    addChild(arrow);

    mImg9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 590, 130, platform::geom::Rectangle(110, 60, 30, 15));
    mImg9x9_bg->setX(std::trunc((W - mImg9x9_bg->width()) * 0.5) + 2);
    const double baseY = mImg9_baseBg ? mImg9_baseBg->y() : 0;
    const double baseH = mImg9_baseBg ? mImg9_baseBg->height() : 750;
    mImg9x9_bg->setY(baseY + baseH - mImg9x9_bg->height() - 25);
    mImg9x9_bg->setTouchable(false);
    addChild(mImg9x9_bg);

    const std::string line = Tools::formatLineX(global::text(90228), GlobalTextStyle::COLOR_0x4B2C1B, 28, 20, false, "left");
    mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setTouchable(false);
    // The width is fixed here, so the layout function below has just the height to centre and sets
    // a constant distance to the left edge.
    mTxt_info->setWidth(540);
    mTxt_info->setText(Tools::formatHtmlTextBr(Value::newArray({Value(line)}), "left"));
    std::weak_ptr<com::pelvan::display::TextFieldHtmlRenderer> info = mTxt_info;
    std::weak_ptr<lattice::display::Scale9Image> box = mImg9x9_bg;
    mTxt_info->mLayoutFun = [info, box](const std::vector<Value>&) {
        const auto t = info.lock();
        const auto b = box.lock();
        if (!t || !b) return;
        t->setX(b->x() + 32);
        t->setY(std::trunc((b->height() - t->getTextSnapshotFrame().height) * 0.5) + b->y() - 5);
    };
    addChild(mTxt_info);

    mBox = std::make_shared<engine::display::Sprite>();
    mBox->setX(SW * 0.5);
    mBox->setY(baseY + 300);
    mCard1 = std::make_shared<engine::display::Sprite>();
    mCard2 = std::make_shared<engine::display::Sprite>();
    // The cards stand 24 percent of the screen width to either side of the box's origin, which is
    // the middle: at 640 this is 153.6 each way.
    mCard1->setX(SW * -0.24);
    mCard2->setX(SW * 0.24);
    mBox->addChild(mCard1);
    mBox->addChild(mCard2);
    addChild(mBox);
    setCard(1);
    setCard(2);

    mBtn_morph = std::make_shared<element::ZAV_Scale9Button>(global::text(20467), 150, 70, "UI_btn_normalFun_0000", true, true);
    // With the pivot at half its width, the button stays at x 0 of the box and is centred between
    // the cards.
    mBtn_morph->setPivotX(mBtn_morph->width() / 2);
    mBtn_morph->setY(220);
    mBtn_morph->addEventListener(Event::TRIGGERED, listen(this, &PanelActivityMorphUp::onTRIGGERED_send));
    mBox->addChild(mBtn_morph);
}

// Adds its pictures and texts without emptying the card first, so it is to be called once per
// card, as setUIs does. Without a choice the card stays empty and its hero field null.
void PanelActivityMorphUp::setCard(int _index) {
    const auto& card = _index == 1 ? mCard1 : mCard2;
    const Value chosen = GlobalData::s_tempMorphItem;
    if (!card || !chosen.toBoolean()) return;
    // This hero is kept in mHero1 or mHero2 while the panel is shown, since its portrait and face
    // are on display. It is therefore no HeroReading; the removal handler releases it.
    auto hero = std::make_shared<Avatar>(keyOf(chosen), recordOf(chosen));
    if (_index == 2) {
        hero->lv = hero->getLvMax() + 1;
        hero->morph = 1;
        if (auto sign = map::EffectLayer::newImg("z_morph")) {
            sign->setScaleX(0.5);
            sign->setScaleY(0.5);
            sign->setX(-20);
            sign->setTouchable(false);
            card->addChild(sign);
        }
    }
    const int titleId = _index == 2 ? 90221 : 90220;
    if (auto portrait = map::EffectLayer::newAvatarImg(hero->resId())) {
        portrait->setScaleX(0.58);
        portrait->setScaleY(0.58);
        portrait->setY(-70);
        portrait->setTouchable(false);
        // Put in at index 0, because the morph sign may already be in the card and has to stay in
        // front of the portrait.
        card->addChildAt(portrait, 0);
    }
    if (auto face = hero->getAvatarRes(false, false, false)) {
        face->setX(-110);
        face->setY(65);
        face->addEventListener(engine::events::TouchEvent::TOUCH,
                               _index == 1 ? listen(this, &PanelActivityMorphUp::onTRIGGERED_avatar1)
                                           : listen(this, &PanelActivityMorphUp::onTRIGGERED_avatar2));
        card->addChild(face);
    }
    // The figures come from a second, short-lived hero, so card and send question follow the same
    // rules for level and cost.
    const CardValues v = cardValues(chosen, _index);
    const Colours& colours = _index == 2 ? GlobalTextStyle::COLOR_382E16 : GlobalTextStyle::COLOR_F_F_F_F;
    const std::vector<std::string> lines{
        Tools::formatLineX(global::text(20079, v.lv), colours, 1000, 20, false, "left"),
        Tools::formatLineX(global::text(20081, v.lvMax), colours, 1000, 20, false, "left"),
        Tools::formatLineX(v.costLine, colours, 1000, 20, false, "left")};
    if (v.love > 0) {
        auto badge = GlobalFunction::createButtonEngine("UI_love_bg_0000", Value::newObject({{"t", std::to_string(v.love)}, {"fs", 14}}));
        badge->setTextPoint(platform::geom::Point(-3, -5));
        badge->setX(75);
        badge->setY(129);
        badge->addEventListener(engine::events::TouchEvent::TOUCH, listen(this, &PanelActivityMorphUp::onTRIGGERED_love));
        card->addChild(badge);
    }
    auto title = std::make_shared<element::HtmlTextField>(
        200, 30, Tools::formatLineX(global::text(titleId), GlobalTextStyle::COLOR_W_Y_Y_Y, 20, 20, false, "left"), true,
        com::pelvan::global::GlobalConfig::FONT_0, 12, 0, false);
    title->setTouchable(false);
    title->setX(-title->width() / 2 - 45);
    title->setY(-200);
    card->addChild(title);
    // The three lines stand 25 apart, at 75, 100 and 125.
    for (std::size_t i = 0; i < lines.size(); ++i) card->addChild(lineField(lines[i], -10, 75 + 25.0 * i));
    (_index == 1 ? mHero1 : mHero2) = hero;
}

void PanelActivityMorphUp::onTRIGGERED_avatar1(engine::events::TouchEvent* _event) {
    // Waits for the end of the touch, so pressing down alone does not open the details.
    if (!_event || !_event->getTouch(this, engine::events::TouchPhase::ENDED)) return;
    const Value chosen = GlobalData::s_tempMorphItem;
    if (!chosen.toBoolean()) return;
    Value record = screen::viewEntry(recordOf(chosen));
    // The record may be the account's own, which is stored under its id; the id is set here so
    // that the details know which hero is meant.
    record.set("id", keyOf(chosen));
    GlobalFunction::setDetaiAvatar(record, false);
}

void PanelActivityMorphUp::onTRIGGERED_avatar2(engine::events::TouchEvent* _event) {
    if (!_event || !_event->getTouch(this, engine::events::TouchPhase::ENDED)) return;
    const Value chosen = GlobalData::s_tempMorphItem;
    if (!chosen.toBoolean()) return;
    const auto hero = morphedHero(chosen);
    // The data are taken out as a plain object before the hero is released and cleared; after that
    // the hero has nothing left to show.
    Value record = hero->toDataNormalObj();
    if (record.isObject()) record.set("id", keyOf(chosen));
    element::HeroCardHooks::release(*hero);
    hero->clearData();
    GlobalFunction::setDetaiAvatar(record, false);
}

void PanelActivityMorphUp::onTRIGGERED_love(engine::events::TouchEvent* _event) {
    if (!_event || !_event->getTouch(this, engine::events::TouchPhase::ENDED)) return;
    const Value chosen = GlobalData::s_tempMorphItem;
    if (!chosen.toBoolean()) return;
    // Always uses the figures of the unmorphed hero, even if the badge on the right card was
    // touched, as both cards share this handler.
    const CardValues v = cardValues(chosen, 1);
    const Value& loveUp = GlobalData::s_mConfig_simple["love_up"];
    // The text gets the love value, the cost saved (20 full and 17 actual give 3) and the first
    // love_up setting, or 0 if that list is missing or empty.
    const std::string message =
        Tools::formatLineX(global::text(20225, v.love, v.full - v.cost, loveUp.isArray() && loveUp.length() > 0 ? loveUp[std::size_t{0}] : Value(0)),
                           GlobalTextStyle::COLOR_W_Y_Y_G, 21, 20, false, "left");
    GlobalFunction::AlertButtonGroup group;
    group.aid = "A_6993_6";
    GlobalFunction::popAlert("", message, std::move(group), true);
    _event->stopPropagation();
}

// Sends nothing yet: it asks the player, and the request goes out when the question is confirmed.
void PanelActivityMorphUp::onTRIGGERED_send(Event*) {
    const Value chosen = GlobalData::s_tempMorphItem;
    if (!chosen.toBoolean()) {
        GlobalFunction::popError(global::text(90209));
        return;
    }
    HeroReading hero(keyOf(chosen), recordOf(chosen));
    // The mark is set on this temporary hero, so the top level and cost in the question are read
    // from a hero that counts as morphed.
    hero->morph = 1;
    const auto tpl = hero->avatarData();
    const std::string message = Tools::formatLineX(
        global::text(90213, tpl ? tpl->name : keyOf(chosen), hero->getLvMax(), hero->getLeadership(false)),
        GlobalTextStyle::COLOR_W_Y_Y_G, 20, 20, false, "left");
    GlobalFunction::AlertButtonGroup group;
    // The id is copied into the confirm function. Should the shared choice change while the
    // question is open, the hero named in the text is still the one that is sent.
    const std::string aid = keyOf(chosen);
    group.ok = subscriptions().guard([this, aid] { gotoMorph(aid); });
    group.no = &GlobalFunction::functionNull;
    GlobalFunction::popAlert("", message, std::move(group), true);
}

// The reply is first recorded by applyMorph, which needs no panel. The second function then closes
// the panel and shows the new hero.
void PanelActivityMorphUp::gotoMorph(const std::string& _aid) {
    net::SendServiceRPCFun::send_user_morph(
        screen::guardedReply(
            *this, [](const Value& re) { return applyMorph(re); },
            [this](const Value&, const std::shared_ptr<Avatar>& hero) {
                // No hero means that the reply could not be used; the panel stays open with its
                // button.
                if (!hero) return;
                if (mBtn_morph) mBtn_morph->setVisible(false);
                // The panel is closed and running effects are cleared before the hero is shown, so
                // that clearing cannot take the new display away.
                onCLOSE_PANEL_SELF(nullptr);
                stage::OverlayHooks::clearEffects();
                stage::OverlayHooks::casino(Value::newArray({Value(hero)}), 5, 0, "m006");
            }),
        Value::newObject({{"aid", _aid}}));
}

std::shared_ptr<Avatar> PanelActivityMorphUp::applyMorph(const Value& _re) {
    sound::SoundManager::getOnlyExample().playSound("E_8003", 0.3);
    const utils::ReplyFields params(_re["params"], "user.morph");
    // The hero is identified by the id in the reply's params and not by the shared choice, which
    // may have changed since the request.
    const auto key = params.string("aid");
    if (!key) return nullptr;
    const Value& record = GlobalData::s_userData()["avatars"][*key];
    // A hero that the account does not hold is traced and nothing is recorded, so the choice stays
    // as it was.
    if (!record.isObject()) {
        platform::utils::trace("[PanelActivityMorphUp] user.morph: the morphed hero " + *key + " is not the player's");
        return nullptr;
    }
    auto hero = std::make_shared<Avatar>(*key);
    // The top level is read before the morph is recorded, because the record is written with this
    // earlier value.
    const std::int32_t m = hero->getLvMax();
    global::ActivityRecords::morph(*key, m, _re["data"]);
    // Drops the finished choice, so the event page does not offer the same hero again.
    GlobalFunction::clearMorphItems();
    return hero;
}

void PanelActivityMorphUp::onTRIGGERED_closePanel(Event*) { screen::PanelPopHost::close(mPop_currID); }

// Takes the display apart first and the heroes behind it after that, then lets the base class
// finish. At the end it checks whether the event is over.
void PanelActivityMorphUp::onREMOVED_FROM_STAGE(Event* _event) {
    if (mBox) utils::EngineTools::removeChildrenClear(mBox.get(), true, true);
    screen::removeAndDispose(mBox, mBtn_morph, mImg9x9_bg, mTxt_info);
    // The two cards were children of the box and went with it, so their pointers are just emptied
    // and not disposed again.
    screen::forget(mCard1, mCard2);
    for (auto* hero : {&mHero1, &mHero2}) {
        if (*hero) {
            // Same order as in HeroReading: release the card first, clear the data second.
            element::HeroCardHooks::release(**hero);
            (*hero)->clearData();
        }
        hero->reset();
    }
    screen::PanelBase::onREMOVED_FROM_STAGE(_event);
    // When the event has closed in the meantime, the hub is turned to the "task" activity. This is
    // set before the lists are rebuilt; without a router or an open hub the setting alone is made.
    if (!checkOpen_morph()) {
        screen::PanelCenterActivity::s_activityFunObj = GlobalFunction::getActivityFun("task");
        if (auto* router = stage::ScreenRouter::current())
            if (auto hub = std::dynamic_pointer_cast<screen::PanelCenterActivity>(router->slot("mPanelCenterActivity"))) {
                hub->setList();
                hub->addList();
            }
    }
}

}  // namespace com::pelvan::game::ui::panel
