# The game's own floors (read by CheckLayering.cmake): the rules and the record -- the command
# packages (command/), the model (module/) and the game's plain state and rules (global/) -- stand
# below the screens (ui/) and include none of their headers. A screen reaches the rules; a rule
# reaches a screen only through a hook the screen fills.
#
# ZAV_GAME_FLOOR_ALLOWED lists the includes of a screen header that rules and record files still
# make, as "<file>|<header>" (paths relative to src/). The list only shrinks: an include that is not
# on it fails the check, and so does an entry whose file no longer makes its include (move the body
# or the hook, then drop the entry). Do not add to it.
set(ZAV_GAME_FLOOR_DIRS com/pelvan/game/command com/pelvan/game/module com/pelvan/game/global)
set(ZAV_GAME_FLOOR_SCREENS com/pelvan/game/ui)
set(ZAV_GAME_FLOOR_ALLOWED)
# The display operations of the core's hero and item (ZavCore.cmake: `<Class>.display.cpp`, the card, the
# battle figure and the health bar), which build into the game library with the screens: they draw
# with the battle layers' effects and the card slots of the list rows.
list(APPEND ZAV_GAME_FLOOR_ALLOWED
  "com/pelvan/game/module/avatar/Avatar.card.cpp|com/pelvan/game/ui/element/HeroCardHooks.h"
  "com/pelvan/game/module/avatar/Avatar.card.cpp|com/pelvan/game/ui/map/EffectLayer.h"
  "com/pelvan/game/module/avatar/Avatar.figure.cpp|com/pelvan/game/ui/map/BaseLayer.h"
  "com/pelvan/game/module/avatar/Avatar.figure.cpp|com/pelvan/game/ui/map/EffectLayer.h"
  "com/pelvan/game/module/avatar/Avatar.hpbar.cpp|com/pelvan/game/ui/map/GameMapLayer.h"
  "com/pelvan/game/module/equip/Equip.display.cpp|com/pelvan/game/ui/map/EffectLayer.h"
)
# The tutorial (module/guide): its controller drives the screens it points at (the battle layer, the
# shops, the hubs' hooks, the router).
list(APPEND ZAV_GAME_FLOOR_ALLOWED
  "com/pelvan/game/module/guide/Guide.cpp|com/pelvan/game/ui/stage/GuideTools.h"
  "com/pelvan/game/module/guide/GuideMaster.cpp|com/pelvan/game/ui/map/BaseLayer.h"
  "com/pelvan/game/module/guide/GuideMaster.cpp|com/pelvan/game/ui/map/GameMapLayer.h"
  "com/pelvan/game/module/guide/GuideMaster.cpp|com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
  "com/pelvan/game/module/guide/GuideMaster.cpp|com/pelvan/game/ui/screen/PanelCenterPVPHooks.h"
  "com/pelvan/game/module/guide/GuideMaster.cpp|com/pelvan/game/ui/screen/PveHubHooks.h"
  "com/pelvan/game/module/guide/GuideMaster.cpp|com/pelvan/game/ui/stage/GuideTools.h"
  "com/pelvan/game/module/guide/GuideMaster.cpp|com/pelvan/game/ui/stage/LayoutUIService.h"
  "com/pelvan/game/module/guide/GuideMaster.cpp|com/pelvan/game/ui/stage/ScreenRouterHooks.h"
)
# The dialogs, banners, screen opening and labels that GlobalFunction makes (its display half, which
# the rules' refusals reach through RuleHooks), the status bar's refresh, the loading layer and the
# text styles' field.
list(APPEND ZAV_GAME_FLOOR_ALLOWED
  "com/pelvan/game/global/GlobalFunction.h|com/pelvan/game/ui/panel/AlertButtonGroup.h"
  "com/pelvan/game/global/GlobalFunctionAwards.cpp|com/pelvan/game/ui/element/ZAV_TextField.h"
  "com/pelvan/game/global/GlobalFunctionAwards.cpp|com/pelvan/game/ui/panel/IPanelTopMain.h"
  "com/pelvan/game/global/GlobalFunctionBadges.cpp|com/pelvan/game/ui/element/ZAV_TextField.h"
  "com/pelvan/game/global/GlobalFunctionButtons.cpp|com/pelvan/game/ui/element/ZAV_Button.h"
  "com/pelvan/game/global/GlobalFunctionChannels.cpp|com/pelvan/game/ui/element/ZAV_TextField.h"
  "com/pelvan/game/global/GlobalFunctionDialogs.cpp|com/pelvan/game/ui/panel/PanelAwardTips.h"
  "com/pelvan/game/global/GlobalFunctionDialogs.cpp|com/pelvan/game/ui/panel/PanelInforPop.h"
  "com/pelvan/game/global/GlobalFunctionDialogs.cpp|com/pelvan/game/ui/panel/PanelPop.h"
  "com/pelvan/game/global/GlobalFunctionDialogsMore.cpp|com/pelvan/game/ui/screen/PanelPlaceholder.h"
  "com/pelvan/game/global/GlobalFunctionDialogsMore.cpp|com/pelvan/game/ui/screen/PanelRegistry.h"
  "com/pelvan/game/global/GlobalFunctionDialogsMore.cpp|com/pelvan/game/ui/stage/LayoutUIBottom.h"
  "com/pelvan/game/global/GlobalFunctionDisplay.cpp|com/pelvan/game/ui/map/EffectLayer.h"
  "com/pelvan/game/global/GlobalFunctionEncounters.cpp|com/pelvan/game/ui/map/EffectLayer.h"
  "com/pelvan/game/global/GlobalFunctionLabels.cpp|com/pelvan/game/ui/element/ZAV_TimeStatus.h"
  "com/pelvan/game/global/GlobalFunctionLoading.cpp|com/pelvan/game/ui/stage/LayoutUILoading.h"
  "com/pelvan/game/global/GlobalFunctionPrompts.cpp|com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
  "com/pelvan/game/global/GlobalFunctionPrompts.cpp|com/pelvan/game/ui/panel/PanelSocialMainAvatar.h"
  "com/pelvan/game/global/GlobalFunctionPurchases.cpp|com/pelvan/game/ui/panel/IPanelTopMain.h"
  "com/pelvan/game/global/GlobalFunctionRefresh.cpp|com/pelvan/game/ui/panel/IPanelTopMain.h"
  "com/pelvan/game/global/GlobalFunctionScreens.cpp|com/pelvan/game/ui/panel/PanelMail.h"
  "com/pelvan/game/global/GlobalFunctionScreens.cpp|com/pelvan/game/ui/stage/LayoutUICenter.h"
  "com/pelvan/game/global/GlobalFunctionScreens.cpp|com/pelvan/game/ui/stage/ScreenRouter.h"
  "com/pelvan/game/global/GlobalFunctionSession.cpp|com/pelvan/game/ui/panel/PanelSocialMainAvatar.h"
  "com/pelvan/game/global/GlobalPay.cpp|com/pelvan/game/ui/panel/IPanelTopMain.h"
  "com/pelvan/game/global/GlobalTextStyle.cpp|com/pelvan/game/ui/element/ZAV_TextField.h"
)
