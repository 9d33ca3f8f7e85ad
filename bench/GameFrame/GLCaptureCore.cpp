// The GL state both frame captures shadow, and the hooks that keep it (see GLCaptureCore.h).
#include "bench/GameFrame/GLCaptureCore.h"

#include <cstdlib>
#include <cstring>

// Keeps a copy in memory of the GL state a draw depends on, so that a capture can read vertices
// and indices back without asking the driver. Functions exported under the GL's own names note
// their arguments in the one GLShadow and pass the call on to the next definition of that name.
// Buffer contents are stored by buffer name, and BoundBuffer turns a target into that name. The
// draw hooks resolve their indices through these shadows and hand them to RecordDraw before the
// driver draws.
GLShadow& Shadow()
{
    static GLShadow* shadow = new GLShadow; // lives until the process ends
    return *shadow;
}

namespace
{
// Returns a reference, so the bind hooks assign through it and the others read it. Targets other
// than the three named share one slot, which holds the latest bind among them.
GLuint& BoundBuffer(GLenum target)
{
    GLShadow& s = Shadow();
    if (target == GL_ARRAY_BUFFER)
        return s.arrayBuffer;
    if (target == GL_ELEMENT_ARRAY_BUFFER)
        return s.elementBuffer;
    return target == GL_UNIFORM_BUFFER ? s.uniformBuffer : s.otherBuffer;
}

// Kept under the buffer's name rather than the target, so the unmap finds it through whichever
// target the buffer is then bound to. A failed map stores a null pointer, which later copies test
// for.
void MapShadow(GLenum target, void* pointer, GLintptr offset, GLsizeiptr length, bool explicitFlush)
{
    ShadowMapping& m = Shadow().mappings[BoundBuffer(target)];
    m.pointer = static_cast<uint8_t*>(pointer);
    m.offset = offset;
    m.length = length;
    m.explicitFlush = explicitFlush;
}

// The mapped bytes an unmap makes the buffer's (all of them unless the mapping flushes its ranges itself).
void UnmapShadow(GLenum target, bool honourExplicitFlush)
{
    const GLuint buffer = BoundBuffer(target);
    ShadowMapping& m = Shadow().mappings[buffer];
    std::vector<uint8_t>& shadow = Shadow().buffers[buffer];
    // Copies only what fits the shadow; resizing is left to glBufferData.
    if (m.pointer && !(honourExplicitFlush && m.explicitFlush) && size_t(m.offset + m.length) <= shadow.size())
        std::memcpy(shadow.data() + m.offset, m.pointer, size_t(m.length));
    // Forgets the pointer, which is invalid once the driver unmaps.
    m = ShadowMapping();
}
} // namespace

// With a buffer bound, GL reads the pointer argument as a byte offset; with buffer 0 it is client
// memory, returned as it is. A buffer never seen gets an empty shadow here, and so gives null.
const uint8_t* ShadowSource(GLuint buffer, const void* pointer)
{
    if (buffer == 0)
        return static_cast<const uint8_t*>(pointer);
    std::vector<uint8_t>& data = Shadow().buffers[buffer];
    const size_t offset = reinterpret_cast<size_t>(pointer);
    return offset < data.size() ? data.data() + offset : nullptr;
}

const uint8_t* ShadowVertex(const ShadowAttribute& a, uint32_t index, int componentBytes)
{
    const uint8_t* base = ShadowSource(a.buffer, a.pointer);
    if (!base)
        return nullptr;
    // A stride of 0 means tightly packed: two 4-byte components put vertex 3 at byte 24.
    const uint8_t* vertex = base + size_t(index) * size_t(a.stride ? a.stride : a.size * componentBytes);
    if (a.buffer)
    {
        const std::vector<uint8_t>& data = Shadow().buffers[a.buffer];
        // The vertex's last byte must lie inside the buffer too. A client array's length is
        // unknown, so it gets no such test.
        if (vertex + a.size * componentBytes > data.data() + data.size())
            return nullptr;
    }
    return vertex;
}

void CopyPixelRows(std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, GLint x, GLint y, GLsizei w, GLsizei h,
                   GLenum format, GLenum type, const void* pixels, size_t alignment)
{
    if (!pixels || type != GL_UNSIGNED_BYTE || x < 0 || y < 0 || uint32_t(x + w) > width || uint32_t(y + h) > height)
        return;
    // A picture of the wrong size starts over as mid-grey, 128 in all four channels, so parts not
    // yet uploaded have a defined value.
    if (rgba.size() != size_t(width) * height * 4)
        rgba.assign(size_t(width) * height * 4, 128);
    const int channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
    const uint8_t* source = static_cast<const uint8_t*>(pixels);
    // Rounds a row up to the alignment, which must not be 0: five RGB pixels are 15 bytes, and
    // with alignment 4 the next row starts at byte 16.
    const size_t rowBytes = (size_t(w) * channels + alignment - 1) / alignment * alignment;
    for (GLsizei row = 0; row < h; ++row)
        for (GLsizei col = 0; col < w; ++col)
        {
            const uint8_t* s = source + row * rowBytes + col * channels;
            uint8_t* d = &rgba[(size_t(y + row) * width + x + col) * 4];
            if (channels == 4)
                std::memcpy(d, s, 4);
            else if (channels == 3)
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
            else if (format == GL_ALPHA)
                d[0] = d[1] = d[2] = 255, d[3] = s[0];
            else
                d[0] = d[1] = d[2] = s[0], d[3] = channels == 2 ? s[1] : 255;
        }
}

// The caller owns the handle and passes the same one each time. While it is null, each call looks
// at the variable and tries to open again.
FILE* CaptureFile(FILE*& file, const char* variable)
{
    if (!file)
    {
        const char* path = std::getenv(variable);
        file = path ? std::fopen(path, "ab") : nullptr;
    }
    return file;
}

extern "C"
{
    void glBindBuffer(GLenum target, GLuint buffer)
    {
        // The static pointer is looked up on the hook's first call and kept for the later ones.
        NORVO_NEXT(glBindBuffer);
        BoundBuffer(target) = buffer;
        next(target, buffer);
    }

    void glBindBufferBase(GLenum target, GLuint index, GLuint buffer)
    {
        NORVO_NEXT(glBindBufferBase);
        // An indexed bind also sets the target's general binding, which later uploads through that
        // target use.
        BoundBuffer(target) = buffer;
        if (target == GL_UNIFORM_BUFFER)
            Shadow().uniformBindings[index] = {buffer, 0};
        next(target, index, buffer);
    }

    void glBindBufferRange(GLenum target, GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size)
    {
        NORVO_NEXT(glBindBufferRange);
        BoundBuffer(target) = buffer;
        if (target == GL_UNIFORM_BUFFER)
            Shadow().uniformBindings[index] = {buffer, offset};
        next(target, index, buffer, offset, size);
    }

    void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
    {
        NORVO_NEXT(glBufferData);
        std::vector<uint8_t>& shadow = Shadow().buffers[BoundBuffer(target)];
        // New storage replaces the old whatever its size. Without data the shadow holds zeros
        // until something is written.
        shadow.assign(size_t(size), 0);
        if (data)
            std::memcpy(shadow.data(), data, size_t(size));
        next(target, size, data, usage);
    }

    void glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
    {
        NORVO_NEXT(glBufferSubData);
        std::vector<uint8_t>& shadow = Shadow().buffers[BoundBuffer(target)];
        // A range outside the shadow is not copied, but the driver still gets the call and reports
        // its own error.
        if (data && size_t(offset + size) <= shadow.size())
            std::memcpy(shadow.data() + offset, data, size_t(size));
        next(target, offset, size, data);
    }

    void* glMapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access)
    {
        NORVO_NEXT(glMapBufferRange);
        // The driver goes first here, since the address to remember is its result.
        void* pointer = next(target, offset, length, access);
        MapShadow(target, pointer, offset, length, (access & GL_MAP_FLUSH_EXPLICIT_BIT) != 0);
        return pointer;
    }

    void* glMapBufferOES(GLenum target, GLenum access)
    {
        NORVO_NEXT_EXTENSION(glMapBufferOES);
        void* pointer = next(target, access);
        // This call maps the whole buffer and takes no length, so the length comes from the
        // shadow.
        MapShadow(target, pointer, 0, GLsizeiptr(Shadow().buffers[BoundBuffer(target)].size()), false);
        return pointer;
    }

    void glFlushMappedBufferRange(GLenum target, GLintptr offset, GLsizeiptr length)
    {
        NORVO_NEXT(glFlushMappedBufferRange);
        const GLuint buffer = BoundBuffer(target);
        ShadowMapping& m = Shadow().mappings[buffer];
        std::vector<uint8_t>& shadow = Shadow().buffers[buffer];
        // The offset counts from the start of the mapping: with a mapping at 256, a flush at 64
        // copies mapped byte 64 to shadow byte 320.
        if (m.pointer && size_t(m.offset + offset + length) <= shadow.size())
            std::memcpy(shadow.data() + m.offset + offset, m.pointer + offset, size_t(length));
        next(target, offset, length);
    }

    GLboolean glUnmapBuffer(GLenum target)
    {
        NORVO_NEXT(glUnmapBuffer);
        // Must come before the driver's unmap, after which the mapped memory may no longer be
        // read.
        UnmapShadow(target, true);
        return next(target);
    }

    GLboolean glUnmapBufferOES(GLenum target)
    {
        NORVO_NEXT_EXTENSION(glUnmapBufferOES);
        UnmapShadow(target, false);
        return next(target);
    }

    void glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                               const void* pointer)
    {
        NORVO_NEXT(glVertexAttribPointer);
        if (index < GLuint(kShadowAttributes))
        {
            ShadowAttribute& a = Shadow().attributes[index];
            // GL ties an attribute to the array buffer bound at this call, so a later bind must
            // not change it.
            a.buffer = Shadow().arrayBuffer;
            a.pointer = static_cast<const uint8_t*>(pointer);
            a.size = size;
            a.type = type;
            a.normalized = normalized;
            a.stride = stride;
        }
        next(index, size, type, normalized, stride, pointer);
    }

    void glEnableVertexAttribArray(GLuint index)
    {
        NORVO_NEXT(glEnableVertexAttribArray);
        if (index < GLuint(kShadowAttributes))
            Shadow().attributes[index].enabled = true;
        next(index);
    }

    void glDisableVertexAttribArray(GLuint index)
    {
        NORVO_NEXT(glDisableVertexAttribArray);
        if (index < GLuint(kShadowAttributes))
            Shadow().attributes[index].enabled = false;
        next(index);
    }

    void glVertexAttrib4f(GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w)
    {
        NORVO_NEXT(glVertexAttrib4f);
        if (index < GLuint(kShadowAttributes))
        {
            // The value every vertex gets while the attribute's array is disabled.
            float* k = Shadow().attributes[index].constant;
            k[0] = x, k[1] = y, k[2] = z, k[3] = w;
        }
        next(index, x, y, z, w);
    }

    void glVertexAttrib4fv(GLuint index, const GLfloat* v)
    {
        NORVO_NEXT(glVertexAttrib4fv);
        if (index < GLuint(kShadowAttributes) && v)
            std::memcpy(Shadow().attributes[index].constant, v, sizeof(float) * 4);
        next(index, v);
    }

    void glUseProgram(GLuint program)
    {
        NORVO_NEXT(glUseProgram);
        Shadow().program = program;
        next(program);
    }

    void glActiveTexture(GLenum unit)
    {
        NORVO_NEXT(glActiveTexture);
        // Stored as an index from 0, so GL_TEXTURE3 becomes 3.
        Shadow().activeUnit = unit - GL_TEXTURE0;
        next(unit);
    }

    void glBindTexture(GLenum target, GLuint texture)
    {
        NORVO_NEXT(glBindTexture);
        // Each unit has a separate binding per target; only the 2D one is kept.
        if (target == GL_TEXTURE_2D && Shadow().activeUnit < GLuint(kShadowUnits))
            Shadow().unitTextures[Shadow().activeUnit] = texture;
        next(target, texture);
    }

    void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
    {
        NORVO_NEXT(glDrawElements);
        const uint8_t* source = ShadowSource(Shadow().elementBuffer, indices);
        // Byte indices, and indices with no data to read, are not recorded; the draw itself still
        // goes on.
        if (source && (type == GL_UNSIGNED_SHORT || type == GL_UNSIGNED_INT))
        {
            std::vector<uint32_t> list(static_cast<size_t>(count));
            for (GLsizei i = 0; i < count; ++i)
            {
                if (type == GL_UNSIGNED_SHORT)
                {
                    uint16_t index;
                    // Copied bytewise because the offset need not be aligned for the index type.
                    // Both widths end up as 32-bit entries.
                    std::memcpy(&index, source + 2 * i, 2);
                    list[i] = index;
                }
                else
                    std::memcpy(&list[i], source + 4 * i, 4);
            }
            RecordDraw(mode, list, type == GL_UNSIGNED_SHORT ? 2 : 4);
        }
        next(mode, count, type, indices);
    }

    void glDrawArrays(GLenum mode, GLint first, GLsizei count)
    {
        NORVO_NEXT(glDrawArrays);
        std::vector<uint32_t> list(static_cast<size_t>(count));
        // first 6 and count 3 give 6, 7, 8, so RecordDraw can treat both kinds of draw alike.
        for (GLsizei i = 0; i < count; ++i)
            list[i] = uint32_t(first + i);
        RecordDraw(mode, list, 0);
        next(mode, first, count);
    }

    // A whole-screen read back (a screenshot) ends the frame it shows: the capture decides.
    void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels)
    {
        NORVO_NEXT(glReadPixels);
        next(x, y, width, height, format, type, pixels);
        FrameReadBack(x, y, width, height);
    }
}
