/*
 * Encodes the whole sample array in one call: the setup headers go out first, then the audio
 * passes through blocks, packets and pages, and the page bytes are gathered in one vector. The
 * libvorbis and libogg objects are local to the call and cleared before it returns.
 */
#include "tools/Player/SampleOggEncoder.h"

#include <vorbis/vorbisenc.h>

namespace
{
const float kQuality = 0.4f; // the encoder's 0..1 scale: plenty for a tone

void AppendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    // The page only points into the stream's own memory, which a later libogg call may reuse, so
    // the bytes are copied at once.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}
} // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, int rate)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, kQuality) != 0)
    {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing forces the headers out on pages of their own, since Vorbis in Ogg requires the
    // audio to begin on a fresh page.
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);
    const int frames = int(samples.size());
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int i = 0; i < frames; ++i)
        buffer[0][i] = samples[size_t(i)];
    vorbis_analysis_wrote(&dsp, frames);
    // Zero frames marks the end of the stream; without it the encoder would hold back the last
    // blocks, waiting for more input.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1)
    {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet))
        {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page))
                AppendPage(out, page);
        }
    }
    while (ogg_stream_flush(&stream, &page))
        AppendPage(out, page);
    // The block and the dsp state refer to info, so clearing runs from the dependent objects back
    // to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
