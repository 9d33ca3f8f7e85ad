#pragma once
// The project's shader lookup by name (manager slot 4): the shaders the project ships with their
// names, read from the project settings and never changed at run time. Several shaders may share a
// name; a hidden built-in one (hide flags 13) never displaces a found one. A fixed table maps old
// built-in shader names to their current ones. Main thread.
#include <map>
#include <string>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"

class Shader;

// Ordered by byte, then by length.
struct ShaderNameLess
{
    bool operator()(const std::string& a, const std::string& b) const;
};

class ScriptMapper : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(ScriptMapper, ClassID::kScriptMapper, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    explicit ScriptMapper(MemLabel label) : GlobalGameManager(label) {}
    ~ScriptMapper() override;

    // With the old-name table as second try; null when nothing resolves.
    Shader* FindShader(const std::string& name) const;
    Shader* FindShaderNoAlias(const std::string& name) const;
    // Adds an entry unless the shader has one already; the reverse index is rebuilt.
    void AddShader(const PPtr<Shader>& shader, const std::string& name);
    void RebuildNameToShader();

  private:
    std::map<PPtr<Shader>, std::string> m_ObjectToName;
    std::multimap<std::string, PPtr<Shader>, ShaderNameLess> m_NameToShader;
};

// The mapper of slot 4, or null while none is loaded.
ScriptMapper* GetScriptMapperPtr();
// The current name of an old built-in shader name; null when the name is not an old one.
const char* GetRenamedShaderName(const std::string& name);
