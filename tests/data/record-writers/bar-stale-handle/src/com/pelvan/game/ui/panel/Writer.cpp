// A name that held the record's refill start, bound again to a date of its own, handed to the bar.
void f(IPanelTopMain* bar, const Value& date) {
    Value stamp = GlobalData::s_userData()["energy"];
    stamp = date;
    bar->updateEn(stamp);
}
