#pragma once
// The manager that knows the managed side of the engine: the listed assemblies, their loading, the
// well-known classes and the per-class-id records from which managed wrappers are created. There is
// one instance per process, read from "mainData" and bound to manager context 5; main thread only.
#include <string>
#include <vector>

#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/ScriptingManager.h"

class MonoManager : public ScriptingManager, public ScriptingAssemblies
{
    NORVO_DECLARE_OBJECT_CLASS(MonoManager, ClassID::kMonoManager, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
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

    ScriptingClass* FindClass(const char* assemblyName, const char* nameSpace, const char* className) override;
    ScriptingClass* FindClassInLoadedAssemblies(const char* nameSpace, const char* className) const override;
    int GetAssemblyIndexFromName(const std::string& name) const;
    int GetAssemblyIndexFromImage(ScriptingImage* image) const override;
    int FindScriptInstanceIDForClass(ScriptingClass* klass) override;

    void RebuildClassIDToScriptingClass() override;
    void SetupWellKnownClasses();
    // Makes this manager's per-class-id records the process-wide ones again (after another manager
    // was created or destroyed in the same process).
    void PublishClassRecords();

    std::vector<std::string>& GetAssemblyNames() { return m_AssemblyNames; }
    const std::vector<ScriptingImage*>& GetLoadedImages() const { return m_LoadedImages; }
    ScriptingImage* GetEngineImage() const override { return m_LoadedImages.empty() ? nullptr : m_LoadedImages[0]; }
    const WellKnownScriptingClasses& GetWellKnown() const override { return m_WellKnown; }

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

// Installs the platform-assembly callback (security settings stay off).
void InstallRuntimeHooks();
