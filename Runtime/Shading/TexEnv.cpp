/*
 * Keeps the state of one texture slot and turns it into a flat TexEnvData record. Setters resolve
 * a texture id, with fallbacks, and keep scale and offset in step with the matrix; PrepareData
 * then produces the id, flags, mip bias and final matrix. While m_Texture is set, the environment
 * is registered as its user, so the texture can push UV scale and mip bias changes or announce its
 * destruction. Those two kinds of push mark the owning sheet's owner stale.
 */
#include "Runtime/Shading/TexEnv.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TextureDimension.h"
#include "Runtime/TexturesText/Texture/DefaultTextures.h"
#include "Runtime/TexturesText/Texture/Texture.h"

namespace ShaderKit
{
namespace
{
// Scale and offset this close to the identity's count as the identity.
const float kPlacementEpsilon = 1e-6f;

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

int32_t IDOfName(const char* name)
{
    FastPropertyName property;
    property.Init(name);
    return property.index;
}
} // namespace

TexEnv::TexEnv()
    : m_AssignedDimension(kTexDimNone), m_DeclaredDimension(kTexDimAny), m_TextureID(0), m_EffectiveTextureID(0),
      m_Texture(nullptr), m_UserIndex(-1), m_OwnerSheet(nullptr), m_ScaleOffsetVector(nullptr), m_UVScale{1, 1},
      m_MipBias(0), m_MatrixName(-1), m_Scale{1, 1}, m_Offset{0, 0}, m_IdentityMatrix(true), m_TexGen(kTexGenNone),
      m_DefaultTextureName(-1)
{
    std::memcpy(m_Matrix, kIdentity, sizeof(m_Matrix));
}

TexEnv::TexEnv(const char* matrixPropertyName, const char* defaultTextureName, int dimension, int texGen) : TexEnv()
{
    m_DefaultTextureName = IDOfName(defaultTextureName);
    // With a matrix property the value is known only when PrepareMatrix reads a sheet, so the
    // identity flag cannot be claimed here.
    if (matrixPropertyName && matrixPropertyName[0] != '\0')
    {
        m_MatrixName = IDOfName(matrixPropertyName);
        m_IdentityMatrix = false;
    }
    m_AssignedDimension = dimension;
    m_DeclaredDimension = dimension;
    m_TexGen = texGen;
}

TexEnv::TexEnv(const TexEnv& other) : TexEnv()
{
    m_AssignedDimension = other.m_AssignedDimension;
    m_DeclaredDimension = other.m_DeclaredDimension;
    m_TextureID = other.m_TextureID;
    m_EffectiveTextureID = other.m_EffectiveTextureID;
    std::memcpy(m_Matrix, other.m_Matrix, sizeof(m_Matrix));
    m_MatrixName = other.m_MatrixName;
    std::memcpy(m_Scale, other.m_Scale, sizeof(m_Scale));
    std::memcpy(m_Offset, other.m_Offset, sizeof(m_Offset));
    m_IdentityMatrix = other.m_IdentityMatrix;
    std::memcpy(m_UVScale, other.m_UVScale, sizeof(m_UVScale));
    m_MipBias = other.m_MipBias;
    m_TexGen = other.m_TexGen;
    m_DefaultTextureName = other.m_DefaultTextureName;
    // The user index belongs to the source's own registration, so it is not copied; Register
    // obtains a new one.
    if (other.m_Texture)
        Register(other.m_Texture);
}

TexEnv::~TexEnv()
{
    Unregister();
}

void TexEnv::Register(Texture* texture)
{
    m_Texture = texture;
    m_UserIndex = texture->AddUser(this);
}

void TexEnv::Unregister()
{
    if (!m_Texture)
        return;
    m_Texture->RemoveUser(m_UserIndex);
    m_Texture = nullptr;
    m_UserIndex = -1;
}

// Clearing the pointer makes a later Unregister return early, so the destroyed texture is not
// called again.
void TexEnv::TextureDestroyed()
{
    m_Texture = nullptr;
    m_UserIndex = -1;
}

void TexEnv::MarkOwnerStale()
{
    if (m_OwnerSheet && m_OwnerSheet->GetOwner())
        m_OwnerSheet->GetOwner()->MarkCachesStale();
}

void TexEnv::SetTexture(int textureID, int dimension, Texture* texture, float* scaleOffsetVector)
{
    m_ScaleOffsetVector = scaleOffsetVector;
    m_TextureID = textureID;
    // Fallbacks for id 0: no default name gives 0, a built-in name takes the built-in
    // environment's id, and any other name is looked up in the global sheet. The id is copied now,
    // so a later change to the fallback is not seen until SetTexture runs again. A result of 0 is
    // filled in by PrepareProperties.
    if (textureID != 0)
        m_EffectiveTextureID = textureID;
    else if (m_DefaultTextureName == -1)
        m_EffectiveTextureID = 0;
    else if (FastPropertyName::IsBuiltin(m_DefaultTextureName))
        m_EffectiveTextureID =
            FastPropertyName::GetTag(m_DefaultTextureName) == kFastPropertyTexEnvTag
                ? GetBuiltinTexEnv(FastPropertyName::GetBuiltinIndex(m_DefaultTextureName)).m_EffectiveTextureID
                : 0;
    else
    {
        const TexEnv* fallback = GetGlobalProperties().GetTexEnv(m_DefaultTextureName);
        m_EffectiveTextureID = fallback ? fallback->m_EffectiveTextureID : 0;
    }
    m_AssignedDimension = dimension;
    m_UVScale[0] = m_UVScale[1] = 1.0f;
    m_MipBias = 0.0f;
    if (!texture)
        return;

    m_UVScale[0] = texture->GetUVScaleX();
    m_UVScale[1] = texture->GetUVScaleY();
    m_MipBias = texture->GetMipBias();
    if (texture != m_Texture)
    {
        Unregister();
        Register(texture);
    }
    // A mismatch is only reported; by now the texture is registered and its id stored.
    if (m_DeclaredDimension != kTexDimAny && texture->GetDimension() != m_DeclaredDimension)
    {
        const std::string message = std::string("Error assigning ") + GetTextureDimensionName(texture->GetDimension()) +
                                    " texture to " + GetTextureDimensionName(m_DeclaredDimension) +
                                    " texture property: Dimensions must match";
        NORVO_ERROR(message);
    }
}

// No Texture object stands behind this id, so the registration is dropped and the former texture
// can no longer push its UV scale or mip bias over these values.
void TexEnv::SetTextureInfo(int textureID, float uvScaleX, float uvScaleY)
{
    m_EffectiveTextureID = textureID;
    m_MipBias = 0.0f;
    Unregister();
    m_UVScale[0] = uvScaleX;
    m_UVScale[1] = uvScaleY;
    m_ScaleOffsetVector = nullptr;
}

void TexEnv::SetTextureWithTexelSize(Texture* texture, float out[4], int builtinVectorIndex)
{
    if (!texture)
    {
        SetTexture(0, kTexDimNone, nullptr, nullptr);
        return;
    }
    SetTexture(texture->GetTextureID(), texture->GetDimension(), texture, nullptr);
    const float texelSize[4] = {texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                                static_cast<float>(texture->GetDataWidth()),
                                static_cast<float>(texture->GetDataHeight())};
    if (out)
        std::memcpy(out, texelSize, sizeof(texelSize));
    if (builtinVectorIndex >= 0 && builtinVectorIndex < kShaderVecCount && IsGfxDevice())
        std::memcpy(GetGfxDevice().GetBuiltinParamValues().vectors[builtinVectorIndex], texelSize, sizeof(texelSize));
}

void TexEnv::SetPlacement(float stored[2], float x, float y, float neutral, int matrixX, int matrixY)
{
    // Both components must be near neutral to snap: with neutral 1, the pair (1, 2) is stored as
    // given and clears the identity flag.
    if (std::fabs(x - neutral) < kPlacementEpsilon && std::fabs(y - neutral) < kPlacementEpsilon)
    {
        stored[0] = stored[1] = neutral;
    }
    else
    {
        stored[0] = x;
        stored[1] = y;
        m_IdentityMatrix = false;
    }
    m_Matrix[matrixX] = stored[0];
    m_Matrix[matrixY] = stored[1];
}

void TexEnv::SetScale(float x, float y)
{
    // Entries 0 and 5 are the x and y diagonal of the matrix; SetOffset uses 12 and 13, in the
    // translation column.
    SetPlacement(m_Scale, x, y, 1.0f, 0, 5);
}

void TexEnv::SetOffset(float x, float y)
{
    SetPlacement(m_Offset, x, y, 0.0f, 12, 13);
}

void TexEnv::SetScaleOffsetComponent(int index, float value)
{
    if (index < 0 || index > 3)
        return;
    // There is no snapping here, so even a neutral value clears the flag. Index 2 with value 0.5
    // sets m_Offset[0] and so matrix entry 12.
    m_IdentityMatrix = false;
    float* components[4] = {&m_Scale[0], &m_Scale[1], &m_Offset[0], &m_Offset[1]};
    *components[index] = value;
    m_Matrix[0] = m_Scale[0];
    m_Matrix[5] = m_Scale[1];
    m_Matrix[12] = m_Offset[0];
    m_Matrix[13] = m_Offset[1];
}

void TexEnv::SetMatrix(const float matrix[16])
{
    // A matrix name would take precedence in PrepareMatrix, so it is cleared for this matrix to be
    // used.
    m_MatrixName = -1;
    std::memcpy(m_Matrix, matrix, sizeof(m_Matrix));
    m_IdentityMatrix = false;
}

void TexEnv::SetMipBias(float bias)
{
    m_MipBias = bias;
    MarkOwnerStale();
}

void TexEnv::SetUVScale(float x, float y)
{
    m_UVScale[0] = x;
    m_UVScale[1] = y;
    // The product starts from the unscaled m_Scale, so repeated pushes do not compound: scale 2
    // with UV scale 0.5 writes 1.
    if (m_ScaleOffsetVector)
    {
        m_ScaleOffsetVector[0] = x * m_Scale[0];
        m_ScaleOffsetVector[1] = y * m_Scale[1];
        m_ScaleOffsetVector[2] = m_Offset[0];
        m_ScaleOffsetVector[3] = m_Offset[1];
    }
    MarkOwnerStale();
}

void TexEnv::PrepareData(int nameID, int matrixProperty, const PropertySheet* sheet, TexEnvData& out)
{
    // The flags start at zero, which lets PrepareProperties replace just its own bits and the
    // identity bit be added afterwards.
    std::memset(&out, 0, sizeof(out));
    PrepareProperties(nameID, out);
    if (PrepareMatrix(matrixProperty, sheet, out.matrix))
        out.flags |= kTexEnvIdentityMatrix;
}

void TexEnv::PrepareProperties(int nameID, TexEnvData& out)
{
    // The default is picked by declared dimension and stored in the member, so later calls reuse
    // it until a setter changes the id. An assigned dimension of none or any becomes 2D.
    if (m_EffectiveTextureID == 0)
    {
        m_EffectiveTextureID = GetDefaultTextureID(m_DeclaredDimension);
        if (m_AssignedDimension == kTexDimNone || m_AssignedDimension == kTexDimAny)
            m_AssignedDimension = kTexDim2D;
    }
    out.textureID = m_EffectiveTextureID;
    out.nameID = nameID;
    // Each value is cut to four bits, 0 to 15, before it is merged with the other flags.
    out.flags = static_cast<uint16_t>((out.flags & ~(kTexEnvDimensionMask | kTexEnvTexGenMask)) |
                                      (m_AssignedDimension & 15) | ((m_TexGen & 15) << kTexEnvTexGenShift));
    out.mipBias = m_MipBias;
}

bool TexEnv::PrepareMatrix(int matrixProperty, const PropertySheet* sheet, float outMatrix[16]) const
{
    const PropertySheet& lookup = sheet ? *sheet : GetGlobalProperties();
    // A property passed in wins over the environment's own name; -1 for both means the stored
    // matrix. A matrix read from a property is reported as non-identity whatever its values.
    const int32_t property = matrixProperty != -1 ? matrixProperty : m_MatrixName;
    bool identity = false;
    if (property == -1)
    {
        std::memcpy(outMatrix, m_Matrix, sizeof(m_Matrix));
        identity = m_IdentityMatrix;
    }
    else
    {
        int count = 0;
        const float* values = lookup.FindFloatArray(property, 16, &count);
        // The identity goes in first, so a shorter array leaves the remaining entries valid: 4
        // floats replace only the first column.
        std::memcpy(outMatrix, kIdentity, sizeof(kIdentity));
        std::memcpy(outMatrix, values, sizeof(float) * count);
    }
    if (m_UVScale[0] != 1.0f || m_UVScale[1] != 1.0f)
    {
        // Scaling the first two rows of every column also scales the translation: an entry 12 of
        // 0.5 with UV scale 0.5 becomes 0.25.
        for (int column = 0; column < 4; ++column)
        {
            outMatrix[column * 4 + 0] *= m_UVScale[0];
            outMatrix[column * 4 + 1] *= m_UVScale[1];
        }
        identity = false;
    }
    return identity;
}
} // namespace ShaderKit
