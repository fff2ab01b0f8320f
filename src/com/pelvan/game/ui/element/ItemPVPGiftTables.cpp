/*
 * Fills four kinds of read-only prize rows. A row's init makes the background first, then the text
 * and the reward pictures; the three table rows get the background from buildFrame and pass their
 * reward pairs to buildAwardStrip, with a layout whose style callback picks the offsets and steps.
 * buildFrame has to run before the strip is laid out, because the strip starts from the frame's
 * width. The row's size is later taken from the same background.
 */
#include "com/pelvan/game/ui/element/ItemPVPGiftTables.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale9Image.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;

namespace {

std::string plain(int id) { return GlobalLanguageStr::getStr(Value(id), ""); }

std::string lower(std::string s) {
    // The characters pass through unsigned char because std::tolower is undefined for negative
    // values, which a plain char can hold in non-ASCII text.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// ---- ItemPVPWinGift ----

lattice::controls::renderers::ItemRendererType ItemPVPWinGift::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPWinGift>(); });
}

// The result feeds getAwardByType: the first part is the type asked for, the second the scale.
// "equip_soul" gives "equip" at 0.8, while "gold" stays "gold" with -1, which stands for its own
// size.
std::pair<std::string, double> ItemPVPWinGift::drawnAs(const std::string& name) {
    // A hero is drawn as a hero: through the equipment type its picture would be missing.
    if (name == "avatar") return {"avatar", 0.8};
    // A hero's soul goes with the equipment, unlike the hero itself. The names must match exactly,
    // case included; others fall through to the last line.
    if (name == "avatar_soul" || name == "equip" || name == "equip_soul") return {"equip", 0.8};
    return {name, -1};
}

void ItemPVPWinGift::init(const Value& _data) {
    mPicture.reset();
    mBg = GlobalFunction::createImage(UI_BG);
    addChild(mBg);
    const std::string name = _data["name"].isNullish() ? std::string() : _data["name"].toString();
    // A missing name arrives here as an empty text and comes back unchanged with -1.
    const auto [type, scale] = drawnAs(name);
    global::AwardView award = GlobalFunction::getAwardByType(type, _data["data"], false, Value::null(), "", true, scale);
    mPicture = award.ui;
    // A reward may come back without a picture; the row then shows its caption alone.
    if (mPicture) {
        mPicture->setX(20);
        mPicture->setY(10);
        addChild(mPicture);
    }
    _text = global::GlobalTextStyle::getTextField(award.msg, 30, 0x890000, "left", static_cast<int>(mBg->width()), 35);
    _text->setX(250);
    _text->setY(25);
    addChild(_text);
}

void ItemPVPWinGift::layoutWH() {
    if (mBg) {
        setWidth(mBg->width());
        setHeight(mBg->height());
    }
    tweenX(true, false);
}

// The references are dropped as well as the children, so picture() and caption() return null until
// the next init.
void ItemPVPWinGift::onREMOVED_FROM_STAGE(engine::events::Event*) {
    mPicture.reset();
    _text.reset();
    clearChildren();
}

// ---- The shared frame ----

void ItemPVPGiftTableRow::buildFrame() {
    mIcons.clear();
    mWinner.reset();
    mScale9Image = GlobalFunction::createScale9Image(UI_BG, static_cast<int>(BG_W), static_cast<int>(BG_H),
                                                     platform::geom::Rectangle(110, 55, 70, 20));
    addChild(mScale9Image);
}

void ItemPVPGiftTableRow::layoutWH() {
    if (mScale9Image) {
        setWidth(mScale9Image->width());
        setHeight(mScale9Image->height());
    }
    tweenX(true, false);
}

// Only the fields of the shared frame are dropped here. The label is a field of the derived rows,
// which hold it until their next init replaces it.
void ItemPVPGiftTableRow::onREMOVED_FROM_STAGE(engine::events::Event*) {
    mIcons.clear();
    mWinner.reset();
    clearChildren();
}

// ---- ItemPVPBattleGift ----

lattice::controls::renderers::ItemRendererType ItemPVPBattleGift::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPBattleGift>(); });
}

// Maps the sizes 2, 4, 8 and 16 to four consecutive text ids. Other values give 0, which init
// takes as "leave the label empty"; 1 is among them, and init handles it before asking here.
int ItemPVPBattleGift::labelText(int index) {
    switch (index) {
        case 2: return 90320;
        case 4: return 90321;
        case 8: return 90322;
        case 16: return 90323;
        default: return 0;
    }
}

void ItemPVPBattleGift::init(const Value& _data) {
    buildFrame();
    _text = GlobalFunction::createTextField(150, 50, "", "", 20, 0x4B2C1B, false);
    _text->setX(85);
    _text->setY(30);
    addChild(_text);
    // An absent index becomes 0 through these conversions, so the row then has neither the
    // winner's picture nor a label.
    const int index = platform::ToInt32(platform::ToNumber(_data["index"]));
    if (index == 1) {
        mWinner = GlobalFunction::createImage(UI_WINNER);
        mWinner->setX(90);
        mWinner->setY(30);
        addChild(mWinner);
    } else if (const int id = labelText(index)) {
        _text->setText(plain(id));
    }

    // Rewards by type, ignoring case, placed from the right edge; heroes and items one by one.
    std::vector<RewardPair> pairs = rewardPairs(_data["data"], true);
    // Lower case on both sides puts "Equip" next to "equip", where a plain comparison would place
    // capitals first. The sort is stable, so rewards of one kind keep the table's order.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const RewardPair& a, const RewardPair& b) { return lower(a.kind) < lower(b.kind); });
    auto box = std::make_shared<engine::display::Sprite>();
    AwardStripLayout layout;
    layout.from = AwardStripLayout::From::Right;
    layout.edge = mScale9Image->width();
    layout.style = [](const RewardClass& c) -> std::optional<AwardStripStyle> {
        if (c.awardType == "equip" || c.awardType == "avatar")
            return AwardStripStyle{.scale = 0.8, .dx = -6, .y = 14, .step = 90};
        // No y is given for these: it depends on the height of the picture, which is known once
        // the strip is built, so the loop below sets it.
        return AwardStripStyle{.dx = -18, .step = 40, .widthFactor = 1 / 2.1};
    };
    mIcons = buildAwardStrip(*box, pairs, layout);
    for (auto& icon : mIcons) {
        // Icons without a picture have nothing to move, and heroes and items keep the fixed y of
        // 14 from their style.
        if (!icon.ui || icon.cls.awardType == "equip" || icon.cls.awardType == "avatar") continue;
        // Centred in the frame and lowered by 3: a picture 50 high in a frame of 110 gets 33. The
        // icon's record and its picture are given the same y so that they agree.
        icon.y = (mScale9Image->height() - icon.ui->height()) * 0.5 + 3;
        icon.ui->setY(icon.y);
    }
    addChild(box);
}

// ---- ItemPVPFlowerGift ----

lattice::controls::renderers::ItemRendererType ItemPVPFlowerGift::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPFlowerGift>(); });
}

void ItemPVPFlowerGift::init(const Value& _data) {
    buildFrame();
    const int index = platform::ToInt32(platform::ToNumber(_data["index"]));
    static const std::vector<std::uint32_t> colours{0x4B2C1B};
    _text = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    // The index is added to the first text id, so index 2 reads text 90326. An absent index
    // becomes 0 and reads the first text.
    _text->setText(utils::Tools::formatLineX(GlobalLanguageStr::getStr(Value(CONTENT_ID + index), ""),
                                             utils::ColorList(colours), 30, 20, false, "left"));
    _text->setX(20);
    _text->setY(20);
    addChild(_text);

    const Value& list = _data["data"];
    // Without a list the row is finished with its text alone; buildFrame has already left the
    // icons empty.
    if (!list.isArray()) return;
    // Placed from the right edge in reverse, so they read left to right in the table's order.
    std::vector<RewardPair> pairs = rewardPairs(list);
    std::reverse(pairs.begin(), pairs.end());
    auto box = std::make_shared<engine::display::Sprite>();
    AwardStripLayout layout;
    layout.from = AwardStripLayout::From::Right;
    layout.edge = mScale9Image->width();
    layout.startOffset = 10;
    layout.style = [](const RewardClass& c) -> std::optional<AwardStripStyle> {
        // The choice is made by the reward's kind, not by its award type as in the battle row.
        // Heroes and equipment are shrunk to 0.8 and differ in offset and step; everything else
        // takes the last case.
        switch (c.kind) {
            case RewardClass::Kind::Hero: return AwardStripStyle{.scale = 0.8, .dx = 18, .y = 18, .step = 40, .widthFactor = 1};
            case RewardClass::Kind::Equipment:
                return AwardStripStyle{.scale = 0.8, .dx = -6, .y = 18, .step = 10, .widthFactor = 1};
            default: return AwardStripStyle{.dx = -7, .y = 18, .step = 40, .widthFactor = 0.5};
        }
    };
    mIcons = buildAwardStrip(*box, pairs, layout);
    addChild(box);
}

// ---- ItemPVPAudGift ----

lattice::controls::renderers::ItemRendererType ItemPVPAudGift::registerRow() {
    return ItemRowRegistry::register_(CLASS_NAME, [] { return std::make_shared<ItemPVPAudGift>(); });
}

void ItemPVPAudGift::init(const Value& _data) {
    buildFrame();
    _text = GlobalFunction::createTextField(420, 100, plain(90334), "", 20, 0x4B2C1B, false);
    _text->setX(-40);
    _text->setY(5);
    addChild(_text);
    // Only gold is drawn, and the name must match in case. With another name, or none, the row
    // keeps its text and has no icons.
    if (_data["name"].isNullish() || _data["name"].toString() != "gold") return;
    auto box = std::make_shared<engine::display::Sprite>();
    AwardStripLayout layout;
    layout.from = AwardStripLayout::From::Right;
    layout.edge = mScale9Image->width();
    layout.style = [](const RewardClass&) {
        return std::optional<AwardStripStyle>(AwardStripStyle{.dx = -22, .y = 18, .step = 30, .widthFactor = 1 / 1.8});
    };
    // The record holds a single amount instead of a list, so the one pair is made by hand. This is
    // also why the style above can ignore the reward's class.
    mIcons = buildAwardStrip(*box, {RewardPair{"gold", _data["data"]}}, layout);
    addChild(box);
}

}  // namespace com::pelvan::game::ui::element
