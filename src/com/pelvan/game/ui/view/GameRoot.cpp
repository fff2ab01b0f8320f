// The root screen's operations the screens' view of the rules calls.
#include "com/pelvan/game/ui/view/GameRoot.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"

namespace com::pelvan::game::global {

// Compiles only while Game derives from Sprite, since the shared pointer is converted to the base
// type here. The caller shares ownership of the root for as long as it keeps the result.
std::shared_ptr<engine::display::Sprite> GameRoot::sprite() { return GlobalData::s_mGameClassObject; }

bool GameRoot::hasCentreLayer() {
    const auto& game = GlobalData::s_mGameClassObject;
    return game && game->mLayoutUICenter;
}

bool GameRoot::canShowDialogs() {
    const auto& game = GlobalData::s_mGameClassObject;
    // The null test comes first, so the members are read only on a live root; both must be set for
    // a true answer.
    return game && game->mPopUpContentManager && game->mLayoutUIPop;
}

void GameRoot::popAlert(const std::string& title, const std::string& text, const std::string& button) {
    // The pointer is copied, not referenced as in the queries above: the copy keeps the root alive
    // until the call returns, even if the global is reset during it.
    if (const auto game = GlobalData::s_mGameClassObject) game->popAlert(title, text, button);
}

void GameRoot::closePopPanels() {
    if (const auto game = GlobalData::s_mGameClassObject) game->closePopForPanel(-1, nullptr);
}

std::shared_ptr<engine::display::DisplayObject> GameRoot::lastPopUp() {
    const auto& game = GlobalData::s_mGameClassObject;
    return game ? game->lastPopUp() : nullptr;
}

void GameRoot::dropPopUp(const engine::display::DisplayObject* dialog) {
    if (const auto game = GlobalData::s_mGameClassObject) game->dropPopUp(dialog);
}

void GameRoot::initUILayout() {
    if (const auto game = GlobalData::s_mGameClassObject) game->initUILayout();
}

void GameRoot::openNext() {
    if (const auto game = GlobalData::s_mGameClassObject) game->openNext();
}

void GameRoot::setBgImg(const std::string& name) {
    if (const auto game = GlobalData::s_mGameClassObject) game->setBgImg(name);
}

}  // namespace com::pelvan::game::global
