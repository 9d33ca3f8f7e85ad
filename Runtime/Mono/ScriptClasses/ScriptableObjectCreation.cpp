/*
 * Makes script objects without a game object from a managed type, a class name or an instance that
 * managed code has already constructed. The three paths share one order: produce the native
 * object, bind a script or class to it, then reset and awake it. Binding uses SetScript when a
 * script with a class is known and no instance was handed in, and SetClass otherwise. The path by
 * name makes its checks before producing anything, so a refusal leaves no object behind, while the
 * other two report script problems during binding. WillUnloadScriptableObject serves the end of
 * such an object's life.
 */
#include "Runtime/Mono/ScriptClasses/ScriptableObjectCreation.h"

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/ScriptClasses/MonoBehaviour.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScript.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Mono/ScriptClasses/ObjectSearches.h"
#include "Runtime/Objects/Managers/ManagerContext.h"

namespace
{
// The result has no script or class yet: callers bind one and then run ResetAndAwake before they
// hand out the instance.
MonoBehaviour* NewScriptObject()
{
    return static_cast<MonoBehaviour*>(
        Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

std::string Format1(const char* before, const char* name, const char* after)
{
    return std::string(before) + name + after;
}

} // namespace

void MonoBehaviour::SetClassForScriptableObject(ScriptingClass* klass, ScriptingObject* existing)
{
    // A null class changes nothing on the object. The warning is limited to play mode and to an
    // object that has no class from before.
    if (!klass)
    {
        if (!GetClass() && IsPlayModeActive())
            NORVO_WARNING_OBJECT("The referenced script on this Behaviour is missing!", GetInstanceID());
        return;
    }
    MonoScript* script = GetScriptingManager().FindScriptForClass(klass);
    if (!script)
    {
        // A class without a script asset can still be bound; m_Script is left as it was.
        SetClass(klass, existing);
        return;
    }
    if (!IsValidScriptType(script->GetScriptType()))
        NORVO_ERROR(Format1("Instance of ", Scripting::GetClassName(klass),
                            " couldn't be created. The the script class needs to derive from ScriptableObject.")
                        .c_str());
    else if (script->GetClass())
    {
        if (!existing)
        {
            SetScript(PPtr<MonoScript>(script));
            return;
        }
        // SetScript would make a new instance: bind the script and keep the given one.
        m_Script = PPtr<MonoScript>(script);
        SetClass(script->GetClass(), existing);
        return;
    }
    else
        NORVO_ERROR(Format1("Instance of ", Scripting::GetClassName(klass),
                            " couldn't be created. All script needs to successfully compile first!")
                        .c_str());
    // Also reached after either error above: the class is then bound directly and m_Script stays
    // untouched.
    SetClass(klass, existing);
}

// Needs a bound class or script. Defaults are written before Reset so that they cannot overwrite
// what Reset sets, and both come before the awake step, which therefore sees the finished state.
void MonoBehaviour::ResetAndAwake()
{
    ResetToDefaults();
    Reset();
    AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// Returns false when the disable calls ended the instance's life, and true when there was nothing
// to call or the instance survived.
bool MonoBehaviour::WillUnloadScriptableObject()
{
    if (!GetInstance() || !m_Script.Get())
        return true;
    const int kind = GetScriptType();
    if (kind == kScriptTypeScriptableObjectDerived || kind == kScriptTypeEditorScriptableObjectDerived)
    {
        CallMethod(kOnDisable);
        // The script's own OnDisable may destroy the instance, so the internal call needs a fresh
        // test, and the return value needs another one after it.
        if (IsInstanceAlive())
            CallMethod(kOnDisableINTERNAL);
    }
    return IsInstanceAlive();
}

ScriptingObject* CreateScriptableObjectFromType(ScriptingObject* systemType)
{
    ScriptingClass* klass = ScriptingTypeToClass(systemType);
    if (!klass)
        return nullptr;
    MonoBehaviour* behaviour = NewScriptObject();
    behaviour->SetClassForScriptableObject(klass);
    behaviour->ResetAndAwake();
    return behaviour->GetInstance();
}

ScriptingObject* CreateScriptableObjectFromName(const char* className)
{
    MonoScript* script = GetScriptingManager().FindScriptByClassName(className);
    if (!script)
    {
        NORVO_ERROR(
            Format1("Instance of ", className, " couldn't be created because there is no script with that name.")
                .c_str());
        return nullptr;
    }
    // Exact comparison: kScriptTypeEditorScriptableObjectDerived is refused here, although
    // WillUnloadScriptableObject handles both kinds.
    if (script->GetScriptType() != kScriptTypeScriptableObjectDerived)
    {
        NORVO_ERROR(Format1("Instance of ", className,
                            " couldn't be created. The the script class needs to derive from ScriptableObject.")
                        .c_str());
        return nullptr;
    }
    if (!script->GetClass())
    {
        NORVO_ERROR(
            Format1("Instance of ", className, " couldn't be created. All script needs to successfully compile first!")
                .c_str());
        return nullptr;
    }
    MonoBehaviour* behaviour = NewScriptObject();
    behaviour->SetScript(PPtr<MonoScript>(script));
    behaviour->ResetAndAwake();
    return behaviour->GetInstance();
}

void CreateScriptableObjectForManaged(ScriptingObject* instance)
{
    // A nonzero id means that a native object is already bound to the instance; going on would
    // give it a second one.
    if (!instance || Scripting::GetManagedInstanceID(instance) != 0)
        return;
    ScriptingClass* klass = Scripting::GetObjectClass(instance);
    const char* nameSpace = Scripting::GetClassNamespace(klass);
    const char* name = Scripting::GetClassName(klass);
    // The dot depends on the namespace: "Game" and "Item" give "Game.Item must be
    // instantiated...", an empty namespace gives "Item must be instantiated...".
    std::string text = std::string(nameSpace) + (*nameSpace ? "." : "") + name +
                       " must be instantiated using the ScriptableObject.CreateInstance method instead of new " + name +
                       ".";
    NORVO_WARNING(text.c_str());
    MonoBehaviour* behaviour = NewScriptObject();
    // Handing over the instance keeps the object that the managed constructor is working on,
    // instead of creating another.
    behaviour->SetClassForScriptableObject(klass, instance);
    behaviour->ResetAndAwake();
}
