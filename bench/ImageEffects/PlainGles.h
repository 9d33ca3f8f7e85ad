#pragma once
// What the plain GLES programs of the image effect benchmarks share: a context of their own on the engine's
// display (so that they share no state with the engine's device), programs and render targets.
#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

// Makes a GLES 3 context on the current display; null when it cannot.
void* MakePlainGlesContext();
// Makes the context current and answers the one that was; MakeCurrentGles(previous) puts it back.
void* MakeCurrentGles(void* context);
// The linked program of the two sources; 0 when either does not compile or they do not link.
GLuint PlainGlesProgram(const char* vertex, const char* fragment);
// An RGBA8 texture of that size, linear and clamped, with pixels when given (bottom row first) and a
// framebuffer on it.
GLuint PlainGlesTarget(int width, int height, GLuint* framebuffer, const void* pixels = nullptr);
// A texture of that size and format, filtered as asked and clamped, with pixels when given and a framebuffer
// on it (on its depth for a depth format, else on its colour).
GLuint PlainGlesTexture(int width, int height, GLenum internalFormat, GLenum format, GLenum type, GLint filter,
                        GLuint* framebuffer, const void* pixels = nullptr);
// The vertex program of a quad over the whole target whose corners (attribute 0, 0 to 1) are its "uv".
extern const char* const kPlainGlesQuadVertex;
// A buffer of that quad's four corners, bound as attribute 0 of the current context; its name.
GLuint PlainGlesQuad();
// The camera image both sides of the picture comparisons start from, RGBA8, bottom row first: red across,
// green up, and a checker of bright and dark blue squares of 40 pixels.
std::vector<uint8_t> PlainGlesTestImage(int width, int height);
// The bound framebuffer's pixels, RGBA8, bottom row first.
std::vector<uint8_t> ReadPlainGlesPixels(int width, int height);

// The frame loop the plain programs share: each draws its passes in Frame() on a context of its own.
class PlainGlesEffect
{
  public:
    virtual ~PlainGlesEffect() = default;
    // Draws that many frames and waits for the rasterizer; the engine's context is current again after.
    void Frames(int frames);
    // One frame's picture, RGBA8, bottom row first.
    std::vector<uint8_t> Picture();

  protected:
    virtual void Frame() = 0;
    // The framebuffer a frame's picture is read from; 0 reads the one the frame's last pass left bound.
    virtual GLuint PictureFramebuffer() const { return 0; }

    void* m_Context = nullptr;
    int m_Width = 0, m_Height = 0;
};
