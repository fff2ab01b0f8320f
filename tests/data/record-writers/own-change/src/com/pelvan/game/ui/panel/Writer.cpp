// Sets coins inside PlayerRecord::write but returns an empty list of figures.
void f() {
    global::PlayerRecord::write([](Value record) {
        record.set("coin", 5);
        return std::vector<global::PlayerRecord::Figure>{};
    });
}
