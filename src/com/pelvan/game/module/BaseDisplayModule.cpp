/*
 * Starts without a display object; destruction releases only this module's share of one.
 */
#include "com/pelvan/game/module/BaseDisplayModule.h"

namespace com::pelvan::game::module {

BaseDisplayModule::BaseDisplayModule() = default;

BaseDisplayModule::~BaseDisplayModule() = default;

}  // namespace com::pelvan::game::module
