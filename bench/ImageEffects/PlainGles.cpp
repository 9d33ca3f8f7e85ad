/*
 * Supplies the GLES plumbing and the frame loop of the plain programs that effects are measured
 * against. A program makes its context on the engine's current display, switches to it to build
 * its shaders, targets and quad, and switches back. PlainGlesEffect repeats that switch around its
 * drawing, so the engine finds its own context current again afterwards. The helpers act on
 * whichever context is current and leave their new objects bound, which later calls build on.
 */
#include "PlainGles.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstddef>

namespace
{
// Answers 0 on a compile error, which PlainGlesProgram passes on as its own 0. The null length
// array means the source ends at its terminating zero.
GLuint Shader(GLenum kind, const char* text)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    return ok ? shader : 0;
}
} // namespace

void* MakePlainGlesContext()
{
    EGLDisplay display = eglGetCurrentDisplay();
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    // No config is named, so the context is not tied to a surface format, and no share context, so
    // textures, buffers and programs stay apart from the engine's.
    EGLContext context = display != EGL_NO_DISPLAY
                             ? eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes)
                             : EGL_NO_CONTEXT;
    return context == EGL_NO_CONTEXT ? nullptr : context;
}

void* MakeCurrentGles(void* context)
{
    EGLDisplay display = eglGetCurrentDisplay();
    EGLContext previous = eglGetCurrentContext();
    // The context is bound without surfaces, so there is no window to draw into and drawing has to
    // go to framebuffer objects.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context));
    return previous;
}

GLuint PlainGlesProgram(const char* vertex, const char* fragment)
{
    const GLuint vertexShader = Shader(GL_VERTEX_SHADER, vertex);
    const GLuint fragmentShader = Shader(GL_FRAGMENT_SHADER, fragment);
    if (!vertexShader || !fragmentShader)
        return 0;
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok ? program : 0;
}

GLuint PlainGlesTexture(int width, int height, GLenum internalFormat, GLenum format, GLenum type, GLint filter,
                        GLuint* framebuffer, const void* pixels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are taken as tightly packed. With the default alignment of 4, a row of 5 one-byte
    // texels would be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, type, pixels);
    // The default minifying filter needs mipmaps, and only level 0 exists here. Without this
    // setting the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, *framebuffer);
    const GLenum attachment = format == GL_DEPTH_COMPONENT ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    // The new framebuffer stays bound, so a completeness check straight after this call tests this
    // one.
    glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, 0);
    return texture;
}

GLuint PlainGlesTarget(int width, int height, GLuint* framebuffer, const void* pixels)
{
    return PlainGlesTexture(width, height, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_LINEAR, framebuffer, pixels);
}

const char* const kPlainGlesQuadVertex =
    "#version 300 es\n"
    "layout(location = 0) in vec2 corner;\n"
    "out highp vec2 uv;\n"
    "void main() { uv = corner; gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0); }\n";

GLuint PlainGlesQuad()
{
    // The corners are in triangle strip order: bottom left, bottom right, top left, top right.
    // Four vertices then cover the target with two triangles.
    static const float kCorners[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // With a buffer bound, the null pointer means offset 0 in it. The attribute state belongs to
    // the context, so a program that sets it once need not repeat it per frame.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    return buffer;
}

std::vector<uint8_t> PlainGlesTestImage(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            // Dividing by width - 1 makes the last column exactly 255, so both sides must be
            // larger than 1. At width 960, x = 480 gives 122400 / 959 = 127.
            p[0] = uint8_t(x * 255 / (width - 1));
            p[1] = uint8_t(y * 255 / (height - 1));
            // Square indices are added and tested for oddness: (45, 10) gives 1 + 0 and is bright,
            // (45, 45) gives 1 + 1 and is dark.
            p[2] = (x / 40 + y / 40) % 2 ? 230 : 40;
            p[3] = 255;
        }
    return pixels;
}

std::vector<uint8_t> ReadPlainGlesPixels(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void PlainGlesEffect::Frames(int frames)
{
    void* engine = MakeCurrentGles(m_Context);
    for (int frame = 0; frame < frames; ++frame)
        Frame();
    // Waits while the program's own context is still current, as glFinish covers the commands of
    // the current context.
    glFinish();
    MakeCurrentGles(engine);
}

std::vector<uint8_t> PlainGlesEffect::Picture()
{
    void* engine = MakeCurrentGles(m_Context);
    // Draws a fresh frame first, so a picture can be taken before any call of Frames.
    Frame();
    if (const GLuint framebuffer = PictureFramebuffer())
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::vector<uint8_t> pixels = ReadPlainGlesPixels(m_Width, m_Height);
    MakeCurrentGles(engine);
    return pixels;
}
