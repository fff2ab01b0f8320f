# The game's own floors (read by CheckLayering.cmake): the rules and the record -- the command
# packages (command/), the model (module/) and the game's plain state and rules (global/) -- stand
# below the screens (ui/) and the display helpers (com/pelvan/display) and include none of their
# headers. A screen reaches the rules; a rule reaches a screen only through a hook the screen fills
# or the player's port (global/PlayerView.h) the screens implement. The display half of a rule's or a model
# class's operations (a hero's card and battle figure, GlobalFunction's dialogs and pictures) is
# defined with the screens, in ui/view.

set(ZAV_GAME_FLOOR_DIRS com/pelvan/game/command com/pelvan/game/module com/pelvan/game/global)
# The rules' own folders, lowest first: the game's plain state and rules (global/), the command
# packages (command/), the model (module/). A folder includes only itself and the folders before it.
set(ZAV_GAME_RULES_ORDER com/pelvan/game/global com/pelvan/game/command com/pelvan/game/module)
# Above the rules too: the display helpers the screens share (com/pelvan/display), which build
# controls and may include screens.
set(ZAV_GAME_FLOOR_SCREENS com/pelvan/game/ui com/pelvan/display)
# The game's top (the headers directly in com/pelvan/game: the root screen, the start-up, the loading
# screen, the play probes) stands above the screens and includes them; a rule includes of it only the
# slot tables the top fills, which include no screen. It reaches the root through global/GameRoot.h.
set(ZAV_GAME_TOP com/pelvan/game)
set(ZAV_GAME_TOP_SLOTS GameHooks.h GameBattleHost.h)

# Beside the game (the other folders of com/pelvan): they include no header under com/pelvan/game;
# what they need of the game (Tools' texts, the pop-up queue's next dialog, the sliced images'
# pictures) the game lends them through slots they declare.
