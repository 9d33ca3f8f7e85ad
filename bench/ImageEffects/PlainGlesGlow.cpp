/*
 * Adds a blurred, brightened quarter-size copy of an image back over it. Prepare makes the
 * programs and four textures, of which the first holds the image and is never drawn into
 * afterwards. Frame shrinks it, bounces the glow between the two small textures, then copies the
 * image to the destination and adds the glow there. Each step goes through Pass, which sets the
 * target, program, texture and uniforms anew.
 */
#include "PlainGlesGlow.h"

#include "PlainGles.h"

namespace
{
const char* const kQuadVertex = "#version 300 es\n"
                                "layout(location = 0) in vec2 corner;\n"
                                "uniform vec2 taps[4];\n"
                                "out vec2 uv[4];\n"
                                "void main() {\n"
                                "  for (int i = 0; i < 4; ++i) uv[i] = corner + taps[i];\n"
                                "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
                                "}\n";
const char* const kShrink =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform sampler2D image;\n"
    "uniform vec4 tint;\n"
    "in vec2 uv[4];\n"
    "out vec4 colour;\n"
    "void main() { colour = vec4(texture(image, uv[0]).rgb * tint.rgb * (tint.a * 4.0), 1.0); }\n";
// The four taps are summed, not averaged, so the gain is four times tint.a. At 0.375 each spread
// multiplies by 1.5; after the shrink's 0.125 * 4 = 0.5, three of them give 1.6875 in all, before
// any clamping by the targets.
const char* const kSpread = "#version 300 es\n"
                            "precision mediump float;\n"
                            "uniform sampler2D image;\n"
                            "uniform vec4 tint;\n"
                            "in vec2 uv[4];\n"
                            "out vec4 colour;\n"
                            "void main() { colour = (texture(image, uv[0]) + texture(image, uv[1]) +"
                            " texture(image, uv[2]) + texture(image, uv[3])) * tint.a; }\n";
const char* const kCopy = "#version 300 es\n"
                          "precision mediump float;\n"
                          "uniform sampler2D image;\n"
                          "in vec2 uv[4];\n"
                          "out vec4 colour;\n"
                          "void main() { colour = texture(image, uv[0]); }\n";
const char* const kMerge = "#version 300 es\n"
                           "precision mediump float;\n"
                           "uniform sampler2D image;\n"
                           "uniform vec4 tint;\n"
                           "in vec2 uv[4];\n"
                           "out vec4 colour;\n"
                           "void main() { colour = vec4(texture(image, uv[0]).rgb * tint.a, 1.0); }\n";

GLuint Program(const char* fragment)
{
    return PlainGlesProgram(kQuadVertex, fragment);
}

// One pass: the program reading the texture into the framebuffer, its taps in texels of the texture.
void Pass(GLuint program, GLuint texture, GLuint framebuffer, int width, int height, float alpha,
          const float (*texelTaps)[2], int textureWidth, int textureHeight)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glUseProgram(program);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Zeros stay when texelTaps is null, which puts all four coordinates on the pixel's own place,
    // as the one-tap programs need.
    float taps[8] = {};
    for (int i = 0; texelTaps && i < 4; ++i)
        taps[2 * i] = texelTaps[i][0] / float(textureWidth), taps[2 * i + 1] = texelTaps[i][1] / float(textureHeight);
    glUniform2fv(glGetUniformLocation(program, "taps"), 4, taps);
    // The copy program has no tint. Its location is then -1, which glUniform4f ignores without an
    // error.
    glUniform4f(glGetUniformLocation(program, "tint"), 1.0f, 1.0f, 1.0f, alpha);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
} // namespace

bool PlainGlesGlow::Prepare(int width, int height)
{
    m_Context = MakePlainGlesContext();
    void* engine = m_Context ? MakeCurrentGles(m_Context) : nullptr;
    if (!engine)
        return false;
    m_Width = width, m_Height = height;
    m_Shrink = Program(kShrink), m_Spread = Program(kSpread), m_Copy = Program(kCopy), m_Merge = Program(kMerge);
    const std::vector<uint8_t> image = PlainGlesTestImage(width, height);
    for (int i = 0; i < 4; ++i)
        m_Textures[i] = PlainGlesTarget(i < 2 ? width : width / 4, i < 2 ? height : height / 4, &m_Framebuffers[i],
                                        i == 0 ? image.data() : nullptr);
    m_Buffer = PlainGlesQuad();
    glUseProgram(m_Copy); // every program reads unit 0
    const bool ok = m_Shrink && m_Spread && m_Copy && m_Merge &&
                    glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    MakeCurrentGles(engine);
    return ok;
}

void PlainGlesGlow::Frame()
{
    const int w = m_Width / 4, h = m_Height / 4;
    // The merge at the end of the frame before left blending on, and the shrink and spreads have
    // to overwrite their targets.
    glDisable(GL_BLEND);
    Pass(m_Shrink, m_Textures[0], m_Framebuffers[2], w, h, 0.125f, nullptr, m_Width, m_Height);
    // Index of the small texture holding the newest glow. 5 - glow swaps 2 and 3, so a pass never
    // reads its own target; after three spreads the index is 3.
    int glow = 2;
    for (int i = 0; i < 3; ++i)
    {
        // The taps move out to 0.5, 1.2 and 1.9 quarter-size texels, the last about 7.6 pixels of
        // the full image.
        const float d = 0.5f + float(i) * 0.7f;
        const float taps[4][2] = {{d, d}, {-d, d}, {d, -d}, {-d, -d}};
        Pass(m_Spread, m_Textures[glow], m_Framebuffers[5 - glow], w, h, 0.375f, taps, w, h);
        glow = 5 - glow;
    }
    Pass(m_Copy, m_Textures[0], m_Framebuffers[1], m_Width, m_Height, 1.0f, nullptr, m_Width, m_Height);
    // From here on the output is added to the framebuffer, so the copy has to be there already.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    Pass(m_Merge, m_Textures[glow], m_Framebuffers[1], m_Width, m_Height, 1.0f, nullptr, w, h);
}
