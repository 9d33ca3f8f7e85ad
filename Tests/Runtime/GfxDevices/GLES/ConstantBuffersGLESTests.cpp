/*
 * Builds small GLSL ES 3.00 programs that declare uniform blocks and checks what reflection
 * reports about them, then follows one block's bytes from system memory to a drawn pixel. The
 * first test reflects its program twice: once in the program's constructor, to learn the offsets,
 * and once with a ConstantBuffersGLES, to create the buffer. It then writes, uploads, draws and
 * clears, in that order. The second test covers a block that holds a built-in matrix.
 */
#include "Runtime/GfxDevices/GLES/ConstantBuffersGLES.h"

#include <GLES3/gl3.h>

#include "Runtime/Foundation/Memory/MemoryManager.h"
#include "Runtime/GfxDevices/GLES/DeviceStateGLES20.h"
#include "Runtime/GfxDevices/GLES/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevices/VertexChannelBindings.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Tests/Runtime/GfxDevices/GLES/GLESTest.h"

namespace
{
// The member first sits in front of tint so that tint has a non-zero offset, and its product with
// 0.0 uses it without changing the colour.
const char* const kBlockProgram = R"(#version 300 es
#ifdef VERTEX
in highp vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
uniform Tint { lowp vec4 first; lowp vec4 tint; };
out lowp vec4 color;
void main() { color = tint + first * 0.0; }
#endif
)";
} // namespace

class ConstantBuffers : public GLESProgramTest
{
  protected:
    void SetUp() override
    {
        GLESProgramTest::SetUp();
        GetGraphicsCapsGLES().useUniformBuffers = true;
    }
};

TEST_F(ConstantBuffers, BlockMembersCarryOffsetsAndChangedBytesReachTheDraw)
{
    GlslGpuProgramGLES program(state, kBlockProgram, params, bindings, "Block");
    ASSERT_TRUE(program.IsSupported());
    ASSERT_EQ(1u, params.GetConstantBuffers().size());
    const GpuProgramParameters::ConstantBuffer& block = params.GetConstantBuffers()[0];
    EXPECT_STREQ("Tint", FastPropertyName::GetName(block.nameID));
    ASSERT_EQ(2u, block.values.size());
    // Starts at a value that is neither -1 nor 0, so the check below shows that FindParam wrote
    // it.
    int buffer = -2;
    ASSERT_NE(nullptr, params.FindParam(GetPropertyID("tint"), &buffer));
    EXPECT_EQ(0, buffer); // a member, not a plain uniform
    int tintOffset = -1;
    for (const auto& member : block.values)
        if (member.nameID == GetPropertyID("tint"))
            tintOffset = member.gpuIndex;
    // The vec4 in front takes 16 bytes, so an offset below 16 would overlap it.
    EXPECT_GE(tintOffset, 16);

    const size_t accountedBefore = GetRegisteredExternalAllocationTotal();
    ConstantBuffersGLES buffers;
    GpuProgramParameters again;
    BindGlslUniforms(state, program.GetProgram(0), again, &buffers);
    ASSERT_EQ(1u, buffers.Count());
    EXPECT_EQ(accountedBefore + size_t(block.size), GetRegisteredExternalAllocationTotal());
    const int position = buffers.Find(GetPropertyID("Tint"), block.bindIndex, block.size);
    ASSERT_EQ(0, position);

    const float green[4] = {0, 1, 0, 1};
    buffers.SetBytes(position, tintOffset, green, 16);
    buffers.UploadAndBind();
    EXPECT_FALSE(buffers.IsDirty(position));
    buffers.SetBytes(position, tintOffset, green, 16);
    EXPECT_FALSE(buffers.IsDirty(position)); // the same bytes need no upload
    {
        LogCapture log;
        // Writing 16 bytes at size - 8 would end 8 bytes past the block. The write is refused with
        // a message and does not mark the buffer for upload.
        buffers.SetBytes(position, block.size - 8, green, 16);
        EXPECT_TRUE(log.Contains("outside the buffer"));
        EXPECT_FALSE(buffers.IsDirty(position));
    }

    ReadbackTarget target(4, 4);
    glUseProgram(program.GetProgram(0));
    // One triangle with corners at (-1, -1), (3, -1) and (-1, 3) covers the whole clip square. The
    // draw call reads the array from client memory.
    const float positions[] = {-1, -1, 0, 1, 3, -1, 0, 1, -1, 3, 0, 1};
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, positions);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDisableVertexAttribArray(0);
    // 0xFF00FF00 is opaque green in AABBGGRR order, the value written to tint.
    EXPECT_EQ(0xFF00FF00u, target.Pixel(2, 2));

    // Clearing takes the block's bytes out of the external allocation total again.
    buffers.Clear();
    EXPECT_EQ(accountedBefore, GetRegisteredExternalAllocationTotal());
    EXPECT_EQ(GL_NO_ERROR, glGetError());
}

TEST_F(ConstantBuffers, GeneratedProgramsTakeTheirMatricesFromBlocks)
{
    // The fixed-function generator declares its matrices in "_ffTransform" and "_ffUVTransform".
    GlslGpuProgramGLES program(state,
                               "#version 300 es\n#ifdef VERTEX\nin highp vec4 _glesVertex;\n"
                               "uniform _ffTransform {\n     highp mat4 glstate_matrix_mvp;\n};\n"
                               "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
                               "#ifdef FRAGMENT\nout lowp vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n",
                               params, bindings, "Transform");
    ASSERT_TRUE(program.IsSupported());
    ASSERT_EQ(1u, params.GetConstantBuffers().size());
    EXPECT_STREQ("_ffTransform", FastPropertyName::GetName(params.GetConstantBuffers()[0].nameID));
    // The per-draw matrix is the device's: a built-in entry naming its block, not a member.
    EXPECT_TRUE(params.GetConstantBuffers()[0].values.empty());
    const BuiltinShaderParamIndices::Entry& mvp = params.GetBuiltinIndices().entries[0];
    EXPECT_EQ(0, mvp.gpuIndex);
    EXPECT_EQ(4, mvp.rows);
    EXPECT_EQ(GetPropertyID("_ffTransform"), mvp.constantBufferID);
}
