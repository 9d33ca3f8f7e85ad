/*
 * Answers questions about script components by calling optional entries of the scripting service
 * table. The functions test an entry before calling it and otherwise give a neutral result: null,
 * false, an empty list or the built-in class name. ScriptClassOf is the base for telling script
 * components from built-in ones.
 */
#include "Runtime/Player/Components/ScriptComponentRules.h"

#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace Norvo
{
// Accepts null, so callers can pass a list entry unchecked. Null also comes back for a script
// component when the service entry is absent.
ScriptingClass* ScriptClassOf(Component* component)
{
    const ScriptingServices& scripting = GetScriptingServices();
    return component && component->GetClassID() == ClassID::kMonoBehaviour && scripting.getScriptClass
               ? scripting.getScriptClass(component)
               : nullptr;
}

// A null `klass` matches nothing. For a built-in component `scriptClass` is null, and the service
// has to decide from the class id.
bool IsOfScriptClass(int classID, ScriptingClass* scriptClass, ScriptingClass* klass)
{
    const ScriptingServices& scripting = GetScriptingServices();
    return klass && scripting.isOfScriptClass && scripting.isOfScriptClass(classID, scriptClass, klass);
}

bool IsComponentOfScriptClass(Component& component, ScriptingClass* klass)
{
    return IsOfScriptClass(component.GetClassID(), ScriptClassOf(&component), klass);
}

std::string ComponentDisplayName(Component& component)
{
    const ScriptingServices& scripting = GetScriptingServices();
    if (ScriptClassOf(&component) && scripting.getScriptClassName)
        return scripting.getScriptClassName(&component) + " (Script)";
    return component.GetClassName();
}

std::string ScriptingClassName(ScriptingClass* klass)
{
    const ScriptingServices& scripting = GetScriptingServices();
    return klass && scripting.getClassName ? scripting.getClassName(klass) : std::string();
}

// A null class gives an empty list, so a loop over the result simply does not run.
std::vector<ScriptingClass*> RequiredScriptClasses(ScriptingClass* klass)
{
    std::vector<ScriptingClass*> required;
    const ScriptingServices& scripting = GetScriptingServices();
    if (klass && scripting.getRequiredScriptClasses)
        scripting.getRequiredScriptClasses(klass, required);
    return required;
}
} // namespace Norvo
