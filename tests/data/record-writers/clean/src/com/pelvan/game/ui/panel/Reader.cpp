// Reads only: the handle is looked at, a bar is asked to show again, a copy of its own is changed,
// and a name that held the record is bound again to a value of its own before it is changed.
void f(IPanelTopMain* bar) {
    const Value& user = GlobalData::s_userData();
    Value mine = Value::newObject();
    mine.set("coin", user["coin"]);
    bar->updateExp(0, -1);
    bar->updateEn(Value::null());
    bar->updateCoin();
}

void g() {
    Value row = GlobalData::s_userData()["avatars"]["A_1"];
    (void)row;
}

void h() {
    Value row = Value::newObject();
    row.set("id", "A_1");
}
