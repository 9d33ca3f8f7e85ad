/*
 * Variants are compiled by actually drawing with them: one triangle is placed in the dynamic
 * buffer, then redrawn after each pass is applied under a different global keyword set. Sets of
 * visited passes and programs keep shared ones from being drawn again within a run. The global
 * keywords are borrowed for this and put back after each shader.
 */
#include "Runtime/CameraRendering/ShaderWarmup.h"

#include <cstring>
#include <set>

#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/Foundation/Log/Console.h"
#include "Runtime/GfxDevices/DynamicVBO.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderProgram.h"
#include "Runtime/Shading/SubShader.h"

namespace
{
constexpr int kVertexProgram = 1;
constexpr int kFragmentProgram = 2;
// One bit set for each shader channel, so the triangle carries data for whatever a pass binds.
constexpr uint32_t kAllChannels = (1u << kShaderChannelCount) - 1;
// Position, normal, colour, two texture coordinates and tangent.
constexpr uint32_t kTriangleVertexBytes = 12 + 12 + 4 + 8 + 8 + 16;

// DrawLastChunk reuses the triangle committed once by WarmupShaders, so no other chunk may be
// committed in between. When ApplyPass returns null nothing is drawn, yet the combination is still
// counted.
void Draw(ShaderKit::Pass& pass, const ShaderKit::PropertySheet* sheet, int& combinations)
{
    if (const VertexChannelBindings* channels = pass.ApplyPass(0, sheet))
        GetGfxDevice().GetDynamicVBO().DrawLastChunk(*channels);
    ++combinations;
}
} // namespace

bool WarmupShaders(const std::vector<Shader*>& shaders, ShaderWarmupCounts& counts)
{
    counts = ShaderWarmupCounts();
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    uint16_t* indices = nullptr;
    // Taken before any other state changes, so a failure can simply return; the counts are already
    // zero. A vertex is 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes, so the clear below covers 180.
    if (!vbo.AcquireChunk(kAllChannels, 3, 0, kDrawTriangleStrip, &vertices, &indices))
        return false;
    // A degenerate triangle: nothing reaches the screen.
    std::memset(vertices, 0, 3 * kTriangleVertexBytes);
    vbo.CommitChunk(3, 0);

    DeviceMatrixScope matrices(device);
    LoadOrtho(-1, 100, false, device);
    std::set<const ShaderKit::Pass*> passesDone;
    std::set<const ShaderKit::Program*> programsDone;
    for (Shader* shader : shaders)
    {
        // Null entries and shaders without a runtime shader are skipped and not counted.
        ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
        if (!runtime)
            continue;
        const ShaderKeywordSet saved = g_ShaderKeywords;
        for (ShaderKit::SubShader* sub : runtime->subShaders)
        {
            for (int p = 0; p < sub->passCount; ++p)
            {
                ShaderKit::Pass* pass = sub->passes[size_t(p)];
                // insert reports false for a pass already met through another subshader or shader.
                if (!passesDone.insert(pass).second)
                    continue;
                ShaderKit::Program* vertex = pass->state.programs.GetProgram(kVertexProgram);
                ShaderKit::Program* fragment = pass->state.programs.GetProgram(kFragmentProgram);
                // Without programs there are no variants to walk, so a single draw under the
                // current keywords is enough.
                if (!vertex && !fragment)
                {
                    Draw(*pass, runtime->defaultProperties, counts.combinations);
                    continue;
                }
                const size_t vertexVariants = vertex ? vertex->GetSubProgramCount() : 0;
                const size_t fragmentVariants = fragment ? fragment->GetSubProgramCount() : 0;
                // The program with more variants drives the loop: 4 vertex and 6 fragment variants
                // give 6 draws with the fragment program's keyword sets. A tie picks the fragment
                // program, and the check below falls back to the vertex program if there is none.
                ShaderKit::Program* program = vertexVariants > fragmentVariants ? vertex : fragment;
                if (!program)
                    program = vertex;
                // A pass whose driving program has already been walked is not drawn again.
                if (!programsDone.insert(program).second)
                    continue;
                for (size_t v = 0; v < program->GetSubProgramCount(); ++v)
                {
                    // The keywords must be in place before Draw applies the pass, which is when
                    // the variant is chosen.
                    g_ShaderKeywords = program->GetKeywordSet(v);
                    Draw(*pass, runtime->defaultProperties, counts.combinations);
                }
            }
        }
        // Restored per shader, so the next one and the code after the warmup see the keywords that
        // were set before.
        g_ShaderKeywords = saved;
        ++counts.shaders;
    }
    return true;
}

void WarmupAllShaders()
{
    const double start = GetTimeSinceStartup();
    if (!IsGfxDevice())
        return;
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Shader::kClassID, &objects, true);
    std::vector<Shader*> shaders;
    for (Object* object : objects)
        shaders.push_back(static_cast<Shader*>(object));
    ShaderWarmupCounts counts;
    // A failed warmup prints nothing, so the console line implies that the triangle was available.
    if (!WarmupShaders(shaders, counts))
        return;
    ConsolePrintfDebug("Shader warmup: %i shaders %i combinations %.3fs\n", counts.shaders, counts.combinations,
                       GetTimeSinceStartup() - start);
}
