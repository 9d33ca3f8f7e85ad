/*
 * Checks what a Mesh uploads to its device buffer, when it uploads again or deletes that buffer,
 * and which users hear of changes. A test edits the mesh, asks for the buffer through Buffer(),
 * and then reads the counters of the RecordingVBO, which keeps vertex and index uploads apart.
 * MeshUserMessageTest adds a message handler, so components linked by their nodes log the messages
 * they receive. One-frame users are called directly and log into a vector owned by the test.
 */
#include <cstring>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Geometry/VBO.h"
#include "Runtime/Objects/Scene/Component.h"
#include "Runtime/Objects/Scene/MessageHandler.h"
#include "Tests/Runtime/MeshRendering/MeshDeviceTest.h"

namespace
{
typedef MeshDeviceTest MeshBufferTest;

// A component that records which mesh messages reach it.
class MeshTestUser : public Norvo::Component
{
    NORVO_DECLARE_OBJECT_CLASS(MeshTestUser, 23, Norvo::Component)

  public:
    explicit MeshTestUser(MemLabel label) : Norvo::Component(label), node(this) {}
    static void Heard(Object* receiver, int messageID, MessagePayload& payload)
    {
        // An entry is the label, a space and the message name. A payload without a mesh adds a
        // suffix, so it fails the exact comparisons below.
        s_Log.push_back(static_cast<MeshTestUser*>(receiver)->label + " " +
                        GetMessageHandler()->GetMessageName(messageID) +
                        (payload.GetObject<Mesh>() ? "" : " without mesh"));
    }
    MeshObjectUserNode node;
    std::string label;
    // Shared by the users of a test, so the entries also show the order in which different users
    // were told.
    static std::vector<std::string> s_Log;
};
std::vector<std::string> MeshTestUser::s_Log;

class MeshUserMessageTest : public MeshDeviceTest
{
  protected:
    void SetUp() override
    {
        MeshDeviceTest::SetUp();
        NORVO_REGISTER_CLASS(MeshTestUser);
        Object::InitializeAllClasses();
        CreateMessageHandler();
        // Handlers are registered after the message handler is created and before its tables are
        // built from them.
        for (const MessageDescriptor* message : {&Messages::kDidModifyMesh, &Messages::kDidModifyMeshDelete})
            RegisterMessageHandler(MeshTestUser::kClassID, *message, &MeshTestUser::Heard, message->parameterClassID);
        BuildMessageHandlerTables();
        // The log is static and outlives a test; without this, entries from the previous one would
        // spoil the comparison.
        MeshTestUser::s_Log.clear();
    }
    void TearDown() override
    {
        // The base teardown goes first, so a message sent during it still finds the message
        // handler.
        MeshDeviceTest::TearDown();
        DestroyMessageHandler();
    }
    MeshTestUser* MakeUser(const char* name)
    {
        MeshTestUser* user = static_cast<MeshTestUser*>(
            Object::Produce(MeshTestUser::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        user->label = name;
        return user;
    }
};
} // namespace

NORVO_IMPLEMENT_OBJECT_CLASS(MeshTestUser)

TEST_F(MeshUserMessageTest, ObjectUsersHearChangesAndDeletionInTheOrderTheyJoined)
{
    Mesh* mesh = MakeMesh();
    MeshTestUser* a = MakeUser("A");
    MeshTestUser* b = MakeUser("B");
    mesh->AddObjectUser(a->node);
    mesh->AddObjectUser(b->node);
    // Marks positions dirty without changing a value; that alone is enough for both users to be
    // told.
    mesh->SetChannelsDirty(kVertexChannelMaskVertex, false);
    mesh->ReleaseResources();
    // One notice goes to both users before the next starts, hence A, B, A, B rather than A, A, B,
    // B.
    EXPECT_EQ((std::vector<std::string>{"A OnDidModifyMesh", "B OnDidModifyMesh", "A OnDidModifyMeshDelete",
                                        "B OnDidModifyMeshDelete"}),
              MeshTestUser::s_Log);
}

TEST_F(MeshUserMessageTest, NewTexCoordsReachOnlyUsersThatWantThemAndStillUpload)
{
    const uint32_t channels = kVertexChannelMaskVertex | kVertexChannelMaskTexCoord0;
    Mesh* mesh = MakeQuad(channels);
    RecordingVBO& vbo = Buffer(*mesh, channels);
    MeshTestUser* wants = MakeUser("A");
    MeshTestUser* quiet = MakeUser("B");
    quiet->node.SetWantsTexCoordNotices(false);
    mesh->AddObjectUser(wants->node);
    mesh->AddObjectUser(quiet->node);
    const Vector2f uv[] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(1, 1), Vector2f(0, 1)};
    // Four coordinates for four vertices in a channel the mesh already has: the values change but
    // the layout stays, so B, which declined such notices, is not told.
    mesh->SetUv(0, uv, 4);
    EXPECT_EQ((std::vector<std::string>{"A OnDidModifyMesh"}), MeshTestUser::s_Log) << "new values in a kept channel";
    EXPECT_EQ(&vbo, &Buffer(*mesh, channels));
    EXPECT_EQ(2, vbo.vertexUploads) << "the new coordinates are drawn all the same";

    MeshTestUser::s_Log.clear();
    // Two layout changes: the first call adds the second coordinate set and the empty one removes
    // it. Each is heard by A and B, which makes four entries.
    mesh->SetUv(1, uv, 4);
    mesh->SetUv(1, nullptr, 0);
    EXPECT_EQ(
        (std::vector<std::string>{"A OnDidModifyMesh", "B OnDidModifyMesh", "A OnDidModifyMesh", "B OnDidModifyMesh"}),
        MeshTestUser::s_Log)
        << "a channel added or removed changes the layout: everyone hears";

    MeshTestUser::s_Log.clear();
    const Vector3f positions[] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(2, 2, 0), Vector3f(0, 2, 0)};
    // The count stays at four and no channel is added, yet B hears this: its opt-out covers
    // texture coordinates, not positions.
    mesh->SetVertices(positions, 4);
    EXPECT_EQ((std::vector<std::string>{"A OnDidModifyMesh", "B OnDidModifyMesh"}), MeshTestUser::s_Log);
}

TEST_F(MeshBufferTest, MeshWithoutIndicesHasNoBuffer)
{
    Mesh* mesh = MakeMesh();
    FillTestVertices(*mesh, 3, kVertexChannelMaskVertex);
    EXPECT_EQ(nullptr, mesh->GetSharedVBO(kVertexChannelMaskVertex));
    // Not only is null returned, the device was never asked to create a buffer.
    EXPECT_TRUE(m_Device.Created().empty());
}

TEST_F(MeshBufferTest, UploadsOnlyWhatChanged)
{
    Mesh* mesh = MakeQuad();
    RecordingVBO& vbo = Buffer(*mesh);
    EXPECT_EQ(1, vbo.vertexUploads);
    EXPECT_EQ(1, vbo.indexUploads);
    EXPECT_EQ((std::vector<uint16_t>{0, 1, 2, 0, 2, 3}), vbo.indices);
    // The mask holds one bit per topology used, here just the triangle bit.
    EXPECT_EQ(1u << kTopologyTriangles, vbo.topologyMask);

    // Asking again for what is uploaded costs nothing.
    Buffer(*mesh);
    EXPECT_EQ(1, vbo.vertexUploads);
    EXPECT_EQ(1, vbo.indexUploads);

    // Dirtying a vertex channel costs one vertex upload at the next request and leaves the index
    // count at 1.
    mesh->SetChannelsDirty(kVertexChannelMaskVertex, false);
    EXPECT_EQ(&vbo, &Buffer(*mesh));
    EXPECT_EQ(2, vbo.vertexUploads);
    EXPECT_EQ(1, vbo.indexUploads);

    SetIndices(*mesh, {2, 1, 0});
    Buffer(*mesh);
    EXPECT_EQ(2, vbo.vertexUploads);
    EXPECT_EQ(2, vbo.indexUploads);
    EXPECT_EQ((std::vector<uint16_t>{2, 1, 0}), vbo.indices);
    // The edits above went into the same buffer; none of them made a second one.
    EXPECT_EQ(1u, m_Device.Created().size());
}

// The mesh has normals from the start, but the first request wants only positions. Asking for
// normals widens the buffer's channels to the union of both requests, and asking for them a second
// time uploads nothing.
TEST_F(MeshBufferTest, NewlyWantedChannelUploadsVerticesAgain)
{
    Mesh* mesh = MakeQuad(kVertexChannelMaskVertex | kVertexChannelMaskNormal);
    RecordingVBO& vbo = Buffer(*mesh);
    Buffer(*mesh, kVertexChannelMaskNormal);
    EXPECT_EQ(2, vbo.vertexUploads);
    EXPECT_EQ(kVertexChannelMaskVertex | kVertexChannelMaskNormal, mesh->GetBufferChannels());
    // Every present channel is described, whatever was asked for.
    EXPECT_EQ(3, vbo.vertexLayout.channels[kVertexChannelNormal].dimension);
    Buffer(*mesh, kVertexChannelMaskNormal);
    EXPECT_EQ(2, vbo.vertexUploads);
}

TEST_F(MeshBufferTest, RemovingAllIndicesDeletesTheBuffer)
{
    Mesh* mesh = MakeQuad();
    Buffer(*mesh);
    SetIndices(*mesh, {});
    EXPECT_EQ(nullptr, mesh->GetSharedVBO(kVertexChannelMaskVertex));
    EXPECT_EQ(1, m_Device.DeletedCount());
    // The recorder keeps a deleted buffer in its list, so its flag can still be read here.
    EXPECT_TRUE(m_Device.Created()[0]->deleted);
}

TEST_F(MeshBufferTest, ReleasingTheMeshDeletesItsBufferAndTheNextOneGetsEverything)
{
    Mesh* mesh = MakeQuad();
    Buffer(*mesh);
    mesh->ReleaseResources();
    EXPECT_EQ(1, m_Device.DeletedCount());
    RecordingVBO& fresh = Buffer(*mesh);
    // The second buffer starts with no contents, so it takes vertices and indices although neither
    // was edited since the first upload.
    EXPECT_NE(m_Device.Created()[0], &fresh);
    EXPECT_EQ(1, fresh.vertexUploads);
    EXPECT_EQ(1, fresh.indexUploads);
    EXPECT_EQ(6u, fresh.indices.size());
}

// The quad is made with positions only, so the colours found here were added to the mesh by the
// request itself, before the upload: the uploaded size equals the grown vertex data.
TEST_F(MeshBufferTest, WantedColoursAddAWhiteColourChannelToTheMesh)
{
    Mesh* mesh = MakeQuad();
    RecordingVBO& vbo = Buffer(*mesh, kVertexChannelMaskVertex | kVertexChannelMaskColor);
    ASSERT_TRUE(mesh->GetVertexData().HasChannel(kVertexChannelColor));
    StrideIterator<uint32_t> colors = mesh->GetVertexData().MakeStrideIterator<uint32_t>(kVertexChannelColor);
    for (int v = 0; v < 4; ++v)
        EXPECT_EQ(0xFFFFFFFFu, colors[v]);
    // A colour is one packed 32-bit value, hence dimension 1 and not 4.
    EXPECT_EQ(1, vbo.vertexLayout.channels[kVertexChannelColor].dimension);
    EXPECT_EQ(mesh->GetVertexData().GetDataSize(), vbo.vertexBytes.size());
}

TEST_F(MeshBufferTest, SecondCoordinatesReadTheFirstWhenAbsent)
{
    Mesh* mesh = MakeQuad(kVertexChannelMaskVertex | kVertexChannelMaskTexCoord0);
    RecordingVBO& vbo = Buffer(*mesh);
    const VertexChannelRecord& uv = vbo.vertexLayout.channels[kVertexChannelTexCoord0];
    const VertexChannelRecord& uv2 = vbo.vertexLayout.channels[kVertexChannelTexCoord1];
    // Both records must match byte for byte, so a shader reading the second set fetches the first
    // set's data.
    EXPECT_EQ(0, std::memcmp(&uv, &uv2, sizeof(uv)));
    EXPECT_TRUE(vbo.vertexLayout.streams[uv.stream].channelMask & kVertexChannelMaskTexCoord1);
    // The mesh itself keeps no second set.
    EXPECT_FALSE(mesh->GetVertexData().HasChannel(kVertexChannelTexCoord1));
}

TEST_F(MeshBufferTest, MeshWithoutCpuCopyIsNeverUploadedAgain)
{
    Mesh* mesh = MakeQuad();
    RecordingVBO& vbo = Buffer(*mesh);
    mesh->SetIsReadable(false);
    // Dirty channels and a request for more channels would each cause an upload on a readable
    // mesh; here both counts stay at 1.
    mesh->SetChannelsDirty(kVertexChannelMaskVertex, true);
    Buffer(*mesh, kVertexChannelMaskAll);
    EXPECT_EQ(1, vbo.vertexUploads);
    EXPECT_EQ(1, vbo.indexUploads);
}

TEST_F(MeshBufferTest, DynamicMeshUsesDynamicModesAndReuploadsLostVertices)
{
    Mesh* mesh = MakeQuad();
    mesh->MarkDynamic();
    RecordingVBO& vbo = Buffer(*mesh);
    EXPECT_EQ(kStreamModeWriteDiscard, vbo.GetStreamMode(0));
    EXPECT_TRUE(vbo.AreIndicesDynamic());
    // Simulates the device losing the vertex contents. Nothing in the mesh is dirty, so the second
    // vertex upload comes from this flag alone, and the indices are not sent again.
    vbo.lost = true;
    Buffer(*mesh);
    EXPECT_EQ(2, vbo.vertexUploads);
    EXPECT_EQ(1, vbo.indexUploads);
}

TEST_F(MeshBufferTest, CopyToVBOFillsAnotherBufferAndLeavesTheMeshDirty)
{
    Mesh* empty = MakeMesh();
    RecordingVBO other;
    // A mesh with no vertices and indices has nothing to copy: the call returns false and leaves
    // the target untouched.
    EXPECT_FALSE(empty->CopyToVBO(kVertexChannelMaskVertex, other));
    EXPECT_EQ(0, other.vertexUploads);

    Mesh* mesh = MakeQuad();
    EXPECT_TRUE(mesh->CopyToVBO(kVertexChannelMaskVertex, other));
    EXPECT_EQ(1, other.vertexUploads);
    EXPECT_EQ(6u, other.indices.size());
    // The dirty flags concern the mesh's own buffer, which received nothing, so a copy into
    // another buffer must not clear them.
    EXPECT_TRUE(mesh->GetVerticesDirty());
    EXPECT_TRUE(mesh->GetIndicesDirty());
}

TEST_F(MeshBufferTest, IntermediateUsersHearInOrderAndMayLeaveWhileTold)
{
    std::vector<std::string> log;
    RecordingIntermediateUser a(log, "a"), b(log, "b"), c(log, "c");
    Mesh* mesh = MakeMesh();
    mesh->AddIntermediateUser(a.node);
    mesh->AddIntermediateUser(b.node);
    mesh->AddIntermediateUser(c.node);
    // Linking again moves the node to the end.
    mesh->AddIntermediateUser(a.node);
    b.unlinkWhenTold = true;
    mesh->NotifyIntermediateUsers(Mesh::kIntermediateBoundsChanged);
    mesh->NotifyIntermediateUsers(Mesh::kIntermediateBoundsChanged);
    // Relinking a gives the order b, c, a. The first round tells all three, and b unlinks itself
    // while the list is being walked without c being skipped; the second round tells c and a.
    EXPECT_EQ((std::vector<std::string>{"b bounds", "c bounds", "a bounds", "c bounds", "a bounds"}), log);

    log.clear();
    mesh->ReleaseResources();
    // Having left the list, b does not hear of the deletion.
    EXPECT_EQ((std::vector<std::string>{"c deleted", "a deleted"}), log);
}

TEST_F(MeshBufferTest, DestroyedMeshDetachesItsUsers)
{
    std::vector<std::string> log;
    RecordingIntermediateUser a(log, "a");
    Mesh* mesh = MakeMesh();
    mesh->AddIntermediateUser(a.node);
    DestroySingleObject(mesh);
    // The user outlives the mesh here, so its node must be unlinked by the destruction or it would
    // point into a list that is gone.
    EXPECT_FALSE(a.node.IsInList());
}
