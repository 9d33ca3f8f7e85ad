#pragma once
// What the font code asks of the platform: the font folders and the system-font table's faces of a
// font file. The device's folders do not exist here; the installed fonts' folders stand in for
// them. Main thread.
#include <string>
#include <vector>

// The folders under the installed-font roots that hold fonts, each root before its sub-folders,
// in name order; a root that does not exist is left out.
std::vector<std::string> GetSystemFontDirectories(const std::vector<std::string>& roots);
// The font code's slots (folders and table look-ups).
void InstallSystemFontServices();
// Empties the registry the look-ups fill.
void ResetSystemFontServices();
