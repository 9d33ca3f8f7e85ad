/*
 * Supplies the functions through which the player asks about script components: their class and
 * name, the components they require, whether a class may be added, and which class a behaviour
 * gets. Many of the answers go through the script registered for a managed class, and that lookup
 * gives null as long as no manager exists. The installer at the end puts these functions into two
 * tables, so callers reach them only after it has run.
 */
#include "Runtime/Mono/ScriptClasses/ScriptComponentServices.h"

#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Mono/Embedding/ScriptingInvocation.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Mono/ScriptClasses/ScriptingManager.h"
#include "Runtime/Objects/Core/ClassIDs.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Player/Services/ScriptingServices.h"

namespace
{
// Narrows an object to a script behaviour by its exact class ID, so null and every other kind of
// component give null and the callers need just one test.
MonoBehaviour* AsBehaviour(Object* object)
{
    return object && object->GetClassID() == MonoBehaviour::kClassID ? static_cast<MonoBehaviour*>(object) : nullptr;
}

MonoScript* RegisteredScript(ScriptingClass* klass)
{
    // The manager is tested first because GetScriptingManager is used only once one exists.
    return klass && GetMonoManagerPtr() ? GetScriptingManager().FindScriptForClass(klass) : nullptr;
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

std::string ClassNameOf(ScriptingClass* klass)
{
    return klass ? Scripting::GetClassName(klass) : "";
}

void RequiredScriptClassesOf(ScriptingClass* klass, std::vector<ScriptingClass*>& required)
{
    // The caller's vector may hold results of an earlier query, so it is emptied even when the
    // class is null.
    required.clear();
    ScriptingArray* types = klass ? MonoBehaviour::GetRequiredComponentsOfClass(klass) : nullptr;
    // Entries that resolve to no class are dropped, so the result can be shorter than the
    // attribute's array but holds no null.
    for (size_t i = 0; i < Scripting::GetArrayLength(types); ++i)
        if (ScriptingClass* type = ScriptingTypeToClass(Scripting::GetArrayObjectElement(types, i)))
            required.push_back(type);
}

bool IsOfScriptClass(int classID, ScriptingClass* scriptClass, ScriptingClass* klass)
{
    // A script component is judged by its managed class; without one, the engine class for the ID
    // stands in.
    ScriptingClass* own = scriptClass ? scriptClass : Scripting::GetClassForClassID(classID);
    return own && klass && Scripting::IsSubclassOf(own, klass);
}

// Returns the text to show when a class can't be added, or an empty string when nothing speaks
// against it. A class without a registered script counts as type 0 and is therefore not refused
// here.
std::string ScriptRefusal(ScriptingClass* klass)
{
    MonoScript* script = RegisteredScript(klass);
    const int type = script ? script->GetScriptType() : 0;
    if (type == 0)
        return std::string();
    // This text stays in place for any nonzero type that no branch below handles.
    const char* format = "Can't add script behaviour %s. The script needs to derive from MonoBehaviour!";
    // The order decides which reason is given when several apply: an abstract class (-4) in an
    // editor script gets the editor text, while a file name mismatch (-3) comes before both.
    if (type == -3)
        format = "Can't add script behaviour %s. The scripts file name does not match the name of the class defined in "
                 "the script!";
    else if (script->IsEditorScript())
        format = "Can't add script behaviour %s because it is an editor script. To attach a script it needs to be "
                 "outside the 'Editor' folder.";
    else if (type == -5)
        format = "Can't add script behaviour %s. The script can't be an interface!";
    else if (type == -4)
        format = "Can't add script behaviour %s. The script class can't be abstract!";
    else if (type == -1)
        format = "Script %s has not finished compilation yet. Please wait until compilation of the script has finished "
                 "and try again.";
    else if (type == -6)
        format = "Can't add script behaviour %s. Generic MonoBehaviours are not supported!";
    // A script made in code has no asset name; its class name reads better than a gap.
    const char* name = *script->GetName() ? script->GetName() : script->GetScriptClassName().c_str();
    return Format(format, name);
}

// Asks a managed helper which class in the parent chain forbids a second instance. The answer
// comes back as a managed type object and is turned into a class; null means that no such class
// was found or that the question could not be put.
ScriptingClass* ClassDisallowingMultiple(ScriptingClass* klass)
{
    if (!klass || !GetMonoManagerPtr())
        return nullptr;
    const ScriptingMethod& method =
        GetMonoManager().GetWellKnown().AttributeHelperEngine_GetParentTypeDisallowingMultipleInclusion;
    if (method.IsNull())
        return nullptr;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(Scripting::GetTypeObject(klass));
    ScriptingObject* exception = nullptr;
    ScriptingObject* type = invocation.Invoke(&exception);
    return type ? ScriptingTypeToClass(type) : nullptr;
}

// An engine class stands for itself; any other class needs a registered script, else it is left out.
int ResolveRequiredClass(ScriptingClass* type)
{
    // The ID lookup gets only the short class name, so the namespace is checked first. Otherwise a
    // script class named Camera in another namespace would resolve to the engine's Camera.
    if (std::strcmp(Scripting::GetClassNamespace(type), "NorvoEngine") == 0)
    {
        const int classID = Object::GetClassIDByCName(Scripting::GetClassName(type));
        if (classID != -1 && Object::IsDerivedFromClassID(classID, ClassID::kComponent))
            return classID;
    }
    // Script components share one engine class ID, so the result tells only that a script is
    // needed, not which one. An engine-namespace class that isn't a component also ends up here.
    return RegisteredScript(type) ? ClassID::kMonoBehaviour : -1;
}

ScriptingClass* FindScriptClassByName(const char* name)
{
    MonoScript* script = name && GetMonoManagerPtr() ? GetScriptingManager().FindScriptByClassName(name) : nullptr;
    return script ? script->GetClass() : nullptr;
}

void SetBehaviourClass(Object* behaviour, ScriptingClass* klass)
{
    MonoBehaviour* script = AsBehaviour(behaviour);
    if (!script)
        return;
    // A registered script is preferred, so the behaviour refers to the script object itself. A
    // class without one, or a null class, is set directly.
    if (MonoScript* registered = RegisteredScript(klass))
        script->SetScript(PPtr<MonoScript>(registered));
    else
        script->SetClass(klass);
}
} // namespace

void InstallScriptComponentServices()
{
    ScriptingServices& scripting = GetScriptingServices();
    scripting.getScriptClass = &ScriptClassOf;
    scripting.getScriptClassName = &ScriptClassNameOf;
    scripting.getClassName = &ClassNameOf;
    scripting.getRequiredScriptClasses = &RequiredScriptClassesOf;
    scripting.isOfScriptClass = &IsOfScriptClass;
    scripting.getScriptRefusal = &ScriptRefusal;
    scripting.getClassDisallowingMultiple = &ClassDisallowingMultiple;
    scripting.resolveRequiredClass = &ResolveRequiredClass;
    scripting.findScriptClassByName = &FindScriptClassByName;
    // Unlike the table above, which is changed through a reference, this one is a copy. It is read
    // first so that its other entries survive, and the new entry takes effect only when the copy
    // is set back.
    ScriptingRuntimeInterface runtime = GetScriptingRuntimeInterface();
    runtime.setBehaviourClass = &SetBehaviourClass;
    SetScriptingRuntimeInterface(runtime);
}
