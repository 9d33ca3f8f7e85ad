// Loaded into the player with LD_PRELOAD (never linked into it): records, for each frame the player
// reads back whole (its screenshots), every clear and draw of that frame as the driver was asked to make
// it, so that a plain GLES program can make the same draws with the same programs. Besides the shadows of
// the capture core (GLCaptureCore.h: buffer contents, vertex pointers and enabled arrays, the textures bound)
// it keeps level 0 of each 2D texture, each texture's filters, framebuffer attachments, the fixed state and
// the shader sources; at each draw it asks the driver for the program's uniform values and reads its blocks'
// bytes from the shadow buffers. A frame begins at the device's frame-start clear of colour, depth and
// stencil of the framebuffer the screenshots are read from (see glClear). Appends to the file
// NORVO_SCENE_FRAME_CAPTURE names (format in SceneFrameFile.h).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bench/GameFrame/GLCaptureCore.h"
#include "bench/GameFrame/SceneFrameFile.h"

namespace
{
// The maps are keyed by GL object name. The wrappers below keep them and the current state up to
// date, glClear and RecordDraw append to steps, and WriteFrame turns the steps into records.
struct Capture
{
    std::map<GLuint, std::string> shaderSources;
    std::map<GLuint, GLenum> shaderKinds;
    std::map<GLuint, std::vector<GLuint>> attached;
    std::map<GLuint, SceneProgram> programs;
    std::map<GLuint, SceneTexture> textures;
    GLuint drawFramebuffer = 0, readFramebuffer = 0, renderbuffer = 0;
    std::map<GLuint, SceneFramebuffer> framebuffers;
    std::map<GLuint, SceneFramebuffer> renderbuffers; // the depth fields only
    // Copied whole into each step, so a later state change does not reach back into steps already
    // recorded.
    SceneState state;
    bool scissor = false;
    // GL's default until glPixelStorei changes it; CopyRows passes it on to find where each source
    // row starts.
    GLint unpackAlignment = 4;
    float clearColour[4] = {0, 0, 0, 0};
    float clearDepth = 1;
    GLint clearStencil = 0;
    // The screen: the framebuffer the last whole read-back came from; until the first, none known.
    bool screenKnown = false;
    GLuint screen = 0;
    std::vector<SceneStep> steps;
    // Names whose records are already in the file. Erasing a name makes the next frame that uses
    // the object write it again, which is how a changed object gets a fresh record.
    std::set<GLuint> writtenPrograms, writtenTextures, writtenFramebuffers;
    FILE* file = nullptr;
};

Capture& State()
{
    static Capture* capture = new Capture; // lives until the process ends
    return *capture;
}

// Widens an IEEE half to a float: the exponent is rebiased by 112 (127 - 15) and the 10 mantissa
// bits move up 13 places to fill 23. For 0x3C00 the exponent is 15, so the bits become 127 << 23,
// or 0x3F800000, which is 1.0.
float HalfToFloat(uint16_t h)
{
    const uint32_t sign = uint32_t(h & 0x8000) << 16, exponent = (h >> 10) & 0x1F, mantissa = h & 0x3FF;
    uint32_t bits;
    // Zero and subnormals have no implicit leading one, so the value is mantissa * 2^-24: 0x0001
    // gives about 5.96e-8. Negating the float also keeps the sign of a negative zero.
    if (exponent == 0)
    {
        float value = std::ldexp(float(mantissa), -24);
        return sign ? -value : value;
    }
    // Exponent 31 marks infinity or NaN and has to become the float's all-ones exponent, 255;
    // rebiasing would give 143, an ordinary number. The mantissa is kept, so a NaN stays a NaN.
    if (exponent == 31)
        bits = sign | 0x7F800000 | (mantissa << 13);
    else
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

// Size of one component, used to step from one to the next in Component and handed to
// ShadowVertex. Byte types take the default.
int TypeBytes(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT:
    case GL_INT:
    case GL_UNSIGNED_INT:
        return 4;
    case GL_HALF_FLOAT:
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
        return 2;
    default:
        return 1;
    }
}

// Gives component i as the float a shader would receive, normalised where the attribute asks for
// it. The caller keeps i below a.size, as nothing here checks it.
float Component(const ShadowAttribute& a, const uint8_t* vertex, int i)
{
    const uint8_t* p = vertex + TypeBytes(a.type) * i;
    switch (a.type)
    {
    case GL_FLOAT:
    {
        float value;
        // Copied rather than read through a cast pointer, because vertex data need not be aligned
        // for a float.
        std::memcpy(&value, p, 4);
        return value;
    }
    case GL_HALF_FLOAT:
    {
        uint16_t half;
        std::memcpy(&half, p, 2);
        return HalfToFloat(half);
    }
    case GL_UNSIGNED_BYTE:
        return a.normalized ? *p / 255.0f : *p;
    case GL_BYTE:
        // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result is clamped to -1
        // as GL does. GL_SHORT below has the same edge at -32768.
        return a.normalized ? std::max(-1.0f, int8_t(*p) / 127.0f) : int8_t(*p);
    case GL_UNSIGNED_SHORT:
    {
        uint16_t value;
        std::memcpy(&value, p, 2);
        return a.normalized ? value / 65535.0f : value;
    }
    case GL_SHORT:
    {
        int16_t value;
        std::memcpy(&value, p, 2);
        return a.normalized ? std::max(-1.0f, value / 32767.0f) : value;
    }
    default:
        return 0.0f;
    }
}

// Appends the attribute's components of one vertex; false when its data lies outside the buffer.
bool AppendVertex(const ShadowAttribute& a, uint32_t index, std::vector<float>& out)
{
    // With its array disabled, an attribute has the same constant for every vertex. All four
    // components go in, which matches the size of 4 that RecordDraw notes for such an attribute.
    if (!a.enabled)
    {
        out.insert(out.end(), a.constant, a.constant + 4);
        return true;
    }
    const uint8_t* vertex = ShadowVertex(a, index, TypeBytes(a.type));
    if (!vertex)
        return false;
    // Exactly a.size floats are appended, without padding, so a vertex in out is as long as the
    // sizes of its attributes added up.
    for (int i = 0; i < a.size; ++i)
        out.push_back(Component(a, vertex, i));
    return true;
}

// How many 32-bit words the driver returns for one element of a uniform. Matrices come back
// tightly packed, so a mat3 is 9 words, not the 12 it takes with padded columns in a std140 block.
// Scalars and samplers take the default of 1.
int UniformWords(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT_VEC2:
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
    case GL_FLOAT_MAT2:
        return 4;
    case GL_FLOAT_MAT3:
        return 9;
    case GL_FLOAT_MAT4:
        return 16;
    default:
        return 1;
    }
}

// Chooses between the float and the integer query in ReadProgramInputs. The words are stored as
// raw bits, and an integer query of a float uniform would convert the value and lose its fraction.
bool IsFloatType(GLenum type)
{
    return type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4 ||
           type == GL_FLOAT_MAT2 || type == GL_FLOAT_MAT3 || type == GL_FLOAT_MAT4;
}

bool IsSampler(GLenum type)
{
    return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_SHADOW || type == GL_SAMPLER_CUBE || type == GL_SAMPLER_3D;
}

// The current program's plain uniforms, its blocks' bytes and the textures its samplers read.
void ReadProgramInputs(SceneStep& step)
{
    GLShadow& c = Shadow();
    GLint count = 0, longest = 0;
    glGetProgramiv(c.program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(c.program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    // The spare bytes keep the buffer non-empty even for a program without uniforms, where the
    // longest name is 0.
    std::vector<char> name(size_t(longest) + 16);
    for (GLint i = 0; i < count; ++i)
    {
        GLint size = 0, block = -1;
        GLenum type = 0;
        glGetActiveUniform(c.program, GLuint(i), GLsizei(name.size()), nullptr, &size, &type, name.data());
        const GLuint index = GLuint(i);
        glGetActiveUniformsiv(c.program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &block);
        // A uniform inside a block has no location to query; its value comes with the block's
        // bytes further down.
        if (block >= 0)
            continue;
        std::string base = name.data();
        // An array is reported once, as its first element with a size. For "lights[0]" of size 3,
        // base becomes "lights" and the loop asks for "lights[0]", "lights[1]" and "lights[2]" one
        // at a time, as each query returns a single element.
        if (size > 1 && base.size() > 3 && base.compare(base.size() - 3, 3, "[0]") == 0)
            base.resize(base.size() - 3);
        for (GLint element = 0; element < size; ++element)
        {
            SceneUniform u;
            u.name = size > 1 ? base + "[" + std::to_string(element) + "]" : base;
            u.type = type;
            const GLint location = glGetUniformLocation(c.program, u.name.c_str());
            // The driver gives -1 for names that have no location, such as built-in uniforms, and
            // there is no value to read for them.
            if (location < 0)
                continue;
            u.words.resize(size_t(UniformWords(type)));
            if (IsFloatType(type))
                glGetUniformfv(c.program, location, reinterpret_cast<GLfloat*>(u.words.data()));
            else
                glGetUniformiv(c.program, location, reinterpret_cast<GLint*>(u.words.data()));
            // A sampler's value is its texture unit, so a word of 2 pairs unit 2 with the texture
            // bound there at this draw. The range check has to come before unitTextures is
            // indexed.
            if (IsSampler(type) && type != GL_SAMPLER_CUBE && u.words[0] < uint32_t(kShadowUnits))
                step.textures.push_back({u.words[0], c.unitTextures[u.words[0]]});
            step.uniforms.push_back(std::move(u));
        }
    }
    GLint blocks = 0;
    glGetProgramiv(c.program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint b = 0; b < blocks; ++b)
    {
        SceneBlock block;
        char blockName[256] = {};
        glGetActiveUniformBlockName(c.program, GLuint(b), sizeof blockName, nullptr, blockName);
        block.name = blockName;
        GLint binding = 0, bytes = 0;
        glGetActiveUniformBlockiv(c.program, GLuint(b), GL_UNIFORM_BLOCK_BINDING, &binding);
        glGetActiveUniformBlockiv(c.program, GLuint(b), GL_UNIFORM_BLOCK_DATA_SIZE, &bytes);
        // Zeros first: a block with no buffer bound, or with a buffer that ends early, keeps zeros
        // for the rest. A block of 256 bytes at offset 100 of a 300-byte buffer gets 200 bytes
        // copied and 56 left at zero.
        block.bytes.assign(size_t(bytes), 0);
        auto bound = c.uniformBindings.find(GLuint(binding));
        if (bound != c.uniformBindings.end())
        {
            const std::vector<uint8_t>& data = c.buffers[bound->second.buffer];
            const size_t offset = size_t(bound->second.offset);
            // Without this test, data.size() - offset would wrap round to a huge unsigned number
            // for an offset past the end.
            if (offset < data.size())
                std::memcpy(block.bytes.data(), data.data() + offset, std::min(size_t(bytes), data.size() - offset));
        }
        step.blocks.push_back(std::move(block));
    }
}

// A draw as the player made it: its mode, and for an indexed draw (indexBytes 2 or 4) the vertices from the
// lowest index to the highest and the indices into them; for one drawn from the arrays, the vertices in order.
// Level 0 of a texture the player only rendered into (before the frame, as a billboard picture), read
// back from the driver through a framebuffer of its own; the calls go straight to the driver.
void ReadRenderedTexture(GLuint name, SceneTexture& t)
{
    // Pixels already kept are left alone. The format test matches the read below, GL_RGBA with
    // GL_UNSIGNED_BYTE.
    if (!t.rgba.empty() || t.format != GL_RGBA || t.type != GL_UNSIGNED_BYTE || !t.width || !t.height)
        return;
    // The wrappers in this file would take these calls for the player's own: glBindFramebuffer
    // would overwrite the two tracked bindings that are restored at the end, and
    // glFramebufferTexture2D would change the recorded attachments.
    static const auto bind = NextGL(&::glBindFramebuffer, "glBindFramebuffer");
    static const auto attach = NextGL(&::glFramebufferTexture2D, "glFramebufferTexture2D");
    static const auto read = NextGL(&::glReadPixels, "glReadPixels");
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    bind(GL_FRAMEBUFFER, framebuffer);
    attach(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
    {
        // Sized only once the framebuffer is complete, so a texture that cannot be read back keeps
        // rgba empty.
        t.rgba.resize(size_t(t.width) * t.height * 4);
        GLint alignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
        // The buffer has no gaps between rows. At an alignment of 8, a row of 3 pixels (12 bytes)
        // would take 16, and a texture of several rows would run past the end. The player's own
        // value is put back after the read.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        read(0, 0, GLsizei(t.width), GLsizei(t.height), GL_RGBA, GL_UNSIGNED_BYTE, t.rgba.data());
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    }
    Capture& c = State();
    // Draw and read are bound apart because the player may have a different framebuffer on each.
    bind(GL_DRAW_FRAMEBUFFER, c.drawFramebuffer);
    bind(GL_READ_FRAMEBUFFER, c.readFramebuffer);
    glDeleteFramebuffers(1, &framebuffer);
}

// Writes what the steps refer to, then the frame itself, so that an object's record stands before
// the first frame that uses it. The written sets keep unchanged objects from being repeated in
// later frames.
void WriteFrame(GLuint screen)
{
    Capture& c = State();
    if (!CaptureFile(c.file, "NORVO_SCENE_FRAME_CAPTURE"))
        return;
    SceneFrame frame;
    frame.screen = screen;
    frame.steps = std::move(c.steps);
    // A moved-from vector may hold anything, so it is emptied explicitly before the next frame's
    // steps are added.
    c.steps.clear();
    for (const SceneStep& step : frame.steps)
    {
        // Framebuffer 0 is the default one, with no attachments to record. insert(...).second is
        // true just the first time a name goes in, so the test also marks the name as written.
        if (step.framebuffer && c.writtenFramebuffers.insert(step.framebuffer).second)
        {
            const SceneFramebuffer& b = c.framebuffers[step.framebuffer];
            // Attachments are written with whatever pixels are kept, without a read back from the
            // driver. As they are marked written here, the sampler loop below passes over them in
            // this frame.
            for (GLuint texture : {b.colourTexture, b.depthTexture})
                if (texture && c.writtenTextures.insert(texture).second)
                    WriteSceneTexture(c.file, texture, c.textures[texture]);
            WriteSceneFramebuffer(c.file, step.framebuffer, b);
        }
        // A clear uses no program, so only draws are asked for one.
        if (step.kind == 'D' && c.writtenPrograms.insert(step.program).second)
            WriteSceneProgram(c.file, step.program, c.programs[step.program]);
        for (const auto& [unit, texture] : step.textures)
            if (texture && c.writtenTextures.insert(texture).second)
            {
                ReadRenderedTexture(texture, c.textures[texture]);
                WriteSceneTexture(c.file, texture, c.textures[texture]);
            }
    }
    WriteSceneFrame(c.file, frame);
    // Pushes each frame out of the stdio buffer as soon as it is complete, so it does not depend
    // on how the process ends.
    std::fflush(c.file);
}

// Uses the unpack alignment in force at the time of the upload, so it has to run inside the
// upload's wrapper. At an alignment of 4, rows of 3 RGB pixels (9 bytes) start 12 bytes apart.
void CopyRows(SceneTexture& t, GLint x, GLint y, GLsizei w, GLsizei h, GLenum format, GLenum type, const void* pixels)
{
    CopyPixelRows(t.rgba, t.width, t.height, x, y, w, h, format, type, pixels, size_t(State().unpackAlignment));
}

// The record of the texture on the active unit, created with default values on first use. The
// reference stays valid while other textures are added, since map entries do not move.
SceneTexture& BoundTexture()
{
    const GLShadow& s = Shadow();
    return State().textures[s.unitTextures[s.activeUnit < uint32_t(kShadowUnits) ? s.activeUnit : 0]];
}

void SetCapability(GLenum capability, bool on)
{
    SceneState& s = State().state;
    switch (capability)
    {
    case GL_BLEND:
        s.blend = on;
        break;
    case GL_DEPTH_TEST:
        s.depthTest = on;
        break;
    case GL_CULL_FACE:
        s.cull = on;
        break;
    case GL_POLYGON_OFFSET_FILL:
        s.polygonOffset = on;
        break;
    // Kept outside SceneState, so it is not part of a recorded step; glClear reads it to tell a
    // clear of the whole surface from a partial one.
    case GL_SCISSOR_TEST:
        State().scissor = on;
        break;
    default:
        break;
    }
}
} // namespace

// C linkage gives these functions the plain GL names, by which the dynamic linker finds them ahead
// of the driver's. Those that call next pass the arguments on unchanged, so what they record does
// not alter what is drawn.
extern "C"
{
    // The player's program binary cache is kept out of the capture run: a program loaded from a binary has
    // no sources to record, so none is saved and none is loaded (the player then links each from its text).
    void glGetProgramBinaryOES(GLuint, GLsizei, GLsizei* length, GLenum* format, void*)
    {
        // A length of 0 tells the player that there is no binary to store.
        if (length)
            *length = 0;
        if (format)
            *format = 0;
    }

    void glProgramBinaryOES(GLuint, GLenum, const void*, GLint) {}

    void glGetProgramBinary(GLuint, GLsizei, GLsizei* length, GLenum* format, void*)
    {
        if (length)
            *length = 0;
        if (format)
            *format = 0;
    }

    void glProgramBinary(GLuint, GLenum, const void*, GLsizei) {}

    void glShaderSource(GLuint shader, GLsizei count, const GLchar* const* strings, const GLint* lengths)
    {
        NORVO_NEXT(glShaderSource);
        std::string& text = State().shaderSources[shader];
        // Each call replaces the whole source of a shader, so the earlier text must not stay in
        // front of the new.
        text.clear();
        // A null lengths array or a negative entry means that the string ends at its null
        // character; otherwise exactly that many characters count, and there may be no terminator.
        for (GLsizei i = 0; i < count; ++i)
            if (strings[i])
                text +=
                    lengths && lengths[i] >= 0 ? std::string(strings[i], size_t(lengths[i])) : std::string(strings[i]);
        next(shader, count, strings, lengths);
    }

    GLuint glCreateShader(GLenum kind)
    {
        NORVO_NEXT(glCreateShader);
        const GLuint shader = next(kind);
        // Remembered because glLinkProgram later has to tell the vertex source from the fragment
        // source.
        State().shaderKinds[shader] = kind;
        return shader;
    }

    void glAttachShader(GLuint program, GLuint shader)
    {
        NORVO_NEXT(glAttachShader);
        State().attached[program].push_back(shader);
        next(program, shader);
    }

    void glLinkProgram(GLuint program)
    {
        NORVO_NEXT(glLinkProgram);
        // The link has to run first: the link status and the active attributes asked for below
        // describe its result.
        next(program);
        Capture& c = State();
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        // After a failed link, the record of an earlier successful one stays as it was.
        if (!linked)
            return;
        SceneProgram p;
        // The text is copied into the program's record, so giving a shader new source later does
        // not change a program already linked.
        for (GLuint shader : c.attached[program])
            (c.shaderKinds[shader] == GL_VERTEX_SHADER ? p.vertex : p.fragment) = c.shaderSources[shader];
        GLint count = 0;
        glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &count);
        for (GLint i = 0; i < count; ++i)
        {
            char name[256] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveAttrib(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
            const GLint location = glGetAttribLocation(program, name);
            // Built-in inputs such as gl_VertexID can be listed as active but have no location,
            // and no array feeds them.
            if (location >= 0)
                p.attributes.push_back({name, uint32_t(location)});
        }
        c.programs[program] = std::move(p);
        // The same name now stands for different sources or locations, so its record has to be
        // written again.
        c.writtenPrograms.erase(program);
    }

    void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                      GLenum format, GLenum type, const void* pixels)
    {
        NORVO_NEXT(glTexImage2D);
        if (target == GL_TEXTURE_2D && level == 0)
        {
            SceneTexture& t = BoundTexture();
            t.width = uint32_t(width);
            t.height = uint32_t(height);
            t.internalFormat = uint32_t(internalFormat);
            t.format = format;
            t.type = type;
            // The old pixels go before the new ones are copied, as their count and layout belong
            // to the previous size.
            t.rgba.clear();
            CopyRows(t, 0, 0, width, height, format, type, pixels);
            // The texture's record in the file no longer matches it, so the next frame that
            // samples it writes it again.
            State().writtenTextures.erase(Shadow().unitTextures[Shadow().activeUnit]);
        }
        next(target, level, internalFormat, width, height, border, format, type, pixels);
    }

    void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                         GLenum type, const void* pixels)
    {
        NORVO_NEXT(glTexSubImage2D);
        if (target == GL_TEXTURE_2D && level == 0)
        {
            CopyRows(BoundTexture(), x, y, width, height, format, type, pixels);
            // Written again before the next frame that uses it (a font's atlas grows as text is shown).
            State().writtenTextures.erase(Shadow().unitTextures[Shadow().activeUnit]);
        }
        next(target, level, x, y, width, height, format, type, pixels);
    }

    void glTexParameteri(GLenum target, GLenum parameter, GLint value)
    {
        NORVO_NEXT(glTexParameteri);
        // GL keeps these settings in the texture object, not in the unit, so they are stored with
        // the texture bound now. Parameters not listed here are passed on without being recorded.
        if (target == GL_TEXTURE_2D)
        {
            SceneTexture& t = BoundTexture();
            if (parameter == GL_TEXTURE_MIN_FILTER)
                t.minFilter = uint32_t(value);
            else if (parameter == GL_TEXTURE_MAG_FILTER)
                t.magFilter = uint32_t(value);
            else if (parameter == GL_TEXTURE_WRAP_S)
                t.wrapS = uint32_t(value);
            else if (parameter == GL_TEXTURE_WRAP_T)
                t.wrapT = uint32_t(value);
            else if (parameter == GL_TEXTURE_COMPARE_MODE)
                t.compareMode = uint32_t(value);
            else if (parameter == GL_TEXTURE_COMPARE_FUNC)
                t.compareFunc = uint32_t(value);
        }
        next(target, parameter, value);
    }

    void glPixelStorei(GLenum parameter, GLint value)
    {
        NORVO_NEXT(glPixelStorei);
        // GL rejects other values with an error and keeps the old alignment, so the shadow ignores
        // them as well.
        if (parameter == GL_UNPACK_ALIGNMENT && (value == 1 || value == 2 || value == 4 || value == 8))
            State().unpackAlignment = value;
        next(parameter, value);
    }

    void glGenerateMipmap(GLenum target)
    {
        NORVO_NEXT(glGenerateMipmap);
        // Only level 0 is kept, so a flag is enough to say that the other levels were made from
        // it.
        if (target == GL_TEXTURE_2D)
            BoundTexture().mipmapped = 1;
        next(target);
    }

    void glBindFramebuffer(GLenum target, GLuint framebuffer)
    {
        NORVO_NEXT(glBindFramebuffer);
        // GL_FRAMEBUFFER passes both tests, as it binds for drawing and reading at once; the other
        // two targets change one binding each.
        if (target == GL_FRAMEBUFFER || target == GL_DRAW_FRAMEBUFFER)
            State().drawFramebuffer = framebuffer;
        if (target == GL_FRAMEBUFFER || target == GL_READ_FRAMEBUFFER)
            State().readFramebuffer = framebuffer;
        next(target, framebuffer);
    }

    void glFramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level)
    {
        NORVO_NEXT(glFramebufferTexture2D);
        Capture& c = State();
        // GL_FRAMEBUFFER means the draw binding when attaching, so GL_READ_FRAMEBUFFER is the one
        // target that picks the other.
        SceneFramebuffer& b = c.framebuffers[target == GL_READ_FRAMEBUFFER ? c.readFramebuffer : c.drawFramebuffer];
        if (textarget == GL_TEXTURE_2D && attachment == GL_COLOR_ATTACHMENT0)
            b.colourTexture = texture;
        else if (textarget == GL_TEXTURE_2D)
            b.depthTexture = texture;
        // Empties the set for all framebuffers, not just this one, so the next frame writes again
        // each one it uses. Their textures have a set of their own and are not repeated because of
        // this.
        c.writtenFramebuffers.clear();
        next(target, attachment, textarget, texture, level);
    }

    void glRenderbufferStorage(GLenum target, GLenum internalFormat, GLsizei width, GLsizei height)
    {
        NORVO_NEXT(glRenderbufferStorage);
        // The storage belongs to the renderbuffer bound now. glFramebufferRenderbuffer copies
        // these fields into a framebuffer when it attaches, so they have to be set before that
        // call.
        SceneFramebuffer& r = State().renderbuffers[State().renderbuffer];
        r.depthFormat = internalFormat;
        r.depthWidth = uint32_t(width);
        r.depthHeight = uint32_t(height);
        next(target, internalFormat, width, height);
    }

    void glBindRenderbuffer(GLenum target, GLuint renderbuffer)
    {
        NORVO_NEXT(glBindRenderbuffer);
        State().renderbuffer = renderbuffer;
        next(target, renderbuffer);
    }

    void glFramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer)
    {
        NORVO_NEXT(glFramebufferRenderbuffer);
        Capture& c = State();
        SceneFramebuffer& b = c.framebuffers[target == GL_READ_FRAMEBUFFER ? c.readFramebuffer : c.drawFramebuffer];
        if (attachment != GL_COLOR_ATTACHMENT0)
        {
            const SceneFramebuffer& r = c.renderbuffers[renderbuffer];
            // Attaching renderbuffer 0 detaches the depth buffer, which a format of 0 stands for.
            b.depthFormat = renderbuffer ? r.depthFormat : 0;
            b.depthWidth = r.depthWidth;
            b.depthHeight = r.depthHeight;
        }
        c.writtenFramebuffers.clear();
        next(target, attachment, renderbufferTarget, renderbuffer);
    }

    void glEnable(GLenum capability)
    {
        NORVO_NEXT(glEnable);
        SetCapability(capability, true);
        next(capability);
    }

    void glDisable(GLenum capability)
    {
        NORVO_NEXT(glDisable);
        SetCapability(capability, false);
        next(capability);
    }

    void glBlendFunc(GLenum source, GLenum destination)
    {
        NORVO_NEXT(glBlendFunc);
        uint32_t* f = State().state.blendFunc;
        // One pair serves both colour and alpha. The order is source, destination, source alpha,
        // destination alpha, the same as in glBlendFuncSeparate.
        f[0] = f[2] = source;
        f[1] = f[3] = destination;
        next(source, destination);
    }

    void glBlendFuncSeparate(GLenum source, GLenum destination, GLenum sourceAlpha, GLenum destinationAlpha)
    {
        NORVO_NEXT(glBlendFuncSeparate);
        uint32_t* f = State().state.blendFunc;
        f[0] = source, f[1] = destination, f[2] = sourceAlpha, f[3] = destinationAlpha;
        next(source, destination, sourceAlpha, destinationAlpha);
    }

    void glDepthFunc(GLenum function)
    {
        NORVO_NEXT(glDepthFunc);
        State().state.depthFunc = function;
        next(function);
    }

    void glDepthMask(GLboolean on)
    {
        NORVO_NEXT(glDepthMask);
        // Any non-zero GLboolean counts as true, so the value is brought to 1 or 0 before it is
        // stored.
        State().state.depthMask = on ? 1 : 0;
        next(on);
    }

    void glCullFace(GLenum face)
    {
        NORVO_NEXT(glCullFace);
        State().state.cullFace = face;
        next(face);
    }

    void glFrontFace(GLenum face)
    {
        NORVO_NEXT(glFrontFace);
        State().state.frontFace = face;
        next(face);
    }

    void glColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a)
    {
        NORVO_NEXT(glColorMask);
        // One bit for each channel: red 1, green 2, blue 4, alpha 8. Writing colour but not alpha
        // gives 7, and all four give 15.
        State().state.colourMask = (r ? 1 : 0) | (g ? 2 : 0) | (b ? 4 : 0) | (a ? 8 : 0);
        next(r, g, b, a);
    }

    void glPolygonOffset(GLfloat factor, GLfloat units)
    {
        NORVO_NEXT(glPolygonOffset);
        State().state.offsetFactor = factor;
        State().state.offsetUnits = units;
        next(factor, units);
    }

    void glViewport(GLint x, GLint y, GLsizei width, GLsizei height)
    {
        NORVO_NEXT(glViewport);
        int32_t* v = State().state.viewport;
        v[0] = x, v[1] = y, v[2] = width, v[3] = height;
        next(x, y, width, height);
    }

    void glClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
    {
        NORVO_NEXT(glClearColor);
        // Held apart from SceneState because clear steps alone carry the clear values.
        float* k = State().clearColour;
        k[0] = r, k[1] = g, k[2] = b, k[3] = a;
        next(r, g, b, a);
    }

    void glClearDepthf(GLfloat depth)
    {
        NORVO_NEXT(glClearDepthf);
        State().clearDepth = depth;
        next(depth);
    }

    void glClearStencil(GLint stencil)
    {
        NORVO_NEXT(glClearStencil);
        State().clearStencil = stencil;
        next(stencil);
    }

    // The device's frame-start clear of the screen's colour, depth and stencil begins a frame's list (the
    // first such clear after the screen was drawn on: a camera's own clear later in the frame does not); every
    // clear is a step of it. The screen is the framebuffer of the first such clear until a read-back names it.
    void glClear(GLbitfield mask)
    {
        NORVO_NEXT(glClear);
        Capture& c = State();
        const GLbitfield all = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        // A scissored clear reaches just part of the surface, so it cannot mark the start of a
        // frame.
        if (!c.scissor && (mask & all) == all && !c.screenKnown)
        {
            c.screenKnown = true;
            c.screen = c.drawFramebuffer;
        }
        // Finds whether the list already holds a draw on the screen. After a clear and a draw
        // there, the next full clear starts a new frame and drops both. After a clear of the
        // screen and draws into another framebuffer alone, the list is kept, so passes rendered
        // ahead of the screen stay in the frame.
        bool drewOnScreen = false;
        for (const SceneStep& step : c.steps)
            drewOnScreen = drewOnScreen || (step.kind == 'D' && step.framebuffer == c.screen);
        if (!c.scissor && (mask & all) == all && c.drawFramebuffer == c.screen && drewOnScreen)
            c.steps.clear();
        SceneStep step;
        step.kind = 'C';
        step.framebuffer = c.drawFramebuffer;
        step.clearMask = mask;
        std::memcpy(step.clearColour, c.clearColour, sizeof step.clearColour);
        step.clearDepth = c.clearDepth;
        step.clearStencil = c.clearStencil;
        // Clears need the state too: the colour and depth masks limit what glClear writes.
        step.state = c.state;
        c.steps.push_back(std::move(step));
        next(mask);
    }
}

// Records one draw with its vertices expanded to floats. An indexBytes of 0 means that it was
// drawn from the arrays. The step is added at the very end, so a draw given up halfway leaves
// nothing in the list.
void RecordDraw(GLenum mode, const std::vector<uint32_t>& drawn, uint32_t indexBytes)
{
    Capture& c = State();
    GLShadow& shadow = Shadow();
    // A program without a record has no sources to write, so its draws are passed over. The empty
    // check also keeps the min and max below from dereferencing the end of the vector.
    if ((mode != GL_TRIANGLES && mode != GL_TRIANGLE_STRIP && mode != GL_TRIANGLE_FAN) || !shadow.program ||
        !c.programs.count(shadow.program) || drawn.empty())
        return;
    SceneStep step;
    step.kind = 'D';
    step.framebuffer = c.drawFramebuffer;
    step.program = shadow.program;
    step.state = c.state;
    step.mode = mode;
    // The order of this list is the order of the floats within each vertex, since append walks the
    // same list.
    for (const auto& [attribute, location] : c.programs[shadow.program].attributes)
    {
        if (location >= uint32_t(kShadowAttributes))
            continue;
        const ShadowAttribute& a = shadow.attributes[location];
        // The player's own type and normalisation are noted, although step.vertices holds values
        // already converted to float.
        if (a.enabled)
            step.attributes.push_back({location, uint32_t(a.size), a.type, a.normalized ? 1u : 0u});
        else
            step.attributes.push_back({location, 4u, GL_FLOAT, 0u});
    }
    // Keeps just the range of vertices in use and rebases the indices to it. Indices 5, 7, 6 give
    // first 5 and last 7, so three vertices are stored and the indices become 0, 2, 1.
    const uint32_t first = indexBytes ? *std::min_element(drawn.begin(), drawn.end()) : 0;
    const uint32_t last = indexBytes ? *std::max_element(drawn.begin(), drawn.end()) : 0;
    const auto append = [&](uint32_t index)
    {
        for (const SceneAttribute& a : step.attributes)
            if (!AppendVertex(shadow.attributes[a.location], index, step.vertices))
                return false;
        return true;
    };
    if (indexBytes)
    {
        // Vertices between first and last are stored even if no index names them, because the
        // rebased indices count on an unbroken range. If the data of one cannot be read, the whole
        // draw is dropped.
        for (uint32_t index = first; index <= last; ++index)
            if (!append(index))
                return;
        step.vertexCount = last - first + 1;
        step.indexBytes = indexBytes;
        step.indices.reserve(drawn.size());
        for (uint32_t index : drawn)
            step.indices.push_back(index - first);
    }
    else
    {
        // Without indices, the vertices follow one another as drawn and step.indices stays empty.
        for (uint32_t index : drawn)
            if (!append(index))
                return;
        step.vertexCount = uint32_t(drawn.size());
    }
    // Has to happen during the draw, as uniforms, buffer contents and texture bindings may change
    // before the next one. It comes after the checks that can drop the draw, which saves the
    // driver queries for those.
    ReadProgramInputs(step);
    c.steps.push_back(std::move(step));
}

// A whole-screen read back (a screenshot) ends the frame it shows.
void FrameReadBack(GLint x, GLint y, GLsizei width, GLsizei height)
{
    Capture& c = State();
    // Smaller reads, or reads that do not start at the corner, leave the list growing and write
    // nothing.
    if (x == 0 && y == 0 && width >= 960 && height >= 640)
    {
        c.screenKnown = true;
        // The framebuffer read from replaces the one glClear assumed, and later clears are
        // compared with it to find where a frame starts.
        c.screen = c.readFramebuffer;
        WriteFrame(c.readFramebuffer);
    }
}
