/*
 * Lends a renderer's property values to a shared material for the lifetime of one object. The
 * constructor records what the material holds and then applies the block; the destructor writes
 * the recorded values back by their float count.
 */
#include "Runtime/CameraRendering/CustomPropertiesScope.h"

#include <cstring>

#include "Runtime/CameraRendering/BaseRenderer.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/MaterialPropertyBlock.h"

CustomPropertiesScope::CustomPropertiesScope(const BaseRenderer& renderer, Norvo::Material* material, Shader* shader,
                                             int subShaderIndex)
{
    const MaterialPropertyBlock* block = renderer.GetPropertyBlock();
    if (!block || !material || !shader || block->GetPropertyCount() == 0)
        return;
    // Set only once there is something to apply. After the early return above it stays null, and
    // the destructor never uses it because m_Saved is empty.
    m_Material = material;
    // Every value the apply may replace: those the material holds, of the shapes it writes.
    for (int i = 0; i < block->GetPropertyCount(); ++i)
    {
        const MaterialPropertyBlock::Property& property = block->GetProperties()[i];
        const int floats = property.rows * property.cols;
        // Four floats count as a colour only as a single row, so a 1x4 property is saved and a 2x2
        // one is not. What is skipped here is not touched by the destructor either.
        if (property.texDim != 0 || property.arraySize > 1 || (floats != 1 && floats != 4 && floats != 16) ||
            (floats == 4 && property.rows != 1) || !material->HasProperty(property.nameIndex))
            continue;
        SavedValue saved;
        saved.id = property.nameIndex;
        saved.floats = floats;
        if (floats == 1)
            saved.values[0] = material->GetFloat(saved.id);
        else if (floats == 4)
        {
            const ColorRGBAf color = material->GetColor(saved.id);
            const float rgba[4] = {color.r, color.g, color.b, color.a};
            std::memcpy(saved.values, rgba, sizeof(rgba));
        }
        else
            std::memcpy(saved.values, material->GetMatrix(saved.id).m_Data, sizeof(saved.values));
        m_Saved.push_back(saved);
    }
    // Has to follow the loop: applied earlier, the block's values would be saved as if they were
    // the material's own.
    renderer.ApplyCustomPropertiesToMaterial(*material, *shader, subShaderIndex);
}

CustomPropertiesScope::~CustomPropertiesScope()
{
    // In reverse, so a name the block holds twice ends with the material's own value.
    for (auto it = m_Saved.rbegin(); it != m_Saved.rend(); ++it)
    {
        if (it->floats == 1)
            m_Material->SetFloat(it->id, it->values[0]);
        else if (it->floats == 4)
            m_Material->SetColor(it->id, ColorRGBAf(it->values[0], it->values[1], it->values[2], it->values[3]));
        else
            m_Material->SetMatrix(it->id, Matrix4x4f(it->values));
    }
}
