/*
 * Three ways to hand bone rows to the skinning shader, used in the order Lock, fill, Unlock, Bind,
 * draw, AfterDraw. The uniform array uploads in Bind, while the buffer and the texture upload in
 * Unlock. AfterDraw gives up the buffer or moves to the next texture, so the next Lock cycle
 * doesn't write to what was just drawn from.
 */
#include "Runtime/GfxDevices/GLES30/TransformFeedbackMethodsGLES30.h"

#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES30/DataBufferPoolGLES30.h"
#include "Runtime/GfxDevices/GLES30/GraphicsCapsGLES30.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"

namespace
{
// Invalidating lets the driver drop the old contents instead of waiting for them, so the caller
// must write the whole range.
const GLbitfield kMapBones = GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT;
} // namespace

bool UniformTFMethod::Fits(uint32_t boneCount)
{
    // Each bone takes three vec4 uniforms, and ten vectors are kept out of the count. With 1024
    // components that is (256 - 10) / 3 = 82, and the strict comparison admits up to 81 bones.
    return int64_t(boneCount) < (GetGraphicsCapsGLES30().maxVertexUniformComponents / 4 - 10) / 3;
}

float* UniformTFMethod::Lock(uint32_t floatCount)
{
    // The size must match exactly, because Bind derives the number of vectors from it.
    if (m_Floats.size() != floatCount)
        m_Floats.resize(floatCount);
    return m_Floats.data();
}

void UniformTFMethod::Bind(GLint location)
{
    glUniform4fv(location, GLsizei(m_Floats.size() / 4), m_Floats.data());
}

bool UniformBufferTFMethod::Fits(uint32_t boneCount)
{
    const GraphicsCapsGLES30& caps = GetGraphicsCapsGLES30();
    // A bone is 3 rows of 4 floats, 48 bytes, so a 16384-byte block holds 341.
    return caps.useUniformBufferSkinning && uint32_t(caps.maxUniformBlockSize / 48) >= boneCount;
}

UniformBufferTFMethod::~UniformBufferTFMethod()
{
    DataBufferPoolGLES30::GetPool().Release(m_Buffer);
}

void UniformBufferTFMethod::ForgetNames()
{
    // Deleted rather than released, so the pool never gets a buffer whose name died with the
    // context.
    if (m_Buffer != nullptr)
    {
        m_Buffer->ForgetName();
        delete m_Buffer;
    }
    m_Buffer = nullptr;
    m_Mapped = false;
}

float* UniformBufferTFMethod::Lock(uint32_t floatCount)
{
    DataBufferPoolGLES30& pool = DataBufferPoolGLES30::GetPool();
    m_Bytes = int32_t(floatCount * sizeof(float));
    // Returns a buffer that was locked but never reached AfterDraw.
    pool.Release(m_Buffer);
    m_Buffer = pool.Acquire(m_Bytes, kBufferDynamicUniforms);
    m_Mapped = false;
    if (GetGraphicsCapsGLES30().useMapBufferRange)
    {
        float* mapped = static_cast<float*>(m_Buffer->MapRange(0, m_Bytes, kMapBones));
        if (mapped != nullptr)
        {
            m_Mapped = true;
            return mapped;
        }
        DiscardGLErrors(); // a refused mapping falls back to the staging copy
    }
    // Staging only grows; m_Bytes tells Unlock how much of it is current.
    if (m_Staging.size() < floatCount)
        m_Staging.resize(floatCount);
    return m_Staging.data();
}

void UniformBufferTFMethod::Unlock()
{
    if (m_Buffer == nullptr)
        return;
    // GL doesn't allow drawing from a buffer that is still mapped, so this has to precede the
    // draw.
    if (m_Mapped)
        m_Buffer->Unmap();
    else
        m_Buffer->Upload(0, m_Bytes, m_Staging.data());
    m_Buffer->MarkUpdated();
    m_Mapped = false;
}

void UniformBufferTFMethod::Bind(GLint)
{
    if (m_Buffer != nullptr)
        glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer->GetName());
}

void UniformBufferTFMethod::AfterDraw()
{
    if (m_Buffer == nullptr)
        return;
    m_Buffer->MarkUsed();
    DataBufferPoolGLES30::GetPool().Release(m_Buffer);
    // Makes the next Lock acquire a buffer again.
    m_Buffer = nullptr;
}

TextureTFMethod::TextureTFMethod(DeviceStateGLES20& state) : m_State(state)
{
    glGenTextures(3, m_Textures);
}

TextureTFMethod::~TextureTFMethod()
{
    glDeleteTextures(3, m_Textures);
}

void TextureTFMethod::ForgetNames()
{
    // GL ignores zero names on deletion, so the destructor stays harmless afterwards.
    for (int i = 0; i < 3; ++i)
        m_Textures[i] = 0, m_AllocatedRows[i] = 0;
}

bool TextureTFMethod::IsSupported(uint32_t boneCount) const
{
    // One row per bone makes the bone count the texture's height.
    return uint32_t(GetGraphicsCaps().maxTextureSize) >= boneCount;
}

float* TextureTFMethod::Lock(uint32_t floatCount)
{
    // Twelve floats fill one row of three RGBA texels: 120 floats make 10 rows.
    m_Rows = floatCount / 12;
    if (m_Staging.size() < floatCount)
        m_Staging.resize(floatCount);
    return m_Staging.data();
}

void TextureTFMethod::SelectUnitZero()
{
    if (m_State.activeTextureUnit != 0)
    {
        glActiveTexture(GL_TEXTURE0);
        m_State.activeTextureUnit = 0;
    }
    // What unit 0 holds is no longer what the device last bound there.
    m_State.textures[0].texture = -1;
}

void TextureTFMethod::Unlock()
{
    SelectUnitZero();
    glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    if (m_AllocatedRows[m_Current] < m_Rows)
    {
        // 32-bit float textures aren't filterable in core ES 3, so nearest sampling is required.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, GLsizei(m_Rows), 0, GL_RGBA, GL_FLOAT, m_Staging.data());
    }
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, GLsizei(m_Rows), GL_RGBA, GL_FLOAT, m_Staging.data());
    m_AllocatedRows[m_Current] = m_Rows;
}

void TextureTFMethod::Bind(GLint)
{
    SelectUnitZero();
    glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
}

void TextureTFMethod::AfterDraw()
{
    // Relies on unit 0 still being active from Bind.
    glBindTexture(GL_TEXTURE_2D, 0);
    // Advances only after the draw, so Unlock and Bind use the same texture.
    m_Current = (m_Current + 1) % 3;
}
