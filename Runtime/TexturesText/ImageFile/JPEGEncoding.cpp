// JPEG encoding over libjpeg from an RGB24 copy of the image (alpha dropped), through a 65,535-byte
// destination buffer that is appended to the output whenever it fills.
#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "Runtime/TexturesText/Image/Image.h"
#include "Runtime/TexturesText/Image/ImageOperations.h"
#include "Runtime/TexturesText/ImageFile/ImageEncoding.h"

namespace
{
const size_t kJPEGEncodeBufferSize = 65535;

// The manager comes first here too, since the error handler casts its address back to this struct.
struct JPEGEncodeError
{
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void JPEGEncodeErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<JPEGEncodeError*>(info->err)->jump, 1);
}

void JPEGEncodeOutputMessage(j_common_ptr) {}

// The library sees only the manager, and the callbacks cast info->dest back to this struct, so the
// manager must stay the first member.
struct JPEGVectorDestination
{
    jpeg_destination_mgr manager;
    std::vector<uint8_t>* output;
    JOCTET buffer[kJPEGEncodeBufferSize];
};

void JPEGDestinationInit(j_compress_ptr info)
{
    JPEGVectorDestination* dest = reinterpret_cast<JPEGVectorDestination*>(info->dest);
    dest->manager.next_output_byte = dest->buffer;
    dest->manager.free_in_buffer = kJPEGEncodeBufferSize;
}

boolean JPEGDestinationEmpty(j_compress_ptr info)
{
    JPEGVectorDestination* dest = reinterpret_cast<JPEGVectorDestination*>(info->dest);
    // The library calls this when the buffer is full and expects all of it to be taken, whatever
    // next_output_byte and free_in_buffer say at that moment. The reset afterwards makes room for
    // the next chunk.
    dest->output->insert(dest->output->end(), dest->buffer, dest->buffer + kJPEGEncodeBufferSize);
    JPEGDestinationInit(info);
    return TRUE;
}

void JPEGDestinationTerm(j_compress_ptr info)
{
    JPEGVectorDestination* dest = reinterpret_cast<JPEGVectorDestination*>(info->dest);
    // Only the used part is appended: with 65,000 bytes still free, that is 535 bytes. The call
    // comes from jpeg_finish_compress, so it does not happen after an error.
    dest->output->insert(dest->output->end(), dest->buffer,
                         dest->buffer + (kJPEGEncodeBufferSize - dest->manager.free_in_buffer));
}

bool EncodeJPEGRows(jpeg_compress_struct& info, JPEGEncodeError& error, JPEGVectorDestination& dest, const Image& image,
                    int quality)
{
    if (setjmp(error.jump))
        return false;
    jpeg_create_compress(&info);
    dest.manager.init_destination = JPEGDestinationInit;
    dest.manager.empty_output_buffer = JPEGDestinationEmpty;
    dest.manager.term_destination = JPEGDestinationTerm;
    info.dest = &dest.manager;
    info.image_width = static_cast<JDIMENSION>(image.GetWidth());
    info.image_height = static_cast<JDIMENSION>(image.GetHeight());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set beforehand. The quality follows,
    // because the defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, FALSE);
    jpeg_start_compress(&info, TRUE);
    for (int y = image.GetHeight() - 1; y >= 0; --y)
    {
        JSAMPROW row = image.GetRowPtr(y);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}
} // namespace

bool ConvertImageToJPGBuffer(const ImageReference& image, std::vector<uint8_t>& output, int quality)
{
    if (!image.GetImageData())
        return false;
    // The copy is owned by this frame and not by the one that calls setjmp, so its destructor runs
    // normally after a jump.
    Image converted(image.GetWidth(), image.GetHeight(), kTexFormatRGB24);
    if (!converted.GetImageData())
        return false;
    BlitImage(converted, image, 0);
    // The struct carries its 65,535-byte buffer inline, so it is placed on the heap to spare the
    // stack. The vector frees it on every return.
    std::vector<uint8_t> bufferSpace(sizeof(JPEGVectorDestination));
    JPEGVectorDestination* dest = reinterpret_cast<JPEGVectorDestination*>(bufferSpace.data());
    dest->output = &output;
    jpeg_compress_struct info = {};
    JPEGEncodeError error = {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JPEGEncodeErrorExit;
    error.manager.output_message = JPEGEncodeOutputMessage;
    // A quality of 150 is encoded as 100 and -5 as 0. When this returns false, output may already
    // hold chunks appended before the error.
    const bool encoded = EncodeJPEGRows(info, error, *dest, converted, std::clamp(quality, 0, 100));
    jpeg_destroy_compress(&info);
    return encoded;
}
