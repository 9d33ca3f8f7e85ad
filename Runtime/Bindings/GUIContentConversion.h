#pragma once
// A managed GUIContent as the native GUI reads it: views of its text and tooltip strings and the
// instance id of its texture. The views are valid only during the internal call that made them.
#include "Runtime/IMGUI/GUIContentData.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

// Null content is reported ("GUIContent is null. Use GUIContent.none.") and converts to empty content.
GUIContentData ConvertGUIContent(ScriptingObject* content);
