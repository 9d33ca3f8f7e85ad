// JPEG decoding over libjpeg. The library reports errors by longjmp, so the decoding frame holds no
// object with a destructor; the row buffer comes from the library's own pool.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

// jerror.h after jpeglib.h: it names the library's warning codes.
#include <jerror.h>

#include "Runtime/TexturesText/Image/ImageReference.h"
#include "Runtime/TexturesText/ImageFile/ImageDecoding.h"

namespace
{
// The library passes handlers a pointer to the manager alone. The manager must stay the first
// member, so that the pointer can be cast back to the whole struct to reach the jump buffer.
struct JPEGDecodeError
{
    jpeg_error_mgr manager;
    jmp_buf jump;
};

// The library requires that this handler never returns. The jump lands in DecodeJPEGRows, which
// turns the error into a false result.
void JPEGDecodeErrorExit(j_common_ptr info)
{
    longjmp(reinterpret_cast<JPEGDecodeError*>(info->err)->jump, 1);
}

// The library's messages stay quiet; the caller reports the failure.
void JPEGDecodeOutputMessage(j_common_ptr) {}

// The whole file is one memory block; past its end the source serves a fake end-of-image marker,
// so a truncated file ends cleanly.
struct JPEGMemorySource
{
    // First member as well: info->src is cast back to this struct to reach fakeEnd.
    jpeg_source_mgr manager;
    JOCTET fakeEnd[2];
};

void JPEGSourceNoOp(j_decompress_ptr) {}

boolean JPEGSourceFill(j_decompress_ptr info)
{
    JPEGMemorySource* source = reinterpret_cast<JPEGMemorySource*>(info->src);
    // A warning is only counted and decoding goes on; raising an error here would make a truncated
    // file fail.
    WARNMS(info, JWRN_JPEG_EOF);
    source->fakeEnd[0] = 0xFF;
    source->fakeEnd[1] = JPEG_EOI;
    source->manager.next_input_byte = source->fakeEnd;
    source->manager.bytes_in_buffer = 2;
    // TRUE promises that bytes are available. FALSE would suspend the decoder, and the row loop
    // would then stop early.
    return TRUE;
}

void JPEGSourceSkip(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    // A skip may run past the end of the block. With 10 bytes left and a count of 13, the first
    // refill leaves 3 to skip and the second leaves 1, so the cursor stops on the JPEG_EOI byte.
    while (count > static_cast<long>(source->bytes_in_buffer))
    {
        count -= static_cast<long>(source->bytes_in_buffer);
        JPEGSourceFill(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void AttachJPEGMemorySource(j_decompress_ptr info, const uint8_t* data, size_t size)
{
    // The permanent pool keeps the source alive until jpeg_destroy_decompress. The file bytes
    // themselves are not copied, so data must stay valid for the whole decode.
    JPEGMemorySource* source = static_cast<JPEGMemorySource*>(
        (*info->mem->alloc_small)(reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(JPEGMemorySource)));
    source->manager.init_source = JPEGSourceNoOp;
    source->manager.fill_input_buffer = JPEGSourceFill;
    source->manager.skip_input_data = JPEGSourceSkip;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = JPEGSourceNoOp;
    source->manager.next_input_byte = data;
    source->manager.bytes_in_buffer = size;
    info->src = &source->manager;
}

// Everything touched after the jump lives in the caller's frame or the library's pools.
bool DecodeJPEGRows(jpeg_decompress_struct& info, JPEGDecodeError& error, const uint8_t* data, size_t size, int maxSize,
                    DecodedImageSink& sink)
{
    // Set before the first library call, because creating the decompressor can already raise an
    // error.
    if (setjmp(error.jump))
        return false;
    jpeg_create_decompress(&info);
    AttachJPEGMemorySource(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Checked before the sink is asked for memory. A side equal to maxSize still passes.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > static_cast<JDIMENSION>(maxSize) ||
        info.image_height > static_cast<JDIMENSION>(maxSize))
        return false;
    // Single-component files stay grey and are spread over three channels in the row loop. Others
    // are converted to RGB by the library, and a colour space it cannot convert ends in the error
    // exit.
    if (info.num_components == 1)
        info.out_color_space = JCS_GRAYSCALE;
    else
        info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const int components = info.output_components;
    if (components != 1 && components != 3)
        return false;
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    JSAMPARRAY row = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                               static_cast<JDIMENSION>(width * components), 1);
    ImageReference view;
    // The view is checked again because the loop below writes width × 3 bytes into each of height
    // rows with no further bounds test.
    if (!sink.Prepare(width, height, kTexFormatRGB24, view) || !view.GetImageData() || view.GetWidth() != width ||
        view.GetHeight() != height)
        return false;
    while (info.output_scanline < info.output_height)
    {
        const int fileRow = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, row, 1) != 1)
            break;
        // In an image 480 rows high, file row 0 goes to data row 479 and file row 479 to data row
        // 0.
        uint8_t* dest = view.GetRowPtr(height - 1 - fileRow);
        const JSAMPLE* source = row[0];
        for (int x = 0; x < width; ++x, dest += 3)
        {
            const JSAMPLE* sample = source + x * components;
            dest[0] = sample[0];
            dest[1] = components == 3 ? sample[1] : sample[0];
            dest[2] = components == 3 ? sample[2] : sample[0];
        }
    }
    // The library raises an error here when rows are still unread, so leaving the loop early also
    // ends in false.
    jpeg_finish_decompress(&info);
    return true;
}
} // namespace

bool DecodeJPEGImage(const uint8_t* data, size_t size, int maxSize, DecodedImageSink& sink)
{
    if (!data || size == 0)
        return false;
    // Zeroed so that jpeg_destroy_decompress finds no memory manager to release if creation fails
    // at once.
    jpeg_decompress_struct info = {};
    JPEGDecodeError error = {};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JPEGDecodeErrorExit;
    error.manager.output_message = JPEGDecodeOutputMessage;
    const bool decoded = DecodeJPEGRows(info, error, data, size, maxSize, sink);
    // Reached after success, refusal and jump alike; it releases the source and the row buffer
    // together with the pools.
    jpeg_destroy_decompress(&info);
    return decoded;
}
