#pragma once
// What the frame captures (GameFrameCapture.cpp, SceneFrameCapture.cpp) share: loaded into the player with
// LD_PRELOAD, each watches the GL calls on their way to the driver. This core keeps the shadows both need
// (buffer contents from uploads and mapped writes, the bound buffers and uniform binding points, the vertex
// pointers and enabled arrays, the current program, the texture bound on each unit) and expands each
// triangle draw into its list of vertex indices. A capture supplies RecordDraw and FrameReadBack and hooks
// the calls only it watches. Single-threaded, as the player's GL context is.
#include <dlfcn.h>

#include <EGL/egl.h>
#include <GLES3/gl3.h>
// The extensions' prototypes after the core ones.
#include <GLES2/gl2ext.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

template <typename Function> Function NextGL(Function, const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
// The driver's entry point a hook passes its call on to.
#define NORVO_NEXT(name) static const auto next = NextGL(&::name, #name)
// An extension's entry point: the driver's export, or the one EGL hands out.
#define NORVO_NEXT_EXTENSION(name)                                                                                     \
    static const auto next = NextGL(&::name, #name) ? NextGL(&::name, #name)                                           \
                                                    : reinterpret_cast<decltype(&::name)>(eglGetProcAddress(#name))

struct ShadowMapping
{
    uint8_t* pointer = nullptr;
    GLintptr offset = 0;
    GLsizeiptr length = 0;
    bool explicitFlush = false;
};

struct ShadowAttribute
{
    bool enabled = false;
    GLuint buffer = 0;
    const uint8_t* pointer = nullptr; // an offset into the buffer, or client memory when no buffer
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLboolean normalized = GL_FALSE;
    GLsizei stride = 0;
    float constant[4] = {0, 0, 0, 1};
};

struct ShadowBufferRange
{
    GLuint buffer = 0;
    GLintptr offset = 0;
};

const int kShadowAttributes = 16;
const int kShadowUnits = 16;

struct GLShadow
{
    std::map<GLuint, std::vector<uint8_t>> buffers;
    std::map<GLuint, ShadowMapping> mappings;
    GLuint arrayBuffer = 0, elementBuffer = 0, uniformBuffer = 0, otherBuffer = 0;
    std::map<GLuint, ShadowBufferRange> uniformBindings; // binding point -> buffer
    ShadowAttribute attributes[kShadowAttributes];
    GLuint program = 0;
    GLuint activeUnit = 0;
    GLuint unitTextures[kShadowUnits] = {};
};

GLShadow& Shadow();

// Where a buffer's or client array's data starts; null when the offset lies past the buffer's shadow.
const uint8_t* ShadowSource(GLuint buffer, const void* pointer);

// The attribute's data of one vertex, componentBytes a component; null when it lies outside the buffer.
const uint8_t* ShadowVertex(const ShadowAttribute& a, uint32_t index, int componentBytes);

// Copies rows of 8-bit pixels (RGBA, RGB, luminance-alpha, luminance or alpha; rows padded to the unpack
// alignment) into an RGBA8 picture of width x height; pixels outside it, other types or none leave it as is.
void CopyPixelRows(std::vector<uint8_t>& rgba, uint32_t width, uint32_t height, GLint x, GLint y, GLsizei w, GLsizei h,
                   GLenum format, GLenum type, const void* pixels, size_t alignment);

// The file the environment variable names, opened for appending once; null when it names none.
FILE* CaptureFile(FILE*& file, const char* variable);

// Supplied by the capture: a triangle draw's mode and vertex indices, indexBytes 2 or 4 for an indexed draw
// and 0 for one drawn from the arrays; and a read-back of the framebuffer bound for reading, after the driver
// made it.
void RecordDraw(GLenum mode, const std::vector<uint32_t>& indices, uint32_t indexBytes);
void FrameReadBack(GLint x, GLint y, GLsizei width, GLsizei height);
