#pragma once

namespace qk7 {

// Where the program cannot open a window (no display, or Qt cannot reach the one named),
// it says so in one line on standard error and ends with exit code 1, instead of Qt's
// page of text and abort. Call WatchPlatformStart right before the application object is
// built and EndWatchingPlatformStart right after: Qt's messages held back meanwhile then
// go their usual way.
void WatchPlatformStart();
void EndWatchingPlatformStart();

} // namespace qk7
