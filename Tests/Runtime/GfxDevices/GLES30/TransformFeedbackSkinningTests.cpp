/*
 * Skins vertices on the GPU with transform feedback and compares the result with the engine's CPU
 * skinning. A skinning record gets its layout and destination buffer first, then source vertices
 * with bone influences, then bone poses; after that its method can be checked and SkinOnGPU writes
 * the destination stream, which is mapped and read back. The capability record steers which method
 * is chosen, so the tests set its limits before supplying poses. Further tests cover bone count
 * rounding, skipped uploads, the missing capability and a lost context.
 */
#include "Runtime/GfxDevices/GLES30/TransformFeedbackSkinningInfo.h"

#include <cmath>
#include <cstring>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/GLES/GLESShellServices.h"
#include "Runtime/GfxDevices/GLES30/GLES3VBO.h"
#include "Runtime/GfxDevices/GLES30/TransformFeedbackMethodsGLES30.h"
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"

namespace
{
// Tightly packed into 40 bytes: normal at 12, tangent at 24. The destination channels and the CPU
// skinning setup repeat these offsets as plain numbers, so a change here has to be made there too.
struct SkinVertex
{
    float position[3];
    float normal[3];
    float tangent[4];
};

// One bit per channel. The tests that skin positions alone pass just 1.
const uint32_t kPositionNormalTangent = 1u | 2u | 32u;
const int kVertexCount = 24;
// Not a multiple of eight, so the rounding up to 16 applies, and fewer than the vertices, so v %
// kBones reaches each bone.
const int kBones = 13;

// Bone b: a rotation about a tilted axis by 0.3 b radians, a translation and, for odd bones, a
// uniform scale, so blending different bones really mixes them.
std::vector<Matrix4x4f> Poses()
{
    std::vector<Matrix4x4f> poses(kBones);
    for (int b = 0; b < kBones; ++b)
    {
        // Bone 0 has angle 0 and scale 1, bone 3 an angle of 0.9, scale 1.5 and the translation
        // (0.3, -0.15, 0.25).
        const float angle = 0.3f * float(b), c = std::cos(angle), s = std::sin(angle);
        const float scale = (b & 1) ? 1.5f : 1.0f;
        Matrix4x4f& m = poses[size_t(b)];
        m.Get(0, 0) = c * scale;
        m.Get(0, 1) = -s * scale;
        m.Get(1, 0) = s * scale;
        m.Get(1, 1) = c * scale;
        m.Get(2, 2) = scale;
        m.Get(0, 3) = 0.1f * float(b);
        m.Get(1, 3) = -0.05f * float(b);
        m.Get(2, 3) = 0.25f;
    }
    return poses;
}

std::vector<SkinVertex> SourceVertices()
{
    std::vector<SkinVertex> vertices(kVertexCount);
    for (int v = 0; v < kVertexCount; ++v)
    {
        const float t = float(v) * 0.37f;
        SkinVertex& out = vertices[size_t(v)];
        out.position[0] = std::cos(t);
        out.position[1] = std::sin(t * 1.3f);
        out.position[2] = 0.1f * float(v);
        // The squares add up to 1 + 0.25 for any t, so the length is about 1.118 and the division
        // below cannot meet a zero.
        const float n[3] = {std::sin(t), 0.5f, std::cos(t)};
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int i = 0; i < 3; ++i)
            out.normal[i] = n[i] / length;
        // Swapping x and z with one sign changed makes the tangent perpendicular to the normal. It
        // is shorter than 1, about 0.894, which the comparison evens out by normalising.
        out.tangent[0] = out.normal[2];
        out.tangent[1] = 0;
        out.tangent[2] = -out.normal[0];
        // Alternating signs, so that a w that is dropped or replaced by a constant shows on half
        // of the vertices.
        out.tangent[3] = (v & 1) ? 1.0f : -1.0f;
    }
    return vertices;
}

// The influences of each vertex for 1, 2 or 4 bones a vertex, as the mesh supplies them.
std::vector<uint8_t> Influences(int bonesPerVertex)
{
    std::vector<uint8_t> bytes;
    for (int v = 0; v < kVertexCount; ++v)
    {
        if (bonesPerVertex == 1)
        {
            // With one bone the stream carries just a 32-bit index and no weight.
            const int32_t index = v % kBones;
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&index),
                         reinterpret_cast<const uint8_t*>(&index) + 4);
        }
        else if (bonesPerVertex == 2)
        {
            // Vertex 1 blends bones 1 and 8 with 0.7 and 0.3.
            BoneInfluence2 influence = {{0.7f, 0.3f}, {v % kBones, (v * 5 + 3) % kBones}};
            if (v % 6 == 0)
                influence.weight[0] = 1.0f, influence.weight[1] = 0.0f; // an unused second bone
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&influence),
                         reinterpret_cast<const uint8_t*>(&influence) + sizeof(influence));
        }
        else
        {
            // The weights add up to 1. Vertex 2 uses bones 2, 6, 7 and 12. A bone may repeat:
            // vertex 12 gets bones 12, 3, 11 and 12, so bone 12 counts with 0.4 + 0.1.
            const BoneInfluence influence = {{0.4f, 0.3f, 0.2f, 0.1f},
                                             {v % kBones, (v + 4) % kBones, (v * 3 + 1) % kBones, 12}};
            bytes.insert(bytes.end(), reinterpret_cast<const uint8_t*>(&influence),
                         reinterpret_cast<const uint8_t*>(&influence) + sizeof(influence));
        }
    }
    return bytes;
}

// Scales the first three components and leaves a tangent's w alone. The vector must not have
// length zero.
void Normalize(float* v)
{
    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int i = 0; i < 3; ++i)
        v[i] /= length;
}

// The callback takes no argument from the test, so this flag is how the test tells it what to
// report.
bool s_Recreated = false;
void QueryRecreatedContext(bool* usable, bool* recreated)
{
    *usable = true;
    *recreated = s_Recreated;
}

// A skinning method together with the capability values that should make the device choose it.
struct MethodCase
{
    const char* name;
    TFMethodKind kind;
    int32_t maxVertexUniformComponents; // small values rule the plain uniform array out
    bool useUniformBufferSkinning;
};

class TransformFeedbackSkinning : public GLES30Device
{
  protected:
    // A destination buffer whose stream 0 has the skinned layout.
    GLES3VBO* Destination()
    {
        // The second number is the byte offset in the vertex and the last the component count,
        // matching SkinVertex. Only the layout and the vertex count are given, no vertex data,
        // since skinning writes the contents.
        VertexBufferData data{};
        data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
        data.channels[kShaderChannelTangent] = {0, 24, 0, 4};
        data.streams[0].channelMask = kPositionNormalTangent;
        data.streams[0].stride = sizeof(SkinVertex);
        data.vertexCount = kVertexCount;
        VBO* vbo = device->CreateVBO();
        // Recorded in the fixture's list; the tests do not delete the buffer themselves.
        vbos.push_back(vbo);
        vbo->SetStreamMode(0, kStreamModeWriteDiscard);
        vbo->UploadVertices(data);
        return static_cast<GLES3VBO*>(vbo);
    }
    static std::vector<SkinVertex> ReadStream0(const GLES3VBO& vbo)
    {
        // A stream can move between buffers, so the one to read is looked up by the current slot
        // on each call.
        const DataBufferGLES30* buffer = vbo.GetStreamBuffer(0, vbo.GetCurrentSlot(0));
        std::vector<SkinVertex> out(kVertexCount);
        // The copy target keeps the read apart from the vertex and transform feedback bindings.
        glBindBuffer(GL_COPY_READ_BUFFER, buffer->GetName());
        // Mapped without the unsynchronized flag, so GL completes the pending skinning writes
        // before the data is read.
        const void* mapped =
            glMapBufferRange(GL_COPY_READ_BUFFER, 0, GLsizeiptr(out.size() * sizeof(SkinVertex)), GL_MAP_READ_BIT);
        // If mapping fails the vertices stay zero, and the comparison reports the difference.
        if (mapped != nullptr)
            std::memcpy(out.data(), mapped, out.size() * sizeof(SkinVertex));
        glUnmapBuffer(GL_COPY_READ_BUFFER);
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        return out;
    }
};
} // namespace

// The GPU result of every matrix method and every bone count per vertex against the engine's CPU
// skinning: positions within 1e-4, normals and tangent directions (which the shader normalises,
// the CPU does not) within 1e-4 after normalising the CPU's, tangent w exactly.
TEST_F(TransformFeedbackSkinning, MatchesTheCPUSkinningForEveryMethod)
{
    // The 13 bones round up to 16, at three vec4 rows each 192 components: 4096 has room for that,
    // 40 does not. With the array ruled out, the last flag decides between the uniform block and
    // the bone texture.
    const MethodCase methods[] = {{"uniform array", kTFMethodUniform, 4096, true},
                                  {"uniform block", kTFMethodUniformBuffer, 40, true},
                                  {"bone texture", kTFMethodTexture, 40, false}};
    const std::vector<Matrix4x4f> poses = Poses();
    const std::vector<SkinVertex> source = SourceVertices();
    for (const MethodCase& method : methods)
    {
        for (int bonesPerVertex : {1, 2, 4})
        {
            SCOPED_TRACE(std::string(method.name) + ", bones per vertex " + std::to_string(bonesPerVertex));
            GraphicsCapsGLES30& caps = GetGraphicsCapsGLES30();
            caps.maxVertexUniformComponents = method.maxVertexUniformComponents;
            caps.useUniformBufferSkinning = method.useUniformBufferSkinning;
            const std::vector<uint8_t> influences = Influences(bonesPerVertex);

            GLES3VBO* destination = Destination();
            GPUSkinningInfo* info = device->CreateGPUSkinningInfo();
            ASSERT_NE(nullptr, info);
            info->SetVertexCount(kVertexCount);
            info->SetChannelMask(kPositionNormalTangent);
            info->SetStride(sizeof(SkinVertex));
            info->SetBonesPerVertex(uint32_t(bonesPerVertex));
            info->SetDestVBO(destination);
            LogCapture log;
            device->UpdateSkinSourceData(info, source.data(), influences.data(), true);
            // The matrices lie one after another in the vector, so the first one's data pointer
            // covers all 13.
            device->UpdateSkinBonePoses(info, kBones, poses[0].m_Data);
            const TFMethod* chosen = static_cast<TransformFeedbackSkinningInfo*>(info)->GetMethod();
            ASSERT_NE(nullptr, chosen);
            // Without this check a method that was never selected could pass on the results of
            // another.
            EXPECT_EQ(method.kind, chosen->GetKind());
            // The true makes the queued skinning run now, so the destination can be read right
            // after.
            device->SkinOnGPU(info, true);
            EXPECT_EQ(0u, log.Count()) << log.All();
            EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
            const std::vector<SkinVertex> gpu = ReadStream0(*destination);

            std::vector<SkinVertex> cpu(kVertexCount);
            // The same source, influences and poses go through the CPU path, written to separate
            // memory with the same layout.
            SkinMeshInfo skin;
            skin.bonesPerVertex = bonesPerVertex;
            skin.influences = influences.data();
            skin.boneCount = kBones;
            skin.sourceVertices = source.data();
            skin.destinationVertices = cpu.data();
            skin.sourceStride = skin.destinationStride = sizeof(SkinVertex);
            skin.normalOffset = 12;
            skin.tangentOffset = 24;
            skin.skinNormals = skin.skinTangents = true;
            skin.vertexCount = kVertexCount;
            // The field is a non-const pointer, but the matrices are shared by the remaining cases
            // and must stay unchanged.
            skin.boneMatrices = const_cast<Matrix4x4f*>(poses.data());
            SkinVerticesGeneric(skin);

            for (int v = 0; v < kVertexCount; ++v)
            {
                SCOPED_TRACE(v);
                SkinVertex expected = cpu[size_t(v)];
                // Odd bones scale by 1.5, so the CPU's blended normals and tangents are not unit
                // length while the shader's are.
                Normalize(expected.normal);
                Normalize(expected.tangent);
                for (int i = 0; i < 3; ++i)
                {
                    EXPECT_NEAR(expected.position[i], gpu[size_t(v)].position[i], 1e-4f);
                    EXPECT_NEAR(expected.normal[i], gpu[size_t(v)].normal[i], 1e-4f);
                    EXPECT_NEAR(expected.tangent[i], gpu[size_t(v)].tangent[i], 1e-4f);
                }
                // w is a sign that skinning passes through without arithmetic, so it has to match
                // exactly.
                EXPECT_EQ(expected.tangent[3], gpu[size_t(v)].tangent[3]);
            }
            device->DeleteGPUSkinningInfo(info);
        }
    }
}

TEST_F(TransformFeedbackSkinning, BoneCountsRoundUpToEightAndAGrowingCountChoosesAgain)
{
    // The limit is 244 components. By the same formula 16 bones need 4 × (10 + 48) = 232 and fit,
    // while 24 need 4 × (10 + 72) = 328 and do not.
    GetGraphicsCapsGLES30().maxVertexUniformComponents = 4 * (10 + 3 * 17); // the array holds fewer than 17
    GLES3VBO* destination = Destination();
    TransformFeedbackSkinningInfo* info = static_cast<TransformFeedbackSkinningInfo*>(device->CreateGPUSkinningInfo());
    info->SetVertexCount(kVertexCount);
    info->SetChannelMask(1);
    info->SetStride(12);
    info->SetBonesPerVertex(1);
    info->SetDestVBO(destination);
    EXPECT_EQ(4u, info->GetSourceStrideFloats()) << "position and one index";
    // The pose values do not matter, as nothing is skinned here; the counts passed along with them
    // do.
    const std::vector<Matrix4x4f> poses(24);
    const std::vector<uint8_t> influences = Influences(1);
    std::vector<float> positions(kVertexCount * 3, 0.5f);
    info->UpdateSourceData(positions.data(), influences.data(), true);
    info->UpdateSourceBones(13, poses[0].m_Data);
    EXPECT_EQ(16u, info->GetBoneCount());
    EXPECT_EQ(kTFMethodUniform, info->GetMethod()->GetKind());
    // The bone count is written into the shader source as a constant, so another rounded count
    // needs another program.
    EXPECT_NE(std::string::npos,
              BuildTransformFeedbackVertexShader(1, 1, kTFMethodUniform, 16).find("max_bone_count = 16;"));
    // Taken before the count grows, so the checks below measure just the programs added from here
    // on.
    const size_t programs = GetTransformFeedbackProgramCount();
    info->UpdateSourceBones(24, poses[0].m_Data);
    EXPECT_EQ(24u, info->GetBoneCount());
    EXPECT_EQ(kTFMethodUniformBuffer, info->GetMethod()->GetKind()) << "24 bones no longer fit the array";
    EXPECT_EQ(programs + 1, GetTransformFeedbackProgramCount()) << "a program for the new key";
    info->UpdateSourceBones(20, poses[0].m_Data);
    EXPECT_EQ(programs + 1, GetTransformFeedbackProgramCount()) << "20 rounds to 24: the same program";
    device->DeleteGPUSkinningInfo(info);
}

TEST_F(TransformFeedbackSkinning, SourceDataIsUploadedOnlyWhenDirtyOrGrown)
{
    TransformFeedbackSkinningInfo* info = static_cast<TransformFeedbackSkinningInfo*>(device->CreateGPUSkinningInfo());
    info->SetVertexCount(2);
    info->SetChannelMask(1);
    info->SetStride(12);
    info->SetBonesPerVertex(1);
    const float first[6] = {1, 2, 3, 4, 5, 6}, second[6] = {7, 8, 9, 10, 11, 12};
    const int32_t bones[2] = {3, 4};
    info->UpdateSourceData(first, bones, false); // new storage: uploaded anyway
    info->UpdateSourceData(second, bones, false);
    // Two vertices of four floats: position, then the bone index. The second vertex therefore
    // starts at read[4].
    float read[8] = {};
    glBindBuffer(GL_COPY_READ_BUFFER, info->GetSourceBuffer());
    const void* mapped = glMapBufferRange(GL_COPY_READ_BUFFER, 0, sizeof(read), GL_MAP_READ_BIT);
    ASSERT_NE(nullptr, mapped);
    std::memcpy(read, mapped, sizeof(read));
    glUnmapBuffer(GL_COPY_READ_BUFFER);
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    EXPECT_EQ(1.0f, read[0]) << "not dirty: the second upload was skipped";
    int32_t index = 0;
    // The index is stored as integer bits in a float slot, so it is copied out and not converted.
    std::memcpy(&index, &read[3], 4);
    EXPECT_EQ(3, index);
    EXPECT_EQ(4.0f, read[4]);
    device->DeleteGPUSkinningInfo(info);
}

TEST_F(TransformFeedbackSkinning, NoSkinningRecordWithoutTheCapability)
{
    GetGraphicsCapsGLES30().hasTransformFeedbackSkinning = false;
    // With the capability off the device hands out null, so the delete and skin calls below have
    // to accept null and simply return.
    EXPECT_EQ(nullptr, device->CreateGPUSkinningInfo());
    device->DeleteGPUSkinningInfo(nullptr);
    device->SkinOnGPU(nullptr, true);
}

// After the context went, a record keeps none of its gone objects (nor a pooled bone buffer with a
// gone name): it skips skinning until its data comes again, then skins as before.
TEST_F(TransformFeedbackSkinning, ALostContextRebuildsTheRecordFromItsNextData)
{
    const MethodCase methods[] = {{"uniform array", kTFMethodUniform, 4096, true},
                                  {"uniform block", kTFMethodUniformBuffer, 40, true},
                                  {"bone texture", kTFMethodTexture, 40, false}};
    const std::vector<Matrix4x4f> poses = Poses();
    const std::vector<SkinVertex> source = SourceVertices();
    const std::vector<uint8_t> influences = Influences(2);
    for (const MethodCase& method : methods)
    {
        SCOPED_TRACE(method.name);
        GraphicsCapsGLES30& caps = GetGraphicsCapsGLES30();
        caps.maxVertexUniformComponents = method.maxVertexUniformComponents;
        caps.useUniformBufferSkinning = method.useUniformBufferSkinning;
        GLES3VBO* destination = Destination();
        TransformFeedbackSkinningInfo* info =
            static_cast<TransformFeedbackSkinningInfo*>(device->CreateGPUSkinningInfo());
        info->SetVertexCount(kVertexCount);
        info->SetChannelMask(kPositionNormalTangent);
        info->SetStride(sizeof(SkinVertex));
        info->SetBonesPerVertex(2);
        info->SetDestVBO(destination);
        device->UpdateSkinSourceData(info, source.data(), influences.data(), true);
        device->UpdateSkinBonePoses(info, kBones, poses[0].m_Data);
        device->SkinOnGPU(info, true);
        // The reference for the end of the loop, taken while the first context's objects still
        // exist.
        const std::vector<SkinVertex> before = ReadStream0(*destination);
        device->SkinOnGPU(info, false); // still queued when the context goes

        GLESShellServices shell;
        shell.queryContext = QueryRecreatedContext;
        SetGLESShellServices(shell);
        s_Recreated = true;
        // The device asks the shell callback, learns that the context was recreated and lets go of
        // its GL objects.
        ASSERT_TRUE(device->HandleInvalidState());
        // Both the flag and the services are put back at once, so that later calls and the next
        // method do not see another lost context.
        s_Recreated = false;
        SetGLESShellServices(GLESShellServices());
        EXPECT_EQ(0u, info->GetSourceBuffer());
        EXPECT_EQ(nullptr, info->GetMethod());
        EXPECT_EQ(0u, GetTransformFeedbackProgramCount());
        EXPECT_EQ(0u, DataBufferPoolGLES30::GetPool().GetFreeCount(kBufferDynamicUniforms));

        device->SkinOnGPU(info, true); // nothing to skin from yet
        EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
        // Passed as not dirty on purpose: the record has no source buffer any more, so it has to
        // upload anyway. The layout, bone count per vertex and destination are not set again, as
        // they outlive the context.
        device->UpdateSkinSourceData(info, source.data(), influences.data(), false);
        device->UpdateSkinBonePoses(info, kBones, poses[0].m_Data);
        ASSERT_NE(nullptr, info->GetMethod());
        EXPECT_EQ(method.kind, info->GetMethod()->GetKind());
        device->SkinOnGPU(info, true);
        EXPECT_EQ(unsigned(GL_NO_ERROR), glGetError());
        const std::vector<SkinVertex> after = ReadStream0(*destination);
        // Same inputs, method and driver, so the bytes are expected to be identical and no
        // tolerance is needed. ReadStream0 looks the buffer up afresh, since the destination's old
        // GL name is gone.
        EXPECT_EQ(0, std::memcmp(before.data(), after.data(), before.size() * sizeof(SkinVertex)));
        device->DeleteGPUSkinningInfo(info);
    }
}
