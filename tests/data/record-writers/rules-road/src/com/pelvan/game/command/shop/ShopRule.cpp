// A rule that reads the record and writes its change through the road.
#include "com/pelvan/game/global/PlayerRecord.h"

void refund(int coin) {
    const Value& user = GlobalData::s_userData();
    PlayerRecord::write([&](Value held) {
        held.set("coin", user["coin"].toNumber() + coin);
        return Figures{F::Coin};
    });
}
