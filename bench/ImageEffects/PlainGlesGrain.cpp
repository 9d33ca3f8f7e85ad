/*
 * Draws an image with grain added, as one indexed mesh of square cells that each look up the noise
 * from their own random start. Prepare builds the grid in m_Cells, the matching index buffer and
 * the textures, and leaves the program, buffers and textures bound. Frame rewrites the noise
 * coordinates in m_Cells, uploads the array and draws, relying on those bindings. Prepare appends
 * to m_Cells, so it expects to run once per object.
 */
#include "PlainGlesGrain.h"

#include <cmath>

#include "PlainGles.h"

namespace
{
const char* const kVertex = "#version 300 es\n"
                            "layout(location = 0) in vec2 corner;\n"
                            "layout(location = 1) in vec2 noiseCorner;\n"
                            "layout(location = 2) in vec2 cellCorner;\n"
                            "out highp vec2 uv;\n"
                            "out highp vec2 noiseUv;\n"
                            "out highp vec2 cellUv;\n"
                            "void main() {\n"
                            "  uv = corner;\n"
                            "  noiseUv = noiseCorner;\n"
                            "  cellUv = cellCorner;\n"
                            "  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);\n"
                            "}\n";
// The image at the cell's place plus the cell's noise per channel, centred on grey, weighted by tone.
const char* const kFragment =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform sampler2D image;\n"
    "uniform sampler2D noise;\n"
    "uniform highp vec2 noiseTexel;\n"
    "uniform vec3 channels;\n"
    "uniform vec3 tiling;\n"
    "uniform vec3 grey;\n"
    "uniform vec3 amounts;\n"
    "in highp vec2 uv;\n"
    "in highp vec2 noiseUv;\n"
    "in highp vec2 cellUv;\n"
    "out vec4 colour;\n"
    "void main() {\n"
    "  vec4 c = texture(image, uv);\n"
    "  highp vec2 t = cellUv * noiseTexel;\n"
    "  vec3 n = vec3(texture(noise, noiseUv + t * tiling.x).r, texture(noise, noiseUv + t * tiling.y).g,\n"
    "                texture(noise, noiseUv + t * tiling.z).b);\n"
    "  n = (n - 0.5) * channels;\n"
    "  float l = dot(c.rgb, vec3(0.22, 0.707, 0.071));\n"
    "  float dark = clamp(1.0 + (l - grey.x) * grey.z, 0.0, 1.0) * step(l, grey.x);\n"
    "  float bright = clamp((l - grey.x) * grey.y, 0.0, 1.0);\n"
    "  colour = vec4(c.rgb + n * (amounts.x + amounts.y * dark + amounts.z * bright), c.a);\n"
    "}\n";

const int kNoiseSize = 64;
const float kCellPixels = 64.0f;
// The grain as the effect starts: strength 0.25 of amounts 0.5, 1, 1, grey at 0.2.
const float kStrength = 0.25f;
const float kGrey = 0.2f;
} // namespace

bool PlainGlesGrain::Prepare(int width, int height)
{
    m_Context = MakePlainGlesContext();
    void* engine = m_Context ? MakeCurrentGles(m_Context) : nullptr;
    if (!engine)
        return false;
    m_Width = width, m_Height = height;
    m_Program = PlainGlesProgram(kVertex, kFragment);
    const std::vector<uint8_t> image = PlainGlesTestImage(width, height);
    m_Image = PlainGlesTarget(width, height, &m_ImageFramebuffer, image.data());
    std::vector<uint8_t> noise(size_t(kNoiseSize) * kNoiseSize * 4);
    for (size_t i = 0; i < noise.size(); i += 4)
        noise[i] = 200, noise[i + 1] = 60, noise[i + 2] = 128, noise[i + 3] = 255;
    GLuint noiseFramebuffer = 0;
    m_Noise = PlainGlesTarget(kNoiseSize, kNoiseSize, &noiseFramebuffer, noise.data());
    // These calls act on the bound texture and so have to follow the noise's creation directly.
    // Repeating is needed because a cell's coordinates start as high as 63/64 and run on by one
    // texel and a whole texture width, up to 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glDeleteFramebuffers(1, &noiseFramebuffer);
    m_Destination = PlainGlesTarget(width, height, &m_Framebuffer);

    // The grid as the effect steps it, in single precision.
    const float stepX = 1.0f / (float(width) / kCellPixels);
    // Works out to 64 / height, so cells are square in pixels. At 1024 x 512 the steps are 1/16
    // and 1/8, which gives 128 cells. Where the size is no multiple of 64 the last cells reach
    // past 1 and are clipped.
    const float stepY = stepX * (float(width) / float(height));
    std::vector<uint16_t> indices;
    unsigned cells = 0;
    for (float x = 0.0f; x < 1.0f; x += stepX)
        for (float y = 0.0f; y < 1.0f; y += stepY)
        {
            const float corners[4][2] = {{x, y}, {x + stepX, y}, {x + stepX, y + stepY}, {x, y + stepY}};
            const float cell[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i)
                m_Cells.insert(m_Cells.end(), {corners[i][0], corners[i][1], 0, 0, cell[i][0], cell[i][1]});
            // 16-bit indices reach 65536 corners, so the grid may hold at most 16384 cells before
            // the numbers wrap round to the first ones.
            const uint16_t first = uint16_t(cells * 4);
            indices.insert(indices.end(), {first, uint16_t(first + 1), uint16_t(first + 2), first, uint16_t(first + 2),
                                           uint16_t(first + 3)});
            ++cells;
        }
    glGenBuffers(1, &m_Vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    // Only reserves the size; the contents come with each frame. The attribute pointers below
    // refer to this buffer object, and stay valid when Frame gives it new storage.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_Cells.size() * sizeof(float)), nullptr, GL_STREAM_DRAW);
    for (int i = 0; i < 3; ++i)
    {
        glEnableVertexAttribArray(GLuint(i));
        glVertexAttribPointer(GLuint(i), 2, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(size_t(i) * 2 * sizeof(float)));
    }
    glGenBuffers(1, &m_Indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint16_t)), indices.data(),
                 GL_STATIC_DRAW);

    glUseProgram(m_Program);
    glUniform1i(glGetUniformLocation(m_Program, "image"), 0);
    glUniform1i(glGetUniformLocation(m_Program, "noise"), 1);
    glUniform2f(glGetUniformLocation(m_Program, "noiseTexel"), 1.0f / kNoiseSize, 1.0f / kNoiseSize);
    glUniform3f(glGetUniformLocation(m_Program, "channels"), 1.0f, 1.0f, 1.0f);
    glUniform3f(glGetUniformLocation(m_Program, "tiling"), 64.0f, 64.0f, 64.0f);
    // The shader gets 0.2, 1.25 and -5. For a pixel of luminance 0.6 the bright share is 0.4 *
    // 1.25 = 0.5 and the dark one 0, so its noise is weighted by 0.125 + 0.25 * 0.5 = 0.25.
    glUniform3f(glGetUniformLocation(m_Program, "grey"), kGrey, 1.0f / (1.0f - kGrey), -1.0f / kGrey);
    glUniform3f(glGetUniformLocation(m_Program, "amounts"), 0.5f * kStrength, kStrength, kStrength);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_Noise);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Image);
    const bool ok = m_Program && !m_Cells.empty() &&
                    glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
    MakeCurrentGles(engine);
    return ok;
}

void PlainGlesGrain::Frame()
{
    // A random texel of the noise for every cell, written into the stream.
    const float d = 1.0f / float(kNoiseSize);
    // A cell is 24 floats, four corners of six; only the third and fourth of each corner change
    // here.
    for (size_t cell = 0; cell < m_Cells.size(); cell += 24)
    {
        float texel[2];
        for (float& t : texel)
        {
            // The product wraps at 32 bits by design of unsigned arithmetic. The upper 24 bits fit
            // a float exactly, so the fraction stays below 1 and the texel index below 64. From
            // the starting 1 the state becomes 1015568748, the fraction 0.2365 and the texel 15,
            // stored as 15/64.
            m_Random = m_Random * 1664525u + 1013904223u;
            t = std::floor(float(m_Random >> 8) / float(1u << 24) * kNoiseSize) / kNoiseSize;
        }
        const float noise[4][2] = {{0, 0}, {d, 0}, {d, d}, {0, d}};
        for (int i = 0; i < 4; ++i)
            m_Cells[cell + size_t(i) * 6 + 2] = texel[0] + noise[i][0],
                                           m_Cells[cell + size_t(i) * 6 + 3] = texel[1] + noise[i][1];
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
    glViewport(0, 0, m_Width, m_Height);
    // Replacing the whole storage lets the driver hand out fresh memory while an earlier draw may
    // still be reading the old.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_Cells.size() * sizeof(float)), m_Cells.data(), GL_STREAM_DRAW);
    // Six indices for each 24 floats: 128 cells make 768.
    glDrawElements(GL_TRIANGLES, GLsizei(m_Cells.size() / 24 * 6), GL_UNSIGNED_SHORT, nullptr);
}
