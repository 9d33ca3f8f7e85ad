#pragma once
// The asset naming one managed script class (class name, namespace, assembly file). Once loaded it looks
// the class up and holds the shared script cache of that class. A script read on the loading thread
// resolves its class there.
#include <cstdint>
#include <string>

#include "Runtime/Mono/Embedding/ScriptingTypes.h"
#include "Runtime/Mono/ScriptClasses/TextAsset.h"

struct MonoScriptCache;

class MonoScript : public TextAsset
{
    NORVO_DECLARE_OBJECT_CLASS(MonoScript, ClassID::kMonoScript, TextAsset)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit MonoScript(MemLabel label) : TextAsset(label) {}
    // Releases the script cache.
    ~MonoScript() override;

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override { Rebuild(); }

    void Init(const std::string& scriptText, const std::string& className, const std::string& nameSpace,
              const std::string& assemblyName, bool isEditorScript);
    void Rebuild();
    void RebuildFromClass(ScriptingClass* klass);

    const std::string& GetScriptClassName() const override { return m_ClassName; }
    std::string GetScriptFullClassName() const;
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    ScriptingClass* GetClass() const;
    int GetScriptType() const;
    bool IsEditorScript() const { return m_IsEditorScript; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }

  private:
    int32_t m_ExecutionOrder = 0;
    uint32_t m_PropertiesHash = 0;
    MonoScriptCache* m_ScriptCache = nullptr;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript = false;
};
