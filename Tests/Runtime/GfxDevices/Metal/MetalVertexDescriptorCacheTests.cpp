/*
 * Checks the Metal vertex descriptors made from shader channel bindings, mesh channels and
 * strides, and the fixed one for immediate mode. Describe also passes the texgen masks of the
 * device, so setting texture combiners changes which descriptor comes back for the same bindings.
 * Results are held by reference and compared by address, which is how the tests tell a cached
 * descriptor from a new one. In the layouts, mesh stream 0 sits at buffer index 1 and the default
 * attributes at index 5.
 */
#include "MetalDeviceTest.h"
#include "Runtime/GfxDevices/TexEnvData.h"
#include "Runtime/Shading/TextureStage.h"

namespace
{
class MetalVertexDescriptorCacheTest : public MetalDeviceTest
{
  protected:
    MetalVertexDescriptorCache& Cache() { return device->GetVertexDescriptors(); }
    const MetalVertexFormat& Describe(const VertexChannelBindings& bindings, uint32_t strides = 12)
    {
        return Cache().GetVertexDescriptor(*device, bindings, channels, strides, device->GetTexGenPositionMask(),
                                           device->GetTexGenNormalMask());
    }
    // The mesh has only a position of three floats in stream 0, hence the default stride of 12.
    // The other records are zero and count as missing channels.
    VertexChannelRecord channels[kMaxVertexChannels] = {{0, 0, 0, 3}};
};

TEST_F(MetalVertexDescriptorCacheTest, MissingChannelsReadTheDefaultAttributes)
{
    VertexChannelBindings bindings;
    bindings.Bind(0, 1);
    bindings.Bind(kShaderChannelColor, 2); // the mesh has no colour
    const MetalVertexFormat& format = Describe(bindings);
    EXPECT_TRUE(format.usesDefaultAttributes);
    EXPECT_EQ(30u, format.descriptor->attributes[0].format); // float3 position from stream 0
    EXPECT_EQ(1u, format.descriptor->attributes[0].bufferIndex);
    EXPECT_EQ(31u, format.descriptor->attributes[1].format); // float4 (1, 1, 1, 1)
    EXPECT_EQ(5u, format.descriptor->attributes[1].bufferIndex);
    EXPECT_EQ(16u, format.descriptor->layouts[5].stride);
    // Step function 0 is Metal's constant one: all vertices read the same 16 bytes, so one float4
    // serves the whole draw.
    EXPECT_EQ(0u, format.descriptor->layouts[5].stepFunction);
    EXPECT_EQ(12u, format.descriptor->layouts[1].stride);
    // Asking again with equal input must return the same object, not an equal copy.
    EXPECT_EQ(&format, &Describe(bindings));
}

TEST_F(MetalVertexDescriptorCacheTest, ProgramInputsPastTheFixedTargetsNumberFromThirteen)
{
    VertexChannelBindings bindings;
    // Target 20 becomes attribute 20 - 13 = 7.
    bindings.Bind(0, 20);
    const MetalVertexFormat& format = Describe(bindings, 0); // a stream without a stride
    EXPECT_EQ(30u, format.descriptor->attributes[7].format);
    EXPECT_EQ(0u, format.descriptor->layouts[1].stride);
}

TEST_F(MetalVertexDescriptorCacheTest, ATexGenStageThatReadsThePositionMakesADifferentDescriptor)
{
    VertexChannelBindings bindings;
    bindings.Bind(0, 1);
    const MetalVertexFormat* plain = &Describe(bindings);
    ShaderKit::TextureStage stage;
    // One stage is enough. The masks that Describe reads change only once these combiners are set
    // on the device.
    TextureCombinersHandle combiners = device->CreateTextureCombiners(1, &stage, nullptr, false, true);
    TexEnvData env = {};
    env.flags = (uint16_t)(2 | (3 << kTexEnvTexGenShift)); // 2D, eye-linear coordinates from the position
    const float colors[1][4] = {{1, 1, 1, 1}};
    device->SetTextureCombinersThreadable(combiners, &env, colors);
    const MetalVertexFormat& generated = Describe(bindings);
    EXPECT_NE(plain, &generated);
    // Unit 0 (target 5) reads the position as its coordinate.
    EXPECT_EQ(30u, generated.descriptor->attributes[1].format);
    // The position starts at offset 0 of its stream, and the generated coordinate reads those same
    // bytes.
    EXPECT_EQ(0u, generated.descriptor->attributes[1].offset);
    device->DeleteTextureCombiners(combiners);
}

TEST_F(MetalVertexDescriptorCacheTest, ImmediateVerticesUseTheirFixedLayout)
{
    // Two texture units, with bit 1 of the last mask making unit 1 read the normal. The vertex
    // holds position at 0, normal at 12, colour at 24 and coordinates from 28.
    const MetalVertexFormat& format = Cache().GetImmediateVertexDescriptor(2, 0x7, 0, 0x2);
    const MTLVertexDescriptor& d = *format.descriptor;
    EXPECT_EQ(24u, d.attributes[2].offset); // colour
    // Format 9 is four normalized bytes, so the colour takes 4 bytes and the coordinates follow at
    // 24 + 4 = 28.
    EXPECT_EQ(9u, d.attributes[2].format);
    EXPECT_EQ(28u, d.attributes[3].offset); // unit 0 from its own coordinates
    EXPECT_EQ(12u, d.attributes[4].offset); // unit 1 generated from the normal
    EXPECT_EQ(76u, d.layouts[1].stride);
    EXPECT_FALSE(format.usesDefaultAttributes);
}
} // namespace
