/*
 * Blurs an image along the motion that a change of camera gives its pixels. Prepare makes the
 * programs and targets and stores all uniforms, including the matrix to the previous view, so the
 * motion is the same in each frame. Frame derives a velocity per pixel from depth, reduces it to
 * the longest per tile, widens that to the neighbouring tiles and then gathers samples along the
 * result. Each pass reads what the one before it wrote, so their order is fixed, and blending has
 * to stay off as Prepare leaves it.
 */
#include "PlainGlesVelocity.h"

#include "PlainGles.h"

namespace
{
// Velocities are stored with 0.5 as standing still and 0 and 1 as the cap in either direction:
// with a cap of 8, a stored 0.75 is 4 pixels. All programs that decode them therefore need the
// same maxVelocity.
#define NORVO_VELOCITY_COMMON                                                                                          \
    "#version 300 es\n"                                                                                                \
    "precision mediump float;\n"                                                                                       \
    "uniform sampler2D image;\n"                                                                                       \
    "uniform highp vec2 texel;\n"                                                                                      \
    "uniform highp float maxVelocity;\n"                                                                               \
    "in highp vec2 uv;\n"                                                                                              \
    "out vec4 colour;\n"                                                                                               \
    "highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * maxVelocity; }\n"
// Each pixel's move since the last frame, from its depth, capped and packed around 0.5.
const char* const kVelocityPass =
    NORVO_VELOCITY_COMMON "uniform highp sampler2D depth;\n"
                          "uniform highp mat4 toPrevious;\n"
                          "uniform highp float scale;\n"
                          "void main() {\n"
                          "  highp vec4 clip = vec4(uv * 2.0 - 1.0, texture(depth, uv).r * 2.0 - 1.0, 1.0);\n"
                          "  highp vec4 previous = toPrevious * clip;\n"
                          "  highp vec2 v = (clip.xy - previous.xy / previous.w) * 0.5 / texel * scale;\n"
                          "  highp float l = length(v);\n"
                          "  if (l > maxVelocity) v *= maxVelocity / l;\n"
                          "  colour = vec4(v / maxVelocity * 0.5 + 0.5, 0.0, 1.0);\n"
                          "}\n";
// The longest velocity of the tile's pixels.
const char* const kTileMaxPass =
    NORVO_VELOCITY_COMMON "void main() {\n"
                          "  highp vec4 best = vec4(0.5, 0.5, 0.0, 1.0);\n"
                          "  highp float bestLength = 0.0;\n"
                          "  highp vec2 origin = uv - 0.5 * maxVelocity * texel;\n"
                          "  for (int i = 0; i < 10; i++) {\n"
                          "    for (int j = 0; j < 10; j++) {\n"
                          "      if (float(i) < maxVelocity && float(j) < maxVelocity) {\n"
                          "        highp vec4 e = texture(image, origin + (vec2(float(i), float(j)) + 0.5) * texel);\n"
                          "        highp float l = length(Velocity(e));\n"
                          "        if (l > bestLength) { best = e; bestLength = l; }\n"
                          "      }\n"
                          "    }\n"
                          "  }\n"
                          "  colour = best;\n"
                          "}\n";
// The longest velocity of the tile and its eight neighbours.
const char* const kNeighbourMaxPass =
    NORVO_VELOCITY_COMMON "void main() {\n"
                          "  highp vec4 best = texture(image, uv);\n"
                          "  highp float bestLength = length(Velocity(best));\n"
                          "  for (int i = -1; i <= 1; i++) {\n"
                          "    for (int j = -1; j <= 1; j++) {\n"
                          "      highp vec4 e = texture(image, uv + vec2(float(i), float(j)) * texel);\n"
                          "      highp float l = length(Velocity(e));\n"
                          "      if (l > bestLength) { best = e; bestLength = l; }\n"
                          "    }\n"
                          "  }\n"
                          "  colour = best;\n"
                          "}\n";
// Ten samples along the neighbourhood's velocity, weighted by depth and by whose move reaches the pixel.
const char* const kReconstruct = NORVO_VELOCITY_COMMON
    "uniform sampler2D velocity;\n"
    "uniform sampler2D neighbourMax;\n"
    "uniform sampler2D noise;\n"
    "uniform highp sampler2D depth;\n"
    "uniform highp vec4 zBuffer;\n"
    "uniform highp float minVelocity;\n"
    "uniform highp float softDepth;\n"
    "highp float Depth(highp vec2 at) { return 1.0 / (zBuffer.x * texture(depth, at).r + zBuffer.y); }\n"
    "void main() {\n"
    "  highp vec2 vn = Velocity(texture(neighbourMax, uv));\n"
    "  vec4 centre = texture(image, uv);\n"
    "  if (length(vn) < minVelocity) { colour = centre; return; }\n"
    "  highp float zc = Depth(uv);\n"
    "  highp float vc = max(length(Velocity(texture(velocity, uv))), 0.5);\n"
    "  highp float jitter = (texture(noise, uv * 11.0).r - 0.5) * 0.0;\n"
    "  vec4 sum = centre / vc;\n"
    "  highp float weights = 1.0 / vc;\n"
    "  for (int i = 0; i < 10; i++) {\n"
    "    highp float t = mix(-1.0, 1.0, (float(i) + jitter + 1.0) / 11.0);\n"
    "    highp vec2 at = uv + vn * t * texel;\n"
    "    highp float zs = Depth(at);\n"
    "    highp float vs = length(Velocity(texture(velocity, at)));\n"
    "    highp float reach = length(vn * t);\n"
    "    highp float front = clamp(1.0 - (zs - zc) / softDepth, 0.0, 1.0);\n"
    "    highp float back = clamp(1.0 + (zs - zc) / softDepth, 0.0, 1.0);\n"
    "    highp float w = front * clamp(1.0 - reach / max(vs, 0.5), 0.0, 1.0)"
    " + back * clamp(1.0 - reach / vc, 0.0, 1.0);\n"
    "    sum += texture(image, at) * w;\n"
    "    weights += w;\n"
    "  }\n"
    "  colour = sum / weights;\n"
    "}\n";
#undef NORVO_VELOCITY_COMMON

// The effect's defaults: a cap of 8 velocity pixels, floor 0.1, gain 0.375, depth softness 0.005; the
// default camera's clip planes.
const int kCap = 8;
// With the gain, a move of 16 pixels counts as 6, and one of 32 as 12, which the cap cuts to 8.
// Pixels whose neighbourhood stays under the floor keep their image colour. The softness is on the
// linear depth scale whose far plane is 1, so 0.005 is 5 units of the 1000.
const float kFloor = 0.1f, kGain = 0.375f, kSoftDepth = 0.005f;
const float kNear = 0.3f, kFar = 1000.0f;

void Uniforms(GLuint program, float texelX, float texelY, float maxVelocity)
{
    glUseProgram(program);
    glUniform2f(glGetUniformLocation(program, "texel"), texelX, texelY);
    glUniform1f(glGetUniformLocation(program, "maxVelocity"), maxVelocity);
}

void Sampler(GLuint program, const char* name, int unit)
{
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, name), unit);
}

// Ends with unit 0 active, so a caller binding to another unit has to select it again after each
// pass.
void Pass(GLuint program, GLuint framebuffer, int width, int height, GLuint texture)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}
} // namespace

// toPrevious holds sixteen floats in column order and takes this frame's clip position to the last
// frame's. It is read only during this call.
bool PlainGlesVelocity::Prepare(int width, int height, const float* toPrevious)
{
    m_Context = MakePlainGlesContext();
    void* engine = m_Context ? MakeCurrentGles(m_Context) : nullptr;
    if (!engine)
        return false;
    m_Width = width, m_Height = height;
    // Rounded up, so that a partly filled tile still counts.
    m_TileWidth = (width + kCap - 1) / kCap, m_TileHeight = (height + kCap - 1) / kCap;
    // An integer division, so the cap fits the real tile width and never exceeds 8: a width of 100
    // makes 13 tiles and a cap of 7. The tile shader's loops of 10 are thus long enough.
    const float maxVelocity = float(width / m_TileWidth);
    m_VelocityPass = PlainGlesProgram(kPlainGlesQuadVertex, kVelocityPass);
    m_TileMaxPass = PlainGlesProgram(kPlainGlesQuadVertex, kTileMaxPass);
    m_NeighbourMaxPass = PlainGlesProgram(kPlainGlesQuadVertex, kNeighbourMaxPass);
    m_Reconstruct = PlainGlesProgram(kPlainGlesQuadVertex, kReconstruct);

    const std::vector<uint8_t> image = PlainGlesTestImage(width, height);
    m_Textures[kImage] = PlainGlesTarget(width, height, &m_Framebuffers[kImage], image.data());
    m_Textures[kDestination] = PlainGlesTarget(width, height, &m_Framebuffers[kDestination]);
    // Nearest filtering returns one pixel's own velocity, where a mixture of two neighbours could
    // be a motion that neither has.
    m_Textures[kVelocity] =
        PlainGlesTexture(width, height, GL_RG16F, GL_RG, GL_HALF_FLOAT, GL_NEAREST, &m_Framebuffers[kVelocity]);
    m_Textures[kTileMax] = PlainGlesTexture(m_TileWidth, m_TileHeight, GL_RG16F, GL_RG, GL_HALF_FLOAT, GL_NEAREST,
                                            &m_Framebuffers[kTileMax]);
    m_Textures[kNeighbourMax] = PlainGlesTexture(m_TileWidth, m_TileHeight, GL_RG16F, GL_RG, GL_HALF_FLOAT, GL_NEAREST,
                                                 &m_Framebuffers[kNeighbourMax]);
    m_Depth = PlainGlesTexture(width, height, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, GL_NEAREST,
                               &m_DepthFramebuffer);
    // The clear reaches the framebuffer bound at this point, so it has to follow the depth
    // texture's creation directly.
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
    GLuint noiseFramebuffer = 0;
    const uint8_t grey[4] = {128, 128, 128, 255};
    m_Noise = PlainGlesTexture(1, 1, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST, &noiseFramebuffer, grey);

    const float ratio = kFar / kNear;
    // Uniforms leaves its program in use, which the glUniform calls after it rely on.
    Uniforms(m_VelocityPass, 1.0f / float(width), 1.0f / float(height), maxVelocity);
    glUniformMatrix4fv(glGetUniformLocation(m_VelocityPass, "toPrevious"), 1, GL_FALSE, toPrevious);
    glUniform1f(glGetUniformLocation(m_VelocityPass, "scale"), kGain);
    Sampler(m_VelocityPass, "depth", 1);
    // The texel is that of the full-size velocity texture being read, not of the tile target. With
    // a cap of 8 the shader steps back 4 pixels from the tile's centre and visits 8 x 8 pixel
    // centres.
    Uniforms(m_TileMaxPass, 1.0f / float(width), 1.0f / float(height), maxVelocity);
    // Here one step is a whole tile, as the tile texture is what this pass reads.
    Uniforms(m_NeighbourMaxPass, 1.0f / float(m_TileWidth), 1.0f / float(m_TileHeight), maxVelocity);
    Uniforms(m_Reconstruct, 1.0f / float(width), 1.0f / float(height), maxVelocity);
    glUniform4f(glGetUniformLocation(m_Reconstruct, "zBuffer"), 1.0f - ratio, ratio, (1.0f - ratio) / kFar,
                ratio / kFar);
    glUniform1f(glGetUniformLocation(m_Reconstruct, "minVelocity"), kFloor);
    glUniform1f(glGetUniformLocation(m_Reconstruct, "softDepth"), kSoftDepth);
    Sampler(m_Reconstruct, "depth", 1);
    Sampler(m_Reconstruct, "velocity", 2);
    Sampler(m_Reconstruct, "neighbourMax", 3);
    Sampler(m_Reconstruct, "noise", 4);

    m_Buffer = PlainGlesQuad();
    glDisable(GL_BLEND);
    // Half-float colour targets can be drawn into only with an extension in GLES 3.0, so each
    // framebuffer is checked, not just the last.
    bool complete = true;
    for (int i = 0; i < kTargets; ++i)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffers[i]);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    const bool ok = m_VelocityPass && m_TileMaxPass && m_NeighbourMaxPass && m_Reconstruct && complete &&
                    glGetError() == GL_NO_ERROR;
    MakeCurrentGles(engine);
    return ok;
}

void PlainGlesVelocity::Frame()
{
    const int w = m_Width, h = m_Height;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_Depth);
    // The velocity shader samples only the depth on unit 1; the image merely fills the texture
    // argument.
    Pass(m_VelocityPass, m_Framebuffers[kVelocity], w, h, m_Textures[kImage]);
    Pass(m_TileMaxPass, m_Framebuffers[kTileMax], m_TileWidth, m_TileHeight, m_Textures[kVelocity]);
    // The cap is no longer than a tile is wide, so a moving pixel reaches at most into the next
    // tile and eight neighbours are enough.
    Pass(m_NeighbourMaxPass, m_Framebuffers[kNeighbourMax], m_TileWidth, m_TileHeight, m_Textures[kTileMax]);
    // These bindings last into the next frame, where the same textures are drawn into. That causes
    // no feedback, because the first three programs sample only units 0 and 1.
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, m_Textures[kVelocity]);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, m_Textures[kNeighbourMax]);
    glActiveTexture(GL_TEXTURE4);
    glBindTexture(GL_TEXTURE_2D, m_Noise);
    // Where depth is equal, both depth factors are 1 and only reach counts: with all velocities at
    // 8, the first sample sits at -9/11 of the way, reaches 6.55 pixels and weighs 2/11 twice,
    // about 0.36. The lower bound of 0.5 on speeds keeps the divisions finite for pixels at rest.
    Pass(m_Reconstruct, m_Framebuffers[kDestination], w, h, m_Textures[kImage]);
}
