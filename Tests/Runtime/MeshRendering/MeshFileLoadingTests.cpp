/*
 * Writes a raw and a compressed mesh into one serialized file in a temporary folder and loads both
 * back through a persistent manager. The fixture makes that folder the base path, so the test
 * writes with the full path but looks the file up as plain level0. The raw mesh has to come back
 * byte for byte, the compressed one within a small tolerance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Tests/Runtime/MeshRendering/MeshTestFixture.h"
#include "tools/SerializedFileWriter/SerializedFileWriter.h"

namespace
{
class MeshRenderingFileLoading : public MeshTest
{
  protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        // mkdtemp writes the unique name over the X characters, so this has to be a writable
        // array, not a pointer to a literal.
        char pattern[] = "/tmp/norvo-mesh-test-XXXXXX";
        m_Folder = mkdtemp(pattern);
        SetBasePath(m_Folder);
    }
    void TearDown() override
    {
        MeshTest::TearDown();
        // rmdir removes only an empty folder, so the file has to go first.
        unlink((m_Folder + "/level0").c_str());
        rmdir(m_Folder.c_str());
    }
    std::string m_Folder;
};

// The road the player takes: a mesh written into a serialized file, found by path and file id, read
// and woken by the persistent manager.
TEST_F(MeshRenderingFileLoading, CompressedAndRawMeshesLoadFromASerializedFile)
{
    Mesh* raw = MakeMesh();
    FillTestVertices(*raw, 30, kVertexChannelMaskAll);
    raw->SetName("Raw");
    Mesh* compressed = MakeMesh();
    FillTestVertices(*compressed, 30, kVertexChannelMaskVertex | kVertexChannelMaskTexCoord0);
    compressed->SetMeshCompression(1);
    std::vector<uint8_t> rawBytes(raw->GetVertexData().GetDataPtr(),
                                  raw->GetVertexData().GetDataPtr() + raw->GetVertexData().GetDataSize());
    {
        SerializedFileWriter writer;
        writer.AddObject(1, *raw);
        writer.AddObject(2, *compressed);
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/level0"));
    }

    PathNamePersistentManager manager;
    Mesh* loadedRaw = dynamic_cast<Mesh*>(PPtrDereference(manager.GetInstanceIDFromPathAndFileID("level0", 1)));
    Mesh* loadedCompressed = dynamic_cast<Mesh*>(PPtrDereference(manager.GetInstanceIDFromPathAndFileID("level0", 2)));
    // dynamic_cast gives null for a null object as well as for one of another class, so these two
    // checks cover both.
    ASSERT_NE(loadedRaw, nullptr);
    ASSERT_NE(loadedCompressed, nullptr);
    EXPECT_STREQ(loadedRaw->GetName(), "Raw");
    ASSERT_EQ(loadedRaw->GetVertexData().GetDataSize(), rawBytes.size());
    EXPECT_EQ(std::memcmp(loadedRaw->GetVertexData().GetDataPtr(), rawBytes.data(), rawBytes.size()), 0);
    EXPECT_NE(loadedRaw->GetInternalMeshID(), 0); // woken after loading
    ASSERT_EQ(loadedCompressed->GetVertexCount(), 30u);
    // Vertex 29 is the last of the 30, where FillTestVertices puts z at 5, the top of its range.
    Vector3f expected = compressed->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[29];
    Vector3f got = loadedCompressed->GetVertexData().MakeStrideIterator<Vector3f>(kVertexChannelVertex)[29];
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
}
} // namespace
