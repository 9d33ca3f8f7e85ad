// Loaded into the player with LD_PRELOAD (never linked into it): records, for each frame the player
// reads back whole (its screenshots), the quads that frame drew as the screen shows them, so that a
// plain GLES program can draw the same picture. Besides the shadows of the capture core (GLCaptureCore.h)
// it keeps level 0 of each 2D texture, each program's model-view-projection matrix and the blend state;
// the position, colour and uv attributes are 0, 1 and 3, the texture the one on unit 0. A triangle
// entirely off one edge of the screen is left out. Appends to the file NORVO_GAME_FRAME_CAPTURE names
// (format in GameFrameFile.h).
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "bench/GameFrame/GLCaptureCore.h"
#include "bench/GameFrame/GameFrameFile.h"

namespace
{
struct Capture
{
    std::map<GLuint, GLint> mvpLocation;
    std::map<GLuint, std::vector<float>> mvp;
    std::map<GLuint, uint32_t> stages; // per program, as CapturedDraw::stages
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

float Component(const ShadowAttribute& a, const uint8_t* vertex, int i, float missing)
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

bool AttributeVertex(const ShadowAttribute& a, uint32_t index, float out[4], float missingW)
{
    const uint8_t* vertex = ShadowVertex(a, index, a.type == GL_FLOAT ? 4 : a.type == GL_HALF_FLOAT ? 2 : 1);
    if (!vertex)
        return false;
    for (int i = 0; i < 4; ++i)
        out[i] = Component(a, vertex, i, i == 3 ? missingW : 0.0f);
    return true;
}

// The program's matrix: a plain uniform the device set, or a member of a uniform block read from the
// shadow of the buffer bound to the block's binding point.
bool CurrentMvp(float m[16])
{
    Capture& c = State();
    const GLuint program = Shadow().program;
    auto plain = c.mvp.find(program);
    if (plain != c.mvp.end() && plain->second.size() == 16)
    {
        std::memcpy(m, plain->second.data(), sizeof(float) * 16);
        return true;
    }
    const char* name = "glstate_matrix_mvp";
    GLuint index = GL_INVALID_INDEX;
    glGetUniformIndices(program, 1, &name, &index);
    if (index == GL_INVALID_INDEX)
        return false;
    GLint block = -1, offset = -1;
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
    glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
    if (block < 0 || offset < 0)
        return false;
    GLint binding = -1;
    glGetActiveUniformBlockiv(program, GLuint(block), GL_UNIFORM_BLOCK_BINDING, &binding);
    auto bound = Shadow().uniformBindings.find(GLuint(binding));
    if (bound == Shadow().uniformBindings.end())
        return false;
    const std::vector<uint8_t>& data = Shadow().buffers[bound->second.buffer];
    const size_t start = size_t(bound->second.offset) + size_t(offset);
    if (start + sizeof(float) * 16 > data.size())
        return false;
    std::memcpy(m, data.data() + start, sizeof(float) * 16);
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
    static const auto location = NextGL(&::glGetUniformLocation, "glGetUniformLocation");
    // Never asked of program 0, which would leave an error for the player to read.
    const bool second =
        !program || location(program, "u_sampler1") != -1 || location(program, "_glesTextureEnvColor1") != -1;
    const uint32_t stages = second ? 2 : 1;
    c.stages[program] = stages;
    return stages;
}

void WriteFrame()
{
    Capture& c = State();
    if (!CaptureFile(c.file, "NORVO_GAME_FRAME_CAPTURE"))
        return;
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
    // The player leaves the unpack alignment at its default.
    CopyPixelRows(t.rgba, t.width, t.height, x, y, w, h, format, type, pixels, 4);
}
} // namespace

void RecordDraw(GLenum mode, const std::vector<uint32_t>& indices, uint32_t)
{
    Capture& c = State();
    if (mode != GL_TRIANGLES)
        return;
    float m[16];
    if (!CurrentMvp(m))
        return;
    const ShadowAttribute* attributes = Shadow().attributes;
    CapturedDraw draw;
    draw.texture = Shadow().unitTextures[0];
    draw.blend = c.blend ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        draw.blendFunc[i] = c.blendFunc[i];
    draw.stages = ProgramStages(Shadow().program);
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        CapturedVertex corners[3];
        int outside[4] = {0, 0, 0, 0};
        bool complete = true;
        for (int k = 0; k < 3 && complete; ++k)
        {
            float p[4], colour[4] = {1, 1, 1, 1}, uv[4] = {0, 0, 0, 0};
            complete = AttributeVertex(attributes[0], indices[t + k], p, 1.0f);
            if (attributes[1].buffer || attributes[1].pointer)
                AttributeVertex(attributes[1], indices[t + k], colour, 1.0f);
            if (attributes[3].buffer || attributes[3].pointer)
                AttributeVertex(attributes[3], indices[t + k], uv, 1.0f);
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

// A whole-screen read back (a screenshot) ends the frame it shows.
void FrameReadBack(GLint x, GLint y, GLsizei width, GLsizei height)
{
    if (x == 0 && y == 0 && width * height >= kCapturedScreenWidth * kCapturedScreenHeight)
        WriteFrame();
}

extern "C"
{
    void glLinkProgram(GLuint program)
    {
        NORVO_NEXT(glLinkProgram);
        State().stages.erase(program); // a program linked again may combine other stages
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
        const GLuint program = Shadow().program;
        auto known = c.mvpLocation.find(program);
        if (known != c.mvpLocation.end() && known->second == location && location >= 0 && value && !transpose)
            c.mvp[program].assign(value, value + 16);
        next(location, count, transpose, value);
    }

    void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                      GLenum format, GLenum type, const void* pixels)
    {
        NORVO_NEXT(glTexImage2D);
        const GLuint texture = Shadow().unitTextures[0];
        if (target == GL_TEXTURE_2D && level == 0 && Shadow().activeUnit == 0 && texture)
        {
            CapturedTexture& t = State().textures[texture];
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
        if (target == GL_TEXTURE_2D && level == 0 && Shadow().activeUnit == 0)
            CopyRows(State().textures[Shadow().unitTextures[0]], x, y, width, height, format, type, pixels);
        next(target, level, x, y, width, height, format, type, pixels);
    }

    void glTexParameteri(GLenum target, GLenum parameter, GLint value)
    {
        NORVO_NEXT(glTexParameteri);
        if (target == GL_TEXTURE_2D && parameter == GL_TEXTURE_MAG_FILTER && Shadow().activeUnit == 0)
            State().textures[Shadow().unitTextures[0]].filter = uint32_t(value);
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

    // The frame-start clear of the whole surface begins a frame's list.
    void glClear(GLbitfield mask)
    {
        NORVO_NEXT(glClear);
        if (!State().scissor && (mask & GL_COLOR_BUFFER_BIT) && (mask & GL_DEPTH_BUFFER_BIT))
            State().frame.clear();
        next(mask);
    }
}
