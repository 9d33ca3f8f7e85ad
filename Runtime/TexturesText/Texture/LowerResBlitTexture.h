#pragma once
// A texture object that stands for a colour surface the device already owns: the lower-resolution
// frame the iOS layer copies to the display through the ordinary texture-drawing path. It has no
// pixels of its own, is never serialized and is not a registered class (it reports the Texture class
// id). The iOS layer writes its size, texel size and texture id before each copy. The screen manager
// owns the one instance; destroy it like any object. Main thread only.
#include "Runtime/TexturesText/Texture/Texture.h"

class LowerResBlitTexture : public Texture
{
  public:
    explicit LowerResBlitTexture(MemLabel label) : Texture(label) {}

    // Allocates one with a new run-time instance id, resets it and wakes it with the mode.
    static LowerResBlitTexture* Create(AwakeFromLoadMode mode, MemLabel label);

    int GetDimension() const override { return kTexDimension2D; }
    bool ExtractImage(ImageReference&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    // The device surface has its own sampler state: nothing to apply, load or unload.
    void ApplySettings() override {}
    void UnloadFromGfxDevice(bool) override {}
    void UploadToGfxDevice() override {}

    void SetSize(int width, int height)
    {
        m_Width = width;
        m_Height = height;
    }
    void SetBlitTexelSize(float x, float y) { SetTexelSize(x, y); }

  private:
    int m_Width = 0;
    int m_Height = 0;
};
