/*
 * Recognises tracker modules and renders them to PCM through libopenmpt. LooksLikeTracker probes
 * the header only, while DecodeTracker loads the module and renders it chunk by chunk into `pcm`,
 * then describes the result in `layout` as 16-bit stereo at 44100 Hz.
 */
#include <cstring>

#include <libopenmpt/libopenmpt.h>

#include "Platform/SoundKit/CompressedAudioData.h"

namespace SoundKit
{
namespace
{
const int kTrackerRate = 44100;
const int kTrackerChannels = 2;
const size_t kTrackerChunkFrames = 4096;
// A module that loops back on itself would render for ever; it is played once, and no longer than this.
const double kMaxTrackerSeconds = 20.0 * 60.0;

// Destroys the module on every way out of DecodeTracker, the error returns included.
struct Module
{
    openmpt_module* module = nullptr;
    ~Module()
    {
        if (module)
            openmpt_module_destroy(module);
    }
};
} // namespace

bool LooksLikeTracker(const std::vector<uint8_t>& bytes)
{
    // The empty test comes first, so the probe gets at least one byte.
    return !bytes.empty() &&
           openmpt_probe_file_header(OPENMPT_PROBE_FILE_HEADER_FLAGS_MODULES, bytes.data(), bytes.size(), bytes.size(),
                                     &openmpt_log_func_silent, nullptr, &openmpt_error_func_ignore, nullptr, nullptr,
                                     nullptr) == OPENMPT_PROBE_FILE_HEADER_RESULT_SUCCESS;
}

Result DecodeTracker(const std::vector<uint8_t>& bytes, WavData& layout, std::vector<uint8_t>& pcm)
{
    pcm.clear();
    Module module;
    module.module = openmpt_module_create_from_memory2(bytes.data(), bytes.size(), &openmpt_log_func_silent, nullptr,
                                                       &openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
    if (!module.module)
        return kErrFormat;
    openmpt_module_set_repeat_count(module.module, 0);
    // 1200 seconds at 44100 Hz are 52,920,000 frames, or 211,680,000 bytes at 4 bytes a frame,
    // which fits the unsigned dataBytes below. A longer module fails with kErrMemory and is not
    // cut short.
    const size_t maxFrames = size_t(kMaxTrackerSeconds * kTrackerRate);
    std::vector<int16_t> chunk(kTrackerChunkFrames * kTrackerChannels);
    size_t frames = 0;
    for (;;)
    {
        size_t got =
            openmpt_module_read_interleaved_stereo(module.module, kTrackerRate, kTrackerChunkFrames, chunk.data());
        // Zero frames marks the end of the module; a short last chunk is still added, since only
        // `got` frames are copied.
        if (got == 0)
            break;
        frames += got;
        if (frames > maxFrames)
            return kErrMemory;
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(chunk.data());
        pcm.insert(pcm.end(), raw, raw + got * kTrackerChannels * sizeof(int16_t));
    }
    if (pcm.empty())
        return kErrFileBad;
    layout.format = kFormatPCM16;
    layout.channels = kTrackerChannels;
    layout.frequency = kTrackerRate;
    layout.dataOffset = 0;
    layout.dataBytes = unsigned(pcm.size());
    return kOK;
}
} // namespace SoundKit
