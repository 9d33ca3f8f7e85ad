#pragma once
// Sending a message by method name to the scripts of a game object (SendMessage and relatives). Disabled
// scripts receive it too; a message nobody receives is not reported. Main thread only.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

namespace Norvo
{
class GameObject;
}

namespace Scripting
{
// Each returns whether any script had a method of that name.
bool SendScriptingMessage(Norvo::GameObject& gameObject, const char* name, ScriptingObject* argument);
bool SendScriptingMessageUpwards(Norvo::GameObject& gameObject, const char* name, ScriptingObject* argument);
bool BroadcastScriptingMessage(Norvo::GameObject& gameObject, const char* name, ScriptingObject* argument);
} // namespace Scripting
