// Loaded into the player with LD_PRELOAD (never linked into it): records, for each frame the player
// reads back whole (its screenshots), the quads that frame drew as the screen shows them, so that a
// plain GLES program can draw the same picture. It watches the GL calls on their way to the driver and
// keeps shadow copies of what it needs: buffer contents (uploads and mapped writes), level 0 of each
// 2D texture, the vertex pointers of the position, colour and uv attributes, each program's
// model-view-projection matrix, the blend state and the texture on unit 0. A triangle entirely off one
// edge of the screen is left out. Appends to the file NORVO_GAME_FRAME_CAPTURE names (format in
// GameFrameFile.h). Single-threaded, as the player's GL context is.
#include <dlfcn.h>

#include <GLES3/gl3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/GameFrame/GameFrameFile.h"

namespace
{
template <typename Function> Function Next(Function, const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
#define NORVO_NEXT(name) static const auto next = Next(&::name, #name)

struct Mapping
{
    uint8_t* pointer = nullptr;
    GLintptr offset = 0;
    GLsizeiptr length = 0;
    bool explicitFlush = false;
};

struct Attribute
{
    GLuint buffer = 0;
    const uint8_t* pointer = nullptr; // an offset into the buffer, or client memory when no buffer
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
};

struct Capture
{
    std::map<GLuint, std::vector<uint8_t>> buffers;
    std::map<GLuint, Mapping> mappings;
    GLuint arrayBuffer = 0, elementBuffer = 0, uniformBuffer = 0, otherBuffer = 0;
    std::map<GLuint, GLuint> uniformBindings; // binding point -> buffer
    Attribute attributes[4];                  // 0 position, 1 colour, 3 uv
    GLuint program = 0;
    std::map<GLuint, GLint> mvpLocation;
    std::map<GLuint, std::vector<float>> mvp;
    std::map<GLuint, uint32_t> stages; // per program, as CapturedDraw::stages
    GLuint activeUnit = 0;
    GLuint unit0Texture = 0;
    std::map<GLuint, CapturedTexture> textures;
    bool blend = false;
    GLenum blendFunc[4] = {GL_ONE, GL_ZERO, GL_ONE, GL_ZERO};
    bool scissor = false;
    std::vector<CapturedDraw> frame;
    std::set<GLuint> written;
    FILE* file = nullptr;
};

Capture& State()
{
    static Capture* capture = new Capture; // lives until the process ends
    return *capture;
}

GLuint& BoundBuffer(GLenum target)
{
    Capture& c = State();
    if (target == GL_ARRAY_BUFFER)
        return c.arrayBuffer;
    if (target == GL_ELEMENT_ARRAY_BUFFER)
        return c.elementBuffer;
    return target == GL_UNIFORM_BUFFER ? c.uniformBuffer : c.otherBuffer;
}

const uint8_t* Source(GLuint buffer, const void* pointer)
{
    if (buffer == 0)
        return static_cast<const uint8_t*>(pointer);
    std::vector<uint8_t>& data = State().buffers[buffer];
    const size_t offset = reinterpret_cast<size_t>(pointer);
    return offset < data.size() ? data.data() + offset : nullptr;
}

float Component(const Attribute& a, const uint8_t* vertex, int i, float missing)
{
    if (i >= a.size)
        return missing;
    if (a.type == GL_FLOAT)
    {
        float value;
        std::memcpy(&value, vertex + 4 * i, 4);
        return value;
    }
    if (a.type == GL_UNSIGNED_BYTE)
        return a.normalized ? vertex[i] / 255.0f : vertex[i];
    if (a.type == GL_HALF_FLOAT)
        return 0.0f;
    return missing;
}

bool AttributeVertex(const Attribute& a, uint32_t index, float out[4], float missingW)
{
    const uint8_t* base = Source(a.buffer, a.pointer);
    if (!base)
        return false;
    const int bytes = a.type == GL_FLOAT ? 4 : a.type == GL_HALF_FLOAT ? 2 : 1;
    const uint8_t* vertex = base + size_t(index) * (a.stride ? a.stride : a.size * bytes);
    if (a.buffer)
    {
        const std::vector<uint8_t>& data = State().buffers[a.buffer];
        if (vertex + a.size * bytes > data.data() + data.size())
            return false;
    }
    for (int i = 0; i < 4; ++i)
        out[i] = Component(a, vertex, i, i == 3 ? missingW : 0.0f);
    return true;
}

// The program's matrix: a plain uniform the device set, or a member of a uniform block read from the
// shadow of the buffer bound to the block's binding point.
bool CurrentMvp(float m[16])
{
    Capture& c = State();
    auto plain = c.mvp.find(c.program);
    if (plain != c.mvp.end() && plain->second.size() == 16)
    {
        std::memcpy(m, plain->second.data(), sizeof(float) * 16);
        return true;
    }
    const char* name = "glstate_matrix_mvp";
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(c.program, 1, &name, &index);
    if (index == GL_INVALID_INDEX)
        return false;
    GLint block = -1, offset = -1;
    glGetActiveUniformsiv(c.program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
    glGetActiveUniformsiv(c.program, 1, &index, GL_UNIFORM_OFFSET, &offset);
    if (block < 0 || offset < 0)
        return false;
    GLint binding = -1;
    glGetActiveUniformBlockiv(c.program, GLuint(block), GL_UNIFORM_BLOCK_BINDING, &binding);
    auto buffer = c.uniformBindings.find(GLuint(binding));
    if (buffer == c.uniformBindings.end())
        return false;
    const std::vector<uint8_t>& data = c.buffers[buffer->second];
    if (size_t(offset) + sizeof(float) * 16 > data.size())
        return false;
    std::memcpy(m, data.data() + offset, sizeof(float) * 16);
    return true;
}

// The texture stages the program combines: a generated program has a second stage's sampler or
// constant colour among its uniforms only when that stage reads it.
uint32_t ProgramStages(GLuint program)
{
    Capture& c = State();
    const auto known = c.stages.find(program);
    if (known != c.stages.end())
        return known->second;
    static const auto location = Next(&::glGetUniformLocation, "glGetUniformLocation");
    // Never asked of program 0, which would leave an error for the player to read.
    const bool second =
        !program || location(program, "u_sampler1") != -1 || location(program, "_glesTextureEnvColor1") != -1;
    const uint32_t stages = second ? 2 : 1;
    c.stages[program] = stages;
    return stages;
}

void Record(GLenum mode, const std::vector<uint32_t>& indices)
{
    Capture& c = State();
    if (mode != GL_TRIANGLES)
        return;
    float m[16];
    if (!CurrentMvp(m))
        return;
    CapturedDraw draw;
    draw.texture = c.unit0Texture;
    draw.blend = c.blend ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        draw.blendFunc[i] = c.blendFunc[i];
    draw.stages = ProgramStages(c.program);
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        CapturedVertex corners[3];
        int outside[4] = {0, 0, 0, 0};
        bool complete = true;
        for (int k = 0; k < 3 && complete; ++k)
        {
            float p[4], colour[4] = {1, 1, 1, 1}, uv[4] = {0, 0, 0, 0};
            complete = AttributeVertex(c.attributes[0], indices[t + k], p, 1.0f);
            if (c.attributes[1].buffer || c.attributes[1].pointer)
                AttributeVertex(c.attributes[1], indices[t + k], colour, 1.0f);
            if (c.attributes[3].buffer || c.attributes[3].pointer)
                AttributeVertex(c.attributes[3], indices[t + k], uv, 1.0f);
            float clip[4];
            for (int r = 0; r < 4; ++r)
                clip[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * p[3];
            const float w = clip[3] != 0.0f ? clip[3] : 1.0f;
            CapturedVertex& v = corners[k];
            v.x = clip[0] / w;
            v.y = clip[1] / w;
            v.u = uv[0];
            v.v = uv[1];
            for (int i = 0; i < 4; ++i)
                v.rgba[i] = uint8_t(colour[i] * 255.0f + 0.5f);
            outside[0] += v.x < -1.0f;
            outside[1] += v.x > 1.0f;
            outside[2] += v.y < -1.0f;
            outside[3] += v.y > 1.0f;
        }
        if (!complete || outside[0] == 3 || outside[1] == 3 || outside[2] == 3 || outside[3] == 3)
            continue;
        draw.vertices.insert(draw.vertices.end(), corners, corners + 3);
    }
    if (!draw.vertices.empty())
        c.frame.push_back(std::move(draw));
}

void WriteFrame()
{
    Capture& c = State();
    if (!c.file)
    {
        const char* path = std::getenv("NORVO_GAME_FRAME_CAPTURE");
        c.file = path ? std::fopen(path, "ab") : nullptr;
        if (!c.file)
            return;
    }
    for (const CapturedDraw& draw : c.frame)
        if (draw.texture && c.written.insert(draw.texture).second)
        {
            WriteCapturedTexture(c.file, draw.texture, c.textures[draw.texture]);
        }
    WriteCapturedFrame(c.file, c.frame);
    std::fflush(c.file);
}

void CopyRows(CapturedTexture& t, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type,
              const void* pixels)
{
    if (!pixels || type != GL_UNSIGNED_BYTE || x < 0 || y < 0 || uint32_t(x + w) > t.width ||
        uint32_t(y + h) > t.height)
        return;
    const int channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
    const uint8_t* source = static_cast<const uint8_t*>(pixels);
    const size_t rowBytes = (size_t(w) * channels + 3) / 4 * 4; // the default unpack alignment
    for (GLsizei row = 0; row < h; ++row)
        for (GLsizei col = 0; col < w; ++col)
        {
            const uint8_t* s = source + row * rowBytes + col * channels;
            uint8_t* d = &t.rgba[(size_t(y + row) * t.width + x + col) * 4];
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
} // namespace

extern "C"
{
    void glBindBuffer(GLenum target, GLuint buffer)
    {
        NORVO_NEXT(glBindBuffer);
        BoundBuffer(target) = buffer;
        next(target, buffer);
    }

    void glBindBufferBase(GLenum target, GLuint index, GLuint buffer)
    {
        NORVO_NEXT(glBindBufferBase);
        BoundBuffer(target) = buffer;
        if (target == GL_UNIFORM_BUFFER)
            State().uniformBindings[index] = buffer;
        next(target, index, buffer);
    }

    void glBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
    {
        NORVO_NEXT(glBufferData);
        std::vector<uint8_t>& shadow = State().buffers[BoundBuffer(target)];
        shadow.assign(size_t(size), 0);
        if (data)
            std::memcpy(shadow.data(), data, size_t(size));
        next(target, size, data, usage);
    }

    void glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, const void* data)
    {
        NORVO_NEXT(glBufferSubData);
        std::vector<uint8_t>& shadow = State().buffers[BoundBuffer(target)];
        if (data && size_t(offset + size) <= shadow.size())
            std::memcpy(shadow.data() + offset, data, size_t(size));
        next(target, offset, size, data);
    }

    void* glMapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access)
    {
        NORVO_NEXT(glMapBufferRange);
        void* pointer = next(target, offset, length, access);
        Mapping& m = State().mappings[BoundBuffer(target)];
        m.pointer = static_cast<uint8_t*>(pointer);
        m.offset = offset;
        m.length = length;
        m.explicitFlush = (access & GL_MAP_FLUSH_EXPLICIT_BIT) != 0;
        return pointer;
    }

    void glFlushMappedBufferRange(GLenum target, GLintptr offset, GLsizeiptr length)
    {
        NORVO_NEXT(glFlushMappedBufferRange);
        const GLuint buffer = BoundBuffer(target);
        Mapping& m = State().mappings[buffer];
        std::vector<uint8_t>& shadow = State().buffers[buffer];
        if (m.pointer && size_t(m.offset + offset + length) <= shadow.size())
            std::memcpy(shadow.data() + m.offset + offset, m.pointer + offset, size_t(length));
        next(target, offset, length);
    }

    GLboolean glUnmapBuffer(GLenum target)
    {
        NORVO_NEXT(glUnmapBuffer);
        const GLuint buffer = BoundBuffer(target);
        Mapping& m = State().mappings[buffer];
        std::vector<uint8_t>& shadow = State().buffers[buffer];
        if (m.pointer && !m.explicitFlush && size_t(m.offset + m.length) <= shadow.size())
            std::memcpy(shadow.data() + m.offset, m.pointer, size_t(m.length));
        m = Mapping();
        return next(target);
    }

    void glVertexAttribPointer(GLuint index, GLint size, GLenum type, GLboolean normalized, GLsizei stride,
                               const void* pointer)
    {
        NORVO_NEXT(glVertexAttribPointer);
        if (index < 4)
            State().attributes[index] = {
                State().arrayBuffer, static_cast<const uint8_t*>(pointer), size, type, normalized, stride};
        next(index, size, type, normalized, stride, pointer);
    }

    void glLinkProgram(GLuint program)
    {
        NORVO_NEXT(glLinkProgram);
        State().stages.erase(program); // a program linked again may combine other stages
        next(program);
    }

    void glUseProgram(GLuint program)
    {
        NORVO_NEXT(glUseProgram);
        State().program = program;
        next(program);
    }

    GLint glGetUniformLocation(GLuint program, const GLchar* name)
    {
        NORVO_NEXT(glGetUniformLocation);
        const GLint location = next(program, name);
        if (name && std::strcmp(name, "glstate_matrix_mvp") == 0)
            State().mvpLocation[program] = location;
        return location;
    }

    void glUniformMatrix4fv(GLint location, GLsizei count, GLboolean transpose, const GLfloat* value)
    {
        NORVO_NEXT(glUniformMatrix4fv);
        Capture& c = State();
        auto known = c.mvpLocation.find(c.program);
        if (known != c.mvpLocation.end() && known->second == location && location >= 0 && value && !transpose)
            c.mvp[c.program].assign(value, value + 16);
        next(location, count, transpose, value);
    }

    void glActiveTexture(GLenum unit)
    {
        NORVO_NEXT(glActiveTexture);
        State().activeUnit = unit - GL_TEXTURE0;
        next(unit);
    }

    void glBindTexture(GLenum target, GLuint texture)
    {
        NORVO_NEXT(glBindTexture);
        if (target == GL_TEXTURE_2D && State().activeUnit == 0)
            State().unit0Texture = texture;
        next(target, texture);
    }

    void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                      GLenum format, GLenum type, const void* pixels)
    {
        NORVO_NEXT(glTexImage2D);
        if (target == GL_TEXTURE_2D && level == 0 && State().activeUnit == 0 && State().unit0Texture)
        {
            CapturedTexture& t = State().textures[State().unit0Texture];
            t.width = uint32_t(width);
            t.height = uint32_t(height);
            t.rgba.assign(size_t(width) * height * 4, 128);
            CopyRows(t, 0, 0, width, height, format, type, pixels);
        }
        next(target, level, internalFormat, width, height, border, format, type, pixels);
    }

    void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                         GLenum type, const void* pixels)
    {
        NORVO_NEXT(glTexSubImage2D);
        if (target == GL_TEXTURE_2D && level == 0 && State().activeUnit == 0)
            CopyRows(State().textures[State().unit0Texture], x, y, width, height, format, type, pixels);
        next(target, level, x, y, width, height, format, type, pixels);
    }

    void glTexParameteri(GLenum target, GLenum parameter, GLint value)
    {
        NORVO_NEXT(glTexParameteri);
        if (target == GL_TEXTURE_2D && parameter == GL_TEXTURE_MAG_FILTER && State().activeUnit == 0)
            State().textures[State().unit0Texture].filter = uint32_t(value);
        next(target, parameter, value);
    }

    void glEnable(GLenum capability)
    {
        NORVO_NEXT(glEnable);
        if (capability == GL_BLEND)
            State().blend = true;
        if (capability == GL_SCISSOR_TEST)
            State().scissor = true;
        next(capability);
    }

    void glDisable(GLenum capability)
    {
        NORVO_NEXT(glDisable);
        if (capability == GL_BLEND)
            State().blend = false;
        if (capability == GL_SCISSOR_TEST)
            State().scissor = false;
        next(capability);
    }

    void glBlendFunc(GLenum source, GLenum destination)
    {
        NORVO_NEXT(glBlendFunc);
        GLenum* f = State().blendFunc;
        f[0] = f[2] = source;
        f[1] = f[3] = destination;
        next(source, destination);
    }

    void glBlendFuncSeparate(GLenum source, GLenum destination, GLenum sourceAlpha, GLenum destinationAlpha)
    {
        NORVO_NEXT(glBlendFuncSeparate);
        GLenum* f = State().blendFunc;
        f[0] = source, f[1] = destination, f[2] = sourceAlpha, f[3] = destinationAlpha;
        next(source, destination, sourceAlpha, destinationAlpha);
    }

    void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
    {
        NORVO_NEXT(glDrawElements);
        const uint8_t* source = Source(State().elementBuffer, indices);
        if (source && (type == GL_UNSIGNED_SHORT || type == GL_UNSIGNED_INT))
        {
            std::vector<uint32_t> list(static_cast<size_t>(count));
            for (GLsizei i = 0; i < count; ++i)
            {
                if (type == GL_UNSIGNED_SHORT)
                {
                    uint16_t index;
                    std::memcpy(&index, source + 2 * i, 2);
                    list[i] = index;
                }
                else
                    std::memcpy(&list[i], source + 4 * i, 4);
            }
            Record(mode, list);
        }
        next(mode, count, type, indices);
    }

    void glDrawArrays(GLenum mode, GLint first, GLsizei count)
    {
        NORVO_NEXT(glDrawArrays);
        std::vector<uint32_t> list(static_cast<size_t>(count));
        for (GLsizei i = 0; i < count; ++i)
            list[i] = uint32_t(first + i);
        Record(mode, list);
        next(mode, first, count);
    }

    // The frame-start clear of the whole surface begins a frame's list.
    void glClear(GLbitfield mask)
    {
        NORVO_NEXT(glClear);
        if (!State().scissor && (mask & GL_COLOR_BUFFER_BIT) && (mask & GL_DEPTH_BUFFER_BIT))
            State().frame.clear();
        next(mask);
    }

    // A whole-screen read back (a screenshot) ends the frame it shows.
    void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, void* pixels)
    {
        NORVO_NEXT(glReadPixels);
        next(x, y, width, height, format, type, pixels);
        if (x == 0 && y == 0 && width * height >= kCapturedScreenWidth * kCapturedScreenHeight)
            WriteFrame();
    }
}
