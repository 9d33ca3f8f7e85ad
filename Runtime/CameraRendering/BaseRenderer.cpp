/*
 * Keeps what render loops ask of a renderer cheap to read: world bounds refreshed on demand, a
 * lightmap index packed in one byte, and a hash standing for the override block. Bounds are lazy,
 * so dirty flags gather until GetWorldAABB has the subclass refill m_TransformInfo. The hash is
 * computed only when UpdatePropertyBlockHash is called. Overrides reach a material only through
 * ApplyCustomPropertiesToMaterial, which filters them by what the chosen subshader reads.
 */
#include "Runtime/CameraRendering/BaseRenderer.h"

#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Utility/MurmurHash2.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"
#include "Runtime/Shading/Pass.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/SubShader.h"

namespace
{
const uint32_t kPropertyBlockHashSeed = 0x9747b28c;

// A property counts as read when a non-null pass has it in its property set, or when it is listed
// among the subshader's state properties, which the pass loop does not cover.
bool SubShaderReads(const ShaderKit::SubShader& subShader, int32_t id)
{
    for (const ShaderKit::Pass* pass : subShader.passes)
        if (pass && pass->propertySet.Contains(id))
            return true;
    return std::find(subShader.stateProperties.begin(), subShader.stateProperties.end(), id) !=
           subShader.stateProperties.end();
}
} // namespace

const AABB& BaseRenderer::GetWorldAABB()
{
    // GetTransformInfo does not make this check, so it returns current data only once this method
    // has run after the last change.
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformDirty = m_BoundsDirty = false;
    }
    return m_TransformInfo.worldAABB;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    // 255 passes the range test but is the same byte as kNoLightmap, so it reads back as -1
    // without an error. -2 and 256 both take the error branch.
    if (index == -1)
        m_LightmapIndex = kNoLightmap;
    else if (index >= 0 && index <= 255)
        m_LightmapIndex = static_cast<uint8_t>(index);
    else
    {
        m_LightmapIndex = kNoLightmap;
        NORVO_ERROR("Lightmap index must be less than 256");
    }
}

void BaseRenderer::UpdatePropertyBlockHash()
{
    if (!m_CustomProperties)
    {
        m_CustomPropertiesHash = 0;
        return;
    }
    // Over the values only: two blocks holding the same values hash alike, so the render loops may
    // share one pass set-up between their renderers.
    const MaterialPropertyBlock& block = *m_CustomProperties;
    m_CustomPropertiesHash =
        MurmurHash2(block.GetValues(), sizeof(uint32_t) * size_t(block.GetValueCount()), kPropertyBlockHashSeed);
}

void BaseRenderer::ApplyCustomPropertiesToMaterial(Norvo::Material& material, Shader& shader, int subShaderIndex) const
{
    if (!m_CustomProperties)
        return;
    const ShaderKit::RuntimeShader* runtime = shader.GetShaderKitShader();
    if (!runtime || subShaderIndex < 0 || subShaderIndex >= int(runtime->subShaders.size()) ||
        !runtime->subShaders[size_t(subShaderIndex)])
        return;
    const ShaderKit::SubShader& subShader = *runtime->subShaders[size_t(subShaderIndex)];
    const MaterialPropertyBlock& block = *m_CustomProperties;
    const MaterialPropertyBlock::Property* properties = block.GetProperties();
    for (int i = 0; i < block.GetPropertyCount(); ++i)
    {
        const MaterialPropertyBlock::Property& property = properties[i];
        const int words = property.rows * property.cols;
        // Textures, arrays and entries without a valid offset are skipped. The end of the value
        // must also lie inside the block: a 4x4 matrix at offset 8 needs 24 values.
        if (property.texDim != 0 || property.arraySize > 1 || property.offset < 0 ||
            property.offset + words > block.GetValueCount() || !SubShaderReads(subShader, property.nameIndex) ||
            !material.HasProperty(property.nameIndex))
            continue;
        const float* values = reinterpret_cast<const float*>(block.GetValues() + property.offset);
        // Three shapes are written; one of another size, such as 1x2, falls through and leaves the
        // material unchanged.
        if (property.rows == 1 && property.cols == 1)
            material.SetFloat(property.nameIndex, values[0]);
        else if (property.rows == 1 && property.cols == 4)
        {
            // The block holds device values; the material converts colours it is given in linear space.
            const ColorRGBAf value(values[0], values[1], values[2], values[3]);
            const ShaderKit::PropertySheet* sheet = material.GetProperties();
            // Only real colours in linear mode are converted to gamma first, which cancels the
            // conversion SetColor will apply. Plain four-float vectors pass unchanged.
            const bool converts = IsLinearColorSpaceActive() && sheet && sheet->IsColorProperty(property.nameIndex);
            material.SetColor(property.nameIndex, converts ? LinearToGammaSpace(value) : value);
        }
        else if (property.rows == 4 && property.cols == 4)
            material.SetMatrix(property.nameIndex, Matrix4x4f(values));
    }
}
