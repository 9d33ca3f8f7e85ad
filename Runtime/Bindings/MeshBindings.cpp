// The native side of NorvoEngine.Mesh, MeshFilter and CombineInstance: meshes made by scripts, their
// vertex channels, indices per submesh, bounds, skin data and blend-shape names, and the two combine
// steps of StaticBatchingUtility. Vertex arrays cross without an intermediate copy (the managed element
// layouts are the native ones); only index lists, 16-bit natively, pass through one temporary vector.
// Scripts may touch the data of readable meshes only: the others are refused with a logged error and
// an empty answer, never an exception.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/Bindings/BindingRegistration.h"
#include "Runtime/Bindings/ScriptObjectCreation.h"
#include "Runtime/Bindings/ScriptingArrayAccess.h"
#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/Renderers/CombineMeshes.h"
#include "Runtime/MeshRendering/Renderers/MeshFilter.h"
#include "Runtime/MeshRendering/VertexChannels.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/Objects/Geometry/IndexArray.h"
#include "Runtime/Objects/Geometry/TriangleStrips.h"

namespace
{
// The managed CombineInstance: mesh instance id, submesh, matrix.
struct ManagedCombineInstance
{
    // Id 0 stands for no mesh: MeshFromInstanceID turns it into a null pointer, and the element
    // keeps its place in the list all the same.
    int meshInstanceID;
    int subMeshIndex;
    Matrix4x4f transform;
};
// Elements are read in place by casting the managed array's data, so the size must agree: 4 + 4 +
// 64 bytes. A native struct of another size would still read element 0 at the right address, but
// every later element at a wrong one.
static_assert(sizeof(ManagedCombineInstance) == 72, "CombineInstance crosses as 72 bytes");

// MeshSubsetCombineUtility.MeshInstance: one batched mesh, moved into the batch root's space.
struct ManagedBatchMeshInstance
{
    int meshInstanceID;
    Matrix4x4f transform;
    // Only the vertex step of static batching copies these four floats; the index step and
    // Mesh_CombineMeshes do not set them.
    float lightmapTilingOffset[4];
};
// 4 bytes of id, 64 of matrix and 4 * 4 of tiling and offset make 84, with no padding between
// them.
static_assert(sizeof(ManagedBatchMeshInstance) == 84, "MeshInstance crosses as 84 bytes");

// MeshSubsetCombineUtility.SubMeshInstance: one batched submesh at its mesh's first combined vertex.
struct ManagedBatchSubMeshInstance
{
    int meshInstanceID;
    int vertexOffset;
    // Must stay although unread: it keeps subMeshIndex at byte 12 and the matrix at byte 16, where
    // the managed struct has them.
    int gameObjectInstanceID; // not read here
    int subMeshIndex;
    Matrix4x4f transform;
};
static_assert(sizeof(ManagedBatchSubMeshInstance) == 80, "SubMeshInstance crosses as 80 bytes");

// Asks the manager at each call and keeps no static copy, so the classes are those the manager
// holds at that moment.
const WellKnownScriptingClasses& Known()
{
    return GetMonoManager().GetWellKnown();
}

// The result can be null, so callers that use the mesh test it first and then leave with a neutral
// answer: null for arrays and strings, 0 or -1 for numbers, no action for setters.
Mesh* MeshSelf(ScriptingObject* self)
{
    return ScriptingObjectToObjectOrThrow<Mesh>(self);
}

// The readable gate: false (with the message logged, the mesh's name in place of %s) when scripts may
// not touch the mesh's data.
bool MayAccess(Mesh& mesh, const char* format)
{
    if (mesh.IsReadable())
        return true;
    // The mesh's name is the sole argument, so a format passed to MayAccess must hold exactly one
    // %s and no other placeholder.
    ReportLogMessage(Format(format, mesh.GetName()), 0, "", 0, kLogModeError);
    return false;
}

// The class returned has to fit the T that the caller gives GetChannel, since the array is created
// with this class but filled with elements of sizeof(T). Positions and normals share the default.
// Colours do not come through here; GetColors is handed its class by the caller.
ScriptingClass* ChannelElementClass(int channel)
{
    switch (channel)
    {
    case kVertexChannelTangent:
        return Known().Vector4;
    case kVertexChannelTexCoord0:
    case kVertexChannelTexCoord1:
        return Known().Vector2;
    default:
        return Known().Vector3;
    }
}

// Getter and setter of a channel share one text, so a refused read and a refused write log the
// same message. A channel without its own case gets the colour text.
const char* ChannelRefusal(int channel)
{
    switch (channel)
    {
    case kVertexChannelVertex:
        return "Not allowed to access vertices on mesh '%s'";
    case kVertexChannelNormal:
        return "Not allowed to access normals on mesh '%s'";
    case kVertexChannelTangent:
        return "Not allowed to access tangents on mesh '%s'";
    case kVertexChannelTexCoord0:
        return "Not allowed to access uv on mesh '%s'";
    case kVertexChannelTexCoord1:
        return "Not allowed to access uv2 on mesh '%s'";
    default:
        return "Not allowed to access colors on mesh '%s'";
    }
}

// Element i of the channel, copied from its stream with the stream's stride, straight into the new
// array; empty when the channel is absent or the mesh holds no vertex memory.
template <class T> ScriptingArray* GetChannel(ScriptingObject* self, int channel)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return nullptr;
    // Fetched before the gate because the empty arrays returned below need the element class too.
    ScriptingClass* elementClass = ChannelElementClass(channel);
    // A refusal gives an array of length 0 and not null, so a script can still read its length or
    // loop over it. Null is left for the case where no mesh stands behind self.
    if (!MayAccess(*mesh, ChannelRefusal(channel)))
        return Scripting::CreateArray(elementClass, sizeof(T), 0);
    const VertexData& data = mesh->GetVertexData();
    const uint8_t* first = static_cast<const uint8_t*>(data.GetChannelPointer(channel));
    if (!first)
        return Scripting::CreateArray(elementClass, sizeof(T), 0);
    // Asked for only once the channel is known to exist.
    const size_t stride = data.GetChannelStride(channel);
    const size_t count = mesh->GetVertexCount();
    return NewScriptingArray<T>(elementClass, count,
                                [&](T* out)
                                {
                                    // With the stride equal to the element size the stream holds
                                    // nothing but this channel, and one block copy does. Otherwise
                                    // channels are interleaved and each element is picked out
                                    // alone: for a 12-byte Vector3f in a stream with stride 32,
                                    // element 2 is read at byte 64 and written at byte 24.
                                    if (stride == sizeof(T))
                                        std::memcpy(out, first, count * sizeof(T));
                                    else
                                        for (size_t i = 0; i < count; ++i)
                                            std::memcpy(out + i, first + i * stride, sizeof(T));
                                });
}

// The readable mesh behind `self` for a channel setter, or null.
Mesh* MeshForChannelSet(ScriptingObject* self, int channel)
{
    Mesh* mesh = MeshSelf(self);
    // A missing mesh and a refused one both come back as null, so the setters need a single test
    // and drop the assignment without touching the channel. The null test stands first because
    // MayAccess takes a reference.
    return mesh && MayAccess(*mesh, ChannelRefusal(channel)) ? mesh : nullptr;
}

ScriptingArray* Mesh_get_vertices(ScriptingObject* self)
{
    return GetChannel<Vector3f>(self, kVertexChannelVertex);
}

void Mesh_set_vertices(ScriptingObject* self, ScriptingArray* values)
{
    if (Mesh* mesh = MeshForChannelSet(self, kVertexChannelVertex))
        mesh->SetVertices(ScriptingArrayData<Vector3f>(values), ScriptingArrayLength(values));
}

ScriptingArray* Mesh_get_normals(ScriptingObject* self)
{
    return GetChannel<Vector3f>(self, kVertexChannelNormal);
}

void Mesh_set_normals(ScriptingObject* self, ScriptingArray* values)
{
    if (Mesh* mesh = MeshForChannelSet(self, kVertexChannelNormal))
        mesh->SetNormals(ScriptingArrayData<Vector3f>(values), ScriptingArrayLength(values));
}

ScriptingArray* Mesh_get_tangents(ScriptingObject* self)
{
    return GetChannel<Vector4f>(self, kVertexChannelTangent);
}

void Mesh_set_tangents(ScriptingObject* self, ScriptingArray* values)
{
    if (Mesh* mesh = MeshForChannelSet(self, kVertexChannelTangent))
        mesh->SetTangents(ScriptingArrayData<Vector4f>(values), ScriptingArrayLength(values));
}

ScriptingArray* Mesh_get_uv(ScriptingObject* self)
{
    return GetChannel<Vector2f>(self, kVertexChannelTexCoord0);
}

void Mesh_set_uv(ScriptingObject* self, ScriptingArray* values)
{
    // The managed names count from one and SetUv counts from zero: uv is set 0 here and uv2 is set
    // 1 below.
    if (Mesh* mesh = MeshForChannelSet(self, kVertexChannelTexCoord0))
        mesh->SetUv(0, ScriptingArrayData<Vector2f>(values), ScriptingArrayLength(values));
}

ScriptingArray* Mesh_get_uv2(ScriptingObject* self)
{
    return GetChannel<Vector2f>(self, kVertexChannelTexCoord1);
}

void Mesh_set_uv2(ScriptingObject* self, ScriptingArray* values)
{
    if (Mesh* mesh = MeshForChannelSet(self, kVertexChannelTexCoord1))
        mesh->SetUv(1, ScriptingArrayData<Vector2f>(values), ScriptingArrayLength(values));
}

// Colours are stored as bytes; the float form divides each by 255.
ColorRGBAf ToColor(const ColorRGBA32& bytes, ColorRGBAf*)
{
    // For example the byte 255 becomes exactly 1, 0 becomes 0 and 128 becomes about 0.502.
    return ColorRGBAf(bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f);
}

// The second parameter is never read. Its type alone picks the overload, because C++ cannot choose
// between functions by return type; this one leaves the bytes unconverted for the Color32 form.
ColorRGBA32 ToColor(const ColorRGBA32& bytes, ColorRGBA32*)
{
    return bytes;
}

// The float and the byte colours share this body; only ToColor differs. Each element may need
// converting, so there is no block copy as in GetChannel. A refused mesh and an absent channel
// take the same path, with a null first and a count of 0.
template <class T> ScriptingArray* GetColors(ScriptingObject* self, ScriptingClass* elementClass)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return nullptr;
    const VertexData& data = mesh->GetVertexData();
    // The gate is asked before the channel pointer, so a refused mesh logs its error and its
    // colour memory is not looked up.
    const uint8_t* first = MayAccess(*mesh, ChannelRefusal(kVertexChannelColor))
                               ? static_cast<const uint8_t*>(data.GetChannelPointer(kVertexChannelColor))
                               : nullptr;
    // Count and stride hang on first: with no colours the count is 0, the loop in the lambda does
    // not run, and the null pointer is not read.
    const size_t count = first ? mesh->GetVertexCount() : 0;
    const size_t stride = first ? data.GetChannelStride(kVertexChannelColor) : 0;
    return NewScriptingArray<T>(elementClass, count,
                                [&](T* out)
                                {
                                    for (size_t i = 0; i < count; ++i)
                                    {
                                        ColorRGBA32 bytes;
                                        // Copied by bytes into a local because the stream is
                                        // untyped memory; reading it through a ColorRGBA32 pointer
                                        // would assume a type and an alignment that a byte pointer
                                        // does not promise.
                                        std::memcpy(&bytes, first + i * stride, sizeof(bytes));
                                        // The typed null pointer is only a tag that selects the
                                        // ToColor overload for T; it is not dereferenced.
                                        out[i] = ToColor(bytes, static_cast<T*>(nullptr));
                                    }
                                });
}

ScriptingArray* Mesh_get_colors(ScriptingObject* self)
{
    return GetColors<ColorRGBAf>(self, Known().Color);
}

void Mesh_set_colors(ScriptingObject* self, ScriptingArray* values)
{
    if (Mesh* mesh = MeshForChannelSet(self, kVertexChannelColor))
        mesh->SetColors(ScriptingArrayData<ColorRGBAf>(values), ScriptingArrayLength(values));
}

ScriptingArray* Mesh_get_colors32(ScriptingObject* self)
{
    return GetColors<ColorRGBA32>(self, Known().Color32);
}

// Gated on the same channel as the float setter, so both log the same refusal. They differ in the
// element type they read: T here is four bytes, there four floats, and mixing them up would
// misread the array.
void Mesh_set_colors32(ScriptingObject* self, ScriptingArray* values)
{
    if (Mesh* mesh = MeshForChannelSet(self, kVertexChannelColor))
        mesh->SetColors32(ScriptingArrayData<ColorRGBA32>(values), ScriptingArrayLength(values));
}

// ---- creation, state, bounds ----

void Mesh_Internal_Create(ScriptingObject* self)
{
    // The managed object exists already, as its constructor makes this call, so the new native
    // mesh is tied to self instead of getting a wrapper of its own. InternalCombineVertices goes
    // the other way round.
    ConnectAndAwake(self, NewObjectForScript<Mesh>());
}

void Mesh_Clear(ScriptingObject* self, MonoBoolean keepVertexLayout)
{
    if (Mesh* mesh = MeshSelf(self))
        mesh->Clear(keepVertexLayout);
}

// Registered under two managed names, isReadable and canAccess, so a change here changes both. A
// missing mesh counts as not readable.
MonoBoolean Mesh_get_isReadable(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    return mesh && mesh->IsReadable();
}

// Answered for meshes that are not readable too, so a script can see a count above 0 and still get
// an empty vertices array.
int Mesh_get_vertexCount(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    return mesh ? static_cast<int>(mesh->GetVertexCount()) : 0;
}

// The box crosses through a pointer and not as a return value. When no mesh stands behind self the
// target is not written and keeps what the caller put there.
void Mesh_INTERNAL_get_bounds(ScriptingObject* self, AABB* result)
{
    if (Mesh* mesh = MeshSelf(self))
        *result = mesh->GetLocalAABB();
}

// No readable gate, unlike RecalculateBounds: the box comes ready-made from the script and no
// vertex has to be read for it.
void Mesh_INTERNAL_set_bounds(ScriptingObject* self, const AABB* bounds)
{
    if (Mesh* mesh = MeshSelf(self))
        mesh->SetBounds(*bounds);
}

void Mesh_RecalculateBounds(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    // The null test must come first, since MayAccess takes a reference and reads the name. The
    // message names the method, so each gated call brings its own text.
    if (mesh && MayAccess(*mesh, "Not allowed to call RecalculateBounds() on mesh '%s'"))
        mesh->RecalculateBounds();
}

void Mesh_RecalculateNormals(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    if (mesh && MayAccess(*mesh, "Not allowed to call RecalculateNormals() on mesh '%s'"))
        mesh->RecalculateNormals();
}

void Mesh_Optimize(ScriptingObject* self)
{
    MeshSelf(self);
}

// The gate of the two calls below is silent: they only change how the mesh is kept.
void Mesh_MarkDynamic(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    if (mesh && mesh->IsReadable())
        mesh->MarkDynamic();
}

void Mesh_UploadMeshData(ScriptingObject* self, MonoBoolean markNoLongerReadable)
{
    Mesh* mesh = MeshSelf(self);
    // On a mesh that is not readable any more the call ends here whatever the flag says, so a
    // repeated upload has no effect.
    if (mesh && mesh->IsReadable())
        mesh->UploadMeshData(markNoLongerReadable);
}

// ---- indices ----

ScriptingArray* IndicesToArray(const IndexArray& indices)
{
    // A loop and not a block copy, because each 16-bit native index is widened to a managed 32-bit
    // int. The array gets exactly one element per index, and an empty list gives an empty array.
    return NewScriptingArray<int32_t>(Known().System_Int32, indices.size(),
                                      [&](int32_t* out)
                                      {
                                          for (size_t i = 0; i < indices.size(); ++i)
                                              out[i] = static_cast<int32_t>(indices[i]);
                                      });
}

// The answer of the index getters when a mesh is refused, and of GetTriangleStrip when no strip
// can be made: a real int array of length 0, not null.
ScriptingArray* EmptyIndices()
{
    return Scripting::CreateArray(Known().System_Int32, sizeof(int32_t), 0);
}

// Replaces one submesh's indices from a managed int array (null: none).
void SetIndicesFromArray(Mesh& mesh, ScriptingArray* indices, int submesh, int topology)
{
    // The managed ints are passed on as 32-bit values without a copy here. The pointer leads into
    // the managed array, so it is good only for this call.
    const int32_t* data = ScriptingArrayData<int32_t>(indices);
    static const int32_t kNone = 0;
    // A null array becomes a count of 0 with a pointer to kNone, so SetTriangles gets a valid
    // address even when there is nothing to read. Callers pass the gate first; this helper does
    // not check it.
    mesh.SetTriangles(data ? data : &kNone, data ? ScriptingArrayLength(indices) : 0, submesh, topology,
                      Mesh::kMarkCollisionDirty);
}

ScriptingArray* Mesh_get_triangles(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return nullptr;
    if (!MayAccess(*mesh, "Not allowed to access triangles on mesh '%s'"))
        return EmptyIndices();
    IndexArray triangles;
    // This overload names no submesh, unlike the one in Mesh_GetTriangles below, which asks for a
    // single one.
    mesh->GetTriangles(triangles);
    return IndicesToArray(triangles);
}

void Mesh_set_triangles(ScriptingObject* self, ScriptingArray* triangles)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh || !MayAccess(*mesh, "Not allowed to access triangles on mesh '%s'"))
        return;
    // Must come before the indices are set: the list goes into submesh 0, which has to exist, and
    // submeshes from before must not stay beside it. A mesh with three submeshes has one after
    // this assignment.
    mesh->SetSubMeshCount(1, true);
    SetIndicesFromArray(*mesh, triangles, 0, kTopologyTriangles);
}

ScriptingArray* Mesh_GetTriangles(ScriptingObject* self, int submesh)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return nullptr;
    if (!MayAccess(*mesh, "Not allowed to call GetTriangles() on mesh '%s'"))
        return EmptyIndices();
    IndexArray triangles;
    mesh->GetTriangles(triangles, submesh);
    return IndicesToArray(triangles);
}

void Mesh_SetTriangles(ScriptingObject* self, ScriptingArray* triangles, int submesh)
{
    Mesh* mesh = MeshSelf(self);
    // Replaces the indices of the given submesh and leaves the submesh count alone, where
    // assigning the triangles property first cuts the mesh down to one.
    if (mesh && MayAccess(*mesh, "Not allowed to call SetTriangles() on mesh '%s'"))
        SetIndicesFromArray(*mesh, triangles, submesh, kTopologyTriangles);
}

// Differs from GetTriangles in the native call alone: it asks for the submesh's indices, which
// SetIndices may have stored under another topology than triangles.
ScriptingArray* Mesh_GetIndices(ScriptingObject* self, int submesh)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return nullptr;
    if (!MayAccess(*mesh, "Not allowed to call GetIndices() on mesh '%s'"))
        return EmptyIndices();
    IndexArray indices;
    mesh->GetIndices(indices, submesh);
    return IndicesToArray(indices);
}

void Mesh_SetIndices(ScriptingObject* self, ScriptingArray* indices, int topology, int submesh)
{
    Mesh* mesh = MeshSelf(self);
    // Mind the order: the managed call gives topology before submesh, the helper takes submesh
    // before topology. Both are ints, so a swap would compile without a word.
    if (mesh && MayAccess(*mesh, "Not allowed to call SetIndices() on mesh '%s'"))
        SetIndicesFromArray(*mesh, indices, submesh, topology);
}

int Mesh_GetTopology(ScriptingObject* self, int submesh)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return 0;
    // One unsigned comparison covers both ends of the range: -1 turns into 4294967295 and fails
    // like any index that is too large. The cast goes on both sides so that the comparison is not
    // mixed.
    if (static_cast<unsigned>(submesh) >= static_cast<unsigned>(mesh->GetSubMeshCount()))
    {
        NORVO_ERROR("Failed getting topology. Submesh index is out of bounds.");
        // The same 0 that a missing mesh gives, so the logged error is what tells a bad index
        // apart from a real topology value of 0.
        return 0;
    }
    return mesh->GetSubMesh(submesh).topology;
}

int Mesh_get_subMeshCount(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    return mesh ? mesh->GetSubMeshCount() : 0;
}

void Mesh_set_subMeshCount(ScriptingObject* self, int count)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return;
    // Only negative counts are turned away, with the old count kept; 0 is accepted and passed on.
    if (count < 0)
    {
        NORVO_ERROR("subMeshCount can't be set to negative value");
        return;
    }
    mesh->SetSubMeshCount(count, true);
}

// A strip as a triangle list: the triangle at strip position i is (a, b, c) for even i and (b, a, c)
// for odd i; triangles with two equal indices are dropped.
void Destripify(const int32_t* strip, int count, std::vector<int32_t>& triangles)
{
    // Written as i + 2 < count so that strips of 0, 1 or 2 indices give no triangle. A strip of n
    // indices gives at most n - 2 triangles.
    for (int i = 0; i + 2 < count; ++i)
    {
        const int32_t a = strip[i], b = strip[i + 1], c = strip[i + 2];
        // Such triangles have no area and usually serve to join two strips. The skip does not
        // disturb the winding, since i still advances: in 0 1 2 2 3 4 positions 1 and 2 are
        // dropped and position 3, being odd, gives (3, 2, 4).
        if (a == b || b == c || a == c)
            continue;
        const int32_t first[3] = {a, b, c};
        const int32_t second[3] = {b, a, c};
        // Every second triangle of a strip runs the other way round, so swapping its first two
        // indices makes all face the same side. The strip 5 6 7 8 gives (5, 6, 7) at position 0
        // and (7, 6, 8) at position 1. The parity is that of the strip position, not of the number
        // of triangles written so far.
        const int32_t* triangle = (i & 1) ? second : first;
        triangles.insert(triangles.end(), triangle, triangle + 3);
    }
}

void Mesh_SetTriangleStrip(ScriptingObject* self, ScriptingArray* strip, int submesh)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return;
    std::vector<int32_t> triangles;
    // The strip is unrolled at once and the submesh stored as a plain triangle list, so the strip
    // itself is not kept.
    Destripify(ScriptingArrayData<int32_t>(strip), ScriptingArrayLength(strip), triangles);
    static const int32_t kNone = 0;
    // An empty vector may give a null data pointer, so kNone takes its place with a count of 0.
    // That happens when the strip is shorter than three indices or holds only degenerate
    // triangles.
    mesh->SetTriangles(triangles.empty() ? &kNone : triangles.data(), static_cast<uint32_t>(triangles.size()), submesh,
                       kTopologyTriangles, Mesh::kMarkCollisionDirty);
}

// The submesh's triangles made into one strip; empty when stripification gives anything else.
ScriptingArray* Mesh_GetTriangleStrip(ScriptingObject* self, int submesh)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return nullptr;
    IndexArray triangles, strip;
    mesh->GetTriangles(triangles, submesh);
    // Since only triangle lists are stored by SetTriangleStrip, the strip is built anew at each
    // call and need not equal the one a script once passed in.
    if (!ConvertTrianglesToStrip(triangles.data(), static_cast<int>(triangles.size()), strip))
        return EmptyIndices();
    return IndicesToArray(strip);
}

// ---- skin data and blend shapes ----

ScriptingArray* Mesh_get_boneWeights(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return nullptr;
    // Held by reference, so the influences are copied once, straight into the managed array.
    const std::vector<BoneInfluence>& skin = mesh->GetSkinInfluences();
    // Looked up by name, as this class is not taken from the well-known set like the others here.
    // Its managed layout must equal BoneInfluence, because the elements are copied as raw bytes.
    ScriptingClass* boneWeight = Scripting::GetEngineClass("BoneWeight", false);
    return NewScriptingArray<BoneInfluence>(boneWeight, skin.size(),
                                            [&](BoneInfluence* out)
                                            { std::memcpy(out, skin.data(), skin.size() * sizeof(BoneInfluence)); });
}

void Mesh_set_boneWeights(ScriptingObject* self, ScriptingArray* weights)
{
    if (Mesh* mesh = MeshSelf(self))
        mesh->SetBoneWeights(ScriptingArrayData<BoneInfluence>(weights), ScriptingArrayLength(weights));
}

ScriptingArray* Mesh_get_bindposes(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return nullptr;
    const std::vector<Matrix4x4f>& poses = mesh->GetBindposes();
    // The cast to void pointer in the copy tells the compiler that writing raw bytes over a class
    // type is meant; some compilers warn otherwise. The matrices cross unchanged, element by
    // element in the native order.
    return NewScriptingArray<Matrix4x4f>(
        Known().Matrix4x4, poses.size(),
        [&](Matrix4x4f* out)
        { std::memcpy(static_cast<void*>(out), poses.data(), poses.size() * sizeof(Matrix4x4f)); });
}

void Mesh_set_bindposes(ScriptingObject* self, ScriptingArray* poses)
{
    if (Mesh* mesh = MeshSelf(self))
        mesh->SetBindposes(ScriptingArrayData<Matrix4x4f>(poses), ScriptingArrayLength(poses));
}

int Mesh_get_blendShapeCount(ScriptingObject* self)
{
    Mesh* mesh = MeshSelf(self);
    return mesh ? static_cast<int>(mesh->GetBlendShapeData().channels.size()) : 0;
}

ScriptingString* Mesh_GetBlendShapeName(ScriptingObject* self, int index)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return nullptr;
    const auto& channels = mesh->GetBlendShapeData().channels;
    // The sign is tested apart because the size is unsigned. A bad index raises an exception,
    // unlike a bad submesh index, which is only logged.
    if (index < 0 || static_cast<size_t>(index) >= channels.size())
    {
        Scripting::RaiseArgumentException("Blend shape data index out of range.");
        // The return keeps a bad index from reaching the lookup below once the exception is
        // raised.
        return nullptr;
    }
    const char* name = channels[size_t(index)].name.c_str();
    return Scripting::StringToManaged(name ? name : "");
}

// Searches from the front, so of several channels with the same name the lowest index wins. The
// comparison is exact, including case. No match and no mesh both give -1, and neither raises an
// exception.
int Mesh_GetBlendShapeIndex(ScriptingObject* self, ScriptingString* name)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return -1;
    // Converted once, before the loop, and not again for each channel.
    const std::string wanted = MonoStringToCppString(name);
    const auto& channels = mesh->GetBlendShapeData().channels;
    // The stored name is tested for null before the comparison, because comparing a std::string
    // with a null pointer is undefined.
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].name.c_str() && wanted == channels[i].name.c_str())
            return static_cast<int>(i);
    return -1;
}

// ---- combining ----

Mesh* MeshFromInstanceID(int instanceID)
{
    // Id 0 gives null without a lookup. Callers below put the result into their lists as it is, so
    // a list may hold null meshes.
    return instanceID ? PPtr<Mesh>::FromInstanceID(instanceID).Get() : nullptr;
}

void Mesh_CombineMeshes(ScriptingObject* self, ScriptingArray* combine, MonoBoolean mergeSubMeshes,
                        MonoBoolean useMatrices)
{
    Mesh* mesh = MeshSelf(self);
    if (!mesh)
        return;
    const ManagedCombineInstance* elements = ScriptingArrayData<ManagedCombineInstance>(combine);
    CombineInstances instances(size_t(ScriptingArrayLength(combine)));
    // The managed structs carry ids and the native list needs pointers, so each element is
    // translated, one for one and in the same order.
    for (size_t i = 0; i < instances.size(); ++i)
    {
        instances[i].mesh = MeshFromInstanceID(elements[i].meshInstanceID);
        instances[i].subMeshIndex = elements[i].subMeshIndex;
        instances[i].transform = elements[i].transform;
    }
    CombineMeshes(instances, *mesh, mergeSubMeshes, useMatrices);
}

// ---- static batching ----

ScriptingObject* StaticBatchingUtility_InternalCombineVertices(ScriptingArray* meshes, ScriptingString* meshName)
{
    // First of the two batching steps: it makes the combined mesh and fills in the vertices. The
    // mesh returned is then handed to InternalCombineIndices, which adds the submeshes. Submesh
    // index and vertex offset are not set here, as this step works on whole meshes.
    const ManagedBatchMeshInstance* elements = ScriptingArrayData<ManagedBatchMeshInstance>(meshes);
    CombineInstances instances(size_t(ScriptingArrayLength(meshes)));
    for (size_t i = 0; i < instances.size(); ++i)
    {
        instances[i].mesh = MeshFromInstanceID(elements[i].meshInstanceID);
        instances[i].transform = elements[i].transform;
        std::copy(elements[i].lightmapTilingOffset, elements[i].lightmapTilingOffset + 4,
                  instances[i].lightmapTilingOffset);
    }
    // Made by the engine, not by a managed constructor: it gets its wrapper only when returned.
    Mesh* combined = NewObjectForScript<Mesh>();
    // Done by hand because this mesh does not go through ConnectAndAwake; there is no managed
    // object yet to connect it to.
    combined->AwakeFromLoad(kDefaultAwakeFromLoad);
    // The converted name is a temporary that lives until the end of this statement, so its c_str()
    // holds for the length of the call and no longer.
    CombineMeshVerticesForStaticBatching(instances, MonoStringToCpp(meshName).c_str(), *combined, true);
    return Scripting::GetOrCreateManagedWrapper(combined);
}

void StaticBatchingUtility_InternalCombineIndices(ScriptingArray* submeshes, ScriptingObject* combinedMesh)
{
    // The variant without a throw: a missing combined mesh ends the call quietly, where the Mesh
    // methods above go through the throwing one.
    Mesh* combined = ScriptingObjectToObject<Mesh>(combinedMesh);
    if (!combined)
        return;
    const ManagedBatchSubMeshInstance* elements = ScriptingArrayData<ManagedBatchSubMeshInstance>(submeshes);
    CombineInstances instances(size_t(ScriptingArrayLength(submeshes)));
    // The vertex offset says where the mesh's vertices start in the combined one, so the elements
    // must describe the same layout that the vertex step produced. The tiling and offset are left
    // unset, having been used up there.
    for (size_t i = 0; i < instances.size(); ++i)
    {
        instances[i].mesh = MeshFromInstanceID(elements[i].meshInstanceID);
        instances[i].vertexOffset = elements[i].vertexOffset;
        instances[i].subMeshIndex = elements[i].subMeshIndex;
        instances[i].transform = elements[i].transform;
    }
    CombineMeshIndicesForStaticBatching(instances, *combined, false, true);
    // Batched renderers draw index ranges of the CPU copy (without it they fall back to one draw
    // each), so the indices stay after the upload.
    combined->SetIsReadable(false);
    combined->SetKeepIndices(true);
    // Has to come last, with the indices in and both flags set, because the upload goes by them.
    // The first awakening, in the vertex step, ran on a mesh that was still empty. From now on the
    // readable gate refuses scripts this mesh's data.
    combined->AwakeFromLoad(kDefaultAwakeFromLoad);
}

// The managed CombineInstance holds its mesh as a bare id, so the managed side has to come here to
// get the object back.
ScriptingObject* CombineInstance_InternalGetMesh(int instanceID)
{
    return Scripting::GetOrCreateManagedWrapper(MeshFromInstanceID(instanceID));
}

// ---- MeshFilter ----

ScriptingObject* MeshFilter_get_mesh(ScriptingObject* self)
{
    MeshFilter* filter = ScriptingObjectToObjectOrThrow<MeshFilter>(self);
    // Takes GetInstantiatedMesh where the sharedMesh getter takes GetSharedMesh, so the two
    // properties may give different meshes. Both setters store through SetSharedMesh.
    return filter ? Scripting::GetOrCreateManagedWrapper(filter->GetInstantiatedMesh()) : nullptr;
}

void MeshFilter_set_mesh(ScriptingObject* self, ScriptingObject* mesh)
{
    if (MeshFilter* filter = ScriptingObjectToObjectOrThrow<MeshFilter>(self))
        filter->SetSharedMesh(PPtr<Mesh>(ScriptingObjectToObject<Mesh>(mesh)));
}

ScriptingObject* MeshFilter_get_sharedMesh(ScriptingObject* self)
{
    MeshFilter* filter = ScriptingObjectToObjectOrThrow<MeshFilter>(self);
    return filter ? Scripting::GetOrCreateManagedWrapper(filter->GetSharedMesh().Get()) : nullptr;
}

// Not class-checked: the wrapper's instance id is stored as it is.
void MeshFilter_set_sharedMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    // No object is looked up here; that happens when the getter calls Get() on the stored pointer.
    if (MeshFilter* filter = ScriptingObjectToObjectOrThrow<MeshFilter>(self))
        filter->SetSharedMesh(PPtr<Mesh>::FromInstanceID(ScriptingObjectToPPtr(mesh).GetInstanceID()));
}

// Binds each managed method, as namespace, class and name, to its native function. The runtime
// finds these by text and passes arguments by position, so a misspelt name or a changed parameter
// list shows only when a script makes the call. The names carry no signature, so managed overloads
// need names of their own.
const InternalCall kMeshCalls[] = {
    {"NorvoEngine.MeshFilter::get_mesh", NORVO_BINDING(MeshFilter_get_mesh)},
    {"NorvoEngine.MeshFilter::set_mesh", NORVO_BINDING(MeshFilter_set_mesh)},
    {"NorvoEngine.MeshFilter::get_sharedMesh", NORVO_BINDING(MeshFilter_get_sharedMesh)},
    {"NorvoEngine.MeshFilter::set_sharedMesh", NORVO_BINDING(MeshFilter_set_sharedMesh)},
    {"NorvoEngine.CombineInstance::InternalGetMesh", NORVO_BINDING(CombineInstance_InternalGetMesh)},
    {"NorvoEngine.Mesh::Internal_Create", NORVO_BINDING(Mesh_Internal_Create)},
    {"NorvoEngine.Mesh::Clear", NORVO_BINDING(Mesh_Clear)},
    {"NorvoEngine.Mesh::get_isReadable", NORVO_BINDING(Mesh_get_isReadable)},
    {"NorvoEngine.Mesh::get_canAccess", NORVO_BINDING(Mesh_get_isReadable)},
    {"NorvoEngine.Mesh::get_vertices", NORVO_BINDING(Mesh_get_vertices)},
    {"NorvoEngine.Mesh::set_vertices", NORVO_BINDING(Mesh_set_vertices)},
    {"NorvoEngine.Mesh::get_normals", NORVO_BINDING(Mesh_get_normals)},
    {"NorvoEngine.Mesh::set_normals", NORVO_BINDING(Mesh_set_normals)},
    {"NorvoEngine.Mesh::get_tangents", NORVO_BINDING(Mesh_get_tangents)},
    {"NorvoEngine.Mesh::set_tangents", NORVO_BINDING(Mesh_set_tangents)},
    {"NorvoEngine.Mesh::get_uv", NORVO_BINDING(Mesh_get_uv)},
    {"NorvoEngine.Mesh::set_uv", NORVO_BINDING(Mesh_set_uv)},
    {"NorvoEngine.Mesh::get_uv2", NORVO_BINDING(Mesh_get_uv2)},
    {"NorvoEngine.Mesh::set_uv2", NORVO_BINDING(Mesh_set_uv2)},
    {"NorvoEngine.Mesh::INTERNAL_get_bounds", NORVO_BINDING(Mesh_INTERNAL_get_bounds)},
    {"NorvoEngine.Mesh::INTERNAL_set_bounds", NORVO_BINDING(Mesh_INTERNAL_set_bounds)},
    {"NorvoEngine.Mesh::get_colors", NORVO_BINDING(Mesh_get_colors)},
    {"NorvoEngine.Mesh::set_colors", NORVO_BINDING(Mesh_set_colors)},
    {"NorvoEngine.Mesh::get_colors32", NORVO_BINDING(Mesh_get_colors32)},
    {"NorvoEngine.Mesh::set_colors32", NORVO_BINDING(Mesh_set_colors32)},
    {"NorvoEngine.Mesh::RecalculateBounds", NORVO_BINDING(Mesh_RecalculateBounds)},
    {"NorvoEngine.Mesh::RecalculateNormals", NORVO_BINDING(Mesh_RecalculateNormals)},
    {"NorvoEngine.Mesh::Optimize", NORVO_BINDING(Mesh_Optimize)},
    {"NorvoEngine.Mesh::get_triangles", NORVO_BINDING(Mesh_get_triangles)},
    {"NorvoEngine.Mesh::set_triangles", NORVO_BINDING(Mesh_set_triangles)},
    {"NorvoEngine.Mesh::GetTriangles", NORVO_BINDING(Mesh_GetTriangles)},
    {"NorvoEngine.Mesh::SetTriangles", NORVO_BINDING(Mesh_SetTriangles)},
    {"NorvoEngine.Mesh::GetIndices", NORVO_BINDING(Mesh_GetIndices)},
    {"NorvoEngine.Mesh::SetIndices", NORVO_BINDING(Mesh_SetIndices)},
    {"NorvoEngine.Mesh::GetTopology", NORVO_BINDING(Mesh_GetTopology)},
    {"NorvoEngine.Mesh::get_vertexCount", NORVO_BINDING(Mesh_get_vertexCount)},
    {"NorvoEngine.Mesh::get_subMeshCount", NORVO_BINDING(Mesh_get_subMeshCount)},
    {"NorvoEngine.Mesh::set_subMeshCount", NORVO_BINDING(Mesh_set_subMeshCount)},
    {"NorvoEngine.Mesh::SetTriangleStrip", NORVO_BINDING(Mesh_SetTriangleStrip)},
    {"NorvoEngine.Mesh::GetTriangleStrip", NORVO_BINDING(Mesh_GetTriangleStrip)},
    {"NorvoEngine.Mesh::CombineMeshes", NORVO_BINDING(Mesh_CombineMeshes)},
    {"NorvoEngine.Mesh::get_boneWeights", NORVO_BINDING(Mesh_get_boneWeights)},
    {"NorvoEngine.Mesh::set_boneWeights", NORVO_BINDING(Mesh_set_boneWeights)},
    {"NorvoEngine.Mesh::get_bindposes", NORVO_BINDING(Mesh_get_bindposes)},
    {"NorvoEngine.Mesh::set_bindposes", NORVO_BINDING(Mesh_set_bindposes)},
    {"NorvoEngine.Mesh::MarkDynamic", NORVO_BINDING(Mesh_MarkDynamic)},
    {"NorvoEngine.Mesh::UploadMeshData", NORVO_BINDING(Mesh_UploadMeshData)},
    {"NorvoEngine.Mesh::get_blendShapeCount", NORVO_BINDING(Mesh_get_blendShapeCount)},
    {"NorvoEngine.Mesh::GetBlendShapeName", NORVO_BINDING(Mesh_GetBlendShapeName)},
    {"NorvoEngine.Mesh::GetBlendShapeIndex", NORVO_BINDING(Mesh_GetBlendShapeIndex)},
    {"NorvoEngine.StaticBatchingUtility::InternalCombineVertices",
     NORVO_BINDING(StaticBatchingUtility_InternalCombineVertices)},
    {"NorvoEngine.StaticBatchingUtility::InternalCombineIndices",
     NORVO_BINDING(StaticBatchingUtility_InternalCombineIndices)},
};
} // namespace

// The functions above are local to this file and reach scripts through this table alone, so it has
// to be registered before a script first uses a mesh.
void RegisterMeshBindings()
{
    RegisterInternalCalls(kMeshCalls);
}
