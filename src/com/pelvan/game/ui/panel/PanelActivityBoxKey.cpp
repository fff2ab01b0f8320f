/*
 * Runs an event page where the player collects boxes or keys in timed windows, trades one for the
 * other and opens boxes for gifts. Reaching the stage builds the scene and controls, then asks for
 * the gift record. Button presses send requests; a reply is first merged into the user data, and
 * buttons and counters are then recomputed from there through checkBtnGetStatus. An opened gift
 * waits in mGiftData until the frame handler sees the clip finish and endOpening shows it. Removal
 * from the stage undoes listeners, display objects and textures.
 */
#include "com/pelvan/game/ui/panel/PanelActivityBoxKey.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemBoxKeySea.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_ScrollText.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/filters/BlurFilter.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::panel {

using engine::display::Image;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using global::text;
using platform::Value;

namespace {

// A count as the counters show it: whole numbers without a decimal point.
std::string countText(double n) { return platform::NumberToString(n); }

std::string windowLine(int id, const std::optional<std::array<double, 4>>& w) {
    if (!w) return "";   // no window of that kind to show: its line stays empty
    return text(id, (*w)[0], (*w)[1], (*w)[2], (*w)[3]);
}

void playSound(const char* name) { sound::SoundManager::getOnlyExample().playSound(name); }

// Tells whether an opening must be refused for lack of room, and shows the matching pop-up itself,
// so the caller just returns. The avatars are tested first: with both limits reached, only their
// pop-up appears. Reaching the limit already counts as full: with avatar_len 50, 50 avatars are
// refused and 49 pass. The fresh avatar count is also written back to GlobalData.
bool bagsFull() {
    const Value& user = GlobalData::s_userData();
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(user["avatars"]));
    const std::int32_t equips = utils::Tools::getElementNum(user["my_equips"]);
    if (GlobalData::s_userData_avatarNum() >= platform::ToNumber(user["attrs"]["avatar_len"])) {
        GlobalFunction::popAvatarLen();
        return true;
    }
    // This limit comes from the first entry of the equipment configuration, whereas the avatar
    // limit above belongs to the player's own record.
    if (equips >= platform::ToNumber(GlobalData::s_mConfig_simple["equip_config"][std::size_t{0}])) {
        GlobalFunction::popEquipFull();
        return true;
    }
    return false;
}

// Callers fetch the record again for each calculation instead of keeping it, so a record that a
// reply has changed is what the next calculation sees.
const Value& boxKeyRecord() { return GlobalData::s_userData()["attrs"]["box_key"]; }

}  // namespace

PanelActivityBoxKey::PanelActivityBoxKey() = default;
PanelActivityBoxKey::~PanelActivityBoxKey() = default;

// When the event configuration is not an object, that value itself is returned, so callers test
// isObject() before they index the result.
const Value& PanelActivityBoxKey::config() {
    const Value& ploy = GlobalData::s_mConfig_ploy_system_simple;
    return ploy.isObject() ? ploy["box_key"] : ploy;
}

// The system timer counts seconds while the window checks are given milliseconds: 1500 seconds
// become 1500000.
double PanelActivityBoxKey::nowMs() { return net::SendAndSelect::s_systemTimer_nowSecond * 1000; }

// The listener goes first, so that being added to the stage again cannot build a second set of
// controls. The gift record is asked for after setUIs, which puts the ticker, created at its first
// reply, above the controls.
void PanelActivityBoxKey::initializeHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelActivityBoxKey::initializeHandler));
    setUIs();
    sendGiftRecord();
}

// Derives the whole button and counter state from the stored record, the window chosen in setUIs,
// the existence of the collect button and the current time. It keeps no result, so callers ask
// again after any change to the record. The third argument is false until mBtn_get has been
// created, which is why setUIs calls this after building the buttons.
boxkey::BoxKeyStatus PanelActivityBoxKey::checkBtnGetStatus() const {
    return boxkey::checkBtnGetStatus(boxKeyRecord(), mWhat, static_cast<bool>(mBtn_get), nowMs());
}

// ---- Building ----

void PanelActivityBoxKey::buildScene() {
    const double W = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_center_height_curr;
    std::vector<std::shared_ptr<engine::textures::Texture>> frames;
    // Pictures are numbered from 1, and one that is not found is left out, which merely shortens
    // the clip. With none found there is no boat at all, and the code below tests mMC_boat for
    // that case.
    for (int i = 1; i <= BOAT_FRAMES; ++i)
        if (auto t = GlobalFunction::getTextureByBD("UI_box_key_boat_000" + std::to_string(i))) frames.push_back(t);
    // The page's own juggler, advanced by its frame handler. It is created even without a boat,
    // because the opening clip is added to it later.
    mJuggler_clip = std::make_shared<engine::animation::Juggler>();
    if (!frames.empty()) {
        mMC_boat = std::make_shared<engine::display::MovieClip>(frames, 30);
        mMC_boat->setLoop(true);
        mMC_boat->play();
        mJuggler_clip->add(mMC_boat);
    }
    mBox_clip = std::make_shared<Sprite>();
    addChild(mBox_clip);
    struct StripRow {
        double sx, sy;
        int pictures;
    };
    // Ordered from the front row to the back one: the scales shrink with the index, and the
    // picture count goes from 2 up to 4.
    static constexpr StripRow ROWS[4] = {{1.44, 1.28, 2}, {0.57, 0.53, 3}, {0.44, 0.37, 4}, {0.3, 0.25, 4}};
    // The two front rows share one height and the two behind them step up by 10 each. With H 1021,
    // rows 0 and 1 stand at 600, row 2 at 590 and row 3 at 580, and the boat's base height becomes
    // 590 - 200 = 390.
    double y = (H - 121) * 2 / 3;
    for (int i = 0; i < 4; ++i) {
        mClip_sea[i] = std::make_shared<element::ItemBoxKeySea>(ROWS[i].sx, ROWS[i].sy, ROWS[i].pictures, 0);
        if (i >= 2) y -= 10;
        mClip_sea[i]->setY(y);
    }
    mY_boat = mClip_sea[2]->y() - 200;
    if (mMC_boat) {
        mMC_boat->setX(com::pelvan::global::MainConfig::s_idCenter_DN ? W * 0.5 - 150 : W * 0.5 - 100);
        mMC_boat->setY(mY_boat);
    }
    // Later children are drawn over earlier ones, so the order is the depth: rows 3 and 2 lie
    // behind the boat, rows 1 and 0 in front of it. The boat must stay between them to look
    // afloat.
    mBox_clip->addChild(mClip_sea[3]);
    mBox_clip->addChild(mClip_sea[2]);
    if (mMC_boat) mBox_clip->addChild(mMC_boat);
    mBox_clip->addChild(mClip_sea[1]);
    mBox_clip->addChild(mClip_sea[0]);
    // An event without a passed time counts as 0: the clips then stand still for that frame, while
    // the boat's swing and the sea still take their step.
    addEventListener(Event::ENTER_FRAME, listen([this](Event* e) {
        auto* frame = dynamic_cast<engine::events::EnterFrameEvent*>(e);
        onENTER_FRAME_clip(frame ? frame->passedTime() : 0);
    }));
}

// Builds the page from back to front, and the order also carries the layout: the info frame gives
// the pictures and buttons their height, and the pictures give the counters their place. Moving a
// block up would read positions that are not set yet.
void PanelActivityBoxKey::setUIs() {
    const double W = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_center_height_curr;
    _bg = GlobalFunction::createImage("png_boxKey_bg_0", true);
    addChild(_bg);
    buildScene();

    m9x9_bg = GlobalFunction::createScale9Image("UI_bg_9slice_5_0000", 616, 120, platform::geom::Rectangle(30, 20, 50, 30));
    // Cut to a whole number: with a stage width of 645, the 616 wide frame stands at 14, not 14.5.
    m9x9_bg->setX(static_cast<int>((W - m9x9_bg->width()) / 2));
    m9x9_bg->setY(H - 121 - m9x9_bg->height());
    addChild(m9x9_bg);

    // The same time table is asked twice: checkTimeInfo gives the windows to print in the text,
    // and checkTime further down picks the one the collect button works for. An absent
    // configuration goes in as undefined.
    const Value& time = config().isObject() ? config()["time"] : Value::undefined();
    const boxkey::WindowInfo info = boxkey::checkTimeInfo(time, nowMs());
    const utils::ColorList gold(GlobalTextStyle::COLOR_W_B_Y_O);
    Value lines = Value::newArray();
    lines.push(utils::Tools::formatLineX(windowLine(20438, info.box), gold, 1000, 20, false, "center"));
    lines.push(utils::Tools::formatLineX(windowLine(20439, info.key), gold, 1000, 20, false, "center"));
    lines.push(utils::Tools::formatLineX(text(20440), gold, 1000, 20, false, "center"));
    // The same three lines as plain text. A change to one of them has to be made in both places,
    // the coloured list above and this string.
    mInfo = windowLine(20438, info.box) + "\n" + windowLine(20439, info.key) + "\n" + text(20440);
    mTxt_info = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_info->setText(utils::Tools::formatHtmlTextBr(lines, "center"));
    // The text is centred by this callback because its position depends on the measured size of
    // the laid-out text: in a frame 616 wide, a text 400 wide is shifted by 108. The guard ties
    // the callback to the panel's subscriptions, which are cleared at tear-down.
    mTxt_info->mLayoutFun = subscriptions().guard([this](const std::vector<Value>&) {
        if (!mTxt_info || !m9x9_bg) return;
        const auto frame = mTxt_info->getTextSnapshotFrame();
        mTxt_info->setX(m9x9_bg->x() + static_cast<int>((m9x9_bg->width() - frame.width) / 2));
        mTxt_info->setY(m9x9_bg->y() + static_cast<int>((m9x9_bg->height() - frame.height) / 2));
    });
    addChild(mTxt_info);

    // The window is chosen once, while the page is being built, and mWhat keeps it until the page
    // goes. Status checks later on use the new time but this same window.
    mWhat = boxkey::checkTime(time, nowMs());
    // Without any window this is false as well, so the button then carries the box caption.
    const bool keyWindow = mWhat && mWhat->id == TYPE_KEY;
    mBtn_get = std::make_shared<element::ZAV_Scale9Button>(text(keyWindow ? 20442 : 20441), 150, 70, "UI_btn_normalFun_0000");
    // The button's name holds the window's id and is what onTRIGGERED_get sends as "what"; it is
    // not just a label for debugging.
    mBtn_get->setName(mWhat ? mWhat->id : std::string());
    mBtn_get->setFontSize(25);
    mBtn_get->setX(W - mBtn_get->width() - 15);
    mBtn_get->setY(m9x9_bg->y() - mBtn_get->height() - 15);
    mBtn_get->addEventListener(Event::TRIGGERED, listen([this](Event* e) { onTRIGGERED_get(e); }));

    mBtn_exchange = std::make_shared<element::ZAV_Scale9Button>(text(20457), 150, 70, "UI_btn_normalFun_0000");
    mBtn_exchange->setX(mBtn_get->x());
    mBtn_exchange->setY(mBtn_get->y());
    mBtn_exchange->addEventListener(Event::TRIGGERED, listen([this](Event* e) { onTRIGGERED_exchange(e); }));

    // Both pictures turn and scale around their middle, so their x and y mean the centre from here
    // on. The pivot is read from the full-size picture, before the scale of 0.3 is applied.
    mImg_box = GlobalFunction::createImage("UI_box_key_box_0000");
    mImg_box->setPivotX(mImg_box->width() / 2);
    mImg_box->setPivotY(mImg_box->height() / 2);
    mImg_box->setScaleX(0.3);
    mImg_box->setScaleY(0.3);
    mImg_key = GlobalFunction::createImage("UI_box_key_key_0000");
    mImg_key->setPivotX(mImg_key->width() / 2);
    mImg_key->setPivotY(mImg_key->height() / 2);
    addChild(mImg_box);
    addChild(mImg_key);
    // Half the scaled width is added because x is the centre: the box's left edge ends up 10
    // inside the info frame, and its lower edge rests on the frame's top. The key shares the box's
    // centre height.
    mImg_box->setX(m9x9_bg->x() + mImg_box->width() / 2 + 10);
    mImg_box->setY(m9x9_bg->y() - mImg_box->height() / 2);
    mImg_key->setX(m9x9_bg->x() + mImg_key->width() / 2 + 100);
    mImg_key->setY(mImg_box->y());

    mBtn_open = std::make_shared<element::ZAV_Scale9Button>(text(20443), 150, 70, "UI_btn_normalFun_0000");
    mBtn_open->setFontSize(25);
    mBtn_open->setFontColor(0x171717);
    mBtn_open->setX(mBtn_get->x());
    mBtn_open->setY(mBtn_get->y());
    mBtn_open->addEventListener(Event::TRIGGERED, listen([this](Event* e) { onTRIGGERED_open(e); }));

    // All three buttons occupy the same spot, so the order of adding decides which one lies on
    // top: collect over open over exchange. refreshButtons hides the upper two when their action
    // is not available, and that uncovers the exchange button.
    addChild(mBtn_exchange);
    addChild(mBtn_open);
    addChild(mBtn_get);
    const boxkey::BoxKeyStatus s = checkBtnGetStatus();
    refreshButtons(s);

    // Makes a count label at the right edge of a centred picture, adds it to the page and returns
    // it, so that refreshCounters can rewrite its text later.
    auto counter = [this](double n, const std::shared_ptr<Image>& icon) {
        auto field = GlobalTextStyle::getTextField(text(20193) + countText(n), 20, 0xFFFFFF, "left", 120, 46);
        field->setFilter(engine::filters::BlurFilter::createDropShadow(3, 0.785, 0x000000, 1, 0, 0.5));
        field->setX(static_cast<int>(icon->x() + icon->width() / 2));
        field->setY(icon->y() - 15);
        addChild(field);
        return field;
    };
    mTxt_tagBox = counter(s.box, mImg_box);
    mTxt_tagKey = counter(s.key, mImg_key);
}

// Applies a status the caller has already computed. Collect and open are hidden whenever they are
// disabled, since a merely greyed button would still cover the exchange button beneath. The null
// checks allow calls while some of the buttons do not exist.
void PanelActivityBoxKey::refreshButtons(const boxkey::BoxKeyStatus& s) {
    if (mBtn_get) {
        mBtn_get->setEnabled(s.isCan);
        mBtn_get->setVisible(s.isCan);
        if (s.isCan) mBtn_get->showGlow(0, 0);
        else mBtn_get->clearGlow();
    }
    if (mBtn_open) {
        mBtn_open->setEnabled(s.isOpen);
        mBtn_open->setVisible(s.isOpen);
    }
}

// Computes its own status, so it has to run after a reply has been stored; called earlier it would
// show the old counts again.
void PanelActivityBoxKey::refreshCounters() {
    const boxkey::BoxKeyStatus s = checkBtnGetStatus();
    if (mTxt_tagBox) mTxt_tagBox->setText(text(20193) + countText(s.box));
    if (mTxt_tagKey) mTxt_tagKey->setText(text(20193) + countText(s.key));
}

// ---- Collecting ----

void PanelActivityBoxKey::onTRIGGERED_get(Event*) {
    if (!mBtn_get) return;
    // The message depends on whether a window was found when the page was built: 90170 with one,
    // 90171 without.
    if (!mBtn_get->enabled()) {
        GlobalFunction::popError(text(mWhat ? 90170 : 90171), false, "A_1011_3");
        return;
    }
    // The counts are taken before the request goes out, because the reply overwrites the record
    // and the gain could no longer be worked out from it.
    const boxkey::BoxKeyStatus before = checkBtnGetStatus();
    // The reply is handled in two steps. The first stores the record and uses nothing of the
    // panel; the second, which touches the panel, receives the first one's result and does nothing
    // when storing failed.
    net::SendServiceRPCFun::send_user_get_box_key(
        screen::guardedReply(
            *this, [](const Value& re) { return boxkey::storeBoxKey(re[net::SendAndSelect::DATA]); },
            [this, before](const Value& re, bool stored) {
                if (stored) reService_get(re, before);
            }),
        Value::newObject({{"what", mBtn_get->name()}}));
}

void PanelActivityBoxKey::reService_get(const Value& re, const boxkey::BoxKeyStatus& before) {
    const Value& record = re[net::SendAndSelect::DATA]["attr_box_key"];
    const bool key = mWhat && mWhat->id == TYPE_KEY;
    const double now = platform::ToNumber(record[key ? TYPE_KEY : TYPE_BOX]["num"]);
    // The reply carries the new total, not the gain: with 3 boxes before and 5 in the reply, mNum
    // is 2, and that is the amount shown as the award. Box or key is decided by the window, on
    // both sides of the subtraction.
    mNum = now - (key ? before.key : before.box);
    playSound("drop");
    const utils::ReplyFields params(re["params"], "user.get_box_key params");
    // The kind is read from the parameters that come with the reply; if the field is absent, the
    // window's id stands in, and without a window it is empty.
    const std::string what = params.string("what", utils::ReplyFields::Optional).value_or(mWhat ? mWhat->id : "");
    // The record is already stored here, so this takes the collect button away if the new state no
    // longer allows collecting.
    refreshButtons(checkBtnGetStatus());
    if (mWhat) {
        const std::string caption = text(key ? 90187 : 90186) + text(20193) + countText(mNum);
        global::AwardHooks::showAward(what, caption, Value(mNum), true, Value::null());
    }
    refreshCounters();
}

// ---- Opening ----

void PanelActivityBoxKey::onTRIGGERED_open(Event*) {
    if (!mBtn_open) return;
    if (!mBtn_open->enabled()) {
        // A disabled button stays silent while the opening clip is still running; the message
        // needs a clip that reports itself complete.
        if (mClip_boxOpen && mClip_boxOpen->isComplete()) GlobalFunction::popError(text(90172), false, "A_1011_5");
        return;
    }
    // Tested before sending, so with a full bag no request goes out. bagsFull has already told the
    // player why.
    if (bagsFull()) return;
    net::SendServiceRPCFun::send_user_box_key_gift(screen::guardedReply(
        *this,
        [](const Value& re) {
            const Value& data = re[net::SendAndSelect::DATA];
            playSound("doorOpen");
            playSound("cure");
            // The user data takes the result before the panel redraws, because reService_open
            // reads the buttons and counters from there. Data that is not an object ends the
            // handling with this step.
            boxkey::applyOpen(data);
            return data.isObject();
        },
        [this](const Value& re, bool merged) {
            if (merged) reService_open(re);
        }));
}

void PanelActivityBoxKey::reService_open(const Value& re) {
    const Value& gift = re[net::SendAndSelect::DATA]["gift"];
    // The gift is kept for endOpening, since the reply is long done when the clip ends. Anything
    // but an object becomes null, and endOpening then shows no award.
    mGiftData = gift.isObject() ? gift : Value::null();
    // Has to come before startOpenClip: refreshButtons enables the open button again if more can
    // be opened, and startOpenClip then disables it for the length of the clip. The other way
    // round, a second opening could be started during the first.
    refreshButtons(checkBtnGetStatus());
    refreshCounters();
    startOpenClip();
}

// The clip is built at the first opening and reused for later ones, so its pictures, position and
// place among the children are set up once.
void PanelActivityBoxKey::startOpenClip() {
    if (!mClip_boxOpen) {
        std::vector<std::shared_ptr<engine::textures::Texture>> frames;
        for (int i = 1; i <= OPEN_FRAMES; ++i)
            if (auto t = GlobalFunction::getTextureByBD("UI_box_key_clipBoxOpen_" + std::to_string(i))) frames.push_back(t);
        if (frames.empty()) {
            // No clip to play: the opening ends at once.
            endOpening();
            return;
        }
        mClip_boxOpen = std::make_shared<engine::display::MovieClip>(frames, 15);
        if (mImg_box) {
            mClip_boxOpen->setPivotX(mImg_box->width() / 2);
            mClip_boxOpen->setPivotY(mImg_box->height() / 2);
        }
        mClip_boxOpen->setX((GlobalData::s_mStageWidth - mClip_boxOpen->width()) / 2 + 35);
        mClip_boxOpen->setY(((_bg ? _bg->height() : 0) - mClip_boxOpen->height()) / 2 - 50);
        // The end of the clip is what triggers endOpening, and a looping clip would never report
        // itself complete.
        mClip_boxOpen->setLoop(false);
        addChild(mClip_boxOpen);
    }
    mClip_boxOpen->setVisible(true);
    // Added at each opening, because the frame handler takes the clip out of the juggler when it
    // has finished.
    if (mJuggler_clip) mJuggler_clip->add(mClip_boxOpen);
    mClip_boxOpen->play();
    // Disabled but not hidden, so the button keeps its place while the clip plays. endOpening
    // enables it again.
    if (mBtn_open) mBtn_open->setEnabled(false);
}

// Finishes an opening, either when the clip has run out or at once when there are no clip
// pictures. The local copy keeps the loop independent of mGiftData being reassigned while the
// award hooks run.
void PanelActivityBoxKey::endOpening() {
    const Value gift = mGiftData;
    if (gift.isObject()) {
        // One award is shown per member of the gift: {"coin": 500, "gold": 10} gives two calls,
        // with the member's name as the award type and its value as the amount.
        for (const auto& [key, amount] : gift.object()->members()) {
            const std::string type(key.view());
            const global::AwardView view = GlobalFunction::getAwardByType(type, amount, false, Value::null(), "", true, -1);
            global::AwardHooks::showAward(type, text(90062, view.msg), amount, false, Value::null());
        }
    }
    // Enabled without asking for the status: if nothing more could be opened, refreshButtons has
    // already hidden the button when the reply came in. The gift record is then asked for again,
    // which refills the ticker.
    if (mBtn_open) mBtn_open->setEnabled(true);
    sendGiftRecord();
}

// ---- The scene's frame ----

void PanelActivityBoxKey::onENTER_FRAME_clip(double passedTime) {
    // Drives both clips, the boat and the opening one. All checks on the opening clip below come
    // after this step, so its end is noticed in the same frame in which it is reached.
    if (mJuggler_clip) {
        mJuggler_clip->advanceTime(passedTime);
        if (mMC_boat) {
            // The angle moves by 2 degrees a frame, whatever time has passed, and restarts at 360,
            // where the sine is 0 too, so there is no jump. The absolute value makes the boat dip
            // and return every 90 frames: at 30 degrees it is 5 lower and tilted by 2.5 degrees,
            // at 90 degrees 10 lower and tilted by 5.
            mTimer_boat += 2;
            if (mTimer_boat >= 360) mTimer_boat = 0;
            const double s = std::fabs(std::sin(mTimer_boat * std::numbers::pi / 180));
            mMC_boat->setY(mY_boat + s * 10);
            mMC_boat->setRotation(s * 5 * std::numbers::pi / 180);
        }
        // The visibility is part of the test so that an ending is handled once: the clip is hidden
        // below, and a clip that is complete but hidden does not get in here at the next frame.
        if (mClip_boxOpen && mClip_boxOpen->visible() && mClip_boxOpen->isComplete()) {
            if (mImg_box) {
                mImg_box->setVisible(true);
                mImg_box->setScaleX(0.3);
                mImg_box->setScaleY(0.3);
            }
            mClip_boxOpen->stop();
            mClip_boxOpen->setVisible(false);
            mJuggler_clip->remove(mClip_boxOpen.get());
            // Called last, when the clip is stopped, hidden and out of the juggler, so the awards
            // appear over a scene that is at rest and ready for the next opening.
            endOpening();
        }
    }
    // Runs on every frame, with or without a juggler. The first argument falls from 5 for the
    // front row to 1 for the back one.
    if (mClip_sea[0] && mClip_sea[1] && mClip_sea[2] && mClip_sea[3]) {
        mClip_sea[0]->setVx(5, 30, 2);
        mClip_sea[1]->setVx(3, 5, 1);
        mClip_sea[2]->setVx(2, 10, 2);
        mClip_sea[3]->setVx(1, 5, 1);
    }
}

// ---- The gift record ----

void PanelActivityBoxKey::sendGiftRecord() {
    // The first step is empty because nothing of this reply goes into the user data; it is only
    // displayed. Sent when the page is built and after each opening.
    net::SendServiceRPCFun::send_user_box_gift_record(
        screen::guardedReply(*this, [](const Value&) {}, [this](const Value& re) { box_Gift_Record(re); }));
}

// Flattens the record into ticker lines, one per award and not one per player: an entry whose gift
// has three members yields three lines, each with the same name. A reply without the list leaves
// the lines empty, and the ticker is still given them.
void PanelActivityBoxKey::box_Gift_Record(const Value& re) {
    Value lines = Value::newArray();
    const utils::ReplyFields fields(re[net::SendAndSelect::DATA], "user.box_gift_record");
    if (const Value* records = fields.list("box_record")) {
        for (const Value& entry : records->array()->items) {
            // A malformed entry is skipped by itself, so the remaining ones are still shown.
            if (!entry.isObject() || !entry["gift"].isObject()) continue;
            // A missing name becomes empty text; converted directly, it would appear as the word
            // for a null value.
            const std::string name = entry["name"].isNullish() ? std::string() : platform::ToString(entry["name"]);
            auto addLine = [&lines, &name](const std::string& type, const Value& amount) {
                const global::AwardView view = GlobalFunction::getAwardByType(type, amount, false, Value::null(), "", true, -1);
                lines.push(text(90531, name, view.msg));
            };
            for (const auto& [key, amount] : entry["gift"].object()->members()) {
                const std::string type(key.view());
                // Dust of several kinds is a line per kind: all of them on one line would not fit
                // the ticker's width, and the line after it would cover what wraps.
                std::vector<std::size_t> kinds;
                // The position in a dust array tells the kind, so the indexes of the non-zero
                // amounts are collected: [0, 3, 0, 5] gives the kinds 1 and 3.
                if (type == "dust" && amount.isArray())
                    for (std::size_t k = 0; k < amount.length(); ++k)
                        if (!platform::LooseEquals(amount[k], Value(0))) kinds.push_back(k);
                // Other awards, and dust with at most one kind, go through unchanged as a single
                // line.
                if (kinds.size() < 2) {
                    addLine(type, amount);
                    continue;
                }
                for (const std::size_t k : kinds) {
                    Value one = Value::newArray();
                    // Zeros fill the other places so that the amount keeps its index and with it
                    // its kind: [0, 3, 0, 5] becomes [0, 3, 0, 0] and [0, 0, 0, 5].
                    for (std::size_t j = 0; j < amount.length(); ++j) one.push(j == k ? amount[j] : Value(0));
                    addLine(type, one);
                }
            }
        }
    }
    // Later replies reuse the ticker and replace its data; a second ticker would be drawn over the
    // first.
    if (_scrollText) {
        _scrollText->setData(lines);
        return;
    }
    _scrollText = std::make_shared<element::ZAV_ScrollText>(lines, 400, 25, 5, 0xFFFFFF, 15, false);
    _scrollText->setX(20);
    _scrollText->setY(150);
    addChild(_scrollText);
}

// ---- The exchange dialog ----

void PanelActivityBoxKey::onTRIGGERED_exchange(Event*) { setExChangeUIs(); }

// Builds the dialog from scratch, first removing one that is still open so that two cannot lie on
// top of each other. Nearly all positions are derived from the frame's corner (fx, fy) and width
// fw.
void PanelActivityBoxKey::setExChangeUIs() {
    delExChangeUIs();
    const double W = GlobalData::s_mStageWidth;
    const int stageW = static_cast<int>(W);
    mBox_exchange = std::make_shared<Sprite>();
    // The dialog hangs on the panel's parent, not on the panel, so removing the panel does not
    // take it along. That is why the tear-down calls delExChangeUIs itself.
    if (auto* host = parent()) host->addChild(mBox_exchange);
    Sprite& box = *mBox_exchange;

    const int dimH = static_cast<int>(GlobalData::s_center_height_curr - 121);
    auto dim = utils::Tools::newQuad(stageW, dimH, 0, 0, 0x000000);
    dim->setAlpha(0.75);
    box.addChild(dim);
    auto frame = GlobalFunction::createScale9Image("UI_bg_9slice_1_0000", 595, 425, platform::geom::Rectangle(83, 94, 88, 100));
    // Centred in the dimmed area and then lowered by 25: with W 640 and dimH 900 the corner is at
    // x 22 and y 237 + 25 = 262.
    frame->setX(static_cast<int>((W - 595) * 0.5));
    frame->setY(static_cast<int>((dimH - 425) * 0.5) + 25);
    box.addChild(frame);
    const double fx = frame->x(), fy = frame->y(), fw = frame->width();
    auto left = GlobalFunction::createImage("UI_bg_9slice_2_0000");
    left->setX(fx + 15);
    left->setY(static_cast<int>(fy + 10));
    box.addChild(left);
    auto right = GlobalFunction::createImage("UI_bg_9slice_2_0000");
    // The left ornament mirrored: with a scale of -1 the picture extends to the left of its x, so
    // x is the right edge, 15 inside the frame.
    right->setScaleX(-1);
    right->setX(fx + fw - 15);
    right->setY(left->y());
    box.addChild(right);
    auto title = std::make_shared<element::ZAV_TextField>(text(90506), stageW, 46);
    title->style("", 30, 0xFFCC66, "center");
    title->shadowFilter(0x171717);
    title->setTouchable(false);
    // The bar follows the title with 90 to spare, but is never narrower than 100: a title 120 wide
    // gives 210, one 5 wide gives 100.
    const double titleW = std::max(title->textBounds().width + 90, 100.0);
    auto bar = GlobalFunction::createScale3Image("UI_bg_9slice_3_0000", 90, 100, static_cast<int>(titleW));
    bar->setTouchable(false);
    bar->setX(static_cast<int>(fx + (fw - bar->width()) * 0.5));
    bar->setY(static_cast<int>(fy + 12));
    box.addChild(bar);
    title->setY(bar->y());
    box.addChild(title);
    mBtn_dialogClose = GlobalFunction::createButtonEngine("UI_btn_9slice_0000");
    mBtn_dialogClose->setX(fx + fw - mBtn_dialogClose->width() - 15);
    mBtn_dialogClose->setY(fy + 10);
    mBtn_dialogClose->addEventListener(Event::TRIGGERED, listen([this](Event*) { delExChangeUIs(); }));
    box.addChild(mBtn_dialogClose);

    const Value& cfg = config();
    // Reads one side of a trade rate: index 0 is what is given, index 1 what is received. With
    // exchange.box set to [2, 1], the box row shows 2 and 1. A missing or non-numeric rate shows a
    // dash, so the dialog can be built without a configuration.
    auto amountText = [&cfg](const char* kind, std::size_t index) {
        const Value& pair = cfg.isObject() && cfg["exchange"].isObject() ? cfg["exchange"][kind] : Value::undefined();
        const Value& v = pair.isArray() && pair.length() > index ? pair[index] : Value::undefined();
        return v.isNumber() ? countText(v.toNumber()) : std::string("-");
    };
    // Lays out one trade line from left to right: given picture and amount, sign, received picture
    // and amount. X is the left edge and B the line on which both pictures stand. Each part starts
    // where the measured width of the previous one ends, so longer amounts push the rest along.
    auto row = [&](const char* given, double givenScale, const char* got, double gotScale, const char* kind, double B,
                   double X) {
        auto givenIcon = GlobalFunction::createImage(given);
        givenIcon->setScaleX(givenScale);
        givenIcon->setScaleY(givenScale);
        givenIcon->setFilter(GlobalFunction::getShadowFilters());
        auto amount = [&](std::size_t index) {
            auto t = std::make_shared<element::ZAV_TextField>(text(20193) + amountText(kind, index), 50, 35);
            t->style("", 25, 0xFFFFFF, "left");
            t->shadowFilter(0x171717);
            return t;
        };
        auto givenAmount = amount(0);
        auto gotIcon = GlobalFunction::createImage(got);
        gotIcon->setScaleX(gotScale);
        gotIcon->setScaleY(gotScale);
        gotIcon->setFilter(GlobalFunction::getShadowFilters());
        auto gotAmount = amount(1);
        auto sign = std::make_shared<element::ZAV_TextField>(text(20459), 60, 46);
        sign->style("", 30, 0xFFCC33, "left");
        sign->shadowFilter(0x171717);
        box.addChild(givenIcon);
        box.addChild(givenAmount);
        box.addChild(gotIcon);
        box.addChild(gotAmount);
        box.addChild(sign);
        givenIcon->setX(X);
        givenIcon->setY(B - givenIcon->height());
        givenAmount->setX(givenIcon->x() + givenIcon->width());
        givenAmount->setY(B - 40);
        sign->setX(givenAmount->x() + givenAmount->textBounds().width + 15);
        sign->setY(B - 46);
        gotIcon->setX(sign->x() + sign->textBounds().width + 15);
        gotIcon->setY(B - gotIcon->height());
        gotAmount->setX(gotIcon->x() + gotIcon->width());
        gotAmount->setY(B - 40);
    };
    // The kind names what is given away: the first row turns boxes into keys, the second keys into
    // boxes. The heights 230 and 310 are used again for the two trade buttons and must change
    // together with them.
    row("UI_box_key_box_0000", 0.4, "UI_box_key_key_0000", 1, TYPE_BOX, fy + 230, fx + 60);
    row("UI_box_key_key_0000", 1, "UI_box_key_box_0000", 0.4, TYPE_KEY, fy + 310, fx + 70);

    auto owned = std::make_shared<element::ZAV_IconText>(text(20458), 0xFFFFFF, 20);
    owned->setBgWidth(fw - 65);
    owned->setX(fx + 30);
    owned->setY(fy + 357);
    box.addChild(owned);
    auto boxIcon = GlobalFunction::createImage("UI_box_key_box_0000");
    boxIcon->setScaleX(0.23);
    boxIcon->setScaleY(0.23);
    boxIcon->setX(owned->x() + 115);
    boxIcon->setY(owned->y() - 8);
    box.addChild(boxIcon);
    auto keyIcon = GlobalFunction::createImage("UI_box_key_key_0000");
    keyIcon->setScaleX(0.8);
    keyIcon->setScaleY(0.8);
    keyIcon->setX(boxIcon->x() + 3 * keyIcon->width() - 20);
    keyIcon->setY(boxIcon->y() + 3);
    box.addChild(keyIcon);

    // Time has moved on since the last status, so the page's own buttons are brought up to date
    // along with the dialog's counts.
    const boxkey::BoxKeyStatus s = checkBtnGetStatus();
    refreshButtons(s);
    _txt1 = GlobalTextStyle::getTextField(countText(s.box), 20, 0xFFFFFF, "left", 120, 35);
    _txt1->setX(boxIcon->x() + boxIcon->width() + 5);
    _txt1->setY(owned->y());
    box.addChild(_txt1);
    _txt2 = GlobalTextStyle::getTextField(countText(s.key), 20, 0xFFFFFF, "left", 120, 35);
    _txt2->setX(keyIcon->x() + keyIcon->width() + 5);
    _txt2->setY(owned->y());
    box.addChild(_txt2);

    // The owned line at the top of the dialog's container, over the dim layer. The container stands
    // at the top of the centre area, right under the status bar, which is drawn above it: 35 points
    // higher, where the line would stand above the container's origin, the bar hides it.
    constexpr double topY = 0;
    auto topLabel = GlobalTextStyle::getTextField(text(20458), 20, 0xFFFFFF, "left", 70, 35);
    topLabel->setX(35);
    topLabel->setY(topY);
    box.addChild(topLabel);
    auto topBox = GlobalFunction::createImage("UI_box_key_box_0000");
    topBox->setScaleX(0.2);
    topBox->setScaleY(0.2);
    topBox->setX(35 + topLabel->textBounds().width);
    topBox->setY(topY + 35 - topBox->height());
    box.addChild(topBox);
    const Value& record = boxKeyRecord();
    // The line at the top shows the record's own figure, and a missing one reads as 0.
    auto recordCount = [&record](const char* kind) {
        const Value& n = record[kind]["num"];
        return n.isNullish() ? std::string("0") : platform::ToString(n);
    };
    mTxt_box = GlobalTextStyle::getTextField(recordCount(TYPE_BOX), 20, 0xFFFFFF, "left", 60, 35);
    mTxt_box->setX(topBox->x() + topBox->width());
    mTxt_box->setY(topY);
    box.addChild(mTxt_box);
    auto topKey = GlobalFunction::createImage("UI_box_key_key_0000");
    topKey->setScaleX(0.4);
    topKey->setScaleY(0.4);
    topKey->setX(mTxt_box->x() + mTxt_box->textBounds().width + 15);
    topKey->setY(topY + 35 - topKey->height());
    box.addChild(topKey);
    mTxt_key = GlobalTextStyle::getTextField(recordCount(TYPE_KEY), 20, 0xFFFFFF, "left", 60, 35);
    mTxt_key->setX(topKey->x() + topKey->width());
    mTxt_key->setY(topY);
    box.addChild(mTxt_key);

    auto description = std::make_shared<element::ZAV_TextField>(text(90185), 530, 70);
    description->style("", 20, 0xFFFFFF, "left");
    description->shadowFilter(0x171717);
    description->setX(fx + 35);
    description->setY(fy + 100);
    box.addChild(description);

    mBtn_exchange_bk = std::make_shared<element::ZAV_Scale9Button>(text(20460), 150, 70, "UI_btn_normalFun_0000");
    mBtn_exchange_bk->setX(fx + fw - mBtn_exchange_bk->width() - 50);
    // The button's lower edge lies 10 below the line on which the row's pictures stand: at a
    // height of 70 it covers fy + 170 to fy + 240.
    mBtn_exchange_bk->setY(fy + 230 - mBtn_exchange_bk->height() + 10);
    mBtn_exchange_bk->addEventListener(Event::TRIGGERED, listen([this](Event*) { onTRIGGERED_bk(); }));
    mBtn_exchange_kb = std::make_shared<element::ZAV_Scale9Button>(text(20460), 150, 70, "UI_btn_normalFun_0000");
    mBtn_exchange_kb->setX(mBtn_exchange_bk->x());
    mBtn_exchange_kb->setY(fy + 310 - mBtn_exchange_kb->height() + 10);
    mBtn_exchange_kb->addEventListener(Event::TRIGGERED, listen([this](Event*) { onTRIGGERED_kb(); }));
    // Needs both buttons to exist, and settles their state before they are shown.
    refreshTradeButtons();
    box.addChild(mBtn_exchange_bk);
    box.addChild(mBtn_exchange_kb);

    mAvatarIcon = map::EffectLayer::newAvatarImgById("A_1011_3", 0, 0);
    mAvatarIcon->setX(fw / 2);
    mAvatarIcon->setY(fy - 70);
    // Index 1 puts the avatar right above the dim layer and below the frame, which covers its
    // lower part. This relies on the dim layer being the container's first child.
    box.addChildAt(mAvatarIcon, 1);
}

// A trade button is enabled only while the stored record can pay for it, so this runs when the
// dialog opens and again after each trade.
void PanelActivityBoxKey::refreshTradeButtons() {
    const Value& record = boxKeyRecord();
    if (mBtn_exchange_bk) mBtn_exchange_bk->setEnabled(boxkey::tradeAffordable(config(), record, TYPE_BOX));
    if (mBtn_exchange_kb) mBtn_exchange_kb->setEnabled(boxkey::tradeAffordable(config(), record, TYPE_KEY));
}

// Closes the dialog, and also serves as the clean start of setExChangeUIs and as part of the
// tear-down, so it must cope with no dialog being open. Some parts are removed one by one, the
// container then clears whatever is left, and the pointers to those remaining parts are dropped
// last, as they refer to cleared objects.
void PanelActivityBoxKey::delExChangeUIs() {
    screen::removeAndDispose(mAvatarIcon, mBtn_exchange_bk, mBtn_exchange_kb, mTxt_box, mTxt_key);
    if (mBox_exchange) {
        utils::EngineTools::removeChildrenClear(mBox_exchange.get(), true, true);
        mBox_exchange->removeFromParent(true);
    }
    screen::forget(mBox_exchange, mBtn_dialogClose, _txt1, _txt2);
}

void PanelActivityBoxKey::onTRIGGERED_bk(Event*) { pressTrade(TYPE_BOX); }
void PanelActivityBoxKey::onTRIGGERED_kb(Event*) { pressTrade(TYPE_KEY); }

// Handles both trade buttons, with the kind naming what the player gives. An affordable trade is
// sent; otherwise the player is told the price, for example 2 and the word for boxes when the box
// rate is [2, 1].
void PanelActivityBoxKey::pressTrade(const std::string& kind) {
    const auto trade = boxkey::tradeOf(config(), kind);
    // Without a configured rate the trade does not exist: nothing to explain, nothing to send.
    if (!trade) return;
    // Tested again at the press against the current record, not taken from the button's state,
    // which dates from the last refresh.
    if (boxkey::tradeAffordable(config(), boxKeyRecord(), kind)) {
        sendService_exchange(kind);
        return;
    }
    GlobalFunction::popError(text(90189, trade->cost, text(kind == TYPE_BOX ? 90186 : 90187)), false);
}

// Follows the same two steps as collecting: the record is stored first, and the panel reacts only
// if that worked. The kind is read back from the reply's parameters afterwards.
void PanelActivityBoxKey::sendService_exchange(const std::string& _what) {
    net::SendServiceRPCFun::send_user_box_key_exchange(
        screen::guardedReply(
            *this, [](const Value& re) { return boxkey::storeBoxKey(re[net::SendAndSelect::DATA]); },
            [this](const Value& re, bool stored) {
                if (stored) re_box_key_exchange(re);
            }),
        Value::newObject({{"what", _what}}));
}

void PanelActivityBoxKey::re_box_key_exchange(const Value& re) {
    playSound("beMoved");
    // The panel's own buttons and counters follow the new record in any case; the dialog's parts
    // only while it is open.
    refreshButtons(checkBtnGetStatus());
    refreshCounters();
    if (!mBox_exchange) return;
    refreshTradeButtons();
    // The dialog shows each count twice, in the line at the top and in the one at the bottom, so
    // four fields take the new figures.
    const boxkey::BoxKeyStatus s = checkBtnGetStatus();
    if (_txt1) _txt1->setText(countText(s.box));
    if (_txt2) _txt2->setText(countText(s.key));
    if (mTxt_box) mTxt_box->setText(countText(s.box));
    if (mTxt_key) mTxt_key->setText(countText(s.key));
    const utils::ReplyFields params(re["params"], "user.box_key_exchange params");
    // The direction comes from the parameters of the reply. Anything other than the box kind, a
    // missing field included, is reported as a trade of keys for boxes.
    const bool boxes = params.string("what", utils::ReplyFields::Optional).value_or("") == TYPE_BOX;
    const auto trade = boxkey::tradeOf(config(), boxes ? TYPE_BOX : TYPE_KEY);
    // The reply is not asked for the amounts; they come from the configured rate. With [2, 1] for
    // boxes the message names 2 boxes given and 1 key received, and without a rate both amounts
    // are 0.
    const double given = trade ? trade->cost : 0, got = trade ? trade->gain : 0;
    GlobalFunction::popError(text(90188, given, text(boxes ? 90186 : 90187), got, text(boxes ? 90187 : 90186)), false);
}

// ---- Tear-down ----

void PanelActivityBoxKey::onREMOVED_FROM_STAGE(Event* _event) {
    // The frame handler goes first, so that no frame can run on parts that are being taken down.
    // Clearing the subscriptions next stops the text's layout callback as well.
    removeEventListeners(Event::ENTER_FRAME);
    subscriptions().clear();
    screen::removeAndDispose(mTxt_tagBox, mTxt_tagKey, m9x9_bg, mTxt_info, mBtn_open, mBtn_get, mBtn_exchange, mImg_box,
                             mImg_key, mClip_sea[0], mClip_sea[1], mClip_sea[2], mClip_sea[3]);
    // The clips leave the juggler before they are disposed of below, so it holds no object that is
    // already gone.
    if (mJuggler_clip) {
        if (mMC_boat) mJuggler_clip->remove(mMC_boat.get());
        if (mClip_boxOpen) mJuggler_clip->remove(mClip_boxOpen.get());
        mJuggler_clip->purge();
    }
    screen::removeAndDispose(mMC_boat, mClip_boxOpen);
    // Clears what is still inside the scene's container before the container itself is removed.
    if (mBox_clip) utils::EngineTools::removeChildrenClear(mBox_clip.get(), true, true);
    screen::removeAndDispose(mBox_clip);
    delExChangeUIs();
    screen::forget(mJuggler_clip, _bg, _scrollText);
    // Textures are released after the pictures that show them have been disposed of. The loops
    // repeat the names and frame counts used for loading, so a picture added there needs its
    // counterpart here.
    GlobalFunction::delTextureByBD(element::ItemBoxKeySea::PICTURE);
    for (int i = 1; i <= BOAT_FRAMES; ++i) GlobalFunction::delTextureByBD("UI_box_key_boat_000" + std::to_string(i));
    GlobalFunction::delTextureByBD("png_boxKey_bg_0");
    for (int i = 1; i <= OPEN_FRAMES; ++i) GlobalFunction::delTextureByBD("UI_box_key_clipBoxOpen_" + std::to_string(i));
    // The base class finishes the removal once this panel has let go of its own parts.
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::panel
