#pragma once
// The table from engine class ids to managed classes. Becomes the GlobalGameManager base of
// MonoManager once the manager framework is wired; the class registry is reached through the
// ScriptingHooks table until then.
#include <utility>
#include <vector>

#include "Runtime/Mono/ScriptingTypes.h"

class MonoScript;

class ScriptingManager
{
  public:
    ScriptingManager() = default;
    virtual ~ScriptingManager() = default;
    ScriptingManager(const ScriptingManager&) = delete;
    ScriptingManager& operator=(const ScriptingManager&) = delete;

    // Entry for a registered class id: its own managed class or its nearest base's; no range check.
    ScriptingClass* GetCommonClass(int classID) const { return m_ClassIDToClass[static_cast<size_t>(classID)]; }
    // The class id whose own managed class is exactly the class; -1 when none.
    int ScriptingClassToClassID(ScriptingClass* klass) const;
    // A new managed object of the class, constructor not run; null for a null class.
    ScriptingObject* CreateInstance(ScriptingClass* klass) const;
    virtual void RebuildClassIDToScriptingClass();
    virtual bool QueryFlag() const { return false; }
    // The script asset registered for the class; null when none is.
    MonoScript* FindScriptForClass(ScriptingClass* klass) const;

    size_t GetClassIDTableSize() const { return m_ClassIDToClass.size(); }

  protected:
    // Looks up "NorvoEngine.<name>" (then "NorvoEngine.Audio.<name>") in the engine assembly.
    virtual ScriptingClass* FindEngineClassCandidate(const char* name) = 0;
    virtual ScriptingClass* GetEngineObjectClass() = 0;

    std::vector<ScriptingClass*> m_ClassIDToClass = std::vector<ScriptingClass*>(1, nullptr);
    std::vector<std::pair<ScriptingClass*, int>> m_ClassToClassID; // sorted by class handle
};
