#include "com/pelvan/game/module/guide/GuideMaster.h"

#include <utility>

#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/game/module/guide/GuideCall.h"
#include "com/pelvan/game/module/guide/GuideData.h"
#include "com/pelvan/game/module/guide/GuideInit.h"
#include "com/pelvan/game/module/guide/GuideOverlayHooks.h"
#include "com/pelvan/game/module/guide/GuideScreenHooks.h"
#include "com/pelvan/game/module/guide/GuideStage.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/animation/Tween.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/events/EventDispatcher.h"
#include "engine/utils/Callback.h"

namespace com::pelvan::game::module::guide {

using global::GlobalData;
using map::GameMap;
using platform::Value;

GuideOverlayHooks& GuideOverlayHooks::get() {
    static GuideOverlayHooks hooks;
    return hooks;
}
void GuideOverlayHooks::resetForTests() { get() = GuideOverlayHooks(); }

GuideScreenHooks& GuideScreenHooks::get() {
    static GuideScreenHooks hooks;
    return hooks;
}
void GuideScreenHooks::resetForTests() { get() = GuideScreenHooks(); }

namespace {

std::unique_ptr<GuideMaster>& instanceSlot() {
    static std::unique_ptr<GuideMaster> slot;
    return slot;
}

bool isModuleGroup(const std::string& group) { return group.find('M') != std::string::npos; }

// The battle scene's root, if a scene is made: clearing the screens under the tutorial only takes
// it off the stage, for it belongs to the scene, which lives on and runs its clock on that root's
// frames (disposed, it would hear no frame again and no later battle would start).
std::shared_ptr<engine::display::DisplayObject> battleSceneRoot() {
    const auto& battleRoot = GuideScreenHooks::get().battleRoot;
    return battleRoot ? battleRoot() : nullptr;
}

const Value& guideRecords() { return GlobalData::s_userData()["records"]["guide"]; }

engine::animation::Juggler* defaultJuggler() { return engine::core::Engine::juggler(); }

}  // namespace

GuideMaster::GuideMaster() {
    GlobalData::s_gConfig_battle_main = GuideData::battle001();
    GlobalData::s_gConfig_combat_main = GuideData::combat001();
}

GuideMaster& GuideMaster::getOnlyExample() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new GuideMaster());
    return *slot;
}

std::string GuideMaster::globalGuide() { return GlobalData::s_currentGuide; }
void GuideMaster::globalGuide(const std::string& group) { GlobalData::s_currentGuide = group; }

void GuideMaster::currentGuide(std::unique_ptr<Guide> guide) {
    m_currentGuide = std::move(guide);
    if (m_currentGuide) globalGuide(m_currentGuide->group);
}

bool GuideMaster::isCartoon() {
    const Value& config = GlobalData::s_mConfig_guide;
    return config.isObject() && config["groupD"]["open"].toBoolean();
}

bool GuideMaster::hasGuideA() const {
    const Value& entry = GlobalData::s_mUserData["records"]["guide"]["A"];
    return !entry.isNullish();
}

bool GuideMaster::hasGuide() const {
    return utils::Tools::getElementNum(GlobalData::s_mUserData["records"]["guide"]) > 0;
}

bool GuideMaster::hasNext() const {
    return m_currentGuide && (m_currentGuide->hasNextGuide() || m_currentGuide->hasNextStep());
}

bool GuideMaster::isNeverFight() const {
    return m_currentGuide && m_currentGuide->group == Guide::GROUP_A && m_currentGuide->id <= 2;
}

int GuideMaster::checkGuide(const std::string& _group, std::function<void()> _nextFun) {
    if (running()) return -1;
    m_fun = nullptr;
    m_group = _group;
    if (!isModuleGroup(_group)) {
        const Value& records = guideRecords();
        if (!records.isObject()) return -1;
        // An entry that is no number starts nothing.
        const Value& entry = records[_group];
        if (!entry.isNumber()) return -1;
        const int id = entry.toInt32() + 1;
        const std::string screen = beginsOn(_group, id);
        if (screen.empty() || !showScreen) {
            startGuide(_group, id);
        } else {
            // Made on the tutorial's own record, so asked for once the guide has set it up; the
            // screen's own tutorial step shows the first step, or it is shown here.
            beginGuide(_group, id, false);
            // The draw screen as the reveal left it: on its draw tab.
            if (screen == "center_shopAndVIP" && GuideScreenHooks::get().selectDrawTab) GuideScreenHooks::get().selectDrawTab();
            showScreen(screen);
            if (m_currentGuide && m_currentGuide->group == _group && m_currentGuide->id == id &&
                m_currentGuide->currentStep == 0)
                nextGuideStep();
        }
        if (_group == Guide::GROUP_A && id < 3) global::GlobalFunction::popAskGuide();
        return id;
    }
    const auto& hasDone = GuideScreenHooks::get().hasDoneGuideType;
    if (hasDone && hasDone(_group)) return -1;
    startGuide(_group, 1);
    if (_nextFun) nextFun = std::move(_nextFun);
    return 0;
}

std::string GuideMaster::beginsOn(const std::string& _group, int _id) {
    if (_group != Guide::GROUP_A) return {};
    // Guide 2 ends as the stage hub opens: guide 3, the first fight, begins there, and guide 4 (the
    // hero draw, which first leads home) after the fight's result, back on the hub. Guide 4 ends on
    // the draw screen after the reveal, where guide 5 leads home again; guide 6 begins at home.
    switch (_id) {
        case 3:
        case 4:
            return "center_pve";
        case 5:
            return "center_shopAndVIP";
        default:
            return {};
    }
}

void GuideMaster::startGuide(const std::string& _group, int _id) { beginGuide(_group, _id, true); }

void GuideMaster::beginGuide(const std::string& _group, int _id, bool _showFirstStep) {
    if (running()) skipGuide(false);
    std::string group = _group.empty() ? std::string(Guide::GROUP_A) : _group;
    if (group == Guide::GROUP_A) {
        GlobalData::s_tempTeamID = 0;
        // The tutorial's tables as the player now stands: the controller may have been made during
        // the intro, before the first hero was picked, whose damage type chooses the opponent.
        GlobalData::s_gConfig_battle_main = GuideData::battle001();
        GlobalData::s_gConfig_combat_main = GuideData::combat001();
    }
    globalGuide(group);
    if (isCartoon() && group == Guide::GROUP_B) group = Guide::GROUP_D;
    currentGuide(std::make_unique<Guide>(group, _id));
    if (group == Guide::GROUP_A) GlobalData::s_tempPVE_type = "status_pve_normal";
    GuideInit::startGuide();
    if (group == Guide::GROUP_B || group == Guide::GROUP_D) {
        addBlack([] { GuideMaster::getOnlyExample().nextGuideStep(); });
    } else if (_showFirstStep) {
        nextGuideStep();
    }
}

void GuideMaster::nextGuideStep(const std::string& _guideType) {
    if (!_guideType.empty() && _guideType != GlobalData::s_currentGuide) return;
    if (m_storyList.isArray()) {
        if (m_storyNum < static_cast<int>(m_storyList.length())) {
            const Value page = m_storyList[static_cast<std::size_t>(m_storyNum)];
            ++m_storyNum;
            if (GuideOverlayHooks::get().addStory) GuideOverlayHooks::get().addStory(page);
            return;
        }
        m_storyList = Value::null();
        resumeUI(false);
        if (GameMap* battle = GameMap::currentMap) battle->endFight(false, true);
        return;
    }
    if (!running()) return;
    if (m_currentGuide) m_currentGuide->nextStep();
    else nextGuide();
}

void GuideMaster::nextGuide(bool) {
    if (!m_currentGuide) return;
    if (m_currentGuide->hasNextGuide()) {
        resumeUI(true);
        const std::string group = m_currentGuide->group;
        const int id = m_currentGuide->id + 1;
        currentGuide(std::make_unique<Guide>(group, id));
        GuideInit::startGuide();
        if (m_currentGuide) m_currentGuide->nextStep();
        return;
    }
    overGuide(false);
}

void GuideMaster::overGuide(bool _isQuit) {
    const std::string group = m_currentGuide ? m_currentGuide->group : std::string();
    auto& stage = GuideStage::get();
    const bool staged = stage.up();
    if (m_currentGuide) {
        if (group == Guide::GROUP_B || group == Guide::GROUP_D) {
            if (staged) {
                const auto kept = battleSceneRoot();
                if (stage.layers() < 3) {
                    stage.clearFrom(1, kept.get());
                    stage.layOutUI();
                } else {
                    stage.clearFrom(2, kept.get());
                }
                if (GuideScreenHooks::get().showServicePanel) GuideScreenHooks::get().showServicePanel("service_masterName");
            }
            GlobalData::s_traceRollInfoB = true;
        } else if (staged) {
            stage.openNext();
        }
    }
    if (GameMap* battle = GameMap::currentMap) battle->clear(true);
    m_introMap.reset();
    m_storyList = Value::null();
    m_currentGuide.reset();
    globalGuide("");
    // The real record now: the group's progress entry goes.
    global::PlayerRecord::write([&](Value record) {
        Value records = record["records"];
        if (records.isObject()) {
            if (group.empty()) records.set("guide", Value::null());
            else if (Value guide = records["guide"]; guide.isObject()) guide.remove(group);
        }
        return std::vector<global::PlayerRecordPatch::Figure>{};
    });
    if (m_quad && m_quad->alpha() > 0) {
        if (auto* juggler = defaultJuggler()) {
            auto tween = std::make_shared<engine::animation::Tween>(
                Value(std::static_pointer_cast<engine::display::DisplayObject>(m_quad)), BLACK_DELAY,
                engine::animation::Transitions::EASE_IN_OUT);
            tween->animate("alpha", 0);
            juggler->add(tween);
        }
    }
    GlobalData::s_userData_avatarNum(utils::Tools::getElementNum(GlobalData::s_userData()["avatars"]));
    // The overlay goes and a waiting hook runs in every case; the stage is rebuilt only at the end of
    // a main tutorial: a module tutorial ends on the screen that started it, and a quit rebuilds nothing.
    resumeUI(!_isQuit && !isModuleGroup(group));
}

void GuideMaster::resumeUI(bool _showMain) {
    if (GuideOverlayHooks::get().clear) GuideOverlayHooks::get().clear(false);
    if (_showMain && GuideStage::get().centreLayerUp() && GlobalData::s_mEventDispatcher)
        GlobalData::s_mEventDispatcher->dispatchEventWith("stage_onChangeUserDataForStage");
    if (nextFun) {
        auto fun = std::move(nextFun);
        nextFun = nullptr;
        fun();
    }
}

void GuideMaster::guideWait() {
    if (!running()) return;
    if (GuideOverlayHooks::get().addMaskAndStory) GuideOverlayHooks::get().addMaskAndStory(Value::null(), false, true, 0);
}

void GuideMaster::skipGuide(bool _isQuit) {
    if (!running()) return;
    // A skipped module tutorial is not done: its screen's hook would only start it again.
    if (m_currentGuide && isModuleGroup(m_currentGuide->group)) nextFun = nullptr;
    overGuide(_isQuit);
}

void GuideMaster::finishGuide(const std::string& _group, int _id) {
    if (running()) overGuide(false);
    net::SendServiceRPCFun::send_user_do_guide(&Guide::reComplete, Value::newObject({{"gid", _group}, {"code", _id}}));
}

void GuideMaster::initStory(const Value& _storyList) {
    m_storyList = _storyList.isArray() ? _storyList : Value::null();
    m_storyNum = 0;
    nextGuideStep();
}

void GuideMaster::addBlack(std::function<void()> _fun) {
    auto* juggler = defaultJuggler();
    if (!juggler) {
        // No engine to fade on: the call behind the fade runs at once.
        if (_fun) _fun();
        return;
    }
    if (!m_quad) {
        m_quad = utils::Tools::newQuad(map::Position::SCREEN_WIDTH, map::Position::SCREEN_HEIGHT, 0, 0, 0);
        m_quad->setTouchable(false);
    }
    m_quad->setAlpha(0);
    GuideStage::get().layOver(m_quad);
    const Value target(std::static_pointer_cast<engine::display::DisplayObject>(m_quad));
    auto in = std::make_shared<engine::animation::Tween>(target, BLACK_DELAY, engine::animation::Transitions::EASE_IN_OUT);
    in->animate("alpha", 1);
    in->setOnComplete(engine::utils::Callback(std::function<void()>([] {
        if (!GameMap::currentMap) GuideStage::get().setBackdrop("png_bg_ui");
    })));
    juggler->add(in);
    auto out = std::make_shared<engine::animation::Tween>(target, BLACK_DELAY, engine::animation::Transitions::EASE_IN_OUT);
    out->setDelay(BLACK_DELAY);
    out->animate("alpha", 0.3);
    out->setOnComplete(engine::utils::Callback(std::function<void()>([] {
        // The controller may have been made anew meanwhile (tests): its own quad, if any, goes.
        auto& master = instanceSlot();
        if (!master || !master->m_quad) return;
        master->m_quad->removeFromParent(true);
        master->m_quad.reset();
    })));
    juggler->add(out);
    juggler->delayCall(engine::utils::Callback(std::function<void()>(std::move(_fun))), BLACK_DELAY);
}

void GuideMaster::askGuide(const std::string& _group, int) {
    m_fun = nullptr;
    m_group = _group;
    if (_group == Guide::GROUP_A) isContinueGuide = true;
}

void GuideMaster::toStartGuide(const Value& _obj) {
    startGuide(_obj["group"].isNullish() ? std::string() : _obj["group"].toString(), _obj["id"].toInt32());
}

void GuideMaster::toCancelGuide() {
    net::SendServiceRPCFun::send_user_do_guide(&Guide::reComplete, Value::newObject({{"gid", m_group}, {"code", -1}}));
    if (m_fun) m_fun();
}

void GuideMaster::guideCall(const Value& _re, const std::function<void(const Value&)>& _fun) {
    const Value& content = _re["content"];
    if (!content.isObject() || !_fun) return;
    _fun(GuideCall::getReturnData(Value::newObject({{"method", content["method"].toString()}, {"params", content["params"]}})));
}

void GuideMaster::drawAllMask() {
    if (GuideOverlayHooks::get().addMaskAndStory) GuideOverlayHooks::get().addMaskAndStory(Value::null(), false, false, 0);
}

void GuideMaster::startIntroBattle() {
    const auto root = battleSceneRoot();
    if (root) GuideStage::get().layOver(root);
    m_introMap.reset();
    m_introMap = std::make_shared<GameMap>(Guide::INTRO_STAGE, 0, false);
    if (GameMap* battle = GameMap::currentMap) {
        battle->randomSeed = 100;
        battle->firstTeam = 1;
        battle->readyFight();
    }
    if (GuideOverlayHooks::get().clear) GuideOverlayHooks::get().clear(false);
    guideWait();
    if (root) {
        root->setScaleY(0);
        root->setScaleX(0);
    }
}

void GuideMaster::resetForTests() {
    instanceSlot().reset();
    nextFun = nullptr;
    isTestGuide = false;
    isContinueGuide = false;
    showScreen = nullptr;
    GlobalData::s_currentGuide.clear();
}

void GuideMaster::install() {
    auto& game = GameHooks::get();
    game.skipGuide = [](bool quit) { getOnlyExample().skipGuide(quit); };
    game.startGuide = [](const std::string& group, int id) { getOnlyExample().startGuide(group, id); };
    game.stageBuilt = [] {
        if (isTestGuide) getOnlyExample().startGuide(Guide::GROUP_A, 1);
        getOnlyExample().checkGuide(Guide::GROUP_A);
    };

    auto& battle = GameBattleHost::guideHooks();
    battle.skipGuide = [] { getOnlyExample().skipGuide(false); };
    battle.nextGuideStep = [] { getOnlyExample().nextGuideStep(); };
    battle.playStory = [](const Value& story) { getOnlyExample().initStory(story); };
    battle.addBlack = [] { getOnlyExample().addBlack([] { getOnlyExample().nextGuide(); }); };

    global::RuleHooks::get().nextGuideStep = [] { getOnlyExample().nextGuideStep(); };
    global::RuleHooks::get().checkGuide = [](const std::string& group, std::function<void()> next) {
        return getOnlyExample().checkGuide(group, std::move(next));
    };
    auto& prompts = global::GlobalFunction::s_guidePromptHooks;
    prompts.guideWait = [] { getOnlyExample().guideWait(); };
    prompts.startGuide = [](const std::string& group, int id) { getOnlyExample().startGuide(group, id); };
    prompts.finishGuide = [](const std::string& group, int id) { getOnlyExample().finishGuide(group, id); };

    avatar::Avatar::guideStepData = []() -> Value {
        const Guide* guide = getOnlyExample().currentGuide();
        return guide ? guide->stepData() : Value::null();
    };

    // The forced tutorial's commands are answered on the device, in front of the server.
    net::SendAndSelect::s_deviceAnswer = &GuideData::answerOnDevice;
    global::LogoutResets::register_("tutorial replies", [] { GuideData::clear(); });
    // Signing out ends the tutorial (skipGuide above): its question, shown or waiting, goes too,
    // rather than standing over the sign-in screen with answers that would start it there.
    global::LogoutResets::register_("tutorial question", [] { global::GlobalFunction::dropAskGuide(); });
}

}  // namespace com::pelvan::game::module::guide
