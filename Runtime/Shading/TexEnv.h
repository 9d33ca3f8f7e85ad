#pragma once
// The texture bound under one texture property of a property sheet, with how it is sampled:
// dimensions, scale and offset (or a texture matrix, or a matrix property), tex-gen mode, and the
// texture's UV scale and mip bias, which the texture pushes to every environment registered with
// it. The owning sheet creates and destroys its environments; an environment unregisters from its
// texture when it goes away. Main thread.
#include <cstdint>

#include "Runtime/TexturesText/Texture/TextureUser.h"

class Texture;
struct TexEnvData;

namespace ShaderKit
{
class PropertySheet;

class TexEnv : public TextureUser
{
  public:
    TexEnv();
    // A declared texture property: an empty matrix-property name keeps the identity matrix.
    TexEnv(const char* matrixPropertyName, const char* defaultTextureName, int dimension, int texGen);
    // Copies the values and registers with the same texture; no owner sheet, no companion vector.
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv&) = delete;
    virtual ~TexEnv();

    // scaleOffsetVector: the "_ST" companion to keep up to date, or null.
    void SetTexture(int textureID, int dimension, Texture* texture, float* scaleOffsetVector);
    // A texture known only by its device id.
    void SetTextureInfo(int textureID, float uvScaleX, float uvScaleY);
    // Also writes (texel width, texel height, width, height) to out and to built-in vector
    // builtinVectorIndex, each when given (null, -1: not given).
    void SetTextureWithTexelSize(Texture* texture, float out[4], int builtinVectorIndex);
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    // index 0-3 of (scale x, scale y, offset x, offset y).
    void SetScaleOffsetComponent(int index, float value);
    void SetMatrix(const float matrix[16]);
    void SetTexGen(int mode) { m_TexGen = mode; }

    // Called by the texture.
    void SetMipBias(float bias) override;
    void SetUVScale(float x, float y) override;
    void SetUserIndex(int index) override { m_UserIndex = index; }
    void TextureDestroyed() override;

    // matrixProperty -1 uses the environment's own matrix or matrix property; a null sheet reads
    // only the global sheet.
    void PrepareData(int nameID, int matrixProperty, const PropertySheet* sheet, TexEnvData& out);
    void PrepareProperties(int nameID, TexEnvData& out);
    // Answers whether the matrix is the identity.
    bool PrepareMatrix(int matrixProperty, const PropertySheet* sheet, float outMatrix[16]) const;

    int GetAssignedDimension() const { return m_AssignedDimension; }
    int GetDeclaredDimension() const { return m_DeclaredDimension; }
    void SetDeclaredDimension(int dimension) { m_DeclaredDimension = dimension; }
    void SetAssignedDimension(int dimension) { m_AssignedDimension = dimension; }
    int GetTextureID() const { return m_TextureID; }
    int GetEffectiveTextureID() const { return m_EffectiveTextureID; }
    Texture* GetTexture() const { return m_Texture; }
    int GetUserIndex() const { return m_UserIndex; }
    PropertySheet* GetOwnerSheet() const { return m_OwnerSheet; }
    void SetOwnerSheet(PropertySheet* sheet) { m_OwnerSheet = sheet; }
    float* GetScaleOffsetVector() const { return m_ScaleOffsetVector; }
    const float* GetUVScale() const { return m_UVScale; }
    float GetMipBias() const { return m_MipBias; }
    const float* GetMatrix() const { return m_Matrix; }
    int32_t GetMatrixName() const { return m_MatrixName; }
    void SetMatrixName(int32_t id) { m_MatrixName = id; }
    const float* GetScale() const { return m_Scale; }
    const float* GetOffset() const { return m_Offset; }
    bool IsIdentityMatrix() const { return m_IdentityMatrix; }
    int GetTexGen() const { return m_TexGen; }
    int32_t GetDefaultTextureName() const { return m_DefaultTextureName; }

  private:
    // Within the epsilon of neutral the pair snaps to it and the identity flag stays as it is.
    void SetPlacement(float stored[2], float x, float y, float neutral, int matrixX, int matrixY);
    void Register(Texture* texture);
    void Unregister();
    void MarkOwnerStale();

    int m_AssignedDimension;
    int m_DeclaredDimension;
    int m_TextureID;
    int m_EffectiveTextureID;
    Texture* m_Texture;
    int m_UserIndex;
    PropertySheet* m_OwnerSheet;
    float* m_ScaleOffsetVector;
    float m_UVScale[2];
    float m_MipBias;
    float m_Matrix[16]; // column-major
    int32_t m_MatrixName;
    float m_Scale[2];
    float m_Offset[2];
    bool m_IdentityMatrix;
    int m_TexGen;
    int32_t m_DefaultTextureName;
};
} // namespace ShaderKit
