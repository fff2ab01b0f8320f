#pragma once
// The window system's input method (X11's own, the one a window gets where no input method server
// runs) reads the locale's whole compose table at every start, some ten milliseconds of CPU, unless
// it may keep the table it read in a cache folder: the system's, where one was made, or the folder
// XCOMPOSECACHE names. It keeps none for the superuser, nor in a folder that is not the user's own
// and closed to others. Where XCOMPOSECACHE is not set, a window of this program names a folder of
// its own for it, in the user's cache folder, so that every start after the first reads the table
// kept.

#include <string>

namespace platform {

// The folder to name for these settings (given: XCOMPOSECACHE as set, null when it is not; the
// effective user id; XDG_CACHE_HOME and HOME, null when not set), made and closed to others: empty
// when it is given already, for the superuser, with no absolute folder to go below, or when the folder
// cannot be made the user's own.
std::string composeTableCacheFolder(const char* given, unsigned uid, const char* cacheHome, const char* home);

// Sets XCOMPOSECACHE for this process to composeTableCacheFolder() of its own settings, when that
// names one. Call it before the window system starts, while no other thread runs.
void keepComposeTableCache();

}  // namespace platform
