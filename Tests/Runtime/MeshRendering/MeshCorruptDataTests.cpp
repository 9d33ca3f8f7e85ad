#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Serialize/TransferUtility.h"
#include "Tests/Runtime/MeshRendering/MeshTestFixture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
class MeshRenderingCorruptData : public MeshTest
{
};

// Every four-byte word of a raw and a compressed mesh overwritten with values that make counts,
// sizes, formats and indices go wrong: each read reports or succeeds, never crashes, and leaves a
// mesh whose channels lie inside its buffer (checked by the sanitizer builds).
TEST_F(MeshRenderingCorruptData, OverwrittenWordsNeverBreakTheReader)
{
    for (int compression : {0, 2})
    {
        Mesh* mesh = MakeMesh();
        mesh->GetSkinInfluences().assign(5, BoneInfluence{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}});
        FillTestVertices(*mesh, 5, kVertexChannelMaskAll);
        mesh->GetBindposes().resize(2);
        mesh->GetIndexBuffer().assign(18, 1);
        mesh->GetSubMeshes()[0].indexCount = 9;
        mesh->SetMeshCompression(compression);
        std::vector<uint8_t> original;
        WriteObjectToVector(*mesh, original);

        for (uint32_t spoiler : {0xFFFFFFFFu, 0x7FFFFFFFu, 0x00010000u, 0x3Fu, 0x21u})
            for (size_t at = 0; at + 4 <= original.size(); at += 4)
            {
                std::vector<uint8_t> bytes = original;
                std::memcpy(&bytes[at], &spoiler, 4);
                Mesh* copy = MakeMesh();
                LogCapture log;
                ReadObjectFromVector(*copy, bytes);
                copy->AwakeFromLoad(kDefaultAwakeFromLoad);
                const VertexData& data = copy->GetVertexData();
                for (int c = 0; c < kMaxVertexChannels; ++c)
                    if (data.HasChannel(c) && data.GetVertexCount() > 0)
                    {
                        const ChannelInfo& channel = data.GetChannel(c);
                        const StreamInfo& stream = data.GetStream(channel.stream);
                        ASSERT_LE(stream.offset + channel.offset +
                                      uint64_t(stream.stride) * (data.GetVertexCount() - 1) + channel.GetElementSize(),
                                  data.GetDataSize())
                            << "word " << at / 4;
                    }
                IndexArray triangles;
                copy->GetTriangles(triangles);
                copy->GetBoneBounds();
                copy->GetSkin(2);
                DestroySingleObject(copy);
            }
    }
}
} // namespace
