#pragma once
// A 2D texture with six square power-of-two images, one per cube face (+X, −X, +Y, −Y, +Z, −Z),
// uploaded as one cube texture. The pixel operations of Texture2D take the face as image index.
// Main thread.
#include <vector>

#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

class Cubemap : public Texture2D
{
    NORVO_DECLARE_OBJECT_CLASS(Cubemap, ClassID::kCubemap, Texture2D)
    NORVO_DECLARE_TRANSFER()

  public:
    enum : int
    {
        kFaceCount = 6,
    };

    explicit Cubemap(MemLabel label);
    ~Cubemap() override;

    int GetDimension() const override { return kTexDimensionCube; }
    // The image count argument is replaced by six.
    bool InitTexture(int width, int height, TextureFormat format, int flags, int imageCount,
                     intptr_t nativeTexture) override;
    void UploadTexture(bool dontUseSubImage) override;
    void RebuildMipMap() override;
    // Makes the texels along the cube's edges and corners agree between neighbouring faces on every
    // level, blending width texels inward. The caller applies.
    void SmoothEdges(int width);

    const std::vector<PPtr<Texture2D>>& GetSourceTextures() const { return m_SourceTextures; }

  private:
    // Kept and serialized, not used for rendering.
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};
