// Reads only: the handle is looked at, a bar is asked to show again (also with the record's own
// level, experience and refill starts, which it stores as they are), a copy of its own is changed,
// and a name that held the record is bound again to a value of its own before it is changed.
void f(IPanelTopMain* bar) {
    const Value& user = GlobalData::s_userData();
    Value mine = Value::newObject();
    mine.set("coin", user["coin"]);
    bar->updateExp(0, -1);
    bar->updateEn(Value::null());
    bar->updateCoin();
    bar->updateExp(user["lv"].toInt32(), user["exp"].toNumber());
    const Value& stamp = GlobalData::s_userData()["energy"];
    bar->updateEn(stamp.isDate() ? stamp : Value::null());
    bar->updateFragmentEn(GlobalData::s_userData()["attrs"]["fragment_energy"]);
}

void g() {
    Value row = GlobalData::s_userData()["avatars"]["A_1"];
    (void)row;
}

void h() {
    Value row = Value::newObject();
    row.set("id", "A_1");
}
