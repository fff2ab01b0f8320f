// A rule that pays the coins through a handle of the record, beside the road: the check fails.
#include "com/pelvan/game/global/GlobalData.h"

void pay(int coin) {
    Value user = GlobalData::s_userData();
    if (user.isObject()) user.set("coin", user["coin"].toNumber() - coin);
}
