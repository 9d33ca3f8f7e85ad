#pragma once
// One streaming source on an OpenAL device's own context: blocks are queued as buffers and the
// played ones are taken back. The context is made current per thread (thread-local contexts), so
// several systems may stream at once. Used by the mixer thread only, after Create.
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace SoundKit
{
class OpenALStream
{
  public:
    ~OpenALStream() { Destroy(); }
    // A context on `device` with `attributes` (0-terminated, may be null), one source playing its
    // channels straight to the speakers.
    bool Create(ALCdevice_struct* device, const int* attributes, int channels, int rate);
    void Destroy();
    // Buffers queued and not yet played.
    int QueuedBlocks();
    void Queue(const float* samples, int frames);

  private:
    // The context is current only for the length of one call, so no thread ends with it current.
    void MakeCurrent();
    void ReleaseCurrent();
    int CollectPlayed();

    ALCdevice_struct* m_Device = nullptr;
    ALCcontext_struct* m_Context = nullptr;
    unsigned int m_Source = 0;
    int m_Format = 0;
    int m_Channels = 0;
    int m_Rate = 0;
    std::vector<unsigned int> m_FreeBuffers;
    std::vector<unsigned int> m_AllBuffers;
};

// The OpenAL buffer format for a channel count of floats, 0 when the library has none.
int OpenALFloatFormat(int channels);
} // namespace SoundKit
