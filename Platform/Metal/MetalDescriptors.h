/*
 * Holds the settings for textures, samplers, depth and stencil states, render pipelines and render
 * passes, with defaults so that a caller sets only what differs. The pipeline and pass records
 * have fixed arrays in which an unused slot is marked by its content, such as an invalid pixel
 * format or a null texture, and not by a count. Functions, textures and nested records are held
 * through shared pointers, so a record keeps them alive, and copying it shares them.
 */
#pragma once
// The descriptor records from which the device makes its objects. Plain values: the caller fills
// them and keeps them; the device copies what it needs.
#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Metal/MetalTypes.h"

class MTLFunction;
class MTLTexture;

struct MTLTextureDescriptor
{
    MTLTextureType textureType = MTLTextureType2D;
    MTLPixelFormat pixelFormat = MTLPixelFormatRGBA8Unorm;
    // Depth counts only for 3D textures; the six faces of a cube follow from the type.
    uint32_t width = 1, height = 1, depth = 1;
    // Includes level 0, so 1 means no smaller levels.
    uint32_t mipmapLevelCount = 1;
    uint32_t sampleCount = 1;
    uint32_t usage = 1; // 1 shader read, 4 render target
};

struct MTLSamplerDescriptor
{
    uint32_t minFilter = 0, magFilter = 0, mipFilter = 0;          // 0 nearest, 1 linear; mip 0 none
    uint32_t sAddressMode = 0, tAddressMode = 0, rAddressMode = 0; // 0 clamp to edge, 2 repeat
    uint32_t maxAnisotropy = 1;
    std::string label;
};

struct MTLStencilDescriptor
{
    uint32_t stencilCompareFunction = 7;
    uint32_t stencilFailureOperation = 0;
    uint32_t depthFailureOperation = 0;
    uint32_t depthStencilPassOperation = 0;
    uint32_t readMask = 0xFF, writeMask = 0xFF;
};

struct MTLDepthStencilDescriptor
{
    uint32_t depthCompareFunction = 7;
    bool depthWriteEnabled = false;
    // A copy of this record points to the same stencil records, so changing one later shows in the
    // copy as well.
    std::shared_ptr<MTLStencilDescriptor> frontFaceStencil; // null: stencil off on that face
    std::shared_ptr<MTLStencilDescriptor> backFaceStencil;
    std::string label;
};

struct MTLRenderPipelineColorAttachmentDescriptor
{
    MTLPixelFormat pixelFormat = MTLPixelFormatInvalid;
    bool blendingEnabled = false;
    uint32_t rgbBlendOperation = 0, alphaBlendOperation = 0;
    uint32_t sourceRGBBlendFactor = 1, sourceAlphaBlendFactor = 1;
    uint32_t destinationRGBBlendFactor = 0, destinationAlphaBlendFactor = 0;
    uint32_t writeMask = 15;
};

enum : int
{
    // These set the array lengths below: valid indices run from 0 to 7 for colour attachments and
    // from 0 to 30 for attributes and buffer layouts.
    kMTLMaxColorAttachments = 8,
    kMTLMaxVertexAttributes = 31,
    kMTLMaxBufferLayouts = 31,
};

struct MTLVertexAttributeDescriptor
{
    uint32_t format = 0; // 0: attribute unused
    uint32_t offset = 0;
    // Also selects the entry of layouts that gives the stride, so attributes read from one buffer
    // share it.
    uint32_t bufferIndex = 0;
};

struct MTLVertexBufferLayoutDescriptor
{
    uint32_t stride = 0;       // 0: layout unused
    uint32_t stepFunction = 1; // 0 constant, 1 per vertex
    uint32_t stepRate = 1;
};

struct MTLVertexDescriptor
{
    MTLVertexAttributeDescriptor attributes[kMTLMaxVertexAttributes];
    MTLVertexBufferLayoutDescriptor layouts[kMTLMaxBufferLayouts];
};

struct MTLRenderPipelineDescriptor
{
    std::shared_ptr<MTLFunction> vertexFunction;
    std::shared_ptr<MTLFunction> fragmentFunction;
    std::shared_ptr<MTLVertexDescriptor> vertexDescriptor;
    MTLRenderPipelineColorAttachmentDescriptor colorAttachments[kMTLMaxColorAttachments];
    // Metal expects these formats, the colour formats and the sample count to match the pass in
    // which the pipeline is used.
    MTLPixelFormat depthAttachmentPixelFormat = MTLPixelFormatInvalid;
    MTLPixelFormat stencilAttachmentPixelFormat = MTLPixelFormatInvalid;
    uint32_t sampleCount = 1;
    std::string label;
};

struct MTLRenderPassAttachmentDescriptor
{
    std::shared_ptr<MTLTexture> texture; // null: no attachment
    std::shared_ptr<MTLTexture> resolveTexture;
    uint32_t level = 0, slice = 0;
    // With the default, the earlier contents are undefined when the pass starts; to keep or clear
    // them, the action must be set.
    MTLLoadAction loadAction = MTLLoadActionDontCare;
    MTLStoreAction storeAction = MTLStoreActionDontCare;
};

struct MTLRenderPassColorAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    // Takes effect only when the load action is clear; the default is opaque black.
    double clearColor[4] = {0, 0, 0, 1};
};

struct MTLRenderPassDepthAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    double clearDepth = 1.0;
};

struct MTLRenderPassStencilAttachmentDescriptor : MTLRenderPassAttachmentDescriptor
{
    uint32_t clearStencil = 0;
};

struct MTLRenderPassDescriptor
{
    MTLRenderPassColorAttachmentDescriptor colorAttachments[kMTLMaxColorAttachments];
    // A texture with a combined depth and stencil format is set on both of these attachments.
    MTLRenderPassDepthAttachmentDescriptor depthAttachment;
    MTLRenderPassStencilAttachmentDescriptor stencilAttachment;
};

// What a failed creation reports.
struct MTLError
{
    std::string localizedDescription;
    std::string localizedFailureReason;
};
