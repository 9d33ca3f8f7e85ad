#pragma once
// The default font's share of the built-in resources file: the dynamic font "Arial.ttf" made from the
// installed Liberation Sans (Debian's fonts-liberation2, which stands in for the proprietary face the
// rows are named after), its Alpha8 font texture and its material on the built-in "Font.shader". A
// text mesh or GUI text without a font of its own draws with them.
#include <string>
#include <vector>

class Object;
class SerializedFileWriter;

// Adds the three objects to the writer when `objects` holds the "Font.shader" shader; they are
// appended to `objects`, whose owner destroys them after writing. Without the installed font file
// nothing is added and `warning` says why.
void AddBuiltinFontResources(SerializedFileWriter& writer, std::vector<Object*>& objects, std::string& warning);
// The installed file of that name under the system's font folders; empty when there is none.
std::string FindInstalledFontFile(const std::string& fileName);
