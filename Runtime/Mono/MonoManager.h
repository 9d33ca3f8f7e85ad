#pragma once
// The manager that knows the managed side of the engine: the listed assemblies, their loading, the
// well-known classes and the per-class-id records from which managed wrappers are created. There is
// one instance per process; main thread only.
//
// Until the game-manager framework is wired, the instance registers itself as the process-wide
// manager on construction (the place of manager context 5) and unregisters on destruction.
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/WellKnownScriptingClasses.h"

struct _MonoVTable;

class MonoManager : public ScriptingManager
{
  public:
    enum : int
    {
        kClassID = 116,
        kEngineAssemblyIndex = 0,
        kNeverLoadedAssemblyIndex = 1,
    };
    // One flag per assembly index.
    typedef std::vector<bool> AssemblyMask;

    MonoManager();
    ~MonoManager() override;

    // Loads the engine assembly, then every other listed assembly whose file exists.
    void AwakeFromLoad();
    // Clears the process-wide per-class-id record pointer.
    void ReleaseResources();

    // Returns true when an assembly of the mask failed to load.
    bool LoadAssemblies(const AssemblyMask& mask);
    AssemblyMask GetAvailableAssemblies() const;

    ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace, const char* className);
    ScriptingClass* FindClassInLoadedAssemblies(const char* nameSpace, const char* className) const;
    int GetAssemblyIndexFromName(const std::string& name) const;
    int GetAssemblyIndexFromImage(ScriptingImage* image) const;

    void RebuildClassIDToScriptingClass() override;
    void SetupWellKnownClasses();

    std::vector<std::string>& GetAssemblyNames() { return m_AssemblyNames; }
    const std::vector<ScriptingImage*>& GetLoadedImages() const { return m_LoadedImages; }
    ScriptingImage* GetEngineImage() const { return m_LoadedImages.empty() ? nullptr : m_LoadedImages[0]; }
    const WellKnownScriptingClasses& GetWellKnown() const { return m_WellKnown; }
    // The identifier error reports carry; the object's instance id once the manager is an Object.
    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }

  protected:
    ScriptingClass* FindEngineClassCandidate(const char* name) override;
    ScriptingClass* GetEngineObjectClass() override;

  private:
    bool BeginReloadAssembly();
    void EndReloadAssembly(const AssemblyMask& mask);
    void ClearAfterFailedEngineLoad();
    ScriptingImage* LoadAssemblyImage(const std::string& name, bool& loaded);
    void PublishClassRecords();

    WellKnownScriptingClasses m_WellKnown;
    std::vector<std::string> m_AssemblyNames;
    std::vector<ScriptingImage*> m_LoadedImages;
    std::vector<_MonoVTable*> m_ClassIDToVTable;
    double m_ReloadStartSeconds = 0;
    int m_InstanceID = 0;
};

MonoManager& GetMonoManager();
MonoManager* GetMonoManagerPtr();
ScriptingManager& GetScriptingManager();

// A new managed object of the class bound to the id, constructor not run; null without a record.
ScriptingObject* CreateObjectForClassID(int classID);
ScriptingClass* GetEngineClass(const char* className, bool optional = false);
ScriptingClass* GetEngineClassInNamespace(const char* className, const char* nameSpace, bool optional = false);
ScriptingMethodHandle* FindStaticMethodInEngineNamespaces(const char* className, const char* methodName);
void PostprocessStacktrace(const char* text, std::string& out);
// Installs the platform-assembly callback (security settings stay off).
void InstallRuntimeHooks();
