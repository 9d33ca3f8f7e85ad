/*
 * Draws a bloom as a chain of full-target passes: shrink the image to a quarter, keep what exceeds
 * a threshold, blur it twice, gather the blurs and add the result to the image. Prepare must
 * succeed first; it builds the programs, six textures with framebuffers and the quad in a context
 * of its own. Frame then relies on the quad and sampler settings left in that context. It only
 * reads the camera image and rewrites its other targets, so repeated frames start from the same
 * input.
 */
#include "PlainGlesBloom.h"

#include "PlainGles.h"

namespace
{
// One set of uniforms serves all the programs. A body that leaves one unused has no location for
// it (-1), and GL ignores values set there, so a single pass helper can set them for any program.
#define BLOOM_FRAGMENT(body)                                                                                           \
    "#version 300 es\n"                                                                                                \
    "precision mediump float;\n"                                                                                       \
    "uniform sampler2D image;\n"                                                                                       \
    "uniform sampler2D colourBuffer;\n"                                                                                \
    "uniform highp vec2 step;\n"                                                                                       \
    "uniform highp float amount;\n"                                                                                    \
    "in highp vec2 uv;\n"                                                                                              \
    "out vec4 colour;\n" body
// Four taps half a texel of the source off each corner, averaged.
const char* const kDown = BLOOM_FRAGMENT(
    "void main() {\n"
    "  highp vec2 d = step * 0.5;\n"
    "  colour = (texture(image, uv + d) + texture(image, uv - d) + texture(image, uv + vec2(d.x, -d.y)) +\n"
    "            texture(image, uv + vec2(-d.x, d.y))) * 0.25;\n"
    "}\n");
const char* const kCopy = BLOOM_FRAGMENT("void main() { colour = texture(image, uv); }\n");
// Subtracts the threshold instead of masking: with 0.5, a channel of 0.8 becomes 0.3 and one of
// 0.4 becomes 0.
const char* const kBright = BLOOM_FRAGMENT("void main() { colour = max(texture(image, uv) - amount, 0.0); }\n");
// Seven taps along the step.
const char* const kBlur =
    BLOOM_FRAGMENT("void main() {\n"
                   "  highp vec2 o = step;\n"
                   "  colour = texture(image, uv) * 0.3 + (texture(image, uv + o) + texture(image, uv - o)) * 0.2 +\n"
                   "           (texture(image, uv + o * 2.0) + texture(image, uv - o * 2.0)) * 0.1 +\n"
                   "           (texture(image, uv + o * 3.0) + texture(image, uv - o * 3.0)) * 0.05;\n"
                   "}\n");
// Here image is the gathered glow, scaled by amount, and colourBuffer is the untouched camera
// image.
const char* const kComposite =
    BLOOM_FRAGMENT("void main() { colour = texture(image, uv) * amount + texture(colourBuffer, uv); }\n");
#undef BLOOM_FRAGMENT

// The values index both m_Textures and m_Framebuffers. Prepare also derives sizes from the order:
// full size before kHalf, half at kHalf, a quarter after it.
enum Target
{
    kImage,
    kDestination,
    kHalf,
    kQuarterA,
    kQuarterB,
    kQuarterC
};

// The bloom's steps are counted in texels of a 512-wide image; its spread and threshold as the effect
// starts with them.
const float kBaseTexel = 1.0f / 512.0f;
const float kSpread = 2.5f;
const float kThreshold = 0.5f;
const float kStrength = 0.5f;
const int kBlurIterations = 2;
} // namespace

bool PlainGlesBloom::Prepare(int width, int height)
{
    m_Context = MakePlainGlesContext();
    // Null when the context could not be made, and also when none was current before, so the
    // engine's context has to be current when this is called.
    void* engine = m_Context ? MakeCurrentGles(m_Context) : nullptr;
    if (!engine)
        return false;
    m_Width = width, m_Height = height;
    m_Down = PlainGlesProgram(kPlainGlesQuadVertex, kDown), m_Copy = PlainGlesProgram(kPlainGlesQuadVertex, kCopy);
    m_Bright = PlainGlesProgram(kPlainGlesQuadVertex, kBright), m_Blur = PlainGlesProgram(kPlainGlesQuadVertex, kBlur);
    m_Composite = PlainGlesProgram(kPlainGlesQuadVertex, kComposite);
    const std::vector<uint8_t> image = PlainGlesTestImage(width, height);
    for (int i = 0; i < 6; ++i)
    {
        // At 960 x 640 this gives two targets of that size, one of 480 x 320 and three of 240 x
        // 160.
        const int divisor = i < kHalf ? 1 : (i == kHalf ? 2 : 4);
        m_Textures[i] = PlainGlesTarget(width / divisor, height / divisor, &m_Framebuffers[i],
                                        i == kImage ? image.data() : nullptr);
    }
    m_Buffer = PlainGlesQuad();
    bool ok = m_Down && m_Copy && m_Bright && m_Blur && m_Composite;
    // Sampler units are kept in the program object, so setting them once here lasts for all
    // frames: image reads unit 0 and colourBuffer unit 1.
    for (unsigned program : {m_Down, m_Copy, m_Bright, m_Blur, m_Composite})
    {
        glUseProgram(program);
        glUniform1i(glGetUniformLocation(program, "image"), 0);
        glUniform1i(glGetUniformLocation(program, "colourBuffer"), 1);
    }
    // The status is that of the framebuffer made last, a quarter-size one; glGetError adds errors
    // raised by the calls before it.
    ok = ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    MakeCurrentGles(engine);
    return ok;
}

void PlainGlesBloom::Frame()
{
    const int halfW = m_Width / 2, halfH = m_Height / 2, quarterW = m_Width / 4, quarterH = m_Height / 4;
    const float aspect = float(m_Width) / float(m_Height);
    // Draws one source into one target. The two must differ, since sampling a texture while
    // drawing into it is undefined in GL. Blending is left as the caller set it, and the source
    // goes to the active texture unit, which must be 0.
    auto pass =
        [this](unsigned program, int from, int to, int width, int height, float stepX, float stepY, float amount)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers[to]);
        glViewport(0, 0, width, height);
        glUseProgram(program);
        glBindTexture(GL_TEXTURE_2D, m_Textures[from]);
        glUniform2f(glGetUniformLocation(program, "step"), stepX, stepY);
        glUniform1f(glGetUniformLocation(program, "amount"), amount);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    };
    auto clear = [this](int target)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers[target]);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    glDisable(GL_BLEND);
    // The step is one texel of the source, 1/960 by 1/640 here, because the shader halves it into
    // its tap offsets.
    pass(m_Down, kImage, kHalf, halfW, halfH, 1.0f / float(m_Width), 1.0f / float(m_Height), 0);
    pass(m_Down, kHalf, kQuarterC, quarterW, quarterH, 1.0f / float(halfW), 1.0f / float(halfH), 0);
    pass(m_Copy, kQuarterC, kQuarterA, quarterW, quarterH, 0, 0, 0);
    pass(m_Bright, kQuarterA, kQuarterB, quarterW, quarterH, 0, 0, kThreshold);
    for (int i = 0; i < kBlurIterations; ++i)
    {
        // The spread widens with the iteration: 1.0 * 2.5 = 2.5 first, then 1.25 * 2.5 = 3.125.
        const float spread = (1.0f + float(i) * 0.25f) * kSpread;
        // The blur is split into a vertical and a horizontal pass, which costs 7 + 7 taps instead
        // of 49. The weights sum to 1 (0.3 + 0.4 + 0.2 + 0.1), so brightness is kept.
        pass(m_Blur, kQuarterB, kQuarterC, quarterW, quarterH, 0, spread * kBaseTexel, 0);
        // Dividing by the aspect evens out the reach: at 960 x 640, 2.5 / 512 of the height and
        // 2.5 / 1.5 / 512 of the width are both 3.125 full-size pixels. The result lands in
        // kQuarterB again, so the next iteration blurs it further.
        pass(m_Blur, kQuarterC, kQuarterB, quarterW, quarterH, spread / aspect * kBaseTexel, 0, 0);
        // kQuarterA still holds the shrunken image that the threshold pass read, so the first blur
        // has to replace it, not blend with it.
        if (i == 0)
        {
            clear(kQuarterA);
            pass(m_Copy, kQuarterB, kQuarterA, quarterW, quarterH, 0, 0, 0);
            continue;
        }
        glEnable(GL_BLEND);
        // A screen blend, source * (1 - destination) + destination: 0.5 over 0.5 gives 0.75, so
        // later blurs brighten the sum without passing 1.
        glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
        pass(m_Copy, kQuarterB, kQuarterA, quarterW, quarterH, 0, 0, 0);
        // The passes that follow must overwrite their targets, so blending may not stay on.
        glDisable(GL_BLEND);
    }
    clear(kQuarterB);
    pass(m_Copy, kQuarterA, kQuarterB, quarterW, quarterH, 0, 0, 0);
    // The glow is enlarged from quarter to half size here, smoothed by the textures' linear
    // filter.
    pass(m_Copy, kQuarterB, kHalf, halfW, halfH, 0, 0, 0);
    // The camera image goes on unit 1 for the composite. Unit 0 must be active again afterwards,
    // or pass would bind its source over it.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_Textures[kImage]);
    glActiveTexture(GL_TEXTURE0);
    pass(m_Composite, kHalf, kDestination, m_Width, m_Height, 0, 0, kStrength);
}

// Names the composite's target outright, so the picture does not depend on which framebuffer Frame
// leaves bound.
GLuint PlainGlesBloom::PictureFramebuffer() const
{
    return m_Framebuffers[kDestination];
}
