#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <random>
#include <vector>

#include "Runtime/TexturesText/Decode/ETC2Decoder.h"
#include "Tests/Support/GLES/HeadlessGLContext.h"

namespace
{
enum ColorMode
{
    kIndividual,
    kDifferential,
    kT,
    kH,
    kPlanar,
};

// The mode a colour block selects: overflow of red, then green, then blue in differential mode.
ColorMode ModeOf(uint64_t w, bool punchThrough)
{
    if (!((w >> 33) & 1) && !punchThrough)
        return kIndividual;
    auto overflows = [&](int baseBit)
    {
        const int base = int((w >> baseBit) & 31), d = int((w >> (baseBit - 3)) & 7);
        const int sum = base + (d >= 4 ? d - 8 : d);
        return sum < 0 || sum > 31;
    };
    if (overflows(59))
        return kT;
    if (overflows(51))
        return kH;
    if (overflows(43))
        return kPlanar;
    return kDifferential;
}

void PutBigEndian(uint8_t* p, uint64_t w)
{
    for (int i = 7; i >= 0; --i, w >>= 8)
        p[i] = uint8_t(w);
}

// Random blocks of one colour mode; with alpha each is preceded by a random EAC alpha half.
std::vector<uint8_t> RandomBlocks(std::mt19937_64& rng, int count, ColorMode mode, bool punchThrough, bool withAlpha)
{
    std::vector<uint8_t> blocks;
    while (int(blocks.size()) < count * (withAlpha ? 16 : 8))
    {
        const uint64_t w = rng();
        if (ModeOf(w, punchThrough) != mode)
            continue;
        uint8_t bytes[16];
        if (withAlpha)
            PutBigEndian(bytes, rng());
        PutBigEndian(bytes + (withAlpha ? 8 : 0), w);
        blocks.insert(blocks.end(), bytes, bytes + (withAlpha ? 16 : 8));
    }
    return blocks;
}

GLuint Compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// Uploads the blocks and reads every texel back through texelFetch into an RGBA8 target.
std::vector<uint8_t> DriverDecode(GLenum internalFormat, const std::vector<uint8_t>& blocks, int width, int height)
{
    GLuint texture = 0, target = 0, framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, GLsizei(blocks.size()), blocks.data());

    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);

    const char* vs = "#version 300 es\n"
                     "void main() { vec2 p = vec2(gl_VertexID & 1, gl_VertexID >> 1) * 4.0 - 1.0;"
                     " gl_Position = vec4(p, 0.0, 1.0); }\n";
    const char* fs = "#version 300 es\nprecision highp float; uniform highp sampler2D t; out vec4 o;\n"
                     "void main() { o = texelFetch(t, ivec2(gl_FragCoord.xy), 0); }\n";
    GLuint program = glCreateProgram();
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(glGetUniformLocation(program, "t"), 0);
    GLuint vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glViewport(0, 0, width, height);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    std::vector<uint8_t> pixels(size_t(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());

    glDeleteVertexArrays(1, &vao);
    glDeleteProgram(program);
    glDeleteShader(v);
    glDeleteShader(f);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &target);
    glDeleteTextures(1, &texture);
    return pixels;
}

typedef void (*Decompressor)(uint8_t*, const uint8_t*, int, int, int, int);

struct FormatCase
{
    const char* name;
    GLenum glFormat;
    Decompressor decompress;
    bool punchThrough, withAlpha;
};

TEST(ETC2Decoder, MatchesMesaInEveryMode)
{
    const HeadlessGLContext& gl = HeadlessGLContext::Get();
    if (!gl.Valid())
        GTEST_SKIP() << "no GLES 3 context to compare with: " << gl.Error();
    const FormatCase formats[] = {
        {"RGB8", GL_COMPRESSED_RGB8_ETC2, DecompressETC2RGB, false, false},
        {"RGB8A1", GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2, DecompressETC2RGBA1, true, false},
        {"RGBA8", GL_COMPRESSED_RGBA8_ETC2_EAC, DecompressETC2RGBA8, false, true},
    };
    const int width = 32, height = 16; // 32 blocks per image
    std::mt19937_64 rng(2024);
    for (const FormatCase& f : formats)
        for (ColorMode mode : {kIndividual, kDifferential, kT, kH, kPlanar})
        {
            if (f.punchThrough && mode == kIndividual)
                continue;
            const std::vector<uint8_t> blocks =
                RandomBlocks(rng, width * height / 16, mode, f.punchThrough, f.withAlpha);
            const std::vector<uint8_t> expected = DriverDecode(f.glFormat, blocks, width, height);
            std::vector<uint8_t> ours(expected.size());
            f.decompress(ours.data(), blocks.data(), width, height, width, height);
            for (size_t i = 0; i < ours.size(); ++i)
                ASSERT_EQ(int(expected[i]), int(ours[i])) << f.name << " mode " << mode << " texel " << i / 4 % width
                                                          << "," << i / 4 / width << " channel " << i % 4;
        }
}

TEST(ETC2Decoder, ClipsToTheDestination)
{
    // 6×6 decodes 2×2 blocks and writes only 6×6 texels; a 1×1 level writes one texel.
    std::mt19937_64 rng(5);
    const std::vector<uint8_t> blocks = RandomBlocks(rng, 4, kDifferential, false, false);
    std::vector<uint8_t> six(6 * 6 * 4 + 8, 0xee);
    DecompressETC2RGB(six.data(), blocks.data(), 6, 6, 6, 6);
    EXPECT_EQ(255, six[6 * 6 * 4 - 1]);
    EXPECT_EQ(0xee, six[6 * 6 * 4]);

    std::vector<uint8_t> one(8, 0xee);
    DecompressETC2RGB(one.data(), blocks.data(), 1, 1, 1, 1);
    EXPECT_EQ(255, one[3]);
    EXPECT_EQ(0xee, one[4]);
}

TEST(ETC2Decoder, PunchThroughIndexTwoIsTransparentBlack)
{
    // Differential block without the opaque bit, every index 2 (high bits set, low bits clear).
    uint8_t block[8] = {0x80, 0x80, 0x80, 0x00, 0xff, 0xff, 0x00, 0x00};
    std::vector<uint8_t> out(64, 0x55);
    DecompressETC2RGBA1(out.data(), block, 4, 4, 4, 4);
    EXPECT_EQ(std::vector<uint8_t>(64, 0), out);
}
} // namespace
