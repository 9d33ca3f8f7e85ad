/*
 * Blurs what lies beyond a focus distance in a fixed chain of full-screen passes, with the blur
 * amount travelling in the alpha channel. Prepare builds the programs, the colour targets and a
 * cleared depth texture, and sets the uniforms that stay the same between frames. Frame writes the
 * amount into the image's alpha, shrinks and blurs at half and quarter size, mixes the two and
 * blends them over the sharp image. Frame sets up neither blending nor vertex input, so it depends
 * on the state Prepare leaves in the context.
 */
#include "PlainGlesFocus.h"

#include "PlainGles.h"

namespace
{
// The far amount into alpha: beyond the focus depth and half the sharp range, times the far slope.
const char* const kMark = "#version 300 es\n"
                          "precision mediump float;\n"
                          "uniform sampler2D image;\n"
                          "uniform highp sampler2D depth;\n"
                          "uniform highp vec4 zBuffer;\n"
                          "uniform highp vec4 curve;\n"
                          "in highp vec2 uv;\n"
                          "out vec4 colour;\n"
                          "void main() {\n"
                          "  highp float d = 1.0 / (zBuffer.x * texture(depth, uv).r + zBuffer.y);\n"
                          "  highp float far = clamp((d - curve.w - curve.z) * curve.y, 0.0, 1.0);\n"
                          "  colour = vec4(texture(image, uv).rgb, far);\n"
                          "}\n";
// Alpha is copied along with the colour, because the mark pass has put the blur amount there for
// the later passes to read.
const char* const kCopy = "#version 300 es\n"
                          "precision mediump float;\n"
                          "uniform sampler2D image;\n"
                          "in highp vec2 uv;\n"
                          "out vec4 colour;\n"
                          "void main() { colour = texture(image, uv); }\n";
// Four taps a quarter of a target texel out.
const char* const kDownsample =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform sampler2D image;\n"
    "uniform highp vec2 texel;\n"
    "in highp vec2 uv;\n"
    "out vec4 colour;\n"
    "void main() {\n"
    "  highp vec2 d = texel * 0.25;\n"
    "  colour = 0.25 * (texture(image, uv + vec2(d.x, d.y)) + texture(image, uv + vec2(-d.x, d.y))\n"
    "                   + texture(image, uv + vec2(d.x, -d.y)) + texture(image, uv - d));\n"
    "}\n";
// Taps along the offset weighted by their blur amount; the centre's amount stays.
#define NORVO_SPREAD(TAPS, MIDDLE)                                                                                     \
    "#version 300 es\n"                                                                                                \
    "precision mediump float;\n"                                                                                       \
    "uniform sampler2D image;\n"                                                                                       \
    "uniform highp vec2 offsets;\n"                                                                                    \
    "in highp vec2 uv;\n"                                                                                              \
    "out vec4 colour;\n"                                                                                               \
    "void main() {\n"                                                                                                  \
    "  vec4 centre = texture(image, uv);\n"                                                                            \
    "  vec4 sum = vec4(0.0);\n"                                                                                        \
    "  float weights = 0.0;\n"                                                                                         \
    "  for (int i = 0; i < " TAPS "; i++) {\n"                                                                         \
    "    vec4 tap = texture(image, uv + offsets * (float(i) - " MIDDLE "));\n"                                         \
    "    float w = tap.a + 0.002;\n"                                                                                   \
    "    sum += tap * w;\n"                                                                                            \
    "    weights += w;\n"                                                                                              \
    "  }\n"                                                                                                            \
    "  colour = vec4(sum.rgb / weights, centre.a);\n"                                                                  \
    "}\n"
// The second argument has to be half of one less than the first, so that the taps lie evenly
// around the pixel, here from -2 to 2 steps. The 0.002 in each weight keeps the sum above zero:
// where all five amounts are 0 the weights add up to 0.01 and the result is the plain mean.
const char* const kSpread5 = NORVO_SPREAD("5", "2.0");
const char* const kSpread7 = NORVO_SPREAD("7", "3.0");
#undef NORVO_SPREAD
// The half-size image mixed with the quarter-size blur by the half's amount.
const char* const kCombine = "#version 300 es\n"
                             "precision mediump float;\n"
                             "uniform sampler2D low;\n"
                             "uniform sampler2D halfImage;\n"
                             "in highp vec2 uv;\n"
                             "out vec4 colour;\n"
                             "void main() {\n"
                             "  vec4 h = texture(halfImage, uv);\n"
                             "  colour = vec4(mix(h.rgb, texture(low, uv).rgb, h.a), h.a);\n"
                             "}\n";
const char* const kComposite = "#version 300 es\n"
                               "precision mediump float;\n"
                               "uniform sampler2D image;\n"
                               "uniform sampler2D defocused;\n"
                               "in highp vec2 uv;\n"
                               "out vec4 colour;\n"
                               "void main() {\n"
                               "  vec4 c = texture(image, uv);\n"
                               "  colour = vec4(mix(c.rgb, texture(defocused, uv).rgb, c.a), 1.0);\n"
                               "}\n";

// The default camera's clip planes and the effect's defaults (focus distance 1, falloff 0.5, no sharp
// range, spread 1.75 in 512ths of the image).
const float kNear = 0.3f, kFar = 1000.0f;
const float kFocusDistance = 1.0f, kFalloff = 0.5f;
// One step is about 0.0034 of the image height, so the outermost of seven taps lies three steps or
// 0.0103 away, about 11 pixels at a height of 1080.
const float kSpread = 1.75f, kTexelUnit = 1.0f / 512.0f;

GLuint Program(const char* fragment)
{
    return PlainGlesProgram(kPlainGlesQuadVertex, fragment);
}

// A second sampler of a program reads unit 1.
void SecondSampler(GLuint program, const char* name)
{
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, name), 1);
}

// Leaves the program in use, so that a caller can set its uniforms before Draw. The size has to be
// that of the framebuffer's texture.
void Into(GLuint framebuffer, int width, int height, GLuint program)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glUseProgram(program);
}

void Draw(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
} // namespace

bool PlainGlesFocus::Prepare(int width, int height)
{
    m_Context = MakePlainGlesContext();
    // The handle returned here is made current again at the end, so it has to be kept until then.
    // A null from either call stops before any GL object is made.
    void* engine = m_Context ? MakeCurrentGles(m_Context) : nullptr;
    if (!engine)
        return false;
    m_Width = width, m_Height = height;
    m_Mark = Program(kMark), m_Copy = Program(kCopy), m_Downsample = Program(kDownsample);
    m_Spread5 = Program(kSpread5), m_Spread7 = Program(kSpread7), m_Combine = Program(kCombine);
    m_Composite = Program(kComposite);
    const std::vector<uint8_t> image = PlainGlesTestImage(width, height);
    // Divisors in the order of the Target enum, with sizes rounded down. An enum entry added
    // without a divisor here would leave a zero, and the loop divides by it.
    const int sizes[kTargets] = {1, 1, 1, 2, 2, 2, 4, 4};
    for (int i = 0; i < kTargets; ++i)
        m_Textures[i] = PlainGlesTarget(width / sizes[i], height / sizes[i], &m_Framebuffers[i],
                                        i == kImage ? image.data() : nullptr);

    glGenTextures(1, &m_Depth);
    glBindTexture(GL_TEXTURE_2D, m_Depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    // The default minifying filter expects mipmaps, and GLES 3 does not filter plain depth values
    // linearly; either would leave this one-level texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &m_DepthFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_DepthFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_Depth, 0);
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);

    // The values the effect sets from the camera: the depth's linearisation and the focus curve.
    const float ratio = kFar / kNear;
    const float focus01 = (kFocusDistance - kNear) / (kFar - kNear);
    // The focus lies at 0.7 / 999.7, about 0.0007, which makes the slope about 2856: the amount
    // climbs from 0 to 1 within 0.00035 past the focus. The cleared depth linearises to 1, far
    // beyond that, so each pixel gets the full amount.
    const float slope = 1.0f / (focus01 * kFalloff);
    glUseProgram(m_Mark);
    glUniform4f(glGetUniformLocation(m_Mark, "zBuffer"), 1.0f - ratio, ratio, (1.0f - ratio) / kFar, ratio / kFar);
    glUniform4f(glGetUniformLocation(m_Mark, "curve"), slope, slope, 0.0f, focus01);
    SecondSampler(m_Mark, "depth");
    SecondSampler(m_Combine, "halfImage");
    SecondSampler(m_Composite, "defocused");

    m_Buffer = PlainGlesQuad();
    glDisable(GL_BLEND);
    // An error flag stays set until it is read, so this one glGetError also reports a failure in
    // the GL calls above.
    const bool ok = m_Mark && m_Copy && m_Downsample && m_Spread5 && m_Spread7 && m_Combine && m_Composite &&
                    glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    MakeCurrentGles(engine);
    return ok;
}

void PlainGlesFocus::Frame()
{
    const int w = m_Width, h = m_Height;
    const float aspect = float(w) / float(h);
    // Dividing by the aspect ratio makes both steps equally long on screen: at 1920 x 1080 each is
    // about 3.7 pixels.
    const float vertical[2] = {0.0f, kSpread * kTexelUnit}, horizontal[2] = {kSpread / aspect * kTexelUnit, 0.0f};

    // The mark, in place: into a temporary and copied back.
    Into(m_Framebuffers[kMarked], w, h, m_Mark);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_Depth);
    glActiveTexture(GL_TEXTURE0);
    Draw(m_Textures[kImage]);
    // A texture cannot be read while it is drawn into, hence the detour. The mark takes only
    // colour from the image and computes alpha anew, so repeated frames give the same picture.
    Into(m_Framebuffers[kImage], w, h, m_Copy);
    Draw(m_Textures[kMarked]);

    // The texel is the smaller target's. A quarter of it is half a source pixel when the size
    // halves, so the four taps land on the centres of the four source pixels under each target
    // pixel. Alpha is averaged with them.
    auto downsample = [this](Target from, Target to, int width, int height)
    {
        Into(m_Framebuffers[to], width, height, m_Downsample);
        glUniform2f(glGetUniformLocation(m_Downsample, "texel"), 1.0f / float(width), 1.0f / float(height));
        Draw(m_Textures[from]);
    };
    // The first pass goes into the scratch target and the second comes back, so the result ends up
    // in the texture it started from.
    auto spread = [this](GLuint program, Target target, Target scratch, int width, int height, const float* first,
                         const float* second)
    {
        Into(m_Framebuffers[scratch], width, height, program);
        glUniform2fv(glGetUniformLocation(program, "offsets"), 1, first);
        Draw(m_Textures[target]);
        Into(m_Framebuffers[target], width, height, program);
        glUniform2fv(glGetUniformLocation(program, "offsets"), 1, second);
        Draw(m_Textures[scratch]);
    };
    downsample(kImage, kHalf, w / 2, h / 2);
    spread(m_Spread5, kHalf, kHalfScratch, w / 2, h / 2, vertical, horizontal);
    downsample(kHalf, kQuarter, w / 4, h / 4);
    spread(m_Spread7, kQuarter, kQuarterScratch, w / 4, h / 4, vertical, horizontal);
    // The two diagonals, directions that the vertical and horizontal pair before them leaves out,
    // which rounds off the square shape of that blur.
    const float across[2] = {horizontal[0], vertical[1]}, back[2] = {horizontal[0], -vertical[1]};
    spread(m_Spread7, kQuarter, kQuarterScratch, w / 4, h / 4, across, back);

    // Needs a third half-size target, since the half-size image is being read. An amount of 0.25
    // gives one part quarter-size blur to three parts half-size; at 1 the quarter-size blur shows
    // alone.
    Into(m_Framebuffers[kDefocused], w / 2, h / 2, m_Combine);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_Textures[kHalf]);
    glActiveTexture(GL_TEXTURE0);
    Draw(m_Textures[kQuarter]);

    Into(m_Framebuffers[kDestination], w, h, m_Composite);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_Textures[kDefocused]);
    glActiveTexture(GL_TEXTURE0);
    Draw(m_Textures[kImage]);
}
