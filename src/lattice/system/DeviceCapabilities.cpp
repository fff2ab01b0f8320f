/*
 * Answers the density from a process-wide assignment or, without one, asks the current engine's
 * stage afresh on each call, so the answer can change with the engine.
 */
#include "lattice/system/DeviceCapabilities.h"

#include "engine/core/Engine.h"
#include "platform/Host.h"

namespace lattice::system {

namespace {

int sDpi = 0;  // 0: not assigned

}  // namespace

int DeviceCapabilities::dpi() {
    if (sDpi > 0) return sDpi;
    if (engine::core::Engine* engine = engine::core::Engine::current()) {
        if (platform::Host* host = engine->nativeStage()) return host->dpi();
    }
    return platform::Host::DEFAULT_DPI;
}

// Negative values are stored as 0, the one mark for "not assigned".
void DeviceCapabilities::setDpi(int value) { sDpi = value > 0 ? value : 0; }

void DeviceCapabilities::resetForTests() { sDpi = 0; }

}  // namespace lattice::system
