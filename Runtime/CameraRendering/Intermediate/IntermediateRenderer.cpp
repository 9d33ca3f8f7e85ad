/*
 * Immediate mesh draws become heap-allocated renderers that wait in a list until that list is
 * cleared. A draw call builds the renderer, fixes its matrix and bounds in Initialize, then files
 * it under a camera's instance id or in the scene-wide list, which owns it from then on. Render
 * later hands the optional property block and the submesh to the device. Initialize has to come
 * before filing, since the list copies the layer and world box at that moment.
 */
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"

#include <map>
#include <memory>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/Foundation/Math/AABBUtility.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"

namespace
{
const float kTransformTypeTolerance = 1e-5f;
const int kLayerCount = 32;

IntermediateRenderers* s_SceneIntermediate = nullptr;
std::map<int, std::unique_ptr<IntermediateRenderers>> s_CameraIntermediate;

// A camera's own list goes before its instance id does.
void ForgetCameraListOnDestroy(void*, Object* camera, int eventCode)
{
    // Other event codes must leave the list alone: the camera lives on and its queued renderers
    // are still to be drawn.
    if (eventCode == kObjectEventWillDestroy)
        ForgetCameraIntermediateRenderers(camera->GetInstanceID());
}

void AddToList(MeshIntermediateRenderer* renderer, Camera* camera)
{
    IntermediateRenderers& list = camera ? GetCameraIntermediateRenderers(*camera) : GetSceneIntermediateRenderers();
    // The layer is read back from the renderer because Initialize has already mapped an
    // out-of-range one to 0.
    list.Add(renderer, renderer->GetLayer());
}
} // namespace

IntermediateRenderer::~IntermediateRenderer()
{
    // Unlinking the node keeps the mesh's user list from holding a pointer into a destroyed
    // renderer.
    m_IsVisibleInScene = false;
    m_MeshUserNode.RemoveFromList();
}

void IntermediateRenderer::Initialize(const Matrix4x4f& matrix, const AABB& localBox, PPtr<Norvo::Material> material,
                                      int layer, bool castShadows, bool receiveShadows)
{
    m_Material = material;
    // Both 32 and -1 fall to layer 0, so the stored value can serve as a bit position in a 32-bit
    // mask.
    m_Layer = layer >= 0 && layer < kLayerCount ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows;
    m_TransformInfo.worldMatrix = matrix;
    float uniformScale = 1;
    m_TransformInfo.transformType = ClassifyMatrixScale(matrix, uniformScale, kTransformTypeTolerance);
    // A uniform scale of 2 gives 0.5. Other transform types, and a scale of zero that could not be
    // divided by, keep 1.
    m_TransformInfo.invScale =
        m_TransformInfo.transformType == kUniformScaleTransform && uniformScale != 0 ? 1 / uniformScale : 1;
    m_TransformInfo.localAABB = localBox;
    TransformAABB(localBox, matrix, m_TransformInfo.worldAABB);
    RendererBecameVisible();
    // UpdateTransformInfo is empty for these renderers, so the matrix and boxes are final here and
    // the flags must not ask for another update.
    m_TransformDirty = m_BoundsDirty = false;
}

void IntermediateRenderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    m_Properties = block;
    // Pointing at the member copy lets the caller's block go away after the call. The hash is
    // refreshed after the copy so that it describes the new contents.
    m_CustomProperties = &m_Properties;
    UpdatePropertyBlockHash();
}

void MeshIntermediateRenderer::Initialize(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBox,
                                          PPtr<Norvo::Material> material, int layer, bool castShadows,
                                          bool receiveShadows, int subMeshIndex)
{
    m_Mesh = mesh;
    m_SubMeshIndex = subMeshIndex;
    if (mesh)
    {
        // Being on the mesh's user list is what brings OnMeshDeleted, which nulls m_Mesh before
        // Render could touch a deleted mesh.
        mesh->AddIntermediateUser(m_MeshUserNode);
        // With three submeshes, 3 and -1 both select submesh 0, so kDrawAllSubMeshes does not draw
        // them all through this path.
        if (subMeshIndex < 0 || subMeshIndex >= mesh->GetSubMeshCount())
            m_SubMeshIndex = 0;
    }
    IntermediateRenderer::Initialize(matrix, localBox, material, layer, castShadows, receiveShadows);
}

void MeshIntermediateRenderer::Render(int, const VertexChannelBindings& channels)
{
    if (!m_Mesh)
        return;
    if (m_CustomProperties && IsGfxDevice())
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawMeshRaw(channels, *m_Mesh, m_SubMeshIndex);
}

void IntermediateRenderers::Add(IntermediateRenderer* renderer, int layer)
{
    RendererSceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    node.occlusionIndex = -1;
    // Node and box are pushed together, so one index names the same renderer in both arrays. The
    // box is a copy and does not follow later changes.
    m_Nodes.push_back(node);
    m_Bounds.push_back(renderer->GetWorldAABB());
}

void IntermediateRenderers::Clear(size_t count)
{
    // Clear(2) on five entries deletes 2, 3 and 4 and keeps the first two; a count at or past the
    // size changes nothing.
    for (size_t i = count; i < m_Nodes.size(); ++i)
        delete m_Nodes[i].renderer;
    if (count < m_Nodes.size())
    {
        m_Nodes.resize(count);
        m_Bounds.resize(count);
    }
}

MeshIntermediateRenderer* DrawMeshIntermediate(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Norvo::Material> material,
                                               int layer, bool castShadows, bool receiveShadows, int subMeshIndex,
                                               Camera* camera)
{
    const AABB box = mesh ? mesh->GetLocalAABB() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    MeshIntermediateRenderer* renderer = new MeshIntermediateRenderer();
    renderer->Initialize(matrix, mesh, box, material, layer, castShadows, receiveShadows, subMeshIndex);
    AddToList(renderer, camera);
    return renderer;
}

MeshIntermediateRenderer* DrawMeshIntermediateWithSortingOrder(const Matrix4x4f& matrix, Mesh* mesh, int32_t sortingKey,
                                                               uint16_t orderWithinKey, const AABB& box,
                                                               PPtr<Norvo::Material> material, int layer,
                                                               bool castShadows, bool receiveShadows, int subMeshIndex,
                                                               Camera* camera)
{
    MeshIntermediateRenderer* renderer =
        new MeshIntermediateRendererWithDistanceSortingOrder(sortingKey, orderWithinKey);
    // The box is the caller's, not the mesh's, and the world box used for culling is derived from
    // it.
    renderer->Initialize(matrix, mesh, box, material, layer, castShadows, receiveShadows, subMeshIndex);
    AddToList(renderer, camera);
    return renderer;
}

IntermediateRenderers& GetSceneIntermediateRenderers()
{
    if (!s_SceneIntermediate)
        s_SceneIntermediate = new IntermediateRenderers();
    return *s_SceneIntermediate;
}

IntermediateRenderers& GetCameraIntermediateRenderers(Camera& camera)
{
    std::unique_ptr<IntermediateRenderers>& list = s_CameraIntermediate[camera.GetInstanceID()];
    if (!list)
    {
        list.reset(new IntermediateRenderers());
        // A list can be dropped while its camera lives, by a reset for instance, and the callback
        // stays registered. The check keeps the next list from adding it twice.
        if (!camera.HasEvent(&ForgetCameraListOnDestroy, nullptr))
            camera.AddEvent(&ForgetCameraListOnDestroy, nullptr);
    }
    return *list;
}

void ForgetCameraIntermediateRenderers(int cameraInstanceID)
{
    s_CameraIntermediate.erase(cameraInstanceID);
}

void ResetIntermediateRenderers()
{
    delete s_SceneIntermediate;
    // The null makes the next GetSceneIntermediateRenderers call allocate a new list instead of
    // returning the deleted one.
    s_SceneIntermediate = nullptr;
    s_CameraIntermediate.clear();
}
