#pragma once
// The images of the built-in resources file, drawn here rather than stored: the soft round "Soft.psd",
// the two EscToExit images, "WarningSign.psd" and the default GUI skin's textures (framed panels in
// the shade of their control state).
#include <vector>

class Object;
class SerializedFileWriter;

// Adds every image row of the table; the new textures are appended to `objects`, whose owner destroys
// them after writing.
void AddBuiltinImageResources(SerializedFileWriter& writer, std::vector<Object*>& objects);
