/*
 * Makes a script asset out of a managed class: the class's names are written into a fresh script,
 * which is then awakened.
 */
#include "Runtime/Mono/ScriptClasses/MonoScriptCreation.h"

#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"

namespace
{
// A std::string must not be built from a null pointer, so a missing name becomes empty.
std::string Text(const char* text)
{
    return text ? text : "";
}
} // namespace

void InitMonoScriptFromClass(MonoScript& script, ScriptingClass* klass)
{
    script.Init(std::string(), Text(Scripting::GetClassName(klass)), Text(Scripting::GetClassNamespace(klass)),
                AppendPathExtension(Text(Scripting::GetClassImageName(klass)), "dll"), false);
}

MonoScript* CreateMonoScriptForClass(ScriptingClass* klass)
{
    if (!klass)
        return nullptr;
    MonoScript* script =
        static_cast<MonoScript*>(Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (!script)
        return nullptr;
    script->ResetToDefaults();
    InitMonoScriptFromClass(*script, klass);
    // Awakening can look the class up by its stored names, so it has to follow Init.
    script->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return script;
}
