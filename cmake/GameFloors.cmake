# The game's own floors (read by CheckLayering.cmake): the rules and the record -- the command
# packages (command/), the model (module/) and the game's plain state and rules (global/) -- stand
# below the screens (ui/) and include none of their headers. A screen reaches the rules; a rule
# reaches a screen only through a hook the screen fills. The display half of a rule's or a model
# class's operations (a hero's card and battle figure, GlobalFunction's dialogs and pictures) is
# defined with the screens, in ui/view.
#
# ZAV_GAME_FLOOR_ALLOWED lists the includes of a screen header that rules and record files still
# make, as "<file>|<header>" (paths relative to src/). The list only shrinks: an include that is not
# on it fails the check, and so does an entry whose file no longer makes its include (move the body
# or the hook, then drop the entry). Do not add to it.
set(ZAV_GAME_FLOOR_DIRS com/pelvan/game/command com/pelvan/game/module com/pelvan/game/global)
set(ZAV_GAME_FLOOR_SCREENS com/pelvan/game/ui)
set(ZAV_GAME_FLOOR_ALLOWED)
# The status bar's figures shown again after a record change: the record's road to its views.
list(APPEND ZAV_GAME_FLOOR_ALLOWED
  "com/pelvan/game/global/GlobalFunctionPurchases.cpp|com/pelvan/game/ui/panel/IPanelTopMain.h"
  "com/pelvan/game/global/GlobalFunctionRefresh.cpp|com/pelvan/game/ui/panel/IPanelTopMain.h"
  "com/pelvan/game/global/GlobalPay.cpp|com/pelvan/game/ui/panel/IPanelTopMain.h"
)
