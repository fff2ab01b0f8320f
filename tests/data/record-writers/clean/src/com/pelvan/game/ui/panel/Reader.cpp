// Reads only: the handle is looked at, a bar is asked to show again, and a copy of its own is changed.
void f(IPanelTopMain* bar) {
    const Value& user = GlobalData::s_userData();
    Value mine = Value::newObject();
    mine.set("coin", user["coin"]);
    bar->updateExp(0, -1);
    bar->updateEn(Value::null());
    bar->updateCoin();
}
