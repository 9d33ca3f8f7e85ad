/*
 * Owns the single render context, which is made on first request and made afresh, with empty
 * references and default values, on the first request after a reset. A reference to it must not be
 * kept across ResetMetalRenderContext, which deletes the object.
 */
#include "Runtime/GfxDevices/Metal/MetalRenderContext.h"

#include <cstring>

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
MetalRenderContext* s_Context = nullptr;

// A name's position here is the index of its class in the context's table, so reordering the names
// moves the classes.
const char* const kClassNames[kMetalClassCount] = {
    "MTLDepthStencilDescriptor",
    "MTLStencilDescriptor",
    "MTLRenderPipelineDescriptor",
    "MTLRenderPipelineColorAttachmentDescriptor",
    "MTLRenderPassDescriptor",
    "MTLRenderPassAttachmentDescriptor",
    "MTLRenderPassColorAttachmentDescriptor",
    "MTLRenderPassDepthAttachmentDescriptor",
    "MTLRenderPassStencilAttachmentDescriptor",
    "MTLSamplerDescriptor",
    "MTLVertexDescriptor",
    "MTLVertexAttributeDescriptor",
    "MTLVertexBufferLayoutDescriptor",
    "MTLTextureDescriptor",
};
} // namespace

// Surfaces compare by address, not by content, and all four color slots count, even those past
// colorCount.
bool MetalTargets::operator==(const MetalTargets& other) const
{
    return memcmp(color, other.color, sizeof(color)) == 0 && depth == other.depth && colorCount == other.colorCount &&
           mipLevel == other.mipLevel && face == other.face;
}

MetalRenderContext& GetMetalRenderContext()
{
    if (!s_Context)
        s_Context = new MetalRenderContext();
    return *s_Context;
}

void ResetMetalRenderContext()
{
    delete s_Context;
    s_Context = nullptr;
}

bool LookupMetalClasses()
{
    MetalRenderContext& context = GetMetalRenderContext();
    for (int i = 0; i < kMetalClassCount; ++i)
    {
        context.classes[i] = MetalClassNamed(kClassNames[i]);
        if (!context.classes[i])
        {
            NORVO_ERROR(Format("Metal: the framework has no class \"%s\"", kClassNames[i]));
            return false;
        }
    }
    return true;
}
