// A file still listed as including the game that includes nothing of it any more: the layering
// check fails until it leaves the list.
#include <string>
