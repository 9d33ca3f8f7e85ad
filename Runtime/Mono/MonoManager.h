#pragma once
// The manager that knows the managed side of the engine: the listed assemblies, their loading, the
// well-known classes and the per-class-id records from which managed wrappers are created. There is
// one instance per process, read from "mainData" and bound to manager context 5; main thread only.
#include <string>
#include <vector>

#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/WellKnownScriptingClasses.h"

struct _MonoVTable;

class MonoManager : public ScriptingManager
{
    NORVO_DECLARE_OBJECT_CLASS(MonoManager, 116, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    enum : int
    {
        kEngineAssemblyIndex = 0,
        kNeverLoadedAssemblyIndex = 1,
    };
    // One flag per assembly index.
    typedef std::vector<bool> AssemblyMask;

    explicit MonoManager(MemLabel label);
    ~MonoManager() override;

    // Loads the engine assembly, then every other listed assembly whose file exists.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Clears the process-wide per-class-id record pointer.
    int ReleaseResources() override;

    // Returns true when an assembly of the mask failed to load.
    bool LoadAssemblies(const AssemblyMask& mask);
    AssemblyMask GetAvailableAssemblies() const;

    ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace, const char* className);
    ScriptingClass* FindClassInLoadedAssemblies(const char* nameSpace, const char* className) const;
    int GetAssemblyIndexFromName(const std::string& name) const;
    int GetAssemblyIndexFromImage(ScriptingImage* image) const;

    void RebuildClassIDToScriptingClass() override;
    void SetupWellKnownClasses();
    // Makes this manager's per-class-id records the process-wide ones again (after another manager
    // was created or destroyed in the same process).
    void PublishClassRecords();

    std::vector<std::string>& GetAssemblyNames() { return m_AssemblyNames; }
    const std::vector<ScriptingImage*>& GetLoadedImages() const { return m_LoadedImages; }
    ScriptingImage* GetEngineImage() const { return m_LoadedImages.empty() ? nullptr : m_LoadedImages[0]; }
    const WellKnownScriptingClasses& GetWellKnown() const { return m_WellKnown; }

  protected:
    ScriptingClass* FindEngineClassCandidate(const char* name) override;
    ScriptingClass* GetEngineObjectClass() override;

  private:
    bool BeginReloadAssembly();
    void EndReloadAssembly(const AssemblyMask& mask);
    void ClearAfterFailedEngineLoad();
    ScriptingImage* LoadAssemblyImage(const std::string& name, bool& loaded);

    WellKnownScriptingClasses m_WellKnown;
    std::vector<std::string> m_AssemblyNames;
    std::vector<ScriptingImage*> m_LoadedImages;
    std::vector<_MonoVTable*> m_ClassIDToVTable;
    double m_ReloadStartSeconds = 0;
};

// The manager of context slot 5; GetMonoManagerPtr answers null while none is bound.
MonoManager& GetMonoManager();
MonoManager* GetMonoManagerPtr();

// A new managed object of the class bound to the id, constructor not run; null without a record.
ScriptingObject* CreateObjectForClassID(int classID);
ScriptingClass* GetEngineClass(const char* className, bool optional = false);
ScriptingClass* GetEngineClassInNamespace(const char* className, const char* nameSpace, bool optional = false);
ScriptingMethodHandle* FindStaticMethodInEngineNamespaces(const char* className, const char* methodName);
void PostprocessStacktrace(const char* text, std::string& out);
// Installs the platform-assembly callback (security settings stay off).
void InstallRuntimeHooks();
