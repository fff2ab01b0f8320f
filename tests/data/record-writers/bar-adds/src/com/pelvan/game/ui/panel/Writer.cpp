// The coins the record holds handed to the bar, which adds them to the total: a change.
void f(IPanelTopMain* bar) {
    const Value& user = GlobalData::s_userData();
    bar->updateCoin(user["coin"].toNumber());
}
