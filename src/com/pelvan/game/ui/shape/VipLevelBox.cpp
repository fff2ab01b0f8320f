/*
 * Turns the player's VIP state into display objects in two steps: static functions work out texts,
 * places and gift entries as plain values, and the member methods build sprites from those values
 * on the panel. setVIPUI tears the strip down and rebuilds it as status lines or as the
 * first-charge gift, and onSetVIPInfo lays the comparison box under it. Both read the panel's
 * mListY, which the strip builders may first set to 90, so a strip has to be built before anything
 * is placed by that value. The panel's list is moved, resized and hidden from here as well.
 */
#include "com/pelvan/game/ui/shape/VipLevelBox.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/display/ScrollScreenForTxt.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/VipTabFills.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::shape {

using com::pelvan::display::TextFieldHtmlRenderer;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalTextStyle;
using platform::Value;
using utils::Tools;

namespace {

constexpr const char* SHOW_VIP_INFO = "show_vip_info";
// The height the pop-up's status lines take above its list.
constexpr double STATUS_LINES_HEIGHT = 80;

// A grid narrowed where the picture is smaller than it, so that every slice keeps a point.
platform::geom::Rectangle fitted(const std::string& picture, platform::geom::Rectangle grid) {
    // Without a texture there is no size to fit to, so the grid is passed on unchanged.
    const auto texture = GlobalFunction::getTexture(picture);
    if (!texture) return grid;
    const double w = texture->width(), h = texture->height();
    // The 1 taken off is the point left for the slice beyond the grid. With a grid at x 30 and
    // width 50, a picture 70 wide gives min(50, 70 - 30 - 1) = 39, and 30 + 39 leaves one point on
    // the right.
    const double gw = std::min(grid.width, w - grid.x - 1), gh = std::min(grid.height, h - grid.y - 1);
    // A picture that ends before the grid's start gives a result of 0 or less; that side then
    // keeps its given size.
    if (gw > 0) grid.width = gw;
    if (gh > 0) grid.height = gh;
    return grid;
}

std::shared_ptr<lattice::display::Scale9Image> nineSlice(const std::string& picture, int w, int h,
                                                         platform::geom::Rectangle grid) {
    // w and h are the size to draw at; the grid is fitted to the texture's own size, not to these.
    return GlobalFunction::createScale9Image(picture, w, h, fitted(picture, grid));
}

// A gift value that counts: present and not 0, the empty text or false.
bool counts(const Value& v) {
    if (v.isNullish()) return false;
    if (v.isBool()) return v.toBoolean();
    if (v.isNumber()) return v.toNumber() != 0;
    if (v.isString()) return !platform::ToString(v).empty();
    // Objects and arrays count whatever they hold, even when they are empty.
    return true;
}

std::string statusText(int id, const std::optional<std::string>& arg) {
    // An absent argument differs from an empty one: without it the text is fetched unfilled, while
    // an empty string is still put into its placeholder.
    return arg ? global::text(id, *arg) : global::text(id);
}

}  // namespace

const VipLevelBox::Differences& VipLevelBox::differences(Variant variant) {
    // The member defaults in Differences are the screen's column, so changing a default changes
    // the screen, and the pop-up too wherever the list below doesn't set that member. Both objects
    // are function statics, which is why a box can hold a plain reference to one for its whole
    // life.
    static const Differences screen{};
    static const Differences popUp = [] {
        Differences d;
        d.goPayScale9 = true;
        d.statusBackground = false;
        d.statusMovesList = true;
        d.noPayListKeepsVisible = true;
        d.giftTabCase = false;
        d.palettePlain = false;
        d.lineSize = 20;
        d.centredTitle = true;
        d.firstMovesListTo90 = true;
        d.vipTitleNeedsVipSwitch = true;
        d.showAwardNumber = false;
        d.centredGiftPivot = true;
        d.equipSize = 72;
        d.equipStep = 100;
        d.avatarScale = 0.72;
        d.avatarY = -2;
        d.avatarStep = 102;
        d.otherStep = 100;
        d.goldCaptionAsAmount = false;
        d.captionSize = 15;
        d.captionY = 70;
        d.rowHalfStep = 50;
        return d;
    }();
    return variant == Variant::Screen ? screen : popUp;
}

VipLevelBox::StatusLines VipLevelBox::statusLines(const Differences& d, bool giftTab, int vipLv,
                                                  double vipSecondsLeft, const std::string& timeText,
                                                  const std::string& rateText) {
    StatusLines lines;
    // The gift tab is tested first, so its two hints win over the player's level and time left.
    // Variants without giftTabCase fall through to the level cases even when giftTab is true.
    if (d.giftTabCase && giftTab) {
        lines.firstId = 20318;
        lines.secondId = 20319;
    } else if (vipLv < 1) {
        lines.firstId = 20200;
        // This case has a single line, so it sits lower than the default 12; secondId stays 0,
        // which tells buildStatusLines to stop after the first line.
        lines.firstY = 30;
    } else if (vipSecondsLeft > 0) {
        // The time left and the point rate in the texts that say them (the gift tab's two hints
        // are texts of their own).
        lines.firstId = 20190;
        lines.firstArg = timeText;
        lines.secondId = 20201;
        lines.secondArg = rateText;
    } else {
        lines.firstId = 90116;
        lines.secondId = 90117;
    }
    return lines;
}

VipLevelBox::Half VipLevelBox::half(int side, int vipLv, int vipId, int cap, double stageWidth,
                                    double pictureWidth) {
    Half h;
    // Half the picture's width in whole points; the places below are built on it. The examples
    // here take a picture 300 wide, so u = 150, on a stage 640 wide.
    const double u = std::trunc(pictureWidth / 2);
    if (side == 0) {
        // Nothing is compared on the left when the player has the chosen level, has no VIP level
        // or stands exactly at the cap.
        if (vipLv == vipId || vipLv < 1 || vipLv == cap) {
            h.empty = true;
            return h;
        }
        h.level = vipLv;
        // The negative x pushes the picture's left half off the stage: 20 - 150 = -130. The view
        // at 140 inside it then starts at stage x 10 and, being 140 wide, ends at 150.
        h.x = 20 - u;
        h.viewX = u - 10;
        h.viewWidth = u - 10;
        h.label = true;
        return h;
    }
    h.level = vipId;
    h.mirrored = true;
    h.color1 = 0x00FF33;
    h.viewX = 30;
    // Beside a left half the picture hangs over the right edge, x = 640 - 150 - 20 = 470, and the
    // text gets 140. Alone it is centred at (640 - 300) / 2 = 170 and the text gets 2 * 150 - 20 =
    // 280.
    if (paired(vipLv, vipId, cap)) {
        h.x = stageWidth - u - 20;
        h.viewWidth = u - 10;
    } else {
        h.x = std::trunc((stageWidth - pictureWidth) / 2);
        h.viewWidth = 2 * u - 20;
    }
    return h;
}

std::vector<std::pair<std::string, Value>> VipLevelBox::firstChargeEntries(const Differences& d, const Value& stage,
                                                                           const Value& gifts, bool vipSwitch) {
    std::vector<std::pair<std::string, Value>> entries;
    // The test is written as a negated "less than" so that NaN, for which each comparison is
    // false, also ends here with no entries.
    if (!stage.isNumber() || !(stage.toNumber() < 2)) return entries;
    const double s = stage.toNumber();
    // The order of insertion is the order of the gift row. Stage 0 can give "vip_title", "coin"
    // and then the gifts of record 0; stage 1 starts with "coin" and uses record 1.
    if (s == 0 && (!d.vipTitleNeedsVipSwitch || vipSwitch)) entries.emplace_back("vip_title", Value(1));
    if (s == 0 || s == 1) entries.emplace_back("coin", Value(-1));
    // The test s >= 0 has to come before the cast, because a negative number can't be turned into
    // an index. Without a usable record the entries gathered so far are still returned.
    const Value gift = gifts.isArray() && s >= 0 ? gifts[static_cast<std::size_t>(s)] : Value::undefined();
    if (!gift.isObject()) return entries;
    // A fixed list of types sets the order, whatever order the record has, and other members of
    // the record are left out. A record with gold 100 and medal 0 adds only "gold".
    for (const char* type : {"gold", "equip", "avatar", "medal", "mark", "score"})
        if (counts(gift[type])) entries.emplace_back(type, gift[type]);
    return entries;
}

int VipLevelBox::displayCap() {
    // The index is spelled as std::size_t so that it is taken as an array position.
    const Value cap = GlobalData::s_mConfig_simple["vip_config"][std::size_t{3}];
    return cap.isNumber() ? platform::ToInt32(cap.toNumber()) : 0;
}

VipLevelBox::VipLevelBox(screen::PanelCenterMainAvatar& panel, Variant variant)
    : mPanel(panel), mDiff(differences(variant)) {}

VipLevelBox::~VipLevelBox() = default;

void VipLevelBox::checkVIPUI(bool _vis) {
    // _vis reaches only the panel's list. The strip is turned visible on either value, so opening
    // the comparison box leaves the strip in sight.
    if (mBox_info) mBox_info->setVisible(true);
    if (mPanel.mList) mPanel.mList->setVisible(_vis);
}

void VipLevelBox::delVIPInfoBox() {
    // The list comes back first, even when no comparison box is open; onSetVIPInfo counts on this
    // and hides it again afterwards. The go-pay button goes too and returns only with the next
    // setVIPUI. isVIPInfo is left as it is.
    checkVIPUI(true);
    if (mBtn_goPay) mBtn_goPay->removeFromParent(true);
    if (mVIP_box) {
        // The halves are emptied before the box that holds them, while all three pointers are
        // still set.
        for (auto* part : {&mVIP_l, &mVIP_r, &mVIP_box})
            if (*part) utils::EngineTools::removeChildrenClear(part->get(), true, false);
        mVIP_box->removeFromParent(true);
        mVIP_l.reset();
        mVIP_r.reset();
        mVIP_box.reset();
    }
    mBtn_goPay.reset();
}

// Each call starts with a full teardown, so it can be repeated in any state. With _clear it ends
// there; otherwise _isMoney picks the first-charge gift over the status lines, and _isNoPayList
// adds the go-pay button to either.
void VipLevelBox::setVIPUI(bool _clear, bool _isMoney, bool _isNoPayList) {
    // The button is a child of mBox_info, so it is taken out before that sprite's children are
    // cleared.
    if (mBtn_goPay) {
        mBtn_goPay->removeFromParent(true);
        mBtn_goPay.reset();
    }
    if (mBox_info) {
        utils::EngineTools::removeChildrenClear(mBox_info.get(), true, false);
        screen::removeAndDispose(mBox_info);
    }
    // The row was a child of mBox_info and went with it; only the pointer is left to drop.
    mFirstRow.reset();
    for (auto* line : {&mTxt_VIPtime, &mTxt_VIPExp}) {
        if (!*line) continue;
        (*line)->dispose();
        line->reset();
    }
    // Cancelled before the early return, so a cleared strip no longer answers "show_vip_info".
    mShowVipInfo.cancel();
    if (_clear) return;

    mBox_info = std::make_shared<engine::display::Sprite>();
    const double W = GlobalData::s_mStageWidth;
    if (_isNoPayList) {
        if (mDiff.goPayScale9) {
            auto button = std::make_shared<element::ZAV_Scale9Button>(global::text(95010), 200, 80,
                                                                      element::ZAV_Scale9Button::BUTTON_NORMAL);
            button->setFontColor(0x171717);
            mBtn_goPay = button;
        } else {
            mBtn_goPay = GlobalFunction::createButtonEngine(
                "UI_bg_0_8_2_0000", Value::newObject({{"t", "開始充值金磚"}, {"fc", 0xFFFFFF}, {"fs", 40}}));
        }
        mBtn_goPay->setX(static_cast<int>((W - mBtn_goPay->width()) / 2));
        // A NaN mListY counts as 0. The value is read before the builders below can change it, and
        // buildFirstCharge later replaces this y with the height of its background.
        mBtn_goPay->setY(std::isnan(mPanel.mListY) ? 0 : mPanel.mListY);
        mPanel.subscriptions().listen(mBtn_goPay, engine::events::Event::TRIGGERED,
                                      [this](engine::events::Event*) {
                                          // onGoPay is looked up when the button is triggered, so
                                          // it may be assigned after the strip is built. The
                                          // handler holds a bare this inside the panel's
                                          // subscriptions, so the box must live as long as they
                                          // do.
                                          if (onGoPay) onGoPay();
                                      });
        mBox_info->addChild(mBtn_goPay);
    }
    if (!_isMoney) {
        buildStatusLines(_isNoPayList);
        // Only the status lines listen for a level to compare; in the first-charge state the event
        // has no effect here.
        mShowVipInfo = engine::events::Subscription::listen(GlobalData::s_mEventDispatcher, SHOW_VIP_INFO,
                                                           [this](engine::events::Event* e) { onShowVipInfo(e); });
        return;
    }
    buildFirstCharge(_isNoPayList);
}

void VipLevelBox::buildStatusLines(bool noPayList) {
    const double W = GlobalData::s_mStageWidth;
    if (mDiff.statusBackground) {
        auto bg = nineSlice("UI_bg_9slice_7_0000", 616, 105, platform::geom::Rectangle(30, 30, 50, 50));
        bg->setX(static_cast<int>((W - 616) / 2));
        mBox_info->addChild(bg);
    }
    if (mDiff.statusMovesList) {
        // The list starts under the two lines, which would otherwise cover its first row.
        mPanel.mListY = 90;
        if (mPanel.mList) {
            mPanel.mList->setY(90 + STATUS_LINES_HEIGHT);
            mPanel.mList->setHeight(static_cast<double>(GlobalData::s_center_height) - 118 - STATUS_LINES_HEIGHT);
        }
    }
    mBox_info->setY(std::isnan(mPanel.mListY) ? 0 : mPanel.mListY);
    mPanel.addChild(mBox_info);
    // The go-pay button is a child of this sprite and would vanish with it, so the pop-up skips
    // the switch in the no-pay-list mode. Elsewhere the strip shows only where checkIOSvip allows
    // it.
    if (!(mDiff.noPayListKeepsVisible && noPayList)) mBox_info->setVisible(GlobalFunction::checkIOSvip());

    // Without a selectedTab callback the tab is -1, which can't match 2, the gift tab's index.
    const int tab = selectedTab ? selectedTab() : -1;
    const StatusLines lines = statusLines(mDiff, tab == 2, GlobalFunction::getVipLv(), GlobalFunction::getVIPTimeS(),
                                          GlobalFunction::getVIPTimeTxt(), Tools::formateNum(GlobalFunction::getVipRate()));
    const auto& palette = mDiff.palettePlain ? GlobalTextStyle::COLOR_R_R_R_R : GlobalTextStyle::COLOR_W_R_R_Y;
    auto format = [&](const std::string& text, int lineMax) {
        return Tools::formatHtmlTextBr(
            Value::newArray({Tools::formatLineX(text, palette, lineMax, mDiff.lineSize, false, "left")}), "center");
    };
    auto centred = [this, W](std::shared_ptr<TextFieldHtmlRenderer> VipLevelBox::*field) {
        // The callback gets a pointer to the member, not to the renderer, and reads the field each
        // time it runs. After setVIPUI has reset the line it finds null and does nothing.
        return mPanel.subscriptions().guard([this, W, field](const std::vector<Value>&) {
            if (const auto& line = this->*field)
                line->setX(static_cast<int>((W - line->getTextSnapshotFrame().width) / 2));
        });
    };
    mTxt_VIPtime = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_VIPtime->setText(format(statusText(lines.firstId, lines.firstArg), 20));
    mTxt_VIPtime->setY(lines.firstY);
    // The line's width is measured from the renderer's snapshot, so centring is left to its layout
    // callback instead of being done here.
    mTxt_VIPtime->mLayoutFun = centred(&VipLevelBox::mTxt_VIPtime);
    mBox_info->addChild(mTxt_VIPtime);
    // mTxt_VIPExp stays null in this case, as setVIPUI has already reset it.
    if (lines.secondId == 0) return;
    mTxt_VIPExp = GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    mTxt_VIPExp->setText(format(statusText(lines.secondId, lines.secondArg), 30));
    // Placed relative to the first line, so it follows firstY: 12 + 35 = 47 with the default.
    mTxt_VIPExp->setY(mTxt_VIPtime->y() + 35);
    mTxt_VIPExp->mLayoutFun = centred(&VipLevelBox::mTxt_VIPExp);
    mBox_info->addChild(mTxt_VIPExp);
}

void VipLevelBox::buildFirstCharge(bool noPayList) {
    const double W = GlobalData::s_mStageWidth;
    auto bg = nineSlice("UI_bg_vip_buy_0_0000", 600, 200, platform::geom::Rectangle(40, 25, 30, 30));
    bg->setX(static_cast<int>((W - 600) / 2));
    mBox_info->addChild(bg);
    // The height is read back from the picture; the list and the go-pay button are placed below it
    // by this value.
    const double bgH = bg->height();
    if (mDiff.centredTitle) {
        auto title = std::make_shared<element::ZAV_TextField>(global::text(90380), 180, 40);
        title->setFontSize(25);
        title->setFontColor(0xFFFFFF);
        title->shadowFilter(0x171717);
        title->setX((bg->width() - title->width()) / 2 + 30);
        title->setY(25);
        auto left = GlobalFunction::createImage("UI_bg_title_0_0000");
        left->setX(bg->x() + 20);
        left->setY(title->y() - 5);
        auto right = GlobalFunction::createImage("UI_bg_title_0_0000");
        // Mirrored, the plate is drawn leftwards from its x, so that x is its right edge. With the
        // background at 20 and 600 wide the edge lies at 20 + 600 - 25 = 595.
        right->setScaleX(-1);
        right->setX(bg->x() + bg->width() - 25);
        right->setY(left->y());
        mBox_info->addChild(title);
        mBox_info->addChild(left);
        mBox_info->addChild(right);
        // Sets the y that mBox_info takes further down, so the list goes one background height
        // below it: 200 + 90 = 290.
        mPanel.mListY = 90;
        if (mPanel.mList) {
            mPanel.mList->setY(bgH + 90);
            mPanel.mList->setHeight(static_cast<double>(GlobalData::s_center_height) - 320);
        }
    } else {
        auto title = GlobalFunction::createTextField(180, 40, global::text(90380), "", 25, 0xFFFFFF, false);
        title->setX((bg->width() - title->width()) / 2 + 20);
        title->setY(20);
        mBox_info->addChild(title);
        auto left = GlobalFunction::createImage("UI_bg_9slice_2_0000");
        left->setScaleX(0.7);
        left->setScaleY(0.7);
        left->setX(title->x() - left->width() - 2);
        left->setY(title->y());
        auto right = GlobalFunction::createImage("UI_bg_9slice_2_0000");
        right->setScaleX(-0.7);
        right->setScaleY(0.7);
        // The mirrored plate reaches back from its x, so its own width is added to leave a gap of
        // 2 beside the title. std::abs keeps the sum right whichever sign width() has under the
        // negative scale.
        right->setX(title->x() + title->width() + std::abs(right->width()) + 2);
        right->setY(title->y());
        mBox_info->addChild(left);
        mBox_info->addChild(right);
        if (mPanel.mList) {
            // Counted from the panel's stored mListY and mListH, not from the list's present
            // place, so repeated builds don't shrink it further.
            mPanel.mList->setY(mPanel.mListY + bgH);
            mPanel.mList->setHeight(mPanel.mListH - bgH + 10);
        }
    }
    mBox_info->setY(std::isnan(mPanel.mListY) ? 0 : mPanel.mListY);
    mPanel.addChild(mBox_info);
    setVIP_firstUIs(*mBox_info);
    // Moves the button from the y that setVIPUI gave it to just under the background.
    if (noPayList && mBtn_goPay) mBtn_goPay->setY(bgH);
}

void VipLevelBox::setVIP_firstUIs(engine::display::Sprite& _box) {
    const Value stage = GlobalData::s_userData()["attrs"]["pay_first_gift"];
    const auto entries =
        firstChargeEntries(mDiff, stage, GlobalData::s_mConfig_simple["pay_first_gift"], GlobalFunction::checkIOSvip());
    // mFirstRow stays null when there is nothing to give.
    if (entries.empty()) return;
    auto row = std::make_shared<engine::display::Sprite>();
    int n = 0;
    for (const auto& [type, value] : entries) {
        const global::AwardView award =
            GlobalFunction::getAwardByType(type, value, false, Value::null(), "", mDiff.showAwardNumber, -1);
        // An award without a picture is skipped before n is raised, so it leaves no gap in the
        // row.
        if (!award.ui) continue;
        auto& ui = *award.ui;
        // The pivot is taken from the width before the equip and avatar cases below resize the
        // picture.
        if (mDiff.centredGiftPivot) ui.setPivotX(ui.width() / 2);
        int step = mDiff.otherStep;
        std::string caption = award.msg;
        if (type == "equip") {
            ui.setWidth(mDiff.equipSize);
            ui.setHeight(mDiff.equipSize);
            step = mDiff.equipStep;
            caption = award.baseName;
        } else if (type == "avatar") {
            ui.setScaleX(mDiff.avatarScale);
            ui.setScaleY(mDiff.avatarScale);
            if (mDiff.avatarY != 0) ui.setY(mDiff.avatarY);
            step = mDiff.avatarStep;
            caption = award.baseName;
        } else if (type == "gold" && mDiff.goldCaptionAsAmount) {
            caption = Tools::formateNum(platform::ToNumber(Value(award.baseName))) + " " + global::text(20162);
        }
        // The width is read again here, after resizing. As the second picture, n = 1, an equip
        // stands at 72 / 2 + 100 = 136 in the pop-up and at 110 on the screen.
        ui.setX(mDiff.centredGiftPivot ? ui.width() / 2 + n * step : n * step);
        row->addChild(award.ui);
        auto label = GlobalTextStyle::getTextField(caption, mDiff.captionSize, 0xFFCC66, "center", 150, 35);
        if (mDiff.centredGiftPivot) {
            label->setPivotX(label->width() / 2);
            label->setX(ui.x() + (type == "equip" ? 7 : 0));
        } else {
            // 75 is half the label's width of 150, which centres the caption under the award. An
            // award 100 wide at x 110 gives 110 + 50 - 75 = 85, so the label runs from 85 to 235
            // around the award's middle at 160.
            label->setX(ui.x() + award.width / 2.0 - 75);
        }
        label->setY(mDiff.captionY);
        row->addChild(label);
        ++n;
    }
    // n now counts the awards really shown, and each moves the row left by half a step. On a stage
    // 640 wide, three awards give 320 - 3 * 55 + 10 = 165 on the screen and 320 - 3 * 50 + 10 =
    // 180 in the pop-up.
    row->setX(GlobalData::s_mStageWidth / 2 - n * mDiff.rowHalfStep + 10);
    row->setY(70);
    _box.addChild(row);
    mFirstRow = row;
}

void VipLevelBox::onShowVipInfo(engine::events::Event* e) {
    const Value id = e ? e->data()["id"] : Value::undefined();
    // The id is converted to a number and then to an int, and is handed over as a given level. A
    // missing id becomes NaN and then 0, so it asks for level 0 and not for the cap.
    onSetVIPInfo(platform::ToInt32(platform::ToNumber(id)));
}

void VipLevelBox::onSetVIPInfo(std::optional<int> level) {
    // The cap is only the default; isVIPInfo is set only when a level was named.
    int lv = displayCap();
    if (level) {
        lv = *level;
        isVIPInfo = true;
    }
    // The order matters: delVIPInfoBox removes an earlier box but also shows the list, which
    // checkVIPUI(false) then hides again.
    delVIPInfoBox();
    checkVIPUI(false);
    mVIP_box = std::make_shared<engine::display::Sprite>();
    mVIP_l = std::make_shared<engine::display::Sprite>();
    mVIP_r = std::make_shared<engine::display::Sprite>();
    mVIP_box->addChild(mVIP_l);
    mVIP_box->addChild(mVIP_r);
    setVIPInfoBox(*mVIP_l, 0, lv);
    setVIPInfoBox(*mVIP_r, 1, lv);
    mVIP_box->setY((std::isnan(mPanel.mListY) ? 0 : mPanel.mListY) + 130);
    mPanel.addChild(mVIP_box);
}

void VipLevelBox::setVIPInfoBox(engine::display::Sprite& _box, int _or, int _vipID) {
    const int lv = GlobalFunction::getVipLv();
    // The picture is made before the plan because half needs its width.
    auto bg = GlobalFunction::createImage("UI_bg_vip_2_0000");
    const Half plan = half(_or, lv, _vipID, displayCap(), GlobalData::s_mStageWidth, bg->width());
    if (plan.empty) {
        // An empty half never puts the picture into the display tree, so nothing else would
        // dispose it.
        bg->dispose();
        return;
    }
    auto badge = GlobalFunction::getVipImg(plan.level, "");
    if (badge) {
        badge->setTouchable(false);
        badge->setScaleX(1);
        badge->setScaleY(1);
    }
    // Read before the mirroring below, which needs the unmirrored width.
    const double bgW = bg->width();
    _box.setX(plan.x);
    if (plan.mirrored) {
        // A scale of -1 draws the picture leftwards from its x; starting at bgW it covers 0 to bgW
        // again.
        bg->setX(bgW);
        bg->setScaleX(-1);
        if (badge) badge->setX(25);
    } else if (badge) {
        // The badge sits 25 from the picture's right edge on the left half, and 25 from the left
        // edge on the mirrored one, so both badges are near the centre. A picture 300 wide and a
        // badge 80 wide give 300 - 80 - 25 = 195.
        badge->setX(bgW - GlobalFunction::getVipLvWidth(plan.level, 1) - 25);
    }
    const std::string text = GlobalFunction::getVIPgiftInfo(plan.level, plan.color1, plan.color2, 20);
    _box.addChildAt(bg, 0);
    // Stands in for the badge's lower edge when there is no badge, so the text starts at 50. A
    // badge 60 high moves it to 30 + 60 + 20 = 110.
    double badgeBottom = 30;
    if (badge) {
        badge->setY(30);
        _box.addChild(badge);
        badgeBottom = badge->y() + badge->height();
    }
    if (plan.label) {
        auto label = GlobalFunction::createImage("UI_bg_vip_txt_1_0000");
        // The label ends where the badge begins.
        label->setX((badge ? badge->x() : 0) - label->width());
        label->setY(40);
        _box.addChild(label);
    }
    auto view = std::make_shared<com::pelvan::display::ScrollScreenForTxt>(text, plan.viewWidth, 190, true);
    view->setX(plan.viewX);
    view->setY(badgeBottom + 20);
    _box.addChild(view);
}

void VipLevelBox::onSCROLL() {
    // The work is done on the list's present children, so a panel without a list has nothing to
    // order.
    if (mPanel.mList) vip::reorderRows(*mPanel.mList);
}

int VipLevelBox::sortVIPListFun(engine::display::DisplayObject* _a, engine::display::DisplayObject* _b) {
    return _a->y() < _b->y() ? 0 : 1;
}

}  // namespace com::pelvan::game::ui::shape
