#pragma once
// A texture whose pixels come from a live source (a camera) rather than an asset: playback
// operations, a frame buffer in system memory, and the rules for sizing, creating and uploading the
// device texture. Every live video texture is in one list that the per-frame pass (UpdateAll), level
// loading (PauseAll) and quitting (StopAll) walk. Not registered as a class of its own: only its
// concrete subclasses are. Main thread only. The texture owns its frame buffer (allocated with its
// own memory label) and releases it exactly once, with the layout that made it.
#include <cstdint>

#include "Runtime/TexturesText/Formats/TextureFormat.h"
#include "Runtime/TexturesText/Texture/Texture.h"

class BaseVideoTexture : public Texture
{
  public:
    explicit BaseVideoTexture(MemLabel label);
    ~BaseVideoTexture() override;

    int GetMemorySize() const override;

    int GetDimension() const override { return kTexDimension2D; }
    // The picture (video width x height) into `destination`; false without a frame buffer.
    bool ExtractImage(ImageReference& destination, int imageIndex) const override;
    int GetDataWidth() const override { return m_VideoWidth; }
    int GetDataHeight() const override { return m_VideoHeight; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }

    // --- the video operations ---
    // Sizes the device texture (a power of two without non-power-of-two support) and the frame buffer
    // (one margin row and column where the texture is larger than the picture), then uploads.
    virtual void AllocateFrameStorage(int width, int height);
    virtual void FreeFrameStorage();
    // The current frame, rows of buffer-width pixels; null without one.
    virtual uint32_t* GetFrameBuffer() { return m_FrameBuffer; }
    virtual void UpdateFrame() = 0;
    virtual void Play() { m_IsPlaying = true; }
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    virtual bool IsPlaying() const { return m_IsPlaying; }
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    virtual TextureFormat GetFrameFormat() const { return kTexFormatARGB32; }
    virtual bool MaySetReadable(bool readable) { return readable; }

    void CreateGpuTexture(bool uploadFrame);
    void UploadWholeTexture(const uint32_t* pixels);
    // Copies the picture's last row and column into the margin, then uploads the buffer.
    void UploadFrame();
    // Stores the value only when MaySetReadable allows it.
    void SetReadable(bool readable);
    bool IsReadable() const { return m_IsReadable; }
    bool DidUpdateThisFrame() const { return m_DidUpdateThisFrame; }

    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    int GetBufferWidth() const { return m_BufferWidth; }
    int GetBufferHeight() const { return m_BufferHeight; }

    // --- the list of live video textures, in creation order ---
    static void UpdateAll();
    static void PauseAll();
    static void StopAll();
    static int LiveCount();

  protected:
    // Frees the frame buffer with the layout that made it; the pointer becomes null.
    void ReleaseFrameBuffer();
    // A frame buffer of exactly width x height pixels, without a spare row (the camera's reads).
    void AllocateExactFrameBuffer(int width, int height);

    int m_VideoWidth = 16;
    int m_VideoHeight = 16;
    int m_TextureWidth = 16;
    int m_TextureHeight = 16;
    int m_BufferWidth = 0;
    int m_BufferHeight = 0;
    bool m_IsPlaying = false;
    bool m_DidUpdateThisFrame = false;
    bool m_IsReadable = true;

  private:
    uint32_t* m_FrameBuffer = nullptr;
    // The allocation the buffer lies in: one row before it for AllocateFrameStorage's layout.
    void* m_FrameAllocation = nullptr;
};
