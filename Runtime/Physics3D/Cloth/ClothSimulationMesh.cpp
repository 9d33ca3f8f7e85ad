// The cloth base's building blocks: the simulated arrays from a Mesh, cooking, the kit description,
// and taking up what a step (and tearing) wrote.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/PhysicsKit/KitClothDescriptions.h"
#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/VertexChannels.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics3D/Cloth/Cloth.h"
#include "Runtime/Physics3D/MemoryStream.h"
#include "Runtime/Physics3D/MeshCooking.h"
#include "Runtime/Physics3D/PhysicsWorld.h"

namespace Norvo
{
namespace
{
// Fills out with one drawn channel of the mesh, sized to capacity instead of count. The entries
// past count keep T() and are the room TakeUpSimulationResults writes into when tearing adds
// vertices, so out needs no growth later.
template <class T> void CopyChannel(const Mesh& mesh, int channel, uint32_t count, size_t capacity, std::vector<T>& out)
{
    const VertexData& data = mesh.GetVertexData();
    if (!data.HasChannel(channel) || !data.GetChannelPointer(channel))
    {
        // An empty vector is the mark for a channel the mesh lacks; copyFromParent tests for it
        // before writing.
        out.clear();
        return;
    }
    out.assign(capacity, T());
    StrideIterator<T> it = data.MakeStrideIterator<T>(channel);
    for (uint32_t i = 0; i < count && i < mesh.GetVertexCount(); ++i, ++it)
        out[i] = *it;
}

// Compares the raw bytes of one channel at two vertices, so values that differ only in
// representation, such as 0.0 and -0.0, count as different. That errs towards keeping a remap.
template <class T> bool SameValue(const VertexData& data, int channel, uint32_t a, uint32_t b)
{
    // A channel the mesh lacks can't tell two vertices apart, so it counts as equal.
    if (!data.HasChannel(channel) || !data.GetChannelPointer(channel))
        return true;
    const unsigned char* base = static_cast<const unsigned char*>(data.GetChannelPointer(channel));
    const size_t stride = data.GetChannelStride(channel);
    return std::memcmp(base + a * stride, base + b * stride, sizeof(T)) == 0;
}

// The drawn vertices can be the simulated ones only when welding kept the mesh's own first vertices
// in order and every welded-away vertex looks like the one it went into.
bool RemapIsNeeded(const Mesh& mesh, const std::vector<uint16_t>& remap, uint32_t simulatedCount)
{
    // remap holds one simulated index for each mesh vertex, so a remap no longer than the
    // simulated count means that welding merged nothing.
    if (remap.size() <= simulatedCount)
        return false;
    // With three simulated vertices, a remap of 0,1,2,0 passes this test, but 0,1,0,2 fails at
    // index 2: drawing the simulated array there would show the wrong vertices.
    for (uint32_t i = 0; i < simulatedCount; ++i)
        if (remap[i] != i)
            return true;
    // Each vertex past the simulated ones was merged into remap[i]. A texture seam, with one
    // position but two UVs, shows up here and forces separate drawn vertices. Normals and tangents
    // are not compared.
    const VertexData& data = mesh.GetVertexData();
    for (uint32_t i = simulatedCount; i < remap.size(); ++i)
        if (!SameValue<Vector2f>(data, kVertexChannelTexCoord0, i, remap[i]) ||
            !SameValue<Vector2f>(data, kVertexChannelTexCoord1, i, remap[i]) ||
            !SameValue<ColorRGBA32>(data, kVertexChannelColor, i, remap[i]))
            return true;
    return false;
}
} // namespace

// Turns the referenced mesh into simulated arrays, with welded vertices, and drawn arrays, which
// are either the same vectors or separate ones tied to them by m_Remap. capacityFactor multiplies
// the room for vertices and indices, so that tearing can append without reallocating. Returns
// false, before any member changes, when there is no mesh or no collision data can be extracted.
// It reassigns the vectors whose addresses FillMeshDataBuffers hands out, so no kit cloth may
// still be using them.
bool Cloth::BuildSimulationMesh(bool transformToWorld, bool keepRemap, int capacityFactor)
{
    Mesh* mesh = m_MeshReference;
    if (!mesh)
        return false;
    std::vector<Vector3f> welded;
    std::vector<uint16_t> indices, meshIndices;
    std::vector<uint16_t> remap;
    if (!ExtractCollisionData(*mesh, welded, indices, remap, &meshIndices))
        return false;
    const uint32_t f = static_cast<uint32_t>(std::max(capacityFactor, 1));
    const uint32_t simulated = static_cast<uint32_t>(welded.size());
    const uint32_t indexCount = static_cast<uint32_t>(indices.size());
    m_SimulatedVertexCount = simulated;
    m_SimulatedIndexCount = indexCount;
    // An empty m_Remap means that drawn and simulated vertices are the same. With keepRemap the
    // full table stays for the caller, but the drawn views still point at the simulated arrays,
    // which is why remapped is tested apart from m_Remap.
    if (!keepRemap)
        m_Remap = RemapIsNeeded(*mesh, remap, simulated) ? remap : std::vector<uint16_t>();
    else
        m_Remap = remap;
    const bool remapped = !m_Remap.empty() && !keepRemap;

    // With 100 welded vertices and a factor of 2 this gives room for 200. m_KitVertexCount still
    // holds the count from before this build here, since it is reset only at the end, and the
    // arrays are made no smaller than that.
    const size_t capacity = std::max<size_t>({simulated, m_KitVertexCount, static_cast<size_t>(f) * simulated});
    m_Positions.assign(capacity, Vector3f(0, 0, 0));
    std::copy(welded.begin(), welded.end(), m_Positions.begin());
    m_Normals.assign(capacity, Vector3f(0, 0, 0));
    m_Indices.assign(std::max<size_t>(indexCount, static_cast<size_t>(f) * indexCount), 0);
    std::copy(indices.begin(), indices.end(), m_Indices.begin());
    // Parent indices tell which vertex a torn-off one came from, so they exist only when there is
    // room to tear. FillMeshDataBuffers leaves them out of the kit's buffers when the vector is
    // empty.
    if (f >= 2)
        m_ParentIndices.assign(capacity, 0);
    else
        m_ParentIndices.clear();

    const uint32_t meshVertexCount = mesh->GetVertexCount();
    if (remapped)
    {
        // The mesh's own indices come first, followed by room for what tearing adds to the
        // simulated ones: 600 mesh indices and 600 simulated ones with a factor of 2 make 1200
        // entries, of which 600 are in use.
        m_DrawnIndices.assign(static_cast<size_t>(meshIndices.size()) + (f - 1) * indexCount, 0);
        std::copy(meshIndices.begin(), meshIndices.end(), m_DrawnIndices.begin());
        m_DrawnIndexCount = static_cast<uint32_t>(meshIndices.size());
        // The spare part is counted in simulated vertices because those are what tear: 120 mesh
        // vertices welded to 100, with a factor of 2, give 220 entries.
        m_DrawnPositions.assign(meshVertexCount + (f - 1) * simulated, Vector3f(0, 0, 0));
        m_DrawnNormals.assign(m_DrawnPositions.size(), Vector3f(0, 0, 0));
        m_DrawnVertexCount = meshVertexCount;
        // The views point at the vectors themselves, not at their data, so they stay valid when a
        // vector reallocates.
        m_DrawnPositionsView = &m_DrawnPositions;
        m_DrawnNormalsView = &m_DrawnNormals;
        m_DrawnIndicesView = &m_DrawnIndices;
    }
    else
    {
        // Nothing is copied for drawing in this case: the views alias the simulated arrays and see
        // each step's results directly.
        m_DrawnPositions.clear();
        m_DrawnNormals.clear();
        m_DrawnIndices.clear();
        m_DrawnPositionsView = &m_Positions;
        m_DrawnNormalsView = &m_Normals;
        m_DrawnIndicesView = &m_Indices;
        m_DrawnVertexCount = simulated;
        m_DrawnIndexCount = indexCount;
    }

    const VertexData& data = mesh->GetVertexData();
    if (data.HasChannel(kVertexChannelNormal) && data.GetChannelPointer(kVertexChannelNormal))
    {
        // Without a remap the mesh's first vertices are the simulated ones in order. With one,
        // each mesh normal goes to the vertex it was welded into and the last one written wins:
        // for 0,1,2,0 the normal of mesh vertex 3 replaces that of vertex 0.
        StrideIterator<Vector3f> normal = data.MakeStrideIterator<Vector3f>(kVertexChannelNormal);
        if (m_Remap.empty())
            for (uint32_t i = 0; i < simulated; ++i, ++normal)
                m_Normals[i] = *normal;
        else
            for (size_t i = 0; i < m_Remap.size(); ++i, ++normal)
                m_Normals[m_Remap[i]] = *normal;
    }
    else
        NORVO_WARNING_OBJECT("Cloth simulation requires normals!", GetInstanceID());

    // These channels are laid out by drawn vertex and get the capacity of the drawn positions, so
    // an index valid for a drawn position is valid for them too.
    if (!keepRemap)
    {
        const size_t drawnCapacity = remapped ? m_DrawnPositions.size() : capacity;
        CopyChannel(*mesh, kVertexChannelTexCoord0, m_DrawnVertexCount, drawnCapacity, m_UV0);
        CopyChannel(*mesh, kVertexChannelTexCoord1, m_DrawnVertexCount, drawnCapacity, m_UV1);
        CopyChannel(*mesh, kVertexChannelColor, m_DrawnVertexCount, drawnCapacity, m_Colors);
        CopyChannel(*mesh, kVertexChannelTangent, m_DrawnVertexCount, drawnCapacity, m_Tangents);
    }

    Norvo::GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    if (transformToWorld && transform)
    {
        // Positions take the full matrix, while normals and tangents take the one without scale,
        // so a scaled transform doesn't stretch them.
        const Matrix4x4f world = transform->GetLocalToWorldMatrix();
        const Matrix4x4f rotation = transform->GetLocalToWorldMatrixNoScale();
        for (uint32_t i = 0; i < simulated; ++i)
        {
            m_Positions[i] = world.MultiplyPoint3(m_Positions[i]);
            m_Normals[i] = rotation.MultiplyVector3(m_Normals[i]);
        }
        for (size_t i = 0; i < m_Tangents.size() && i < simulated; ++i)
        {
            Vector3f t = rotation.MultiplyVector3(Vector3f(m_Tangents[i].x, m_Tangents[i].y, m_Tangents[i].z));
            const float length = Magnitude(t);
            // A tangent too short to normalize becomes zero instead of being divided by a length
            // near zero. The w component is carried over unchanged.
            t = length > 1e-5f ? t / length : Vector3f(0, 0, 0);
            m_Tangents[i] = Vector4f(t.x, t.y, t.z, m_Tangents[i].w);
        }
    }
    // The kit is given the address of this count. Starting it at the simulated count means no
    // growth is seen, and so no tearing, until the kit reports more vertices.
    if (transformToWorld)
        m_KitVertexCount = simulated;
    return true;
}

// Cooks the simulated arrays into a kit mesh and returns null on failure. It needs the counts set
// by BuildSimulationMesh and passes those instead of the vector sizes, so the zero-filled spare
// capacity is not cooked. The caller has to release the mesh if no cloth is made from it.
PhysicsKit::ClothMesh* Cloth::CookClothMesh(bool tearable)
{
    PhysicsKit::Sdk* sdk = GetPhysicsSDK();
    PhysicsKit::ClothMeshDescription description;
    description.numVertices = m_SimulatedVertexCount;
    description.numTriangles = m_SimulatedIndexCount / 3;
    // One point is three floats, 12 bytes, and one triangle is three 16-bit indices, 6 bytes.
    description.pointStrideBytes = 12;
    description.triangleStrideBytes = 6;
    description.points = m_Positions.data();
    description.triangles = m_Indices.data();
    description.flags = PhysicsKit::kClothMesh16BitIndices | (tearable ? PhysicsKit::kClothMeshTearable : 0u);
    MemoryStream stream(nullptr, 0);
    if (!sdk || !PhysicsKit::CookClothMesh(description, stream))
    {
        NORVO_ERROR_OBJECT("Failed cooking cloth", GetInstanceID());
        return nullptr;
    }
    return sdk->CreateClothMesh(stream);
}

// Gives the kit raw pointers into the member vectors and the addresses of the count members. While
// a kit cloth uses them, these vectors must not be resized or reassigned and this object must stay
// alive. The max values are the full sizes, spare room included, and bound what tearing can add.
void Cloth::FillMeshDataBuffers(PhysicsKit::ClothMeshData& data)
{
    data.positions = m_Positions.data();
    data.positionStrideBytes = 12;
    data.normals = m_Normals.empty() ? nullptr : m_Normals.data();
    data.normalStrideBytes = 12;
    data.maxVertices = static_cast<uint32_t>(m_Positions.size());
    data.numVertices = &m_KitVertexCount;
    data.indices = m_Indices.data();
    data.indexStrideBytes = 2;
    data.maxIndices = static_cast<uint32_t>(m_Indices.size());
    data.numIndices = &m_KitIndexCount;
    data.flags = PhysicsKit::kClothMeshData16BitIndices;
    if (!m_ParentIndices.empty())
    {
        data.parentIndices = m_ParentIndices.data();
        data.parentIndexStrideBytes = 2;
        data.maxParentIndices = static_cast<uint32_t>(m_ParentIndices.size());
        data.numParentIndices = &m_KitParentCount;
    }
}

// Fills the part of the description that comes from the base's settings and buffers. clothMesh is
// null when cooking fails, so callers must test it before creating a cloth.
void Cloth::FillClothDescription(PhysicsKit::ClothDescription& description, bool tearable)
{
    FillMeshDataBuffers(description.meshData);
    Norvo::GameObject* gameObject = GetGameObject();
    description.collisionGroup = static_cast<uint16_t>(gameObject ? gameObject->GetLayer() : 0);
    description.clothMesh = CookClothMesh(tearable);
    description.bendingStiffness = m_BendingStiffness;
    description.stretchingStiffness = m_StretchingStiffness;
    description.dampingCoefficient = m_Damping;
    description.thickness = m_Thickness;
    description.selfCollisionThickness = m_Thickness;
    description.userData = this;
    // The four bits are cleared first so that a default in the description can't switch on
    // something the settings leave off; the other default flags survive.
    uint32_t flags = description.flags & ~(PhysicsKit::kClothBending | PhysicsKit::kClothDamping |
                                           PhysicsKit::kClothGravity | PhysicsKit::kClothSelfCollision);
    if (m_BendingStiffness > 0)
        flags |= PhysicsKit::kClothBending;
    if (m_Damping > 0)
        flags |= PhysicsKit::kClothDamping;
    if (m_UseGravity)
        flags |= PhysicsKit::kClothGravity;
    if (m_SelfCollision)
        flags |= PhysicsKit::kClothSelfCollision;
    description.flags = flags;
}

// Brings counts, remap, copied channels and drawn arrays in line with what the kit wrote. Growth
// is measured against the counts of the last call, so a second call without new results appends
// nothing.
void Cloth::TakeUpSimulationResults()
{
    // The kit's count is capped to the buffer, because the loops below index the arrays by it.
    const uint32_t kitVertices = std::min<uint32_t>(m_KitVertexCount, static_cast<uint32_t>(m_Positions.size()));
    if (kitVertices > m_SimulatedVertexCount)
    {
        const uint32_t v = m_SimulatedVertexCount;
        const uint32_t k = kitVertices - v;
        uint32_t base = v;
        if (!m_Remap.empty())
        {
            // New simulated vertices are appended to the drawn ones too. With 120 drawn, 100
            // simulated and 2 new, remap entries 120 and 121 become 100 and 101.
            base = static_cast<uint32_t>(m_Remap.size());
            for (uint32_t j = 0; j < k; ++j)
                m_Remap.push_back(static_cast<uint16_t>(v + j));
        }
        for (uint32_t j = 0; j < k; ++j)
        {
            // The mesh has no UVs, color or tangent for a vertex made by tearing, so it takes
            // those stored at its parent's index. Without a parent entry, index 0 is used.
            const uint32_t parent = v + j < m_ParentIndices.size() ? m_ParentIndices[v + j] : 0;
            const uint32_t at = base + j;
            auto copyFromParent = [parent, at](auto& channel)
            {
                if (!channel.empty() && at < channel.size() && parent < channel.size())
                    channel[at] = channel[parent];
            };
            copyFromParent(m_UV0);
            copyFromParent(m_UV1);
            copyFromParent(m_Colors);
            copyFromParent(m_Tangents);
        }
        m_SimulatedVertexCount = kitVertices;
        m_DrawnVertexCount += k;
    }
    const uint32_t kitIndices = std::min<uint32_t>(m_KitIndexCount, static_cast<uint32_t>(m_Indices.size()));
    // Both tests are needed: a kept remap can be filled while the views still point at the
    // simulated arrays. Where those are drawn directly there is nothing to copy and only the index
    // counts move on.
    if (!m_Remap.empty() && m_DrawnPositionsView == &m_DrawnPositions)
    {
        // This runs after the remap has grown, so new vertices are included. With a remap of 0,1,0
        // the drawn vertices 0 and 2 both receive simulated vertex 0, which keeps a seam closed.
        for (size_t i = 0; i < m_Remap.size() && i < m_DrawnPositions.size(); ++i)
        {
            m_DrawnPositions[i] = m_Positions[m_Remap[i]];
            m_DrawnNormals[i] = m_Normals[m_Remap[i]];
        }
        if (kitIndices > m_SimulatedIndexCount)
        {
            // Only indices past the last known count are taken, and they go behind the drawn ones.
            // The two counts can differ, so each array has its own start, and the loop stops when
            // the drawn array is full.
            uint32_t appended = 0;
            for (uint32_t i = m_SimulatedIndexCount;
                 i < kitIndices && m_DrawnIndexCount + appended < m_DrawnIndices.size(); ++i, ++appended)
            {
                const uint16_t index = m_Indices[i];
                m_DrawnIndices[m_DrawnIndexCount + appended] =
                    index < m_SimulatedVertexCount || index >= m_Remap.size() ? index : m_Remap[index];
            }
            m_DrawnIndexCount += appended;
            m_SimulatedIndexCount = kitIndices;
        }
    }
    else if (kitIndices > m_SimulatedIndexCount)
        m_SimulatedIndexCount = m_DrawnIndexCount = kitIndices;
}
} // namespace Norvo
