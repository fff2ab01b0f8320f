/*
 * Builds the whole tree in one pass when the screen reaches the stage, then replaces just the
 * hero-dependent part when the choice changes. initializeHandler settles
 * GlobalData::s_mInitAvatarID before it makes the tiles and the box, and ends in setUIAvatar,
 * which reads that global instead of taking an argument. Clips and tweens run on the shared game
 * juggler, so what is put on it has to be taken off again, both on a change of hero and when the
 * screen leaves. Leaving also undoes the hiding of the root's background.
 */
#include "com/pelvan/game/ui/screen/PanelServiceMasterName.h"

#include <cmath>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GameJuggler.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/ItemInitAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/EngineTools.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/TiledRowsLayout.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::ui::screen {

using engine::events::Event;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using platform::Value;
using com::pelvan::global::MainConfig;

namespace {

// Upcasts to DisplayObject before wrapping, so a sprite, an image and a clip all reach Tween and
// removeTweens in the same form: the target a tween starts on and the one it is looked up by are
// built alike.
Value target(const std::shared_ptr<engine::display::DisplayObject>& object) { return Value(object); }

}  // namespace

PanelServiceMasterName::PanelServiceMasterName() = default;
PanelServiceMasterName::~PanelServiceMasterName() = default;

// An empty list is folded into null, so a result that is not null has at least one entry.
// initializeHandler relies on this when it takes length - 1 as the highest index.
Value PanelServiceMasterName::offeredHeroes() {
    const Value& list = GlobalData::s_mConfig_simple.isObject() ? GlobalData::s_mConfig_simple["initialize_avatar"]
                                                               : Value::undefined();
    if (!list.isArray() || list.length() == 0) return Value::null();
    return list;
}

void PanelServiceMasterName::initializeHandler(Event*) {
    // Without this a second arrival on the stage would run the whole build again.
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &PanelBase::initializeHandler));
    Game* game = GlobalData::s_mGameClassObject.get();
    if (game) game->closePopUp();
    const double W = GlobalData::s_mStageWidth;
    const double H = GlobalData::s_mStageHeight;

    mImgBg = GlobalFunction::get_png_bg_avatar(1);
    mImgBg->setBlendMode("none");
    addChild(mImgBg);
    // Paired with setVisible(true) in onREMOVED_FROM_STAGE; change the two together, or later
    // screens lose the root's background.
    if (game && game->mBgImg) game->mBgImg->setVisible(false);

    mTxt_selectHero = GlobalFunction::createTextField(230, 60, global::text(20001), "", 25, 0xFFFFFF, false);
    if (MainConfig::s_isEnglish) {
        mTxt_selectHero->setX(30);
        mTxt_selectHero->setY(20);
    } else {
        mTxt_selectHero->setX(10);
        mTxt_selectHero->setY(10);
    }
    addChild(mTxt_selectHero);

    const Value heroes = offeredHeroes();
    Value items = Value::newArray();
    if (heroes.isArray()) {
        // The highest index, not the count: with three heroes last is 2 and the draw is made from
        // 0 to 2.
        const auto last = static_cast<std::int32_t>(heroes.length()) - 1;
        const Value& pick = heroes[static_cast<std::size_t>(utils::Tools::getRandom(0, last))];
        // The id is kept as text. A null entry in the list stays null instead of turning into a
        // string, so setUIAvatar takes its no-hero path.
        GlobalData::s_mInitAvatarID = pick.isNullish() ? Value::null() : Value(pick.toString());
        for (std::size_t i = 0; i < heroes.length(); ++i)
            items.push(Value::newObject({{"id", heroes[i]}, {"index", static_cast<std::int32_t>(i)}}));
    } else {
        // Also drops an id left from before; otherwise it would still be presented and would pass
        // the null test in onTRIGGERED.
        GlobalData::s_mInitAvatarID = Value::null();
        platform::utils::trace("PanelServiceMasterName: the configuration offers no starting hero (initialize_avatar)");
    }

    auto layout = std::make_shared<lattice::layout::TiledRowsLayout>();
    layout->setHorizontalAlign(lattice::layout::TiledRowsLayout::HORIZONTAL_ALIGN_CENTER);
    layout->setVerticalAlign(lattice::layout::TiledRowsLayout::VERTICAL_ALIGN_TOP);
    layout->setTileHorizontalAlign(lattice::layout::TiledRowsLayout::TILE_HORIZONTAL_ALIGN_LEFT);
    layout->setTileVerticalAlign(lattice::layout::TiledRowsLayout::TILE_VERTICAL_ALIGN_TOP);
    mList = std::make_shared<lattice::controls::List>();
    mList->setWidth(W);
    mList->setHeight(220);
    mList->setLayout(layout);
    // The list's own selection stays off because the choice lives in GlobalData::s_mInitAvatarID,
    // not in the list.
    mList->setIsSelectable(false);
    mList->setItemRendererType(element::ItemInitAvatar::rowType());
    mList->setDataProvider(std::make_shared<lattice::data::ListCollection>(items));
    mList->setX(std::trunc((W - element::ItemInitAvatar::ROW_SIZE * static_cast<double>(items.length())) / 2));
    addChild(mList);

    // The box stays at x 0 and rests at y 0, so its children are laid out in screen coordinates
    // and the slide-in needs to move only the box's y.
    mBox = std::make_shared<engine::display::Sprite>();
    addChild(mBox);
    auto frame = GlobalFunction::createScale9Image("UI_bg_9slice_0_0000", 640, 205, platform::geom::Rectangle(110, 55, 70, 20));
    frame->setX(std::trunc((W - frame->width()) / 2));
    // The frame sits on the stage's lower edge and the rest is measured from it. On a stage 960
    // high, a frame of 205 starts at 755; the name and ornaments are then at 775, the strip at
    // 900, and a next button of 70 at 685.
    frame->setY(H - frame->height());
    mBox->addChild(frame);
    auto strip = GlobalFunction::createImage("UI_help_style_0_0000");
    strip->setWidth(W - 60);
    strip->setX(std::trunc((W - strip->width()) / 2));
    strip->setY(frame->y() + frame->height() - 60);
    mBox->addChild(strip);
    mTxt_name = global::GlobalTextStyle::getTextField("", 30, 0x171717, "center", static_cast<int>(std::trunc(W)), 35);
    mTxt_name->setX(0);
    mTxt_name->setY(frame->y() + 20);
    mBox->addChild(mTxt_name);
    mTopBg_L = GlobalFunction::createImage("UI_help_style_1_0000");
    mTopBg_L->setX(mTxt_name->x() + 70);
    mTopBg_L->setY(frame->y() + 20);
    mBox->addChild(mTopBg_L);
    mTopBg_R = GlobalFunction::createImage("UI_help_style_1_0000");
    // Mirrored by a negative scale, the image extends to the left of its x, so x is its right
    // edge. With a name field 640 wide, the left ornament starts at 70 and the right one ends at
    // 570.
    mTopBg_R->setScaleX(-1);
    mTopBg_R->setX(mTxt_name->x() + mTxt_name->width() - 70);
    mTopBg_R->setY(mTopBg_L->y());
    mBox->addChild(mTopBg_R);

    mBtn_next = std::make_shared<element::ZAV_Scale9Button>(global::GlobalLanguageStr::getStr(90418, ""), 150, 70,
                                                            element::ZAV_Scale9Button::BUTTON_NORMAL, true, true);
    mBtn_next->setName(BTN_NAME_NEXT);
    mBtn_next->setX(std::trunc((W - mBtn_next->width()) / 2));
    mBtn_next->setY(frame->y() - mBtn_next->height());
    // A child of the screen and not of mBox, so the button stays in place while the box slides.
    addChild(mBtn_next);
    mBtn_next->addEventListener(Event::TRIGGERED, listen(this, &PanelServiceMasterName::onTRIGGERED));

    // Has to come last: setUIAvatar gives up early when mBox or mTxt_name does not exist yet.
    setUIAvatar();
}

void PanelServiceMasterName::updateEx() { setUIAvatar(); }

// Works in two halves: the previous hero's figure and text go first, whatever follows, and the new
// ones are made after that. A null choice therefore ends with an empty name and no figure, and
// without effect, voice or slide-in being started.
void PanelServiceMasterName::setUIAvatar() {
    auto* juggler = global::gameJuggler();
    if (juggler && mMc_avatar) {
        // Must precede the disposal below, or the juggler would go on advancing a disposed clip
        // and a running fade would go on writing its alpha.
        juggler->remove(mMc_avatar.get());
        juggler->removeTweens(target(mMc_avatar));
    }
    if (juggler && mImg_avatar) juggler->removeTweens(target(mImg_avatar));
    removeAndDispose(mMc_avatar, mTxt_info, mImg_avatar);
    if (!mBox || !mTxt_name) return;
    const Value& chosen = GlobalData::s_mInitAvatarID;
    if (chosen.isNullish()) {
        mTxt_name->setText("");
        return;
    }
    const double W = GlobalData::s_mStageWidth;
    const std::string id = chosen.toString();
    // A temporary used to look up the definition and the picture's resource id; allClear empties
    // it at the end of the method.
    auto hero = std::make_shared<module::avatar::Avatar>(id);
    // An id without a definition gets the empty template: it has no name, voice or picture.
    auto definition = hero->avatarData();
    // From here on one null test covers both cases: the name is blank, the voice is skipped and no
    // picture is made. A clip is still tried, since it is found by the id alone.
    if (definition && definition->id == command::avatar::AvatarManager::NULL_AVATAR) definition = nullptr;
    mTxt_name->setText(definition ? definition->name : std::string());

    mTxt_info = global::GlobalTextStyle::getHtmlTextRenderer(20, 0xFFFFFF, true);
    // The text's width is known only after layout, so centring is left to this callback, which is
    // set before setText. On a stage 640 wide, a text of 300 goes to x 170, and 50 below the name.
    // The null tests cover a layout that comes when either field is gone.
    mTxt_info->mLayoutFun = [this](const std::vector<Value>&) {
        if (!mTxt_info || !mTxt_name) return;
        const auto frame = mTxt_info->getTextSnapshotFrame();
        mTxt_info->setX(std::trunc((GlobalData::s_mStageWidth - frame.width) / 2));
        mTxt_info->setY(mTxt_name->y() + 50);
    };
    const Value& infos = GlobalData::s_mConfig_simple.isObject() ? GlobalData::s_mConfig_simple["initialize_info"]
                                                                : Value::undefined();
    const Value& entry = infos.isObject() ? infos[id] : Value::undefined();
    const std::int32_t textId = entry.isNullish() ? 0 : entry.toInt32();
    // An id without a text introduces nothing (rather than showing the bare number).
    const std::string info = global::GlobalLanguageStr::getStr(textId, "");
    mTxt_info->setText(utils::Tools::formatLineX(info, global::GlobalTextStyle::COLOR_G_R_R_R,
                                                 MainConfig::s_isEnglish ? 25 : 20, 20, false, "left"));
    mBox->addChild(mTxt_info);

    if (definition) sound::SoundManager::getOnlyExample().playAvatar(definition->soundId(), -1);

    const Value& clipSetting = GlobalData::s_mConfig_client.isObject() ? GlobalData::s_mConfig_client["new_user_avatar_clip"]
                                                                       : Value::undefined();
    // The figure is added to the screen, not to mBox, so the box's x is added by hand.
    const double x = std::trunc(W / 2) + mBox->x();
    const double top = mImgBg ? mImgBg->y() : 0;
    std::shared_ptr<engine::display::DisplayObject> shown;
    if (clipSetting.isNumber() && clipSetting.toNumber() > 0) {
        mMc_avatar = map::EffectLayer::newMc(id + "_MC", 0, 0, 15, false);
        if (mMc_avatar) {
            mMc_avatar->setX(x);
            mMc_avatar->setY(top + 665);
            if (juggler) juggler->add(mMc_avatar);
            shown = mMc_avatar;
        }
    }
    // Reached when clips are switched off and also when no clip could be made. With no definition
    // either, shown stays null and just the effect and the slide-in play.
    if (!shown && definition) {
        mImg_avatar = map::EffectLayer::newAvatarImg(hero->resId(), 0, 0);
        // The picture is placed by a point in the middle and four fifths down. One of 400 by 500
        // has it at (200, 400), so with top 0 it spans y 305 to 805.
        mImg_avatar->setPivotX(0.5 * mImg_avatar->width());
        mImg_avatar->setPivotY(0.8 * mImg_avatar->height());
        mImg_avatar->setX(x);
        mImg_avatar->setY(top + 705);
        shown = mImg_avatar;
    }
    // The effect goes where the figure stands or, without one, where the still picture would have
    // stood.
    const double dx = shown ? shown->x() : x;
    const double dy = shown ? std::trunc(shown->y()) : std::trunc(top + 705);

    if (mMc) {
        // The effect takes itself away when it has played; only one still playing is removed here.
        if (juggler) juggler->remove(mMc.get());
        if (mMc->parent()) mMc->removeFromParent(true);
        mMc = nullptr;
    }
    mMc = map::EffectLayer::newMc("E_4022", 0, 0, 30, true);
    if (mMc) {
        mMc->setX(dx);
        mMc->setY(dy);
        mMc->setScaleX(2.4);
        mMc->setScaleY(2.4);
        // Added before the figure, so the figure is drawn over it.
        addChild(mMc);
        if (juggler) juggler->add(mMc);
    }
    if (shown) {
        addChild(shown);
        shown->setAlpha(0);
        if (juggler) {
            auto fade = std::make_shared<engine::animation::Tween>(target(shown), 0.4,
                                                                   engine::animation::Transitions::EASE_IN_OUT);
            fade->animate("alpha", 1);
            juggler->add(fade);
        }
    }
    // Choosing heroes in quick succession could otherwise leave two slides writing y at once. The
    // box then restarts from 100, and its 0.4 seconds match those of the fade.
    if (juggler) juggler->removeTweens(target(mBox));
    mBox->setY(100);
    if (juggler) {
        auto slide = std::make_shared<engine::animation::Tween>(target(mBox), 0.4, engine::animation::Transitions::EASE_OUT);
        slide->animate("y", 0);
        juggler->add(slide);
    } else {
        // With no juggler nothing would move the box, so it goes straight to its resting place.
        mBox->setY(0);
    }
    hero->allClear();
}

// Acts only for the button's name, checked on the object the listener is attached to. An event
// without a display object as its current target is ignored.
void PanelServiceMasterName::onTRIGGERED(Event* _event) {
    auto* source = _event ? dynamic_cast<engine::display::DisplayObject*>(_event->currentTarget()) : nullptr;
    if (!source || source->name() != BTN_NAME_NEXT) return;
    // Without a starting hero (logged when the screen was built) there is nothing to name.
    if (offeredHeroes().isNullish() || GlobalData::s_mInitAvatarID.isNullish()) return;
    auto pop = PanelRegistry::create(SELECT_NAME_CLASS, Value::newArray());
    if (!pop) return;
    // The value open returns is kept on the pop-up itself, not on this screen.
    pop->mPop_currID = PanelPopHost::open(pop);
}

// Clips are on the juggler themselves and need remove; figure and box are targets of tweens and
// need removeTweens. An animated hero can be both, so it gets both calls. It has to run while the
// fields still point to the objects.
void PanelServiceMasterName::stopPresentation() {
    auto* juggler = global::gameJuggler();
    if (!juggler) return;
    if (mMc_avatar) juggler->remove(mMc_avatar.get());
    if (mMc) juggler->remove(mMc.get());
    if (mImg_avatar) juggler->removeTweens(target(mImg_avatar));
    if (mMc_avatar) juggler->removeTweens(target(mMc_avatar));
    if (mBox) juggler->removeTweens(target(mBox));
}

// The order matters: animation stops first, then texts and children are disposed, and forget
// follows once nothing above needs the fields any more.
void PanelServiceMasterName::onREMOVED_FROM_STAGE(Event* _event) {
    stopPresentation();
    if (mTxt_name) mTxt_name->dispose();
    if (mTxt_info) mTxt_info->dispose();
    removeAndDispose(mTxt_selectHero, mTopBg_L, mTopBg_R);
    utils::EngineTools::removeChildrenClear(this, true, true);
    clear();
    forget(mTxt_name, mTxt_info, mBtn_next, mBox, mMc_avatar, mImg_avatar, mMc, mList);
    // Comes after the tree is disposed, so that no image of this screen is still drawing from the
    // texture when it is deleted.
    GlobalFunction::delTextureByBD("png_bg_avatar");
    // The root's background, hidden under this screen's own, shows again for the screens after it
    // (home lays its frames over it).
    if (const auto& game = GlobalData::s_mGameClassObject; game && game->mBgImg) game->mBgImg->setVisible(true);
    PanelBase::onREMOVED_FROM_STAGE(_event);
}

}  // namespace com::pelvan::game::ui::screen
