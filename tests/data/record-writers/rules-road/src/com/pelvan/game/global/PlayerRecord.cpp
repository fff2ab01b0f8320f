// The road itself writes the record.
Change PlayerRecord::setCoin(double coin) {
    Value user = GlobalData::s_userData();
    user.set("coin", coin);
    return tell({{Figure::Coin}, true});
}
