#include "Runtime/Mono/ScriptClasses/ScriptComponentServices.h"

#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace
{
MonoBehaviour* AsBehaviour(Object* object)
{
    return object && object->GetClassID() == MonoBehaviour::kClassID ? static_cast<MonoBehaviour*>(object) : nullptr;
}

ScriptingClass* ScriptClassOf(Object* component)
{
    MonoBehaviour* behaviour = AsBehaviour(component);
    return behaviour ? behaviour->GetClass() : nullptr;
}

std::string ScriptClassNameOf(Object* behaviour)
{
    MonoBehaviour* script = AsBehaviour(behaviour);
    return script ? script->GetScriptClassName() : std::string();
}

void RequiredScriptClassesOf(Object* behaviour, std::vector<ScriptingClass*>& required)
{
    required.clear();
    MonoBehaviour* script = AsBehaviour(behaviour);
    ScriptingArray* types = script ? script->GetRequiredComponents() : nullptr;
    for (size_t i = 0; i < Scripting::GetArrayLength(types); ++i)
        if (ScriptingClass* klass = ScriptingTypeToClass(Scripting::GetArrayObjectElement(types, i)))
            required.push_back(klass);
}

bool IsComponentOfScriptClass(Object* component, ScriptingClass* klass)
{
    if (!component || !klass)
        return false;
    ScriptingClass* own =
        AsBehaviour(component) ? ScriptClassOf(component) : Scripting::GetClassForClassID(component->GetClassID());
    return own && Scripting::IsSubclassOf(own, klass);
}
} // namespace

void InstallScriptComponentServices()
{
    ScriptingServices& scripting = GetScriptingServices();
    scripting.getScriptClass = &ScriptClassOf;
    scripting.getScriptClassName = &ScriptClassNameOf;
    scripting.getRequiredScriptClasses = &RequiredScriptClassesOf;
    scripting.isComponentOfScriptClass = &IsComponentOfScriptClass;
}
