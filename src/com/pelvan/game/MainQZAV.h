#pragma once
// The application object. So far only its start-up check of the device store; the start-up code
// makes it the application object with the rest of its start-up steps.

namespace com::pelvan::game {

class MainQZAV {
public:
    // Wipes the device store when the stored client version is empty or not newer than
    // MainConfig::VERSION_CLEAR (dotted versions compared with missing parts as 0), then stores
    // MainConfig::VERSION_CURR as the version that wrote the store.
    static void checkClearLocalStore();
};

}  // namespace com::pelvan::game
