#pragma once
// Opens a web address in the desktop's own browser (xdg-open), as the device opens a link in its
// browser. Only http, https and file addresses without spaces or control characters are handed over,
// as one argument and without a shell, so an address cannot run anything else. Answers false (and
// starts nothing) where there is no desktop (no DISPLAY) or no xdg-open on the PATH; the caller then
// shows the address as text. Main thread; the opener is reaped on a thread of its own.
#include <string>

bool OpenInDesktopBrowser(const std::string& address);

// Whether OpenInDesktopBrowser would hand this address over (its scheme and characters).
bool IsOpenableWebAddress(const std::string& address);
