/*
 * Lists the stages of one chapter, highest number first, under a bar with the chapter's stars and
 * gift button. The chapter and mode are read from GlobalData::s_tempPVE_battleID and
 * s_tempPVE_type whenever they are needed, while _starObj holds the chapter's pass record and
 * decides through barShown whether the bar shows and where the list starts. initializeHandler
 * builds the bar; update draws the guide arrow that is due and rebuilds the list through setList
 * and then addList. A tap on the gift button leads through sendClaim to the server, and the reply
 * ends in showClaim.
 */
#include "com/pelvan/game/ui/panel/PanelPVEcombat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/PveStageIndex.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/game/ui/element/ItemPVEcombat.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/stage/GuideTools.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using global::text;
using platform::Value;
using screen::PveHubHooks;

namespace {

// The two story modes: only for these are stages filtered by progress and gifts requested with
// difficulty 0 or 1.
constexpr const char* kNormal = "status_pve_normal";
constexpr const char* kHard = "status_pve_hard";

// The third "_"-separated part of a stage id as a number (3 for "M_001_3"); 0 without one.
std::int32_t stageNumber(const std::string& id) {
    // In "M_001_3" the separators are at 1 and 5, so the part starts at 6. A further separator
    // ends it: "M_001_3_2" gives 3 as well, and "M_001" gives 0.
    const auto first = id.find('_');
    if (first == std::string::npos) return 0;
    const auto second = id.find('_', first + 1);
    if (second == std::string::npos) return 0;
    const auto third = id.find('_', second + 1);
    const std::string part = id.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    const double n = Value(part).toNumber();
    // Text that isn't a number gives NaN, which must not reach the sort as a key, so it becomes 0.
    return std::isfinite(n) ? platform::ToInt32(std::trunc(n)) : 0;
}

void arrow(int x, int y, int offset) {
    // Without the hook set, no arrow is drawn.
    if (const auto& add = global::RuleHooks::get().addArrowhead) add(x, y, offset);
}

}  // namespace

PanelPVEcombat::PanelPVEcombat() = default;

PanelPVEcombat::~PanelPVEcombat() = default;

// The bar shows from the moment the chapter is passed until its gift is taken. Not every star is
// needed for that; isAll only enables the button.
bool PanelPVEcombat::barShown() const {
    return _starObj["isPass"].toBoolean() && !_starObj["getGift"].toBoolean();
}

// ---- First layout ----

void PanelPVEcombat::initializeHandler(Event*) {
    // Taking the listener off lets the layout be built on the first addition to the stage only; a
    // later addition would otherwise add a second bar.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    setHeaderFun("", "", true);

    const std::string& chapter = GlobalData::s_tempPVE_battleID;
    _starObj = GlobalFunction::passBattleInfo(chapter);
    const bool claimed = _starObj["getGift"].toBoolean();

    _awardSprite = std::make_shared<engine::display::Sprite>();
    _awardSprite->setY(60);
    _awardSprite->setVisible(barShown());
    addChild(_awardSprite);

    _imgStar = GlobalFunction::createImage("UI_icon_avatarStar_0_0000");
    // Scaled before its width is read below: a picture 50 wide counts as 30, so the star text
    // starts 32 units to the right of the star's x. The button is placed from the text in turn, so
    // the three have to be laid out in this order.
    _imgStar->setScaleX(0.6);
    _imgStar->setScaleY(0.6);
    _imgStar->setX(0.3 * GlobalData::s_mEngineStageWidth);
    _imgStar->setY(5);
    _awardSprite->addChild(_imgStar);

    _txtStar = global::GlobalTextStyle::getHtmlTextRenderer(30, 0xFFFF33, true);
    _txtStar->setText(GlobalFunction::getBattleStarById(chapter, GlobalData::s_tempPVE_type));
    _txtStar->setWidth(110);
    _txtStar->setHeight(35);
    _txtStar->setX(_imgStar->x() + _imgStar->width() + 2);
    _txtStar->setY(_imgStar->y() + 5);
    _awardSprite->addChild(_txtStar);

    _getAward = GlobalFunction::createButton_5(claimed ? text(20377) : text(90239), "UI_roulette_btn_1_0000", true, false, 25);
    _getAward->setEnabled(_starObj["isAll"].toBoolean() && !claimed);
    // onTRIGGERED_btn passes this flag on with each tap, and showClaim sets it once the gift has
    // arrived.
    _awardClaimed = claimed;
    _getAward->setX(_txtStar->x() + _txtStar->width() - 20);
    _getAward->addEventListener(Event::TRIGGERED, listen(this, &PanelPVEcombat::onTRIGGERED_btn));
    _awardSprite->addChild(_getAward);
}

// ---- Refresh ----

void PanelPVEcombat::update() {
    // Steps 1, 2, 3 and 5 can draw an arrow; for any other answer the list is simply rebuilt.
    const std::string t = PveHubHooks::dueGuide();
    if (t == "1") {
        // The pass record is read again for this step, so a chapter passed since the bar was built
        // gets no arrow.
        _starObj = GlobalFunction::passBattleInfo(GlobalData::s_tempPVE_battleID);
        if (!_starObj["isPass"].toBoolean()) arrow(535, 250, 0);
    } else if (t == "2") {
        if (GlobalData::s_tempPVE_type == kHard)
            arrow(535, 250, 0);
        else
            arrow(580, 170, 0);
    } else if (t == "3") {
        arrow(59, 890, 100);
    } else if (t == "5") {
        if (stage::GuideTools::getTeamNowNum() >= 3) arrow(269, 890, 100);
    }
    setList();
    addList();
    // Moves the guide on only after the arrow for the present step is drawn and the list is
    // filled.
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("");
    GlobalFunction::s_rndMCShow = false;
}

void PanelPVEcombat::setList() {
    shape::markListBusy(*this);
    delList();
    auto layout = screen::topRowsLayout();
    layout->setGap(0);
    // A centre height of 800 gives 800 - 121 - 110 = 569. Height and y are provisional, since
    // addList sets both again depending on the bar.
    mListH = static_cast<double>(GlobalData::s_center_height_curr) - 121 - 110;
    mListY = 110;
    mList = screen::addStageWideList(*this, layout, mListH, mListY);
}

// Collects the chapter's stages for the list. The story modes leave out stages without progress;
// other modes list each defined stage with status 0.
Value PanelPVEcombat::stageEntries(const std::string& chapter, const std::string& mode) {
    const Value combats = GlobalFunction::getPveCombatCfg(mode);
    const bool story = mode == kNormal || mode == kHard;
    const int diff = GlobalData::s_diff();
    auto maps = command::map::GameMapManager::getOnlyExample();
    std::vector<Value> records;
    for (const std::string& id : global::PveStageIndex::stagesOf(combats, chapter)) {
        if (!maps->getData(id)) {
            platform::utils::trace("stage list: stage \"" + id + "\" has no definition; not listed");
            continue;
        }
        std::int32_t status = 0;
        if (story) {
            const int progress = GlobalFunction::check_pass_combat_main(id, diff);
            // Zero or less leaves the stage out. Of the rest, an even value gives status 1 and an
            // odd one status 0: progress 1 is listed with 0, progress 2 with 1.
            if (progress <= 0) continue;
            if (progress % 2 == 0) status = 1;
        }
        // The marks stay in the table after the list is gone. Each call sets all four again, so
        // status and difficulty left from an earlier call don't show.
        Value entry = combats[id];   // the combat table's own stage object, marked up in place
        entry.set("id", id);
        entry.set("status", status);
        entry.set("indexID_s", stageNumber(id));
        entry.set("diff", diff);
        records.push_back(std::move(entry));
    }
    // Compares numbers, not text, so stages 2, 10 and 1 come out as 10, 2, 1. Equal numbers keep
    // the order of the stage index, and ids without a number (0) sink to the end.
    std::stable_sort(records.begin(), records.end(), [](const Value& a, const Value& b) {
        return a["indexID_s"].toNumber() > b["indexID_s"].toNumber();
    });
    Value out = Value::newArray();
    for (auto& r : records) out.push(std::move(r));
    return out;
}

void PanelPVEcombat::addList() {
    // The visible bar pushes the list down by 60, from 110 to 170, and the height is set to match.
    if (barShown()) {
        mListY = 170;
        setListHeight(10);
    } else {
        mListY = 110;
        setListHeight(50);
    }
    if (mList) mList->setY(mListY);

    const std::string& mode = GlobalData::s_tempPVE_type;
    const std::string& chapter = GlobalData::s_tempPVE_battleID;
    const Value& chapterRow = GlobalFunction::getPveBattleCfg(mode)[chapter];
    const Value& name = chapterRow["name"];
    // A chapter without a name gets an empty heading.
    changeStr_header(name.isNullish() ? std::string() : name.toString());

    const Value entries = stageEntries(chapter, mode);
    if (entries.length() > 0) {
        // With rows to show, the list moves up by 50, to 120 under the bar or 60 without it.
        // mListY keeps the unshifted value, so a repeated call doesn't add up the shift.
        if (mList) mList->setY(mListY - 50);
        setListTimer(mList, entries, element::ItemPVEcombat::registerRow(), false, -1);
    }
    mStatus_back.clear();
}

// ---- Gift ----

void PanelPVEcombat::onTRIGGERED_btn(Event* _event) {
    // The request goes out only when claimTapped accepts the tap.
    if (claimTapped(_event, _awardClaimed)) sendClaim();
}

void PanelPVEcombat::sendClaim() {
    const std::string& mode = GlobalData::s_tempPVE_type;
    // Normal sends 0, hard 1 and any other mode -1.
    const int diff = mode == kNormal ? 0 : mode == kHard ? 1 : -1;
    // The first function books the gift from the reply's data, and showClaim then receives the
    // gain. The claimed flag changes only there, not at the tap, so a request that gets no reply
    // leaves the button as it was.
    net::SendServiceRPCFun::send_user_get_pass_battle_gift(
        screen::guardedReply(
            *this, [](const Value& re) { return applyPassBattleGift(re[net::SendAndSelect::DATA]); },
            [this](const Value&, std::int32_t gain) { showClaim(gain); }),
        Value::newObject({{"bid", GlobalData::s_tempPVE_battleID}, {"diff", diff}}));
}

void PanelPVEcombat::showClaim(std::int32_t gain) {
    _awardClaimed = true;
    showClaimed(_getAward.get(), gain);
}

// ---- Back and tear-down ----

void PanelPVEcombat::onTRIGGERED(Event* _event) {
    auto* button = _event ? dynamic_cast<element::ZAV_Button*>(_event->currentTarget()) : nullptr;
    // Only a button with another name is turned away. A null event, or one from something that
    // isn't a ZAV_Button, leads back to "center_pve" as the back button does.
    if (button && button->name() != BTN_NAME_BACK) return;
    GlobalFunction::showPanel_Center("center_pve", false, false, Value::null(), false);
}

void PanelPVEcombat::clear() {
    // Runs once the screen's tree is disposed: the bar's parts are only forgotten.
    screen::forget(_txtStar, _imgStar);
    // The pass record is dropped along with the bar's parts; barShown has nothing to go by until
    // the record is read again.
    _starObj = Value::null();
}

void PanelPVEcombat::onREMOVED_FROM_STAGE(Event* _event) {
    // The base handler has to run first, because it disposes the tree these parts belong to; the
    // pointers are let go only after that.
    PanelCenterPVE::onREMOVED_FROM_STAGE(_event);
    // Children of the tree just disposed.
    screen::forget(_awardSprite, _imgStar, _txtStar, _getAward);
}

}  // namespace com::pelvan::game::ui::panel
