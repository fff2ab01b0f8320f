// The button row, replay, fight again and the automatic repeat fights of the result screen.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

namespace com::pelvan::game::ui::panel {

void PanelGameEndAward::autoOff(engine::events::Event*) {}
void PanelGameEndAward::checkReplayAndNext() {}
void PanelGameEndAward::checkShare_VQM(std::int32_t, engine::display::Sprite*, double, double) {}
void PanelGameEndAward::shareTriggered(engine::events::Event*) {}
void PanelGameEndAward::toAutoFight() {}
void PanelGameEndAward::reAutoFight(const platform::Value&) {}
void PanelGameEndAward::reFight(engine::events::Event*) {}
void PanelGameEndAward::rePlay(engine::events::Event*) {}

}  // namespace com::pelvan::game::ui::panel
