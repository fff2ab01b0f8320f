// Changes the record two levels down, at box_key inside attrs.
void f() {
    const Value& user = GlobalData::s_userData();
    Value attrs = user["attrs"];
    Value box = attrs["box_key"];
    box.set("num", 1);
}
