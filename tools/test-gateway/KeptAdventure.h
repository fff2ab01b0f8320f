#pragma once
// What a kept player's expeditions and exploration revives cost and pay by the game's rules
// (AdventureRules, as the screens offer them), written to his kept record; the answers are built
// from the record after the change.
//
// An expedition ("user.expedition" {aids}): open on the server's weekday to a player of the level
// (or VIP level) of "ploy_system_simple"."expedition", else refused (209, 206); one to five heroes
// he holds, each named once, of the kind and stars the picker lists, none of his first team or a DN
// slot (5, 207, 223). The heroes sent are gone; each brings the DN stones its star earns, and one
// draw of the player's own random source picks the hero brought back, if any. Both tables are the
// world's (the scenario's "user.expedition" reply: "$stones" {star: DN stones a hero}, "$pool"
// {template: share, "": the share of none}). His "attrs"."expedition" counts his expeditions
// ({times}).
//
// A revive ("user.exploration_relive" {aid}): a fallen hero of his kept exploration army, at the
// price of the "explore" table's "relive" after the revives he bought, while his VIP level
// reaches "relive_vip" and revives are left ("records"."exploration_times"."vip_relive"); refused
// for a hero not in his army (207), one not fallen (227), the VIP level short (206), no revive left
// (222), too few coins (201). The hero stands at full health, one revive more is bought and one
// fewer left.
//
// The exploration's start answers his own counts ("records"."exploration_times"), stage and stage
// modifier; an opponent is asked only for the stage he stands at (209).
//
// The exploration's map ("exploration": "stage" S, "current_stage_finish" F, "stage_mode"), by the
// rules the map and the team screen offer it with (AdventureRules):
// - a won fight ("sign" 1) of heroes of his army at his stage, its battle not yet won and within
//   the map ("map_max"), wins the battle (F 1);
// - the stage's gift ("user.exploration_get_reward"), once its battle is won: the world's gift of a
//   box is his, and he stands at the next stage, its battle open, under a new modifier; refused
//   before the battle is won (214) and when every stage's gift is claimed (204);
// - a refresh ("user.exploration_refresh") starts the campaign over (stage 1, its battle open, a
//   new modifier, no line-up), one refresh fewer left and one more made, at the price the map asks:
//   "refresh_price" at the campaign's very start and once the free ones ("refresh_num") are made,
//   else none; refused with none left today (203) and too few coins (201);
// - a re-roll ("user.exploration_buy_mode") draws a new modifier at the team screen's price after
//   the re-rolls bought ("free_times", "refresh_mode_price"), one more bought; too few coins: 201.
// A new modifier is drawn by his own random source from the world's modifiers (the scenario's
// "user.exploration_buy_mode" reply's "$modes"; none there: the one he has stays). A new day gives
// back the day's refreshes (the world's "$refreshes" of the scenario's "user.exploration_refresh"
// reply, as the configuration holds no such figure) and starts the free ones and the re-rolls'
// price again.

#include "platform/Value.h"

namespace zav::tools {

// `config` is the scenario's "sys.get_config" reply and `world` its reply of the command (the
// reply object), `mine` the player's login record, `own` the kept part of it to write, `luck` his
// kept random source, `nowMs` the server's time. 0 when done, else the refusal's return code, with
// nothing written. `gained` receives the heroes brought back ({id: record}, under a number none of
// his heroes has).
int keepExpedition(const platform::Value& params, const platform::Value& config, const platform::Value& world,
                   const platform::Value& mine, platform::Value own, platform::Value luck, double nowMs,
                   platform::Value& data, platform::Value& gained);

int keepRevive(const platform::Value& params, const platform::Value& config, const platform::Value& mine,
               platform::Value own, platform::Value& data);

// An exploration fight's end (its answer `data`: "server_team_a", each hero's template "aid" and
// "hp" at the end) written to the heroes of the line-up `line` (his army's ids, by formation slot)
// in `army` (a copy of his kept army): each entry's hero, the first of the line-up of its template
// not yet matched, is left with that health ("current_hp", none below 0).
void keepFightHealth(const platform::Value& line, const platform::Value& data, platform::Value army);

// The exploration's own commands above: `world` the scenario's reply object of the command, `modes`
// the world's modifiers, `luck` his kept random source. 0 when done, else the refusal's return code,
// with nothing written. A gift's award set to give (its totals and heroes) goes to `gift`.
int keepRefresh(const platform::Value& config, const platform::Value& modes, const platform::Value& mine,
                platform::Value own, platform::Value luck, platform::Value& data);
int keepReroll(const platform::Value& config, const platform::Value& modes, const platform::Value& mine,
               platform::Value own, platform::Value luck, platform::Value& data);
int keepStageGift(const platform::Value& config, const platform::Value& world, const platform::Value& modes,
                  const platform::Value& mine, platform::Value own, platform::Value luck, platform::Value& data,
                  platform::Value& gift);

// A fight's end (its answer `data`) fought by the line-up `line` of his army: a win at his stage
// wins its battle; the answer's stage, battle and re-rolls are his record's after it.
void keepFightProgress(const platform::Value& config, const platform::Value& line, const platform::Value& mine,
                       platform::Value own, platform::Value data);

// A new day's counts of the map: the day's refreshes (`perDay`, a number), none made, no re-roll.
void startExplorationDay(const platform::Value& perDay, const platform::Value& mine, platform::Value own);

// The start's answer laid from his record; the opponent's refusal code (0 when asked for his stage).
void layExplorationStart(const platform::Value& mine, platform::Value data);
int checkOpponent(const platform::Value& params, const platform::Value& mine);

}  // namespace zav::tools
