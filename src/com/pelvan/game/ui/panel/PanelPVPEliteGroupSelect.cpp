/*
 * Draws the knockout bracket of the tournament: four eight-player groups on one board and the last
 * four players on a second, switched by a five-tab bar. Once the tab bar is created, the record is
 * read into mBracket, the two boards are built once, and a group is chosen. Each group change then
 * throws the portraits away, makes new ones and sets line colours and button states from the match
 * results. Portraits, lines and match buttons are small sprites that know nothing of the bracket;
 * the screen finds buttons and lines by lower-case names. Taps go through one dispatcher, which
 * sends a request, hands data over and opens the next screen. Nothing may touch the boards until
 * mBuilt is true, and tear-down resets it.
 */
#include "com/pelvan/game/ui/panel/PanelPVPEliteGroupSelect.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <utility>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/TournamentRecords.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/screen/GuardedReply.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ExtremeHandOver.h"
#include "com/pelvan/game/ui/shape/ExtremeMatch.h"
#include "com/pelvan/game/ui/shape/HeroCard.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/filters/ColorMatrixFilter.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::panel {

using engine::display::Image;
using engine::display::Sprite;
using engine::events::Event;
using engine::events::listen;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using global::GlobalData;
using global::GlobalFunction;
using global::text;
using platform::Value;
using shape::ExtremeBracket;

namespace {

// The server clock is kept in seconds; the match windows it is compared with are in milliseconds,
// so 1.5 becomes 1500.
double nowMs() { return net::SendAndSelect::s_systemTimer_nowSecond * 1000.0; }

// A missing or non-string phase name gives "", which equals none of the names tested here, so
// callers need no null check.
std::string timeOf(const Value& clientPhase) {
    const Value& t = clientPhase["time"];
    return t.isString() ? t.asString() : std::string();
}

// If this yields NaN, every <, > and >= on it is false. The window checks below rely on that to
// read as closed.
double numberOf(const Value& v) { return platform::ToNumber(v); }

// True while the battle phase has not reached round index `window`. With window 3, "battle" and
// timeNum 2 give true, timeNum 3 gives false, and "grant" gives false whatever its number.
bool battleBefore(const Value& clientPhase, double window) {
    return timeOf(clientPhase) == "battle" && numberOf(clientPhase["timeNum"]) < window;
}

// Builds a new filter on each call, so each portrait or icon owns its filter and one can be taken
// off without touching another.
std::shared_ptr<engine::filters::ColorMatrixFilter> greyFilter() {
    auto grey = engine::filters::ColorMatrixFilter::create();
    grey->adjustBrightness(0.03);
    grey->adjustContrast(-0.03);
    grey->adjustSaturation(-1);
    return grey;
}

// The pivot sits at half the width, so a caller's x is the centre of the text. The label ignores
// touches so that taps reach the portrait under it.
std::shared_ptr<engine::text::TextField> boldLabel(int textId, double w, double h, std::uint32_t colour) {
    auto field = GlobalFunction::createTextField(static_cast<int>(w), static_cast<int>(h),
                                                 global::GlobalLanguageStr::getStr(Value(textId), ""), "", 15, colour,
                                                 true);
    field->setPivotX(field->width() / 2);
    field->setTouchable(false);
    return field;
}

}  // namespace

// ---- lineSprite: one quarter of a board's lines, grey parts with lit copies over them ----

class PanelPVPEliteGroupSelect::lineSprite : public Sprite {
public:
    // isWin has to be set before init() runs, because init() picks the length of the outgoing line
    // from it.
    explicit lineSprite(bool isWin) : isWin(isWin) { init(); }

    // Lights exactly one of the two arms: true lights the top one, false the bottom one. Call it
    // only for a decided match; before the first call both arms are grey.
    void setLineColor16(bool b16) {
        bg_t_y_0->setVisible(b16);
        bg_t_g_0->setVisible(!b16);
        bg_b_y_0->setVisible(!b16);
        bg_b_g_0->setVisible(b16);
    }
    // Swaps the connector between grey and lit. The connector runs from the joint of the two arms
    // towards the next match.
    void setLineColor8(bool b8) {
        bg_t_y_1->setVisible(b8);
        bg_t_g_1->setVisible(!b8);
    }
    void setLineColor4(bool b4) {
        // A line whose outgoing part was hidden must stay so; without this return the next result
        // would make one of the two images visible again.
        if (mOutHidden) return;
        bg_t_y_2->setVisible(b4);
        bg_t_g_2->setVisible(!b4);
    }
    // Hands b straight to setVisible for all four arm images, so false is what hides them. The
    // last-four board passes false, as it has one portrait per line and no pair of arms to join.
    void winlineHide(bool b) {
        for (auto* part : {&bg_t_g_0, &bg_b_g_0, &bg_t_y_0, &bg_b_y_0}) (*part)->setVisible(b);
    }
    // Lasting: mOutHidden has no reset, so setLineColor4 does nothing on this sprite from here on.
    // Repeated calls change nothing.
    void hideVLine() {
        mOutHidden = true;
        bg_t_g_2->setVisible(false);
        bg_t_y_2->setVisible(false);
    }
    // Reads the visible flags of the lit images alone, in a fixed order. A line hidden together
    // with its board still reports its parts.
    std::vector<std::string> lit() const {
        std::vector<std::string> out;
        if (bg_t_y_0->visible()) out.push_back("top");
        if (bg_b_y_0->visible()) out.push_back("bottom");
        if (bg_t_y_1->visible()) out.push_back("connector");
        if (bg_t_y_2->visible()) out.push_back("out");
        return out;
    }

private:
    void init() {
        bg_t_g_0 = GlobalFunction::createImage("UI_line_g_00000");
        bg_b_g_0 = GlobalFunction::createImage("UI_line_g_00000");
        bg_t_g_1 = GlobalFunction::createImage("UI_line_g_10000");
        bg_t_y_0 = GlobalFunction::createImage("UI_line_y_00000");
        bg_b_y_0 = GlobalFunction::createImage("UI_line_y_00000");
        bg_t_y_1 = GlobalFunction::createImage("UI_line_y_10000");
        bg_t_g_2 = GlobalFunction::createImage("UI_line_g_20000");
        bg_t_y_2 = GlobalFunction::createImage("UI_line_y_20000");
        // The size of one arm image sets the place of all other parts, so new artwork moves the
        // whole shape along with it.
        const double w0 = bg_t_g_0->width();
        const double h0 = bg_t_g_0->height();
        // A scale of -1 flips the image upwards from its y. With an arm 60 high, y is 120 and the
        // flipped arm covers 60 to 120, directly under the top arm.
        for (auto* bottom : {&bg_b_g_0, &bg_b_y_0}) {
            (*bottom)->setScaleY(-1);
            (*bottom)->setY(2 * h0);
        }
        // The connector starts 10 to the left and 5 above the point where the arms meet, so the
        // images overlap and show no gap.
        for (auto* connector : {&bg_t_g_1, &bg_t_y_1}) {
            (*connector)->setX(w0 - 10);
            (*connector)->setY(h0 - 5);
        }
        // Both outgoing images are placed from the grey connector, so the lit one lies exactly
        // over the grey one. The width is stretched to 120 on the last-four board and 57 on a
        // group board, where the distance to the centre is shorter.
        for (auto* out : {&bg_t_g_2, &bg_t_y_2}) {
            (*out)->setX(bg_t_g_1->x() + bg_t_g_1->width());
            (*out)->setY(bg_t_g_1->y() + bg_t_g_1->height() - 15);
            (*out)->setWidth(isWin ? 120 : 57);
        }
        // The lines lie near portraits and buttons and must not catch their taps. In this list
        // each lit image comes after its grey twin and is therefore drawn over it.
        for (auto* part : {&bg_t_g_0, &bg_b_g_0, &bg_t_g_1, &bg_t_y_0, &bg_b_y_0, &bg_t_y_1, &bg_t_g_2, &bg_t_y_2}) {
            (*part)->setTouchable(false);
            addChild(*part);
        }
        // A new line shows an undecided match: grey parts only.
        for (auto* litPart : {&bg_t_y_0, &bg_b_y_0, &bg_t_y_1, &bg_t_y_2}) (*litPart)->setVisible(false);
    }

    bool isWin;
    // Set once by hideVLine and checked by setLineColor4.
    bool mOutHidden = false;
    // Grey images. The last digit tells the part: 0 for the two arms, 1 for the connector, 2 for
    // the outgoing line.
    std::shared_ptr<Image> bg_t_g_0, bg_b_g_0, bg_t_g_1, bg_t_g_2;
    // Lit images with the same numbering; a setter shows one of the twins and hides the other.
    std::shared_ptr<Image> bg_t_y_0, bg_b_y_0, bg_t_y_1, bg_t_y_2;
};

// ---- headSprite: a player's portrait in a slot ----

class PanelPVPEliteGroupSelect::headSprite : public Sprite {
public:
    using TouchFun = std::function<void(const Value& uid, const Value& zone)>;

    // Nothing is drawn here. The children are made in init() when the portrait reaches the stage,
    // so marks set before that are kept as flags and drawn then.
    headSprite(Value arr, TouchFun onTouch) : _msg(std::move(arr)), mOnTouch(std::move(onTouch)) {
        addEventListener(Event::ADDED_TO_STAGE, listen(this, &headSprite::init));
    }

    // The bet marker (added once).
    void setQuad(bool) {
        // A mark lasts as long as the portrait. To drop it, changeGroup makes new portraits.
        if (mBetMark) return;
        mBetMark = true;
        if (!mBuilt) return;   // drawn when the portrait is built
        drawBetMark();
    }
    // False marks the portrait as knocked out (the strip and its text are added once); true takes
    // the grey off.
    void setEnabled(bool value) {
        en = value;
        if (value) {
            if (_avatar_sprite) _avatar_sprite->setFilter(nullptr);
            return;
        }
        // Recorded before the built check, so a portrait knocked out before it is on stage gets
        // its strip from init(). Nothing resets it, so knockedOut() stays true even after
        // setEnabled(true).
        mOut = true;
        if (mBuilt) drawOut();
    }
    bool enabled() const noexcept { return en; }
    bool knockedOut() const noexcept { return mOut; }
    bool betOn() const noexcept { return mBetMark; }
    void setScale(double s) {
        setScaleX(s);
        setScaleY(s);
    }
    // A missing uid gives "" instead of the text of a null value; zone() does the same.
    std::string uid() const { return _msg[std::size_t{0}].isNullish() ? std::string() : _msg[std::size_t{0}].toString(); }
    std::string zone() const { return _msg[std::size_t{1}].isNullish() ? std::string() : _msg[std::size_t{1}].toString(); }
    const Value& msg() const noexcept { return _msg; }

    // Disposes the picture and both labels but leaves mBuilt set, so the portrait can't be used
    // again. clearAll removes it from its parent right after this.
    void clear() {
        for (auto* part : {&_avatar_sprite}) {
            if (*part) (*part)->removeFromParent(true);
            *part = nullptr;
        }
        for (auto* field : {&_txt_1, &_txt_2}) {
            if (*field) (*field)->removeFromParent(true);
            *field = nullptr;
        }
        mCard = {};
    }

private:
    void init(Event*) {
        // Taken off first so the portrait is built once; being added again would otherwise create
        // a second set of children.
        removeEventListeners(Event::ADDED_TO_STAGE);
        addEventListener(Event::REMOVED_FROM_STAGE, listen(this, &headSprite::onREMOVED_FROM_STAGE));
        // A player without a hero entry has no picture; a zone missing from the table an empty label.
        const Value& hero = _msg[std::size_t{3}];
        // Stays 0 without a picture; the name then sits at y -15 and the strips at 0.
        double pictureBottom = 0;
        if (hero.isArray() && !hero[std::size_t{0}].isNullish()) {
            // The card code works on teams, so the one hero is wrapped as a team of one and card 0
            // is taken from it.
            const shape::OtherTeam team(Value::newArray({hero}));
            mCard = team.card(0);
            if (mCard) {
                _avatar_sprite = mCard.view;
                // Half the width in whole pixels: a width of 121.6 becomes 121 and the pivot 60.
                // It keeps the picture off half-pixel positions.
                _avatar_sprite->setPivotX(static_cast<double>(static_cast<int>(_avatar_sprite->width()) >> 1));
                _avatar_sprite->setX(5);
                addChild(_avatar_sprite);
                pictureBottom = _avatar_sprite->y() + _avatar_sprite->height();
                // Kept because the strips may be drawn much later, at 60 percent of this height.
                mPictureHeight = _avatar_sprite->height();
            }
        }
        _txt_1 = global::GlobalTextStyle::getTextField(_msg[std::size_t{2}].isNullish() ? "" : _msg[std::size_t{2}].toString(),
                                                       15, 0xFFFFFF, "center", static_cast<int>(txt_width), 29, "");
        _txt_1->setPivotX(static_cast<double>(static_cast<int>(_txt_1->width()) >> 1));
        // The name overlaps the lower edge of the picture. With a picture ending at 100 it sits at
        // 85, and a 29 high zone label then goes to 85 + 29 - 10 = 104.
        _txt_1->setY(pictureBottom - 15);
        addChild(_txt_1);
        const Value& zoneRow = GlobalData::s_mConfig_zones[zone()];
        _txt_2 = global::GlobalTextStyle::getTextField(zoneRow.isArray() ? zoneRow[std::size_t{0}].toString() : "", 15,
                                                       0xFFFFFF, "center", static_cast<int>(txt_width), 29, "");
        _txt_2->setPivotX(static_cast<double>(static_cast<int>(_txt_2->width()) >> 1));
        _txt_2->setY(_txt_1->y() + _txt_2->height() - 10);
        addChild(_txt_2);
        const Value& user = GlobalData::s_userData();
        // The player is wrapped in the [uid, zone] order of a bracket entry so that samePlayer can
        // compare the two. A match turns both labels gold.
        if (ExtremeBracket::samePlayer(_msg, Value::newArray({user["uid"], user["zone"]}))) {
            _txt_1->setColor(0xFFCC33);
            _txt_2->setColor(0xFFCC33);
        }
        mBuilt = true;
        // Draws the marks that were asked for too early. Both strips share one place and the later
        // one covers the earlier, so the bet mark goes last, the same order changeGroup uses.
        if (mOut) drawOut();
        if (mBetMark) drawBetMark();
        addEventListener(TouchEvent::TOUCH, listen(this, &headSprite::onTOUCH));
    }

    void drawOut() {
        // Set on every call, before the drawn check, since setEnabled(true) may have removed the
        // filter while the strip is still there.
        if (_avatar_sprite) _avatar_sprite->setFilter(greyFilter());
        if (mOutDrawn) return;
        mOutDrawn = true;
        // The strip is 100 wide and centred on x 0. With a picture 120 high its y is 72.
        auto strip = std::make_shared<engine::display::Quad>(100, 20, 0x171717);
        strip->setPivotX(strip->width() / 2);
        strip->setY(mPictureHeight * 0.6);
        strip->setTouchable(false);
        addChild(strip);
        auto words = boldLabel(90362, 100, 30, 0x990000);
        words->setX(strip->x());
        words->setY(strip->y() - 5);
        addChild(words);
    }

    void drawBetMark() {
        // Setting a mark and drawing it are separate steps; this flag keeps a second strip from
        // being stacked on the first.
        if (mBetDrawn) return;
        mBetDrawn = true;
        auto quad = std::make_shared<engine::display::Quad>(100, 20, 0x090400);
        quad->setPivotX(quad->width() / 2);
        quad->setY(mPictureHeight * 0.6);
        quad->setTouchable(false);
        addChild(quad);
        auto words = boldLabel(90361, 100, 20, 0x008000);
        words->setX(quad->x());
        words->setY(quad->y());
        addChild(words);
    }

    void onTOUCH(TouchEvent* e) {
        // Reacts when the finger goes down, not when it is lifted.
        if (!e || !e->getTouch(this, TouchPhase::BEGAN)) return;
        if (mOnTouch) mOnTouch(_msg[std::size_t{0}], _msg[std::size_t{1}]);
    }

    // Also runs when clearAll removes the portrait; its members are null by then, and what is left
    // to dispose are the strips and their words.
    void onREMOVED_FROM_STAGE(Event*) {
        utils::EngineTools::removeChildrenClear(this, true, true);
        removeEventListeners(Event::REMOVED_FROM_STAGE);
        _avatar_sprite = nullptr;
        _txt_1 = _txt_2 = nullptr;
        mCard = {};
    }

    // The bracket entry: index 0 uid, 1 zone, 2 name, 3 hero. Entries 2 and 3 may be missing, the
    // first two identify the player.
    Value _msg;
    TouchFun mOnTouch;
    // Holds the card whose view is shown as _avatar_sprite; both are dropped together.
    shape::HeroCard mCard;
    std::shared_ptr<Sprite> _avatar_sprite;
    std::shared_ptr<engine::text::TextField> _txt_1, _txt_2;
    static constexpr double txt_width = 150;
    double mPictureHeight = 0;
    bool en = false;
    // mOut and mBetMark say what the portrait should show, mOutDrawn and mBetDrawn what has been
    // drawn already.
    bool mOut = false;
    bool mBetMark = false;
    bool mBuilt = false;
    bool mOutDrawn = false;
    bool mBetDrawn = false;
};

// ---- betButton: the bet (kind 0) or view button of a match ----

class PanelPVPEliteGroupSelect::betButton : public Sprite {
public:
    betButton(int imgId, bool w) : _imgId(imgId), _w(w) { init(); }

    // Besides the button, the icon is greyed, because it is a separate image on top that the
    // button's own state does not reach.
    void setEnabled(bool value) {
        en = value;
        _btn->setEnabled(value);
        _img->setFilter(value ? nullptr : greyFilter());
    }
    bool enabled() const noexcept { return en; }
    void setBtnFunFun(std::function<void(Event*)> fun) { btnFun = std::move(fun); }
    // The name goes on the inner button, not on this sprite: the tap event comes from the inner
    // button, and clickHandler reads the name from the event's current target.
    void setButtonName(const std::string& name) { _btn->setName(name); }
    const std::string& buttonName() const { return _btn->name(); }

    // One frame: while `open` (the current match takes support), an enabled, shown bet button
    // swells and shrinks its icon; otherwise the icon keeps the scale it has.
    void pulse(bool open) {
        // View buttons, disabled buttons and hidden buttons are left out, so the screen can call
        // this on all its buttons.
        if (!open || !en || _imgId != 0 || !visible() || !_img) return;
        // The timer is an angle in degrees, 10 more per frame, back to 0 after 36 frames. The
        // absolute sine gives two swells per turn: 90 gives scale 1.2, 180 gives 1, and 210 gives
        // 1.1.
        mClip_timer += 10;
        if (mClip_timer >= 360) mClip_timer = 0;
        const double s = 1 + std::fabs(0.2 * std::sin(mClip_timer * std::numbers::pi / 180));
        _img->setScaleX(s);
        _img->setScaleY(s);
    }
    double iconScale() const { return _img ? _img->scaleX() : 0; }

private:
    void init() {
        _btn = GlobalFunction::createButton_5("", "UI_extreme_btn_0080000", true, false, 25);
        _btn->addEventListener(Event::TRIGGERED, listen(this, &betButton::onTRIGGERED));
        addChild(_btn);
        _img = GlobalFunction::createImage(_imgId == 0 ? "UI_extreme_btn_0070000" : "loadFight0000");
        _img->setPivotX(_img->width() / 2);
        // The pivot is the icon's centre, so the pulse grows it evenly around the middle of the
        // button instead of pushing it right and down.
        _img->setPivotY(_img->height() / 2);
        // The icon covers the button, so it must let taps through or the button would not fire.
        _img->setTouchable(false);
        _img->setX(_btn->width() / 2);
        _img->setY(_btn->height() / 2);
        addChild(_img);
    }
    void onTRIGGERED(Event* e) {
        if (btnFun) btnFun(e);
    }

    int _imgId;
    bool _w;
    // Starts true, and updateBtn counts on it: the bet buttons of the two semi-finals are shown
    // without their state being set.
    bool en = true;
    std::shared_ptr<element::ZAV_Button> _btn;
    std::shared_ptr<Image> _img;
    std::function<void(Event*)> btnFun;
    int mClip_timer = 0;
};

// ---- The screen ----

PanelPVPEliteGroupSelect::PanelPVPEliteGroupSelect() {
    const double W = GlobalData::s_mStageWidth;
    // Slots 0 to 3 run down the left side, 4 to 7 down the right. The index is the player's place
    // in the group, so slots 0 and 1 meet in the first match, 2 and 3 in the second. On a stage
    // 640 wide the right column is at 560.
    arrayX = {75, 75, 75, 75, W - 80, W - 80, W - 80, W - 80};
    arrayY = {0, 125, 260, 385, 0, 125, 260, 385};
    // The four finalists: slots 0 and 1 on the left, 2 and 3 on the right, again paired by
    // neighbours.
    arrayWinX = {85, 85, W - 100, W - 100};
    arrayWinY = {55, 315, 55, 315};
}

PanelPVPEliteGroupSelect::~PanelPVPEliteGroupSelect() = default;

void PanelPVPEliteGroupSelect::initializeHandler(Event*) {
    // The screen is built once; being added again must not subscribe and build a second time.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    subscriptions().listen(GlobalData::s_mEventDispatcher, "update_timer", listen([this](Event*) { refreshPanel(); }));
    subscriptions().listen(GlobalData::s_mEventDispatcher, "update_betui", listen([this](Event*) { findMyGroup(); }));
    // A replay started over the bracket takes it down; the way back builds it again on this group.
    subscriptions().listen(GlobalData::s_mEventDispatcher, "stage_game", listen([](Event*, const Value& _data) {
        // The group is remembered in a static because this panel is destroyed meanwhile; setUI of
        // the next panel reads it.
        if (_data.isObject() && _data["fun"].toString() == "loadExtreme")
            s_groupBeforeReplay = GlobalData::s_extreme_groupIndex;
    }));
    setPopPanelBg(text(20278), static_cast<double>(GlobalData::s_center_height_curr) - 121, 640, true);
    Value tabs = Value::newArray();
    const char* names[] = {"group_A", "group_B", "group_C", "group_D", "group_E"};
    for (int i = 0; i < 5; ++i)
        tabs.push(Value::newObject(
            {{"label", global::GlobalLanguageStr::getStr(Value(90390 + i), "")}, {"name", names[i]}}));
    // The boards wait for the tab bar's creation callback. Tab changes that arrive earlier are
    // dropped by the mBuilt check in tabBar_changeHandler.
    setEliteTabBar(tabs, [this](Event* e) { tabBar_changeHandler(e); },
                   [this](Event* e) { tabBar_CREATION_COMPLETE(e ? Value(e->data()) : Value::null()); }, 105, 70, 20,
                   true);
    mTabBar->setGap(5);
    mTabBar->setX(40);
    mTabBar->setY(90);
    addEventListener(Event::ENTER_FRAME, listen(this, &PanelPVPEliteGroupSelect::onENTER_FRAME));
}

void PanelPVPEliteGroupSelect::tabBar_CREATION_COMPLETE(const Value&) {
    // The bracket must be read before setUI, which ends by choosing and drawing a group from
    // mBracket.
    groupSelect();
    setUI();
    // Covers the first tab being selected already, where no change of index may have reported it.
    // An index of -1 gets here too and is dropped by the handler.
    if (mTabBar && mTabBar->selectedIndex() < 1) tabBar_changeHandler(nullptr);
}

void PanelPVPEliteGroupSelect::tabBar_changeHandler(Event*) {
    if (!mTabBar || !mBuilt) return;
    const int index = mTabBar->selectedIndex();
    if (index < 0 || index > 4) return;
    // Stored globally so that refreshPanel and the refresh button redraw the group the player is
    // looking at.
    GlobalData::s_extreme_groupIndex = index;
    changeGroup(index);
}

void PanelPVPEliteGroupSelect::groupSelect() {
    const Value& record = GlobalData::s_useExtreme();
    // Without a record the previous bracket is kept and stays on screen.
    if (!record.toBoolean()) return;
    mBracket = ExtremeBracket::of(record);
}

std::shared_ptr<PanelPVPEliteGroupSelect::betButton> PanelPVPEliteGroupSelect::createBtn(int _imgId, bool _w) {
    return std::make_shared<betButton>(_imgId, _w);
}

std::shared_ptr<PanelPVPEliteGroupSelect::betButton> PanelPVPEliteGroupSelect::makeButton(const std::string& name,
                                                                                         int kind, double x, double y,
                                                                                         Sprite& parent) {
    auto b = createBtn(kind, false);
    b->setButtonName(name);
    b->setX(x);
    b->setY(y);
    b->setBtnFunFun([this](Event* e) { clickHandler(e); });
    // View buttons share their place with the bet button of the same match, so they start hidden
    // and updateBtn swaps the two.
    if (kind == 1) b->setVisible(false);
    parent.addChild(b);
    // The same button has two names: "WIN_ACTION_1" on the button for clickNamed, "win_action_1"
    // in mButtons for updateBtn and button(). A new button must follow both forms.
    std::string field = name;
    for (char& c : field) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    mButtons.emplace_back(field, b);
    return b;
}

void PanelPVPEliteGroupSelect::setUI() {
    // Without a background the panel is taken as 640 wide and 121 less than the centre height, the
    // same numbers initializeHandler passes for the background.
    const auto& b = mImg9_baseBg;
    const double bx = b ? b->x() : 0;
    const double bw = b ? b->width() : 640;
    const double bh = b ? b->height() : static_cast<double>(GlobalData::s_center_height_curr) - 121;

    award = std::make_shared<Sprite>();
    bg_award = GlobalFunction::createImage("UI_extreme_bg_0060000");
    bg_award_word = GlobalFunction::createImage("UI_extreme_bg_0160000");
    bg_award_word->setX((bg_award->width() - bg_award_word->width()) / 2);
    bg_award_word->setY(bg_award->y() + bg_award->height() - 30);
    award->addChild(bg_award);
    award->addChild(bg_award_word);
    // Centred on the panel and moved 10 to the right. The award goes first because the refresh
    // button here and the fans button in changeGroup take their y from it.
    award->setX(bx + 10 + (bw - award->width()) / 2);
    award->setY(bh - award->height() - 115);
    award->addEventListener(TouchEvent::TOUCH, listen(this, &PanelPVPEliteGroupSelect::onTOUCH));
    addChild(award);

    _freshBattle_btn = std::make_shared<element::ZAV_Scale9Button>(global::GlobalLanguageStr::getStr(Value(90357), ""), 150,
                                                                   72, "UI_btn_normalFun_0000", true, true);
    _freshBattle_btn->setName(BTN_FRESH);
    _freshBattle_btn->setX(bx + (bw - award->width()) / 2 - 10);
    _freshBattle_btn->setY(award->y() + award->height() + 10);
    _freshBattle_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelPVPEliteGroupSelect::clickHandler));
    addChild(_freshBattle_btn);

    // Groups A-D.
    center_sprite = std::make_shared<Sprite>();
    line_sprite = std::make_shared<Sprite>();
    line_sprite->setX(115);
    line_sprite->setY(25);
    // One drawing serves all four corners: l0 upper left, l1 flipped to the lower left, l2
    // mirrored to the upper right, l3 both. The offsets 420 and 400 bring the flipped sprites back
    // into the board.
    auto l0 = std::make_shared<lineSprite>(false);
    auto l1 = std::make_shared<lineSprite>(false);
    l1->setScaleY(-1);
    l1->setY(l0->y() + 420);
    auto l2 = std::make_shared<lineSprite>(false);
    l2->setScaleX(-1);
    l2->setX(400);
    auto l3 = std::make_shared<lineSprite>(false);
    l3->setScaleX(-1);
    l3->setScaleY(-1);
    l3->setX(400);
    l3->setY(l2->y() + 420);
    // The upper and lower line of a side end in the same outgoing line, so only l0 and l2 draw it.
    l1->hideVLine();
    l3->hideVLine();
    for (auto* l : {&l1, &l0, &l3, &l2}) line_sprite->addChild(*l);
    // The digit is the index of the first-round match, which updateLine uses to build the name.
    mLines = {{"line_0", l0}, {"line_1", l1}, {"line_2", l2}, {"line_3", l3}};
    center_sprite->addChild(line_sprite);

    // Group E.
    win_center_sprite = std::make_shared<Sprite>();
    win_line_sprite = std::make_shared<Sprite>();
    win_line_sprite->setX(80);
    win_line_sprite->setY(25);
    // The same four corners with longer outgoing lines, hence the mirror offset of 470 instead of
    // 400.
    auto w0 = std::make_shared<lineSprite>(true);
    auto w1 = std::make_shared<lineSprite>(true);
    w1->setScaleY(-1);
    w1->setY(w0->y() + 420);
    auto w2 = std::make_shared<lineSprite>(true);
    w2->setScaleX(-1);
    w2->setX(470);
    auto w3 = std::make_shared<lineSprite>(true);
    w3->setScaleX(-1);
    w3->setScaleY(-1);
    w3->setX(470);
    w3->setY(w2->y() + 420);
    w1->hideVLine();
    w3->hideVLine();
    for (auto* l : {&w1, &w0, &w3, &w2}) win_line_sprite->addChild(*l);
    mLines.insert(mLines.end(), {{"win_line_0", w0}, {"win_line_1", w1}, {"win_line_2", w2}, {"win_line_3", w3}});
    win_center_sprite->addChild(win_line_sprite);

    // One match: its bet button and its view button at nearly the same spot. updateBtn must not
    // show both at once.
    struct Place { const char* action; const char* look; double x, yAction, yLook; bool win; };
    const Place places[] = {
        {"ACTION_1", "LOOK_1", 142, 72, 73, false},   {"ACTION_2", "LOOK_2", 142, 329, 335, false},
        {"ACTION_3", "LOOK_3", 425, 72, 73, false},   {"ACTION_4", "LOOK_4", 425, 329, 335, false},
        {"ACTION_5", "LOOK_5", 200, 205, 205, false}, {"ACTION_7", "LOOK_7", 365, 205, 205, false},
        {"ACTION_6", "LOOK_6", 280, 205, 205, false}, {"WIN_ACTION_1", "WIN_LOOK_1", 165, 205, 205, true},
        {"WIN_ACTION_3", "WIN_LOOK_3", 400, 205, 205, true}, {"WIN_ACTION_2", "WIN_LOOK_2", 280, 205, 205, true},
    };
    for (const Place& p : places) {
        Sprite& parent = p.win ? *win_center_sprite : *center_sprite;
        makeButton(p.action, 0, p.x, p.yAction, parent);
        makeButton(p.look, 1, p.x, p.yLook, parent);
    }
    addChild(center_sprite);
    addChild(win_center_sprite);
    // Has to be set before the calls below: findMyGroup, changeGroup and the tab handler return at
    // once while it is false.
    mBuilt = true;

    checkTimer();
    // The last tab opens from round index 3 on, and in any phase other than "battle".
    mGroupEOpen = !battleBefore(GlobalFunction::getExtremeTime(), 3);
    if (!mGroupEOpen && mTabBar) mTabBar->setChildStatus(4, false, [this](int index) { setInfo(index); });
    // Read and reset in one step, so the remembered group is used once and the next normal opening
    // picks the player's own group.
    const int kept = std::exchange(s_groupBeforeReplay, -1);
    // Groups 0 to 3 can be restored at any time, the last tab only if it is open now; otherwise
    // the usual choice is made.
    if (kept >= 0 && kept <= 4 && (kept < 4 || mGroupEOpen)) {
        GlobalData::s_extreme_groupIndex = kept;
        selectTab(kept);
    } else {
        findMyGroup();
    }
}

void PanelPVPEliteGroupSelect::changeGroup(int _group) {
    if (!mBuilt || _group < 0 || _group > 4) return;
    clearAll();
    GlobalData::s_extreme_groupIndex = _group;
    const auto& b = mImg9_baseBg;
    const double bx = b ? b->x() : 0;
    const double bw = b ? b->width() : 640;
    const double bh = b ? b->height() : static_cast<double>(GlobalData::s_center_height_curr) - 121;
    // A tap on a portrait asks for that one player's data, so the reply's list is read at index 0.
    // The rival is stored before the panel opens, and a reply without an object opens nothing.
    auto onTouch = [this](const Value& uid, const Value& zone) {
        net::SendServiceRPCFun::send_user_get_battle_users(
            screen::guardedReply(
                *this, [](const Value& re) { return re[net::SendAndSelect::DATA][std::size_t{0}]; },
                [](const Value&, const Value& d) {
                    if (!d.isObject()) return;
                    GlobalData::s_pvp_rival = Value::newObject({{"data", d["data"]}, {"name", d["name"]}, {"lv", d["lv"]}});
                    GlobalFunction::showPanel_Center("equip_fun_change_pvp", false, true, Value::null(), false);
                }),
            Value::newObject({{"users", Value::newArray({Value::newArray({uid, zone})})}}));
    };
    if (_group == 4) {
        center_sprite->setVisible(false);
        win_center_sprite->setVisible(true);
        for (const char* name : {"win_line_0", "win_line_1", "win_line_2", "win_line_3"}) line(name)->winlineHide(false);
        user_group_4 = Value::newArray();
        const Value finalists = mBracket.roundWinners(4);
        for (std::size_t c = 0; c < finalists.length() && c < 4; ++c) {
            // The winner list is used for uid and zone only; the full entry with name and hero
            // comes from the bracket's users. An unknown finalist leaves slot c empty while the
            // others keep theirs.
            const int i = mBracket.indexOf(finalists[c][std::size_t{0}], finalists[c][std::size_t{1}]);
            if (i < 0) continue;
            const Value& entry = mBracket.users()[static_cast<std::size_t>(i)];
            auto head = std::make_shared<headSprite>(entry, onTouch);
            head->setX(arrayWinX[c]);
            head->setY(arrayWinY[c]);
            head->setScale(1);
            win_center_sprite->addChild(head);
            user_group_4.push(entry);
            headGroup.push_back(head);
        }
        // In the "grant" phase a button to the champion's fans takes the place of the refresh
        // button. It is made on first need and reused after that.
        if (timeOf(GlobalFunction::getExtremeTime()) == "grant") {
            if (!lookFlw_btn) {
                lookFlw_btn = std::make_shared<element::ZAV_Scale9Button>(
                    global::GlobalLanguageStr::getStr(Value(90367), ""), 180, 72, "UI_btn_normalFun_0000", true, true);
                lookFlw_btn->setName(BTN_LOOK);
                lookFlw_btn->addEventListener(Event::TRIGGERED, listen(this, &PanelPVPEliteGroupSelect::clickHandler));
                addChild(lookFlw_btn);
            }
            lookFlw_btn->setX(bx + (bw - lookFlw_btn->width()) / 2);
            lookFlw_btn->setY(award->y() + award->height() + 10);
            lookFlw_btn->setVisible(true);
            _freshBattle_btn->setVisible(false);
        }
        // Lines and buttons first, then the losers of both semi-finals and of the final; a loser
        // is searched among the portraits made above.
        updateWinLine(user_group_4, mBracket.roundMatches(2), mBracket.roundMatches(1));
        markLosers(mBracket.roundMatches(2));
        markLosers(mBracket.roundMatches(1));
    } else {
        center_sprite->setVisible(true);
        win_center_sprite->setVisible(false);
        const Value players = mBracket.groupUsers(_group);
        for (std::size_t i = 0; i < players.length() && i < 8; ++i) {
            auto head = std::make_shared<headSprite>(players[i], onTouch);
            head->setX(arrayX[i]);
            head->setY(arrayY[i]);
            // Eight portraits share the group board, so they are drawn at 0.8; the four finalists
            // keep full size.
            head->setScale(0.8);
            center_sprite->addChild(head);
            headGroup.push_back(head);
        }
        // Puts the buttons back to the state without results. updateLine changes them only for
        // rounds that have matches, so the previous group's state would otherwise remain.
        updateBtn(32);
        bet_team_16 = players;
        // The number is the count of matches of that round in all four groups: 16 means four here,
        // 8 means two, 4 means the group's final. The lists are fields because clickNamed reads
        // them on a later tap.
        battle_group_16 = mBracket.groupMatches(_group, 16);
        battle_group_8 = mBracket.groupMatches(_group, 8);
        battle_group_4 = mBracket.groupMatches(_group, 4);
        bet_team_8 = mBracket.roundTwoPlayers(_group);
        bet_team_4 = mBracket.finalPlayers(_group);
        updateLine(battle_group_16, battle_group_8, battle_group_4);
        markLosers(battle_group_16);
        markLosers(battle_group_8);
        markLosers(battle_group_4);
    }
    // Centres the board in the space below GROUP_Y: half of what the board leaves free, added to
    // GROUP_Y. Both boards get the place, whichever is visible.
    const double y = (bh - GROUP_Y - GROUP_HEIGHT) / 2 + GROUP_Y;
    for (auto* box : {&center_sprite, &win_center_sprite}) {
        (*box)->setX(5);
        (*box)->setY(y);
    }
    // Comes last, as it marks portraits that must exist, and after markLosers so that the bet mark
    // lies on top.
    signBetGroup();
}

// Compares each loser with each portrait on the board. A loser who isn't shown here matches none
// and is passed over.
void PanelPVPEliteGroupSelect::markLosers(const Value& matches) {
    for (std::size_t m = 0; m < matches.length(); ++m) {
        const Value& loser = ExtremeBracket::loserOf(matches[m]);
        for (const auto& head : headGroup)
            if (ExtremeBracket::samePlayer(head->msg(), loser)) head->setEnabled(false);
    }
}

void PanelPVPEliteGroupSelect::refreshPanel() {
    // signBetGroup returns early when there is no bet, so an old label has to be removed here.
    clearTip();
    groupSelect();
    changeGroup(GlobalData::s_extreme_groupIndex);
    // A new record: the bars are checked again (a bar that ended waits for this).
    checkTimer();
}

void PanelPVPEliteGroupSelect::selectTab(int index) {
    if (!mTabBar) return;
    // Setting a new index redraws through the tab bar's change callback. For the index already
    // selected the handler is called directly, so the board is redrawn in that case too.
    if (mTabBar->selectedIndex() != index) mTabBar->setSelectedIndex(index);
    else tabBar_changeHandler(nullptr);
}

void PanelPVPEliteGroupSelect::findMyGroup() {
    if (!mBuilt) return;
    const Value& user = GlobalData::s_userData();
    // Negative when the player is not in the bracket.
    const int own = mBracket.groupOf(user["uid"], user["zone"]);
    const Value phase = GlobalFunction::getExtremeTime();
    // Once the groups are decided, or outside the battle phase, the last tab is chosen, even for a
    // player with a group of their own. With "battle" and timeNum 1, a player of group 2 gets tab
    // 2, and a player without a group stays on the current tab.
    if (timeOf(phase) != "battle" || numberOf(phase["timeNum"]) >= 3) {
        selectTab(4);
    } else if (own >= 0) {
        GlobalData::s_extreme_groupIndex = own;
        selectTab(own);
    } else {
        tabBar_changeHandler(nullptr);
    }
}

double PanelPVPEliteGroupSelect::betLabelX(int group, const Value& clientPhase) {
    // From round index 3 the label moves over the last tab. The step of 110 is the tab width 105
    // plus the gap 5, and 40 is the bar's x: group 2 gives 40 + 220 = 260, the last tab 480.
    const bool late = timeOf(clientPhase) == "battle" && numberOf(clientPhase["timeNum"]) > 2;
    return 40 + 110 * (late ? 4 : group);
}

void PanelPVPEliteGroupSelect::signBetGroup() {
    const Value& gamble = GlobalData::s_useExtreme()["gamble"];
    if (gamble.isNullish()) return;
    // Index 2 of the bet is the backed player as [uid, zone].
    const Value& target = gamble[std::size_t{2}];
    const int group = mBracket.groupOf(target[std::size_t{0}], target[std::size_t{1}]);
    if (group >= 0) {
        // changeGroup gets here on every tab change, so the former label is removed before a new
        // one is made.
        clearTip();
        _quad = std::make_shared<engine::display::Quad>(105, 20, 0x171717);
        _quad->setTouchable(false);
        _txt = GlobalFunction::createTextField(100, 20, global::GlobalLanguageStr::getStr(Value(90361), ""), "", 15,
                                               0x008000, true);
        _txt->setTouchable(false);
        const double x = betLabelX(group, GlobalFunction::getExtremeTime());
        _quad->setX(x);
        _quad->setY(140);
        _txt->setX(x);
        _txt->setY(140);
        addChild(_quad);
        addChild(_txt);
    }
    // Runs even if no group was found for the target, and works on both boards since it looks only
    // at the portraits shown now.
    for (const auto& head : headGroup)
        if (ExtremeBracket::samePlayer(head->msg(), target)) head->setQuad(true);
}

void PanelPVPEliteGroupSelect::clearAll() {
    for (auto& head : headGroup) {
        head->clear();
        head->removeFromParent(true);
    }
    headGroup.clear();
}

// Also called before a label exists, with both pointers null.
void PanelPVPEliteGroupSelect::clearTip() { screen::removeAndDispose(_quad, _txt); }

// ---- Count-downs ----

PanelPVPEliteGroupSelect::TimerPlan PanelPVPEliteGroupSelect::timerPlan(const Value& record, const Value& t,
                                                                        double now) {
    TimerPlan plan;
    const std::string time = timeOf(t);
    const double next = numberOf(t["next"]);
    // `next` is in milliseconds: 90000 gives a bar of 90 seconds. A value that is not finite
    // counts as no time left.
    const double left = std::isfinite(next) ? next / 1000 : 0;
    // In this phase the first bar shows its end text at once and the second one counts down.
    if (time == "grant") {
        plan.first = {true, 0, 90349, 0, 0};
        plan.second = {true, left, 0, 90350, 0};
        return plan;
    }
    std::int32_t round = 0;
    if (time == "battle") {
        static constexpr std::int32_t kRound[] = {90343, 90342, 90341, 90340, 90339};
        const double n = numberOf(t["timeNum"]);
        // The range test also rejects NaN before the cast to an index. Outside 0 to 4 round stays
        // 0, and refreshBar turns that into an empty name.
        if (n >= 0 && n <= 4) round = kRound[static_cast<int>(n)];
    }
    plan.first = {true, left, 90349, 90344, round};
    const Value& data = record["phase_data"];
    // Without window data the second plan stays untouched, so checkTimer leaves that bar as it is.
    if (data.isNullish()) return plan;
    const std::string phase = record["phase"].isString() ? record["phase"].asString() : std::string();
    const Value w = GlobalFunction::getExtremeStartEndTime(phase, data[std::size_t{0}].toInt32());
    const double start = numberOf(w["start"]);
    const double team = numberOf(w["team"]);
    const double fans = numberOf(w["fans"]);
    // Less than a full second counts as over, so no bar starts with almost nothing left. With
    // start 0, team 60000 and fans 90000: at 20000 the bar shows 40 seconds for teams, at 59500 it
    // shows 30.5 for support, at 89500 the end text. A time before start also gets the end text.
    if (now >= start && team - now >= 1000)
        plan.second = {true, (team - now) / 1000, 0, 90345, 0};
    else if (now >= start && fans - now >= 1000)
        plan.second = {true, (fans - now) / 1000, 0, 90346, 0};
    else
        plan.second = {true, 0, 90347, 0, 0};
    return plan;
}

void PanelPVPEliteGroupSelect::refreshBar(int index, const BarPlan& plan) {
    auto& bar = index == 1 ? _timer1 : _timer2;
    // Each bar is made on first use with a name of its own. The layout callback carries the index
    // so that one method can place both.
    if (!bar)
        bar = std::make_shared<element::ZAV_TimeStatus>(index == 1 ? "panelpvpelite1" : "panelpvpelite2",
                                                        [this, index](double w) { barLayout(index, w); });
    const std::string endText = plan.endText ? text(plan.endText) : "";
    // Text 90344 has a place for the round's name; the others are used as they are, and 0 means no
    // text.
    const std::string info = plan.infoText == 90344 ? text(90344, plan.roundText ? text(plan.roundText) : "")
                             : plan.infoText     ? text(plan.infoText)
                                                 : "";
    // Only a bar that counts asks for a new check at its end; one with no time left shows its
    // end text until the record or the phase changes.
    element::ZAV_TimeStatus::OverFun over;
    if (plan.checksAtEnd()) over = subscriptions().guard([this] { checkTimer(); });
    bar->refresh(plan.seconds, endText, info, std::move(over), "", false);
}

void PanelPVPEliteGroupSelect::checkTimer() {
    // If a refresh ran its end handler at once, it would come back here while the bars are being
    // updated. The flag ends that loop.
    if (mInCheckTimer) return;
    mInCheckTimer = true;
    ++mCheckTimerRuns;
    // One plan is worked out for both bars from the same moment, so they can't disagree about the
    // phase.
    const TimerPlan plan = timerPlan(GlobalData::s_useExtreme(), GlobalFunction::getExtremeTime(), nowMs());
    if (plan.first.touched) refreshBar(1, plan.first);
    if (plan.second.touched) refreshBar(2, plan.second);
    const auto& b = mImg9_baseBg;
    const double bx = b ? b->x() : 0;
    const double bw = b ? b->width() : 640;
    if (_timer1) {
        _timer1->setScaleX(0.8);
        _timer1->setScaleY(0.8);
        _timer1->setVisible(true);
        _timer1->setY(165);
        _timer1->setX(bx + bw / 2);
        // Added once; on later runs the bar keeps its parent and its place in the drawing order.
        if (!_timer1->parent()) addChild(_timer1);
    }
    if (_timer2) {
        _timer2->setScaleX(0.8);
        _timer2->setScaleY(0.8);
        _timer2->setVisible(true);
        _timer2->setY(190);
        // Placed for an assumed width of 204: on a panel 640 wide that gives 218. barLayout
        // corrects it with the real width when the bar reports one.
        _timer2->setX(bx + (bw - 204) / 2);
        if (!_timer2->parent()) addChild(_timer2);
    }
    mInCheckTimer = false;
}

void PanelPVPEliteGroupSelect::barLayout(int index, double) {
    auto& bar = index == 1 ? _timer1 : _timer2;
    // The callback is handed to the bar's constructor, so a call made during construction finds
    // the pointer still empty.
    if (!bar) return;
    const auto& b = mImg9_baseBg;
    const double bx = b ? b->x() : 0;
    const double bw = b ? b->width() : 640;
    // Uses the bar's current width, which includes its 0.8 scale, rather than the width passed in.
    bar->setX(bx + (bw - bar->width()) / 2);
    bar->setY(index == 1 ? 165 : 190);
    bar->setVisible(true);
}

// ---- The bet buttons' pulse ----

bool PanelPVPEliteGroupSelect::betWindowOpen(const Value& record, const Value& clientPhase, double now) {
    if (timeOf(clientPhase) != "battle") return false;
    const Value& data = record["phase_data"];
    if (!data.isArray() || data[std::size_t{0}].isNullish()) return false;
    const std::string phase = record["phase"].isString() ? record["phase"].asString() : std::string();
    const Value w = GlobalFunction::getExtremeStartEndTime(phase, data[std::size_t{0}].toInt32());
    const double start = numberOf(w["start"]);
    const double fans = numberOf(w["fans"]);
    // The start belongs to the window, the end does not: with 1000 and 5000, 1000 is open and 5000
    // closed. NaN on either side reads as closed.
    return start <= now && now < fans;
}

void PanelPVPEliteGroupSelect::pulseButtons(double now) {
    const bool open = betWindowOpen(GlobalData::s_useExtreme(), GlobalFunction::getExtremeTime(), now);
    // Outside the window no icon is touched, so the pulse stops at the size it has reached.
    if (!open) return;
    for (auto& [name, b] : mButtons) b->pulse(true);
}

void PanelPVPEliteGroupSelect::onENTER_FRAME(Event*) { pulseButtons(nowMs()); }

double PanelPVPEliteGroupSelect::pulseScale(const std::string& field) const {
    const auto b = button(field);
    return b ? b->iconScale() : 0;
}

// ---- Buttons and lines ----

std::shared_ptr<PanelPVPEliteGroupSelect::betButton> PanelPVPEliteGroupSelect::button(const std::string& field) const {
    // Expects the lower-case name; an unknown one gives null, which updateBtn skips.
    for (const auto& [name, b] : mButtons)
        if (name == field) return b;
    return nullptr;
}

// Several callers use the result without a null check, so the names given in setUI must stay in
// step with theirs, and such calls belong between setUI and tear-down.
std::shared_ptr<PanelPVPEliteGroupSelect::lineSprite> PanelPVPEliteGroupSelect::line(const std::string& field) const {
    for (const auto& [name, l] : mLines)
        if (name == field) return l;
    return nullptr;
}

// The number names the stage reached: 32 without results, then 16, 8, 4, 2 and 1 as each round
// gets its results. updateLine and updateWinLine call it in falling order, so the last call with
// results decides what is seen.
void PanelPVPEliteGroupSelect::updateBtn(int _num) {
    // One cell: shown (1), hidden (0), and enabled (1), disabled (0) or left (-1).
    struct Cell { const char* field; bool visible; int enabled; };
    auto apply = [this](std::initializer_list<Cell> cells) {
        for (const Cell& c : cells) {
            const auto b = button(c.field);
            if (!b) continue;
            b->setVisible(c.visible);
            if (c.enabled >= 0) b->setEnabled(c.enabled == 1);
        }
    };
    auto firstRound = [&](bool visible, int enabled) {
        apply({{"action_1", visible, enabled}, {"action_2", visible, enabled}, {"action_3", visible, enabled},
               {"action_4", visible, enabled}});
    };
    auto firstLooks = [&](bool visible) {
        apply({{"look_1", visible, -1}, {"look_2", visible, -1}, {"look_3", visible, -1}, {"look_4", visible, -1}});
    };
    switch (_num) {
        case 32:
            // The first matches take bets. The later ones are shown but disabled, since their
            // players are not known yet; a tap on them leads to a message.
            firstRound(true, 1);
            apply({{"action_5", true, 0}, {"action_6", true, 0}, {"action_7", true, 0}});
            firstLooks(false);
            apply({{"look_5", false, -1}, {"look_6", false, -1}, {"look_7", false, -1}});
            break;
        case 16:
            // Played matches swap the bet button for the view button, and the next round's bet
            // buttons become enabled. The group's final still waits for its players.
            firstRound(false, -1);
            apply({{"action_5", true, 1}, {"action_6", true, 0}, {"action_7", true, 1}});
            firstLooks(true);
            apply({{"look_5", false, -1}, {"look_6", false, -1}, {"look_7", false, -1}});
            break;
        case 8:
            firstRound(false, -1);
            apply({{"action_5", false, -1}, {"action_6", true, 1}, {"action_7", false, -1}});
            firstLooks(true);
            apply({{"look_5", true, -1}, {"look_6", false, -1}, {"look_7", true, -1}});
            break;
        case 4:
            firstRound(false, -1);
            apply({{"action_5", false, -1}, {"action_6", false, -1}, {"action_7", false, -1}});
            firstLooks(true);
            apply({{"look_5", true, -1}, {"look_6", true, -1}, {"look_7", true, -1}});
            // Prepares the other board: both semi-finals can be bet on, the final is shown
            // disabled. The -1 keeps the enabled state those two buttons were made with; no case
            // here changes it.
            apply({{"win_action_1", true, -1}, {"win_action_2", true, 0}, {"win_action_3", true, -1},
                   {"win_look_1", false, -1}, {"win_look_2", false, -1}, {"win_look_3", false, -1}});
            if (mTabBar) {
                // A finished group final also unlocks the last tab, even if the phase read in
                // setUI had it closed.
                mGroupEOpen = true;
                mTabBar->setChildStatus(4, true, [this](int index) { setInfo(index); });
            }
            break;
        case 2:
            // Semi-finals played: they can be viewed and the final takes bets.
            apply({{"win_action_1", false, -1}, {"win_action_2", true, 1}, {"win_action_3", false, -1},
                   {"win_look_1", true, -1}, {"win_look_2", false, -1}, {"win_look_3", true, -1}});
            break;
        case 1:
            apply({{"win_action_1", false, -1}, {"win_action_2", false, -1}, {"win_action_3", false, -1},
                   {"win_look_1", true, -1}, {"win_look_2", true, -1}, {"win_look_3", true, -1}});
            break;
        default:
            break;
    }
}

void PanelPVPEliteGroupSelect::updateLine(const Value& _arr16, const Value& _arr8, const Value& _arr4) {
    if (_arr16.length() > 0) {
        updateBtn(16);
        for (std::size_t i = 0; i < _arr16.length() && i < 4; ++i) {
            const bool first = ExtremeBracket::firstWon(_arr16[i]);
            // The mirrored sprites (1 and 3) draw their top arm at the lower slot.
            const bool lit = (i == 0 || i == 2) ? first : !first;
            // Example: in match 1 the first player wins. Sprite 1 is upside down, so false lights
            // its bottom arm, which is the upper one on screen, next to slot 2.
            if (auto l = line("line_" + std::to_string(i))) l->setLineColor16(lit);
        }
    }
    if (_arr8.length() > 0) {
        updateBtn(8);
        for (std::size_t i = 0; i < _arr8.length() && i < 2; ++i) {
            const bool r = ExtremeBracket::firstWon(_arr8[i]);
            // A second-round match joins two neighbouring lines: match 0 uses line_0 and line_1,
            // match 1 line_2 and line_3. The winner's connector is lit, the loser's is set to
            // grey.
            if (auto l = line("line_" + std::to_string(2 * i))) l->setLineColor8(r);
            if (auto l = line("line_" + std::to_string(2 * i + 1))) l->setLineColor8(!r);
        }
    }
    if (_arr4.length() > 0) {
        updateBtn(4);
        for (std::size_t i = 0; i < _arr4.length(); ++i) {
            const bool r = ExtremeBracket::firstWon(_arr4[i]);
            // The left finalist's way runs over line_0, the right one's over line_2; the other two
            // have their outgoing part hidden.
            line("line_0")->setLineColor4(r);
            line("line_2")->setLineColor4(!r);
        }
    }
}

void PanelPVPEliteGroupSelect::updateWinLine(const Value& _arr, const Value& _arr2, const Value& _arr3) {
    if (_arr.length() > 0) updateBtn(4);
    // On this board each finalist has one line, so a semi-final lights connectors, not arms.
    if (_arr2.length() > 0) {
        updateBtn(2);
        const bool r0 = ExtremeBracket::firstWon(_arr2[std::size_t{0}]);
        line("win_line_0")->setLineColor8(r0);
        line("win_line_1")->setLineColor8(!r0);
        // The second semi-final may not be in the list yet; its lines are then left as they are.
        if (_arr2.length() > 1) {
            const bool r1 = ExtremeBracket::firstWon(_arr2[std::size_t{1}]);
            line("win_line_2")->setLineColor8(r1);
            line("win_line_3")->setLineColor8(!r1);
        }
    }
    if (_arr3.length() > 0) {
        updateBtn(1);
        const bool r = ExtremeBracket::firstWon(_arr3[std::size_t{0}]);
        line("win_line_0")->setLineColor4(r);
        line("win_line_2")->setLineColor4(!r);
    }
    line("win_line_1")->hideVLine();
    line("win_line_3")->hideVLine();
}

// ---- Actions ----

void PanelPVPEliteGroupSelect::onTOUCH(TouchEvent* _event) {
    // Acts when the finger is lifted over the award picture, unlike the portraits, which react on
    // touch down.
    if (!_event || !award || !_event->getTouch(award.get(), TouchPhase::ENDED)) return;
    GlobalFunction::showPanel_Center("panel_pvpwingift", false, true, Value::null(), false);
}

void PanelPVPEliteGroupSelect::setInfo(int) {
    // The phase is read again at the tap, so nothing pops up once the last four are playing.
    if (battleBefore(GlobalFunction::getExtremeTime(), 3)) popMsg();
}

void PanelPVPEliteGroupSelect::popMsg() {
    GlobalFunction::popAlert("", global::GlobalLanguageStr::getStr(Value(90356), ""), std::nullopt, true);
}

void PanelPVPEliteGroupSelect::clickHandler(Event* _e) {
    auto* target = _e ? dynamic_cast<engine::display::DisplayObject*>(_e->currentTarget()) : nullptr;
    if (!target) return;
    const std::string name = target->name();
    std::string field = name;
    for (char& c : field) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto b = button(field);
    // The refresh and fans buttons are not in mButtons and count as enabled.
    clickNamed(name, b ? b->enabled() : true);
}

void PanelPVPEliteGroupSelect::clickNamed(const std::string& n, bool enabled) {
    if (n == BTN_LOOK) {
        // The winner of the single last match is the champion.
        const Value champion = mBracket.roundWinners(1)[std::size_t{0}];
        if (!champion.isArray()) return;   // no final result yet: no fans to show
        shape::openWith(shape::ExtremeFanCtx{champion[std::size_t{0}], champion[std::size_t{1}]}, "center_pvp_elite_fans");
        return;
    }
    if (n == BTN_FRESH) {
        net::SendServiceRPCFun::send_user_get_my_extreme(
            screen::guardedReply(
                *this,
                [](const Value& re) {
                    const Value& data = re[net::SendAndSelect::DATA];
                    // An undefined reply is stored as null, which groupSelect treats as no record
                    // and so keeps the old bracket.
                    GlobalData::s_useExtreme(data.isUndefined() ? Value::null() : data);
                },
                [this](const Value&) {
                    // The bracket is rebuilt from the stored record before anything is drawn from
                    // it; the count-downs follow because their windows may have changed.
                    groupSelect();
                    clearAll();
                    changeGroup(GlobalData::s_extreme_groupIndex);
                    checkTimer();
                }),
            Value::null());
        return;
    }
    struct Match { const char* bet; const char* look; int level; std::function<Value()> pair; std::function<Value()> match; };
    // Both helpers keep a reference to their list and cut it when called. The lists must outlive
    // the table, which is why the winners and matches below are named locals and not temporaries.
    // From 4, the slice holds players 4 and 5, the third match.
    auto pairOf = [](const Value& list, std::size_t from) { return [&list, from] { return ExtremeBracket::slice(list, from, from + 2); }; };
    auto entryOf = [](const Value& list, std::size_t i) { return [&list, i] { return list[i]; }; };
    const Value winners4 = mBracket.roundWinners(4);
    const Value winners2 = mBracket.roundWinners(2);
    const Value battle2 = mBracket.roundMatches(2);
    const Value battle1 = mBracket.roundMatches(1);
    // Each row ties two button names to the round level handed to the bet screen, the pair of
    // players and the match entry. Number 7 is the second match of round two and 6 the group's
    // final, so the index does not follow the name.
    const Match matches[] = {
        {"ACTION_1", "LOOK_1", 0, pairOf(bet_team_16, 0), entryOf(battle_group_16, 0)},
        {"ACTION_2", "LOOK_2", 0, pairOf(bet_team_16, 2), entryOf(battle_group_16, 1)},
        {"ACTION_3", "LOOK_3", 0, pairOf(bet_team_16, 4), entryOf(battle_group_16, 2)},
        {"ACTION_4", "LOOK_4", 0, pairOf(bet_team_16, 6), entryOf(battle_group_16, 3)},
        {"ACTION_5", "LOOK_5", 1, pairOf(bet_team_8, 0), entryOf(battle_group_8, 0)},
        {"ACTION_7", "LOOK_7", 1, pairOf(bet_team_8, 2), entryOf(battle_group_8, 1)},
        {"ACTION_6", "LOOK_6", 2, pairOf(bet_team_4, 0), entryOf(battle_group_4, 0)},
        {"WIN_ACTION_1", "WIN_LOOK_1", 3, pairOf(winners4, 0), entryOf(battle2, 0)},
        {"WIN_ACTION_3", "WIN_LOOK_3", 3, pairOf(winners4, 2), entryOf(battle2, 1)},
        {"WIN_ACTION_2", "WIN_LOOK_2", 4, pairOf(winners2, 0), entryOf(battle1, 0)},
    };
    for (const Match& m : matches) {
        if (n == m.bet) {
            if (enabled) gotoBetScreen(m.pair(), m.level);
            else popMsg();
            return;
        }
        if (n == m.look) {
            const Value match = m.match();
            // A match without an entry has not been played; the tap is ignored.
            if (!match.isArray()) return;
            if (ExtremeBracket::hasNoReport(match)) {
                GlobalFunction::popError(global::GlobalLanguageStr::getLanguageStr(Value(32009)), false, "A_1207_5");
                return;
            }
            const Value pair = m.pair();
            // Index 3 of a match is the id of its report, sent as text, or as null if it has none.
            const Value& id = match[std::size_t{3}];
            openPopViewFans(pair[std::size_t{0}], pair[std::size_t{1}], id.isNullish() ? Value::null() : Value(id.toString()));
            return;
        }
    }
}

void PanelPVPEliteGroupSelect::gotoBetScreen(const Value& _arr, int _level) {
    const Value& a = _arr[std::size_t{0}];
    const Value& b = _arr[std::size_t{1}];
    // A pair may be incomplete while the round before is still open; without both players there is
    // nothing to ask for.
    if (!a.isArray() || !b.isArray()) {
        platform::utils::trace("[PanelPVPEliteGroupSelect] the match has no two players yet; nothing sent");
        return;
    }
    // The level and the pair are handed over before the request, the teams when the reply is read,
    // and the screen opens last, so it finds its data waiting.
    shape::handOver(shape::ExtremeMatchCtx{_level, _arr});
    net::SendServiceRPCFun::send_user_get_battle_users(
        screen::guardedReply(
            *this,
            [](const Value& re) {
                const Value teams = global::TournamentRecords::readMatchRecord(re);
                // Only a readable record is handed over, so the receiver gets an array or nothing.
                if (teams.isArray()) shape::handOver(shape::ExtremeTeamCtx{teams});
            },
            [](const Value&) { shape::openExtremeScreen("center_pvp_elite_bet"); }),
        Value::newObject({{"users", Value::newArray({Value::newArray({a[std::size_t{0}], a[std::size_t{1}]}),
                                                     Value::newArray({b[std::size_t{0}], b[std::size_t{1}]})})}}));
}

// The two player arguments are not used; the report id alone selects the playback, and the whole
// reply goes to the view screen.
void PanelPVPEliteGroupSelect::openPopViewFans(const Value&, const Value&, const Value& _id) {
    net::SendServiceRPCFun::send_user_get_combat_playback(
        screen::guardedReply(
            *this, [](const Value& re) { shape::handOver(shape::ExtremeReportCtx{re}); },
            [](const Value&) { shape::openExtremeScreen("center_pvp_elite_view"); }),
        Value::newObject({{"cpb_id", _id}, {"ebi", getBattleIndex(_id)}}));
}

// ---- Tear-down and test views ----

void PanelPVPEliteGroupSelect::onREMOVED_FROM_STAGE(Event* _event) {
    // The pulse stops first, since it walks over the buttons that are released below.
    removeEventListeners(Event::ENTER_FRAME);
    // The portraits go before their boards, so that each is cleared while it is still in
    // headGroup.
    clearAll();
    for (auto* box : {&center_sprite, &win_center_sprite}) {
        if (*box) utils::EngineTools::removeChildrenClear(box->get(), true, true);
    }
    // These lists share ownership of the sprites and would keep disposed buttons and lines
    // reachable by name.
    mButtons.clear();
    mLines.clear();
    screen::removeAndDispose(center_sprite, win_center_sprite);
    // The line containers were children of the boards and went with them, so the pointers are just
    // dropped here.
    screen::forget(line_sprite, win_line_sprite);
    clearTip();
    // From here on late tab changes and bus events return at their first check.
    mBuilt = false;
    screen::removeAndDispose(_timer1, _timer2);
    // The base class goes last, after the parts this screen added are gone.
    PanelCenterMainAvatar::onREMOVED_FROM_STAGE(_event);
}

std::optional<PanelPVPEliteGroupSelect::ButtonState> PanelPVPEliteGroupSelect::buttonState(const std::string& field) const {
    const auto b = button(field);
    if (!b) return std::nullopt;
    // getBounds wants a non-const target; the cast gives the bounds in this panel's coordinates
    // and changes nothing.
    auto* self = const_cast<PanelPVPEliteGroupSelect*>(this);
    return ButtonState{b->visible(), b->enabled(), b->getBounds(self)};
}

std::vector<std::string> PanelPVPEliteGroupSelect::portraits() const {
    std::vector<std::string> out;
    // "x" marks a knocked-out player and "*" the backed one: uid 12 with both reads "12x*".
    for (const auto& head : headGroup)
        out.push_back(head->uid() + (head->knockedOut() ? "x" : "") + (head->betOn() ? "*" : ""));
    return out;
}

std::vector<std::string> PanelPVPEliteGroupSelect::litParts(const std::string& field) const {
    const auto l = line(field);
    // An unknown name gives the same empty list as a line with nothing lit.
    return l ? l->lit() : std::vector<std::string>{};
}

}  // namespace com::pelvan::game::ui::panel
