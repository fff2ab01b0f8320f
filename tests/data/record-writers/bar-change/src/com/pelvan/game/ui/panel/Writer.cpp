// Hands the bar the caller's figure twice, first truncated to an integer.
void f(IPanelTopMain* bar, double exp) { bar->updateExp(platform::ToInt32(std::trunc(exp)), exp); }
