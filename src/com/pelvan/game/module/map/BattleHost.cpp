/*
 * Default answers for a battle with no game around it: a few requests leave a trace line, queries
 * return fixed values and the rest do nothing.
 */
#include "com/pelvan/game/module/map/BattleHost.h"

#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

BattleHost::~BattleHost() = default;

// The reply is dropped uncalled, so nothing that hangs on it runs.
void BattleHost::send(const std::string& _command, const platform::Value&, Reply) {
    platform::utils::trace("battle: no server link, \"" + _command + "\" is not sent");
}

void BattleHost::confirm(const std::string&, const std::string&, Action) {}

void BattleHost::popWords(const std::string&, double, double, double) {}

void BattleHost::closePopForPanel(std::int32_t) {}


void BattleHost::nextGuideStep() {}

// Virtual call: a host that overrides only nextGuideStep() still gets its step here.
void BattleHost::addBlack() { nextGuideStep(); }

std::int32_t BattleHost::checkPassCombat(const std::string&, std::int32_t) { return 0; }

std::string BattleHost::combatMusic(std::int32_t) { return {}; }

void BattleHost::playMusic(const std::string&) {}

void BattleHost::playMainMusic() {}

void BattleHost::fadeMusic() {}

void BattleHost::alert(const std::string& _text) { platform::utils::trace("battle: " + _text); }

void BattleHost::setTouchable(bool) {}

void BattleHost::clearOverlay() {}

void BattleHost::playStory(const platform::Value&) {}

// Fixed at true: doPreStory() here records nothing, so a false answer would stay false.
bool BattleHost::hasDonePreStory(const std::string&) { return true; }

void BattleHost::doPreStory(const std::string&) {}

void BattleHost::skipGuide() {}

void BattleHost::showBattleScene() {}

}  // namespace com::pelvan::game::module::map
