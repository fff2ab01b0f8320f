// Sets the record's coins through a local handle to it.
void f() {
    Value user = GlobalData::s_userData();
    user.set("coin", 5);
}
