#pragma once
// The shader asset: shader-language source ("m_Script") and the runtime shader built from it. A
// shader that fails to parse, or keeps no subshader, uses the error shader's runtime shader (the
// default), which no shader but the error shader owns. Names met while parsing (fallbacks,
// dependencies, used passes) are found through ResolveShaderByName. Main thread, except
// AwakeFromLoadThreaded, which touches only its own shader.
//
// Carries the text-asset fields and stream layout ("m_Name", "m_Script", "m_PathName") itself: the
// text-asset class lives in the scripting library, above this one.
#include <string>
#include <vector>

#include "Runtime/Objects/Core/NamedObject.h"
#include "Runtime/Objects/Core/PPtr.h"

namespace ShaderKit
{
class Pass;
class RuntimeShader;
} // namespace ShaderKit

class Shader : public NamedObject
{
    NORVO_DECLARE_OBJECT_CLASS_COMMON(Shader, ClassID::kShader, NamedObject)
    NORVO_DECLARE_TRANSFER()

  public:
    static constexpr bool kIsAbstract = false;
    static Object* ProduceInstance(MemLabel label, int creationMode);

    // Creation mode 1 (the loading thread) defers the subshader choice to the load.
    Shader(MemLabel label, int creationMode);
    ~Shader() override;

    int ReleaseResources() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    // The name declared in the source.
    const char* GetName() const override { return m_ParsedName.c_str(); }
    const std::string& GetDeclaredName() const { return m_ParsedName; }

    // Stores and parses the text; true when the shader got a runtime shader of its own.
    bool SetScript(const std::string& text);
    const std::string& GetScript() const { return m_Script; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

    void Parse(const char* text, size_t length);
    void PostParse();
    // Parses now when loading left the shader without a runtime shader.
    void EnsureParsed();
    bool IsSupported() const;

    // The runtime shader in use (owned, or the shared default); null only without an error shader.
    ShaderKit::RuntimeShader* GetShaderKitShader() const { return m_ShaderKitShader; }
    ShaderKit::Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    ShaderKit::Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }
    // -1 when no subshader maps the tag to exactly that value.
    int GetSubShaderWithTagValue(int tagID, int valueID) const;
    Shader* GetDependency(const std::string& name);

    void SetMaximumLOD(int lod);
    int GetMaximumLOD() const;
    static void SetGlobalMaximumLOD(int lod);
    static int GetGlobalMaximumLOD();

    // The first pass, over subshaders and passes in order, whose "LIGHTMODE" tag names the mode.
    static ShaderKit::Pass* FindPassWithLightMode(const ShaderKit::RuntimeShader& shader, int lightMode);

    // Built-in resources, looked up again on every call until found.
    static Shader* GetErrorShader();
    static Shader* GetClearShader();
    static void LoadErrorShader();

    // Drops every shader's own runtime shader (each waits unparsed) and the materials' pass caches.
    static void UnloadAllShaders(std::vector<PPtr<Shader>>& outShaders);
    // Parses them again (all but the error shader); every material then recomputes its hashes.
    static void ReparseAllShaders(const std::vector<PPtr<Shader>>& shaders);

    // A shader whose program variant failed is switched to the default at the next replacement.
    static void QueueForErrorShader(const Shader& shader);
    static void ReplaceQueuedShaders();

    static void DestroyDefaultShaderKitShader();
    static void CleanupShaders();
    // Forgets the error and clear shaders and frees the default (engine reset, with no shader alive).
    static void ResetShaderGlobals();

    std::vector<PPtr<Shader>> m_Dependencies;
    bool m_ShaderIsBaked = false;

  private:
    void DestroyOwnShaderKitShader();

    std::string m_Script;
    std::string m_PathName;
    ShaderKit::RuntimeShader* m_ShaderKitShader = nullptr;
    ShaderKit::Pass* m_ShadowCasterPass = nullptr;    // not owned
    ShaderKit::Pass* m_ShadowCollectorPass = nullptr; // not owned
    std::string m_ParsedName;
    bool m_NeedsParse = false;
};

// Finds a shader by name for a parse: in a baked shader only among its dependencies (old built-in
// names match their renamed shaders); otherwise through the script mapper, recording the find in
// the dependency list. The found shader is parsed first when it needs it. Null when none.
Shader* ResolveShaderByName(const std::string& name, std::vector<PPtr<Shader>>& dependencies, bool baked);
// After a lost graphics context: every shader unloaded, then parsed again.
void ReloadAllShaders();

// A built-in shader by resource name ("Internal-GUITextureClip.shader"): the resource file's object when
// it holds one, else a hidden shader made from the compiled-in source; null for an unknown name.
Shader* LoadBuiltinShader(const char* name);
