// The hero's battle figure: the sprite that stands for the hero on the battle scene, from the
// formation to the end of the replay, with its health bar (frame, bar, mask, band, tick marks),
// leader mark, buff layer and action number, and the touch that picks a hero up on the formation.
//
// Two looks, fixed when the figure is built: the card style (iconStyle 1: the hero's card with a
// slim bar above it) and the frame style (any other value: a background by star count, the hero's
// portrait as the body and a frame, the bar centred on the figure, the whole scaled by getScale).
//
// Pictures the art lacks are replaced by the default picture, and by a blank picture when the art
// has not even that (the name logged once), so that missing art never stops a battle or a roster
// screen.

#include <set>
#include <string>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/EffectLayer.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "engine/textures/Texture.h"
#include "engine/assets/AssetManager.h"
#include "platform/errors/ArgumentError.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::avatar {

using command::avatar::AvatarData;
using engine::display::Image;
using engine::display::Sprite;
using global::GlobalData;
using ui::map::EffectLayer;

std::set<std::string>& figurePicturesLoggedMissing();   // Avatar.cpp; Avatar::resetForTests empties it

namespace {

// Logs once per name that the art lacks the picture, and what stands in for it.
void logMissing(const std::string& name) {
    if (!figurePicturesLoggedMissing().insert(name).second) return;
    const auto& assets = GlobalData::s_assetManager;
    const bool hasDefault = assets && assets->getTexture(global::GlobalFunction::TEXTURE_DEFAULT);
    platform::utils::trace("Avatar: no picture " + name +
                           (hasDefault ? " in the art; the default picture stands in"
                                       : " in the art, nor the default picture; nothing is shown for it"));
}

// A picture that draws nothing, for a name the art cannot show at all.
std::shared_ptr<Image> blankImage() {
    return std::make_shared<Image>(engine::textures::Texture::fromColor(1, 1, 0x00000000));
}

// An image of the art registry's picture, its pivot at the top-left corner. A picture the
// registry lacks shows the default picture, or nothing when that is missing too; its name is
// logged once.
std::shared_ptr<Image> registryImage(const std::string& name) {
    const auto& assets = GlobalData::s_assetManager;
    auto texture = assets ? assets->getTexture(name) : nullptr;
    if (!texture) {
        logMissing(name);
        if (assets) texture = assets->getTexture(global::GlobalFunction::TEXTURE_DEFAULT);
    }
    return texture ? std::make_shared<Image>(texture) : blankImage();
}

// Pivot at the centre, in whole pixels.
void pivotCentre(engine::display::DisplayObject& object) {
    object.setPivotX(platform::ToInt32(object.width() / 2));
    object.setPivotY(platform::ToInt32(object.height() / 2));
}

// Loosely equal: a number or numeric text of the same value.
bool looselyEquals(const platform::Value& v, std::int32_t n) {
    if (v.isNumber()) return v.toNumber() == n;
    if (v.isString()) return !v.asString().empty() && v.toNumber() == n;
    return false;
}

}  // namespace

std::shared_ptr<Image> Avatar::pictureOrBlank(const std::string& name, const std::function<std::shared_ptr<Image>()>& make) {
    try {
        return make();
    } catch (const platform::errors::ArgumentError&) {
        // Only an image without a texture is refused here: the art has neither the picture nor
        // the default one.
        logMissing(name);
        return blankImage();
    }
}

const std::shared_ptr<Sprite>& Avatar::fightRes() const {
    if (!m_fightRes) m_fightRes = newFightRes(nullptr);
    return m_fightRes;
}

std::shared_ptr<Sprite> Avatar::newFightRes(std::shared_ptr<Sprite> _fightRes) const {
    std::shared_ptr<Sprite> figure = std::move(_fightRes);
    if (figure) figure->removeChildren(0, -1, true);
    else figure = std::make_shared<Sprite>();
    const AvatarData& data = shownData();
    const bool standing = data.actionType == AvatarData::ACTION_STAND;
    const bool cardStyle = iconStyle == 1;
    std::shared_ptr<Image> leader;
    m_fightBg.reset();
    // A picture of the battle art, centred on (x, y).
    const auto centredImage = [](const std::string& res, int x = 0, int y = 0) {
        return pictureOrBlank(EffectLayer::imgName(res), [&] { return EffectLayer::newImg(res, x, y); });
    };

    if (cardStyle) {
        auto card = newAvatarRes(nullptr, true, isLeader, false);
        card->setPivotX(47);
        card->setPivotY(47);
        figure->addChild(card);
        m_hpFrame = centredImage("aFrame" + std::to_string(team));
        m_hpFrame->setY(-5 - card->pivotY());
        figure->addChild(m_hpFrame);
        m_hpSlotMask = std::make_shared<Sprite>();
        m_hpSlotMask->setY(m_hpFrame->y() - 1);
        m_hpSlot = std::make_shared<Sprite>();
        figure->addChild(m_hpSlotMask);
        m_hpSlotMask->addChild(m_hpSlot);
        m_hpSlotGlow = std::make_shared<Sprite>();
        m_hpSlotGlow->setVisible(false);
        figure->addChild(m_hpSlotGlow);
        m_hpSlotGlow->setY(m_hpFrame->y() - 1);
        const std::string bar = "aHp" + std::to_string(team) + "0000";
        m_hpSlot->addChild(registryImage(bar));
        pivotCentre(*m_hpSlotMask);
        m_hpSlotGlowImg = registryImage(bar);
        m_hpSlotGlow->addChild(m_hpSlotGlowImg);
        m_hpSlotGlow->setPivotX(m_hpSlotMask->pivotX());
        m_hpSlotGlow->setPivotY(m_hpSlotMask->pivotY());
        if (isLeader) {
            leader = centredImage("aLeader");
            leader->setY(m_hpFrame->y() - 25);
            figure->addChildAt(leader, 0);
        }
    } else {
        m_fightBg = std::make_shared<Sprite>();
        figure->addChild(m_fightBg);
        auto background = registryImage("avatarBg" + std::to_string(getStar()) + "0000");
        pivotCentre(*background);
        m_fightBg->addChild(background);
        // The body is the hero's portrait.
        auto body = pictureOrBlank(resId(), [this] { return EffectLayer::newAvatarImg(resId(), 0, 0); });
        pivotCentre(*body);
        body->setScaleX(0.75);
        body->setScaleY(0.75);
        m_fightBg->addChild(body);
        figure->setScaleX(getScale());
        figure->setScaleY(getScale());
        m_hpFrame = registryImage("heroFrame" + std::to_string(team) + (standing ? "3" : "") + "0000");
        m_fightBg->addChild(m_hpFrame);
        double frameX = platform::ToInt32(m_hpFrame->width() / 2) - 2;
        double frameY = platform::ToInt32(m_hpFrame->height() / 2);
        m_hpSlotMask = std::make_shared<Sprite>();
        m_hpSlot = std::make_shared<Sprite>();
        figure->addChild(m_hpSlotMask);
        m_hpSlotMask->addChild(m_hpSlot);
        m_hpSlotGlow = std::make_shared<Sprite>();
        m_hpSlotGlow->setVisible(false);
        figure->addChild(m_hpSlotGlow);
        std::string bar;
        if (team != 1) {
            bar = "heroHp2";
            frameY -= 10;
            if (standing) {
                bar += "3";
                frameY += 7;
            }
        } else {
            bar = "heroHp1";
            if (standing) {
                bar += "3";
                frameY -= 3;
            }
        }
        bar += "0000";
        m_hpFrame->setPivotX(frameX);
        m_hpFrame->setPivotY(frameY);
        m_hpSlot->addChild(registryImage(bar));
        pivotCentre(*m_hpSlotMask);
        m_hpSlotGlowImg = registryImage(bar);
        m_hpSlotGlow->addChild(m_hpSlotGlowImg);
        m_hpSlotGlow->setPivotX(m_hpSlotMask->pivotX());
        m_hpSlotGlow->setPivotY(m_hpSlotMask->pivotY());
        if (isLeader) {
            leader = registryImage("avatarLeader0000");
            leader->setPivotX(leader->width() / 2);
            leader->setPivotY(leader->height() / 2);
            leader->setX(standing ? -42 : -38);
            leader->setY(standing ? -46 : -43);
            figure->addChild(leader);
        }
    }

    m_buff = std::make_shared<Sprite>();
    figure->addChild(m_buff);
    m_actionNum.reset();
    m_tf.reset();
    if (actionNum >= 0) {
        m_actionNum = std::make_shared<Sprite>();
        m_tf = EffectLayer::newTextField(std::to_string(static_cast<std::int64_t>(actionNum) + 1), "Font_numAndtag_1",
                                         cardStyle ? 40 : 50, 0, 0, 0, -1, -1);
        if (!cardStyle) m_tf->addEventListener("removedFromStage", &ui::map::BaseLayer::removeSelfDispose);
        if (isBot()) {
            if (cardStyle) {
                auto lock = centredImage("UI_icon_lock_1_0000", 30, -20);
                lock->setScaleX(0.5);
                lock->setScaleY(0.5);
                m_actionNum->addChild(lock);
                m_tf->setColor(0xCCCCCC);
            } else {
                auto backdrop = centredImage("avatarBg1");
                backdrop->setScaleX(0.8);
                backdrop->setScaleY(0.8);
                backdrop->setAlpha(0.5);
                m_actionNum->addChild(backdrop);
                m_tf->setColor(0xFFFFFF);
            }
        } else if (cardStyle) {
            m_tf->setColor(0xFFFF00);
        }
        if (cardStyle) {
            m_tf->setScaleX(ACTION_SCALE);
            m_tf->setScaleY(ACTION_SCALE);
            m_tf->setAlpha(0.7);
        } else {
            m_tf->setAlpha(0.6);
        }
        m_actionNum->addChild(m_tf);
        figure->addChild(m_actionNum);
        m_actionNum->setTouchable(false);
        // The figure may outlive the hero on the scene: the listener holds the hero weakly. A
        // figure rebuilt in place keeps the listener it has.
        if (!figure->hasEventListener(engine::events::TouchEvent::TOUCH))
            figure->addEventListener(engine::events::TouchEvent::TOUCH,
                                     [hero = weak_from_this()](engine::events::Event* e) {
                                         if (const auto alive = hero.lock()) alive->onTouch(e);
                                     });
    }

    if (cardStyle) {
        // Tick marks every HP_LINE points of the maximum health; the smaller ones drop out on
        // heroes with much health. Only the indexes that can carry a tick are visited (every one
        // below HP_HIDE_LINE, every fifth below HP_HIDE_BIG, every 25th below HP_HIDE_GOD, else
        // every 125th), and a tick less than a pixel right of the last one drawn adds nothing to
        // the bar, so the ticks are bounded by the bar's width. The ticks lie inside the mask, so
        // its size, measured once, stays what it was.
        const std::int32_t n = platform::ToInt32(hpMax / double(HP_LINE) * 0.95);
        if (n >= 1) {
            auto ticks = std::make_shared<Sprite>();
            m_hpSlotMask->addChild(ticks);
            const double maskWidth = m_hpSlotMask->width();
            const double maskHeight = m_hpSlotMask->height();
            const std::int32_t step = hpMax < HP_HIDE_LINE ? 1 : hpMax < HP_HIDE_BIG ? 5 : hpMax < HP_HIDE_GOD ? 25 : 125;
            double lastX = -1;
            for (std::int32_t i = step - 1; i < n; i += step) {
                int width = 0;
                int height = 0;
                std::uint32_t colour = 0x111111;
                double alpha = 1.0;
                if (i % 125 == 124) {
                    width = 1;
                    height = platform::ToInt32(maskHeight - 3);
                    colour = 0xFFFF99;
                } else if (i % 25 == 24 && hpMax < HP_HIDE_GOD) {
                    width = 3;
                    height = platform::ToInt32(maskHeight - 3);
                } else if (i % 5 == 4 && hpMax < HP_HIDE_BIG) {
                    width = 2;
                    height = platform::ToInt32(maskHeight - 7);
                    alpha = 0.8;
                } else if (hpMax < HP_HIDE_LINE) {
                    width = 1;
                    height = platform::ToInt32(maskHeight - 11);
                    alpha = 0.5;
                } else {
                    continue;
                }
                const double x = (i + 1) / (hpMax / double(HP_LINE)) * maskWidth;
                if (lastX >= 0 && x - lastX < 1) continue;
                lastX = x;
                auto tick = utils::Tools::newQuad(width, height, 0, 0, colour);
                tick->setAlpha(alpha);
                tick->setY(2);
                tick->setX(x);
                ticks->addChild(tick);
            }
            ticks->flatten();
        }
    }

    m_hpFrame->setTouchable(false);
    m_hpSlotMask->setTouchable(false);
    if (leader) leader->setTouchable(false);
    m_buff->setTouchable(false);
    m_hpSlotGlow->setTouchable(false);
    figure->setTouchable(true);
    return figure;
}

void Avatar::onTouch(engine::events::Event* _event) const {
    auto* event = dynamic_cast<engine::events::TouchEvent*>(_event);
    if (!event || !m_fightRes) return;
    const auto touch = event->getTouch(m_fightRes.get(), engine::events::TouchPhase::BEGAN);
    if (!touch) return;
    if (!GlobalData::s_currentGuide.empty()) {
        const platform::Value step = guideStepData ? guideStepData() : platform::Value::null();
        if (!looselyEquals(step.isObject() ? step["ma"] : platform::Value::null(), actionNum)) return;
    }
    const auto* battle = map::GameMap::currentMap;
    if (!battle || battle->isFight) return;
    const auto& bus = GlobalData::s_mEventDispatcher;
    if (!bus) return;
    platform::Value record = platform::Value::newObject();
    const auto self = std::const_pointer_cast<Avatar>(weak_from_this().lock());
    record.set("avatar", self ? platform::Value(self) : platform::Value::null());
    platform::Value where = platform::Value::newObject();
    where.set("id", platform::Value(touch->id()));
    where.set("phase", platform::Value(touch->phase()));
    where.set("globalX", platform::Value(touch->globalX()));
    where.set("globalY", platform::Value(touch->globalY()));
    record.set("touch", where);
    bus->dispatchEventWith(events::MainEvent::UPDATE_PVE_DRAG_AVATAR, false, record);
}

}  // namespace com::pelvan::game::module::avatar
