#pragma once
// The global manager that knows the managed classes of the engine: the table from engine class ids to
// managed classes, the set of script assets and the map of shared script caches. It has no class id of
// its own; MonoManager is the registered class. Creating one binds it to manager context 5; main
// thread only, except the script-cache map: scripts loaded on the loading thread register their
// caches while the main thread does too, so the map takes a lock.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Foundation/Threads/Mutex.h"
#include "Runtime/Mono/Embedding/ScriptingTypes.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"

class MonoScript;
struct MonoScriptCache;

class ScriptingManager : public GlobalGameManager
{
  public:
    typedef std::set<PPtr<MonoScript>> ScriptSet;

    explicit ScriptingManager(MemLabel label);
    // Releases the map's reference of every script cache.
    ~ScriptingManager() override;

    // Entry for a registered class id: its own managed class or its nearest base's; no range check.
    ScriptingClass* GetCommonClass(int classID) const { return m_ClassIDToClass[static_cast<size_t>(classID)]; }
    // The class id whose own managed class is exactly the class; -1 when none.
    int ScriptingClassToClassID(ScriptingClass* klass) const;
    // A new managed object of the class, constructor not run; null for a null class.
    ScriptingObject* CreateInstance(ScriptingClass* klass) const;
    virtual void RebuildClassIDToScriptingClass();
    virtual bool QueryFlag() const { return false; }

    // The script set: no effect when the script is already in it.
    void RegisterScript(MonoScript* script);
    // The first script in set order that matches exactly; null when none. References whose script
    // no longer exists are erased while walking.
    MonoScript* FindScriptByClassName(const std::string& className);
    MonoScript* FindScript(const std::string& className, const std::string& nameSpace, const std::string& assemblyName);
    MonoScript* FindScriptForClass(ScriptingClass* klass);
    const ScriptSet& GetScripts() const { return m_Scripts; }

    // The shared script caches by key. The map holds one reference of each entry.
    // Stores the cache under its key unless an entry is already stored there.
    void RegisterScriptCache(MonoScriptCache* cache);
    // When the entry under the key is held by the map alone (count 1 or less), erases and destroys it.
    void ReleaseScriptCache(uint32_t key);
    MonoScriptCache* GetScriptCache(uint32_t key) const;

    size_t GetClassIDTableSize() const { return m_ClassIDToClass.size(); }

  protected:
    // The serialised script set ("m_Scripts"); the caller transfers its base first.
    template <class TransferFunction> void TransferScripts(TransferFunction& transfer);

    // Looks up "NorvoEngine.<name>" (then "NorvoEngine.Audio.<name>") in the engine assembly.
    virtual ScriptingClass* FindEngineClassCandidate(const char* name) = 0;
    virtual ScriptingClass* GetEngineObjectClass() = 0;

    std::vector<ScriptingClass*> m_ClassIDToClass = std::vector<ScriptingClass*>(1, nullptr);
    std::vector<std::pair<ScriptingClass*, int>> m_ClassToClassID; // sorted by class handle

  private:
    template <class Matches> MonoScript* FindFirstScript(const Matches& matches);

    ScriptSet m_Scripts;
    std::map<uint32_t, MonoScriptCache*> m_ScriptCaches;
    mutable Mutex m_ScriptCachesLock;
};

ScriptingManager& GetScriptingManager();
