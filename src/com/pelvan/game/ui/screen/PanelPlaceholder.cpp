#include "com/pelvan/game/ui/screen/PanelPlaceholder.h"

#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "engine/display/Quad.h"
#include "engine/events/Listener.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"

namespace com::pelvan::game::ui::screen {

namespace {
constexpr double BOARD_HEIGHT = 200;
}

PanelPlaceholder::PanelPlaceholder(std::string id, std::string className)
    : mId(std::move(id)), mClassName(std::move(className)) {
    setName(mId);
}

PanelPlaceholder::~PanelPlaceholder() = default;

std::string PanelPlaceholder::caption() const { return mId + " (" + mClassName + ")"; }

void PanelPlaceholder::initializeHandler(engine::events::Event* _event) {
    PanelBase::initializeHandler(_event);
    const double width = global::GlobalData::s_mStageWidth;
    auto board = std::make_shared<engine::display::Quad>(width, BOARD_HEIGHT, 0x202020);
    board->addEventListener(engine::events::TouchEvent::TOUCH, engine::events::listen(this, &PanelPlaceholder::onTouchBoard));
    addChild(board);
    auto text = std::make_shared<engine::text::TextField>(static_cast<int>(width), static_cast<int>(BOARD_HEIGHT),
                                                          caption(), com::pelvan::global::GlobalConfig::FONT_0, 24,
                                                          0xFFFFFF);
    text->setTouchable(false);
    addChild(text);
}

void PanelPlaceholder::onTouchBoard(engine::events::TouchEvent* event) {
    if (!event || !event->getTouch(this, engine::events::TouchPhase::ENDED)) return;
    if (mPop_currID >= 0) {
        onCLOSE_PANEL_SELF(nullptr);
        return;
    }
    // Shown as a dialog of the root's queue (Game::openPopUp, as the notice page's stand-in is): it
    // closes through the queue, which shows the next dialog waiting.
    if (const auto game = global::GlobalData::s_mGameClassObject) {
        if (game->mPopUpContentManager && game->mPopUpContentManager->getContent().get() == this) game->closePopUp();
    }
}

}  // namespace com::pelvan::game::ui::screen
