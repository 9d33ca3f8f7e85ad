/*
 * Binds a script asset to its managed class. The assembly, namespace and class names stored with
 * the asset are looked up through the manager, and the class found becomes a shared script cache
 * on which the asset holds one reference. Loading ends in RebuildFromClass, which swaps the cache;
 * the getters at the end read from it and cope with none being there yet.
 */
#include "Runtime/Mono/ScriptClasses/MonoScript.h"

#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/ScriptClasses/MonoScriptCache.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

// The text asset's own fields are not stored with a script.
template <class TransferFunction> void MonoScript::Transfer(TransferFunction& transfer)
{
    NamedObject::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", 0x10);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", 0x10);
    transfer.Transfer(m_ClassName, "m_ClassName", 0x10);
    transfer.Transfer(m_Namespace, "m_Namespace", 0x10);
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", 0x10);
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", 1);
}

NORVO_IMPLEMENT_TRANSFER(MonoScript)
NORVO_IMPLEMENT_OBJECT_CLASS(MonoScript)

MonoScript::~MonoScript()
{
    ReleaseScriptCache(m_ScriptCache);
}

void MonoScript::AwakeFromLoad(AwakeFromLoadMode mode)
{
    TextAsset::AwakeFromLoad(mode);
    // Mode bit 2: the loading thread already resolved the class.
    if (!(mode & 2))
        Rebuild();
}

// Stores the names and registers the script, but leaves m_ScriptCache as it was: the class is
// resolved by a later Rebuild or awakening.
void MonoScript::Init(const std::string& scriptText, const std::string& className, const std::string& nameSpace,
                      const std::string& assemblyName, bool isEditorScript)
{
    SetScriptText(scriptText);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_PropertiesHash = 0;
    m_IsEditorScript = isEditorScript;
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->RegisterScript(this);
}

void MonoScript::Rebuild()
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClass* klass =
        manager ? manager->FindClass(m_AssemblyName.c_str(), m_Namespace.c_str(), m_ClassName.c_str()) : nullptr;
    // Also called with a null class: the script then holds the shared "ClassNotFound" cache, and
    // its type reads -7 instead of the -1 of a script not yet built.
    RebuildFromClass(klass);
}

void MonoScript::RebuildFromClass(ScriptingClass* klass)
{
    ReleaseScriptCache(m_ScriptCache);
    // The instance id lets reports about rejected methods name this asset.
    m_ScriptCache = BuildScriptCache(klass, GetInstanceID());
    RetainScriptCache(m_ScriptCache);
}

std::string MonoScript::GetScriptFullClassName() const
{
    // "Game" and "Player" give "Game.Player"; without a namespace it is plain "Player".
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

ScriptingClass* MonoScript::GetClass() const
{
    return m_ScriptCache ? m_ScriptCache->klass : nullptr;
}

int MonoScript::GetScriptType() const
{
    return m_ScriptCache ? m_ScriptCache->scriptType : kScriptTypeNotInitialized;
}
