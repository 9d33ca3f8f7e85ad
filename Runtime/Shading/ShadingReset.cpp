/*
 * Clears or resets the shader system's globals one owner at a time, in a single function with no
 * state of its own.
 */
#include "Runtime/Shading/ShadingReset.h"

#include "Runtime/Shading/CurrentShaderName.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/GrabPassCamera.h"
#include "Runtime/Shading/GrabTextures.h"
#include "Runtime/Shading/PassRenderState.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderKeywords.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/ShaderState.h"
#include "Runtime/Shading/ShaderTags.h"
#include "Runtime/TexturesText/Texture/DefaultTextures.h"

#include <climits>

void ResetShadingGlobals()
{
    Shader::ResetShaderGlobals();
    ShaderKit::ForgetGrabTextures();
    SetGrabPassCameraSource(nullptr);
    // The sheet goes before the name registry, because its entries are keyed by ids which that
    // registry issues.
    CleanupShaderPropertyGlobals();
    FastPropertyName::Cleanup();
    CleanupShaderKeywords();
    g_ShaderKeywords.Reset();
    ShaderKit::SetPassStencilEnabled(true);
    ShaderKit::SetPassGlobalFogMode(0);
    // No int level of detail exceeds INT_MAX, so this maximum excludes no subshader.
    ShaderKit::SetGlobalMaximumShaderLOD(INT_MAX);
    ShaderKit::ClearShaderTags();
    SetCurrentShaderName(std::string());
    ResetDefaultTextureIDs();
}
