#pragma once
// The scripting share of the built-in resources file: the four engine scripts ("DeveloperConsole",
// "UserAuthorizationDialog", "Terrain", "GUISkin", classes of the engine assembly) and the default GUI
// skin "GameSkin/GameSkin.guiskin", a script component of the "GUISkin" script whose styles draw the
// skin's textures. Written without a scripting runtime: the skin's fields follow the component in the
// order the engine assembly's GUISkin declares them.
#include <vector>

class Object;
class SerializedFileWriter;

// Registers the script classes in the writer's registry.
void RegisterBuiltinScriptClasses();
// Call after the skin's textures are among `objects`; the new objects are appended to `objects`, whose
// owner destroys them after writing.
void AddBuiltinScriptResources(SerializedFileWriter& writer, std::vector<Object*>& objects);
