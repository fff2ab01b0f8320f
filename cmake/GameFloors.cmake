# The game's own floors (read by CheckLayering.cmake): the rules and the record -- the command
# packages (command/), the model (module/) and the game's plain state and rules (global/) -- stand
# below the screens (ui/) and include none of their headers. A screen reaches the rules; a rule
# reaches a screen only through a hook the screen fills. The display half of a rule's or a model
# class's operations (a hero's card and battle figure, GlobalFunction's dialogs and pictures) is
# defined with the screens, in ui/view.

set(ZAV_GAME_FLOOR_DIRS com/pelvan/game/command com/pelvan/game/module com/pelvan/game/global)
set(ZAV_GAME_FLOOR_SCREENS com/pelvan/game/ui)
# The game's top (the headers directly in com/pelvan/game: the root screen, the start-up, the loading
# screen, the play probes) stands above the screens and includes them; a rule includes of it only the
# slot tables the top fills, which include no screen. It reaches the root through global/GameRoot.h.
set(ZAV_GAME_TOP com/pelvan/game)
set(ZAV_GAME_TOP_SLOTS GameHooks.h GameBattleHost.h)
