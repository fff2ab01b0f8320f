// The program a library is linked into whole (zav_link_whole in ZavTargets.cmake): it runs nothing;
// its link alone shows that every object of the library finds what it calls.
int main() { return 0; }
