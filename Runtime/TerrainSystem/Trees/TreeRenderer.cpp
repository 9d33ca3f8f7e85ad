/*
 * Each frame, Render culls the tree hierarchy for one camera and sorts the result into leaves with
 * their own billboard meshes, single billboards and trees drawn as meshes. It submits the
 * billboards itself, while UpdateMeshTrees only refreshes the long-lived mesh renderers, which
 * CollectMeshTreeRenderers then hands out; it must therefore be called after Render. m_Pass
 * carries the distances into the cull and the chosen trees out of it. m_Ranges is indexed by
 * database instance and points into m_SceneRecords and m_WorldBoxes, which run in parallel, so a
 * change to the instances must be followed by OnTreeAdded or ReloadTrees.
 */
#include "Runtime/TerrainSystem/Trees/TreeRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/CameraRendering/RendererScene.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector4f.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/MeshRendering/PerlinNoise.h"
#include "Runtime/MeshRendering/Renderers/Wind/WindZone.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/TerrainSystem/Heightmap.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"
#include "Runtime/TerrainSystem/Trees/TreeImposterTexture.h"
#include "Runtime/TerrainSystem/Trees/TreeMeshIntermediateRenderer.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
// Used for both building and inserting, so a tree added later meets the same leaf limit as the
// initial build.
constexpr int kLeafCapacity = 500;
constexpr size_t kRendererBlockSize = 8192;
constexpr int kTreeRendererHideFlags = 13;
constexpr int kNearBillboardHideFlags = 4;
// Also the length of the two name tables in SetTreeLightGlobals; a larger value needs more names
// there, or the loop would reach null ones.
constexpr int kMaxTreeLights = 4;
constexpr float kPiOver180 = 3.14159265f / 180;

// The sRGB decoding curve, with a plain 2.4 power from 1 upwards so that bright colours keep
// growing: 0.5 becomes about 0.214, 1 stays 1 and 2 becomes about 5.28.
float GammaToLinearChannel(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

void SetGlobalVector(const char* name, const float value[4])
{
    GetGlobalProperties().SetVector(GetPropertyID(name), value);
}

Shader* FindTreeShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper ? mapper->FindShader(name) : nullptr;
}

int MainTextureID()
{
    static const int id = GetPropertyID("_MainTex");
    return id;
}
} // namespace

void SetTreeLightGlobals(const std::vector<Light*>& lights)
{
    static const char* const kDirections[kMaxTreeLights] = {
        "_TerrainTreeLightDirections0", "_TerrainTreeLightDirections1", "_TerrainTreeLightDirections2",
        "_TerrainTreeLightDirections3"};
    static const char* const kColors[kMaxTreeLights] = {"_TerrainTreeLightColors0", "_TerrainTreeLightColors1",
                                                        "_TerrainTreeLightColors2", "_TerrainTreeLightColors3"};
    const int n = std::min(static_cast<int>(lights.size()), kMaxTreeLights);
    const bool linear = GetActiveColorSpace() == 1;
    for (int i = 0; i < kMaxTreeLights; ++i)
    {
        // Globals outlive the call, so an unused slot has to be blackened or a light from an
        // earlier call would go on lighting the trees. A black colour makes the stale direction
        // irrelevant.
        if (i >= n)
        {
            const float black[4] = {0, 0, 0, 0};
            SetGlobalVector(kColors[i], black);
            continue;
        }
        const Light& light = *lights[static_cast<size_t>(i)];
        Vector3f direction(0, 0, 1);
        if (Norvo::GameObject* gameObject = light.GetGameObject())
            direction = RotateVectorByQuat(static_cast<Transform*>(gameObject->GetTransform())->GetRotation(),
                                           Vector3f(0, 0, 1));
        // The shaders get the direction towards the light, the reverse of the light's forward
        // axis. A light without a game object counts as facing +z and gives (0, 0, -1).
        const float towards[4] = {-direction.x, -direction.y, -direction.z, 0};
        SetGlobalVector(kDirections[i], towards);
        const ColorRGBAf& c = light.GetColor();
        float color[4] = {c.r, c.g, c.b, c.a};
        // Colour is linearised before the intensity is applied, because the curve is not
        // proportional. In linear space a channel of 0.5 at intensity 2 gives about 0.428. Alpha
        // skips the curve but is still multiplied by the intensity.
        for (int k = 0; k < 3 && linear; ++k)
            color[k] = GammaToLinearChannel(color[k]);
        for (float& channel : color)
            channel *= light.GetIntensity();
        SetGlobalVector(kColors[i], color);
    }
}

TreeRenderer::TreeRenderer(TreeDatabase& database, const Vector3f& position, int lightmapIndex)
    : m_LightmapIndex(lightmapIndex), m_RendererStorage(kRendererBlockSize)
{
    bool anyMaterial = false;
    for (const TreePrototypeData& prototype : database.GetPrototypeData())
        anyMaterial = anyMaterial || !prototype.materials.empty();
    // Returning here leaves m_Database null, which Render, ReloadTrees and OnTreeAdded take as the
    // sign to do nothing. Such a renderer does not come to life if materials appear later; a new
    // one has to be constructed.
    if (!anyMaterial)
        return;
    m_Database = &database;
    m_Pass.database = &database;
    m_Pass.terrainPosition = position;
    m_Pass.terrainSize = database.GetOwner().GetHeightmap().GetSize();
    m_BillboardTexture = new TreeImposterTexture(database);
    // Points into the billboard texture object, so it must be set again whenever that object is
    // replaced, as Render does.
    m_Pass.billboardRects = &m_BillboardTexture->GetRects();
    Shader* shader = FindTreeShader("Hidden/TerrainEngine/BillboardTree");
    if (!shader)
    {
        NORVO_ERROR("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse shader "
                    "in Graphics settings.");
        shader = FindTreeShader("Diffuse");
    }
    m_BillboardMaterial = shader ? Norvo::Material::CreateMaterial(*shader, kTreeRendererHideFlags) : nullptr;
    BindBillboardTexture();
    // Without instances there is no hierarchy yet; OnTreeAdded builds it when the first tree
    // arrives.
    if (database.GetInstances().empty() || database.GetPrototypes().empty())
        return;
    BuildHierarchy();
    for (size_t i = 0; i < database.GetInstances().size(); ++i)
        CreateRenderers(static_cast<int>(i));
}

TreeRenderer::~TreeRenderer()
{
    // Has to precede the deletion of the hierarchy, because it goes through the visible leaves
    // that m_Root owns.
    ReleaseBillboardMeshes();
    if (m_BillboardMaterial)
        DestroySingleObject(m_BillboardMaterial);
    // The destructors run while the storage is still there; only then is the allocator reset.
    DestroyRenderers();
    m_RendererStorage.Reset(true);
    delete m_BillboardTexture;
    delete m_Root;
}

void TreeRenderer::BindBillboardTexture()
{
    if (m_BillboardMaterial && m_BillboardMaterial->HasProperty(MainTextureID()))
        m_BillboardMaterial->SetTexture(MainTextureID(),
                                        m_BillboardTexture ? m_BillboardTexture->GetTexture() : nullptr);
}

// Frees the old hierarchy together with its leaves. Callers must make sure that visibleLeaves
// names none of them afterwards.
void TreeRenderer::BuildHierarchy()
{
    delete m_Root;
    m_Root = TreeCullNode::Build(*m_Database, m_Pass.terrainPosition, m_Pass.terrainSize, kLeafCapacity);
}

void TreeRenderer::CreateRenderers(int instance)
{
    // Pushed before any early return, so that each instance has an entry even when it has no
    // renderers. Render compares the two sizes to notice replaced instances, and a skipped entry
    // would shift the ranges of all later trees.
    m_Ranges.push_back(TreeRendererRange());
    const TreeInstance& tree = m_Database->GetInstances()[static_cast<size_t>(instance)];
    const std::vector<TreePrototypeData>& data = m_Database->GetPrototypeData();
    // The cast also rejects a negative index, which becomes a huge unsigned value.
    if (static_cast<size_t>(tree.index) >= data.size())
        return;
    const TreePrototypeData& prototype = data[static_cast<size_t>(tree.index)];
    Mesh* mesh = prototype.mesh;
    if (!mesh)
        return;
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Pass.WorldPosition(instance));
    AABB local = mesh->GetLocalAABB();
    // Moves the centre so that the box's bottom stays in place while its height is scaled. With
    // centre 5, extent 5 and heightScale 2, both become 10: the box grows from 0..10 to 0..20.
    local.m_Center.y += local.m_Extent.y * (tree.heightScale - 1);
    local.m_Extent = Scale(local.m_Extent, Vector3f(tree.widthScale, tree.heightScale, tree.widthScale));
    // Sub-mesh k is drawn with material k, so the shorter list sets the count.
    const int n = std::min(mesh->GetSubMeshCount(), static_cast<int>(prototype.materials.size()));
    m_Ranges.back().first = static_cast<int>(m_SceneRecords.size());
    m_Ranges.back().count = n;
    for (int k = 0; k < n; ++k)
    {
        TreeMeshIntermediateRenderer* renderer = new (m_RendererStorage) TreeMeshIntermediateRenderer();
        // The layer and shadow arguments are placeholders; UpdateForFrame replaces them before the
        // tree is drawn.
        renderer->Initialize(matrix, mesh, local, PPtr<Norvo::Material>(prototype.materials[static_cast<size_t>(k)]), 0,
                             false, false, k);
        RendererSceneNode record;
        record.renderer = renderer;
        record.layer = 0;
        m_SceneRecords.push_back(record);
        // Computed once, since a tree's matrix and local box do not change until the next reload.
        m_WorldBoxes.push_back(renderer->GetWorldAABB());
    }
}

void TreeRenderer::DestroyRenderers()
{
    // Placement new needs an explicit destructor call, and it must come before the Reset that
    // gives the memory back.
    for (RendererSceneNode& record : m_SceneRecords)
        static_cast<TreeMeshIntermediateRenderer*>(record.renderer)->~TreeMeshIntermediateRenderer();
    m_SceneRecords.clear();
    m_WorldBoxes.clear();
    // Leaves m_Ranges untouched, so its entries point at records that are gone until the caller
    // clears or rebuilds it.
    m_RendererStorage.Reset(false);
}

TreeMeshIntermediateRenderer* TreeRenderer::GetTreeRenderer(int sceneRecord) const
{
    return static_cast<TreeMeshIntermediateRenderer*>(m_SceneRecords[static_cast<size_t>(sceneRecord)].renderer);
}

void TreeRenderer::ReleaseBillboardMeshes()
{
    for (TreeCullNode* leaf : m_Pass.visibleLeaves)
        if (leaf->GetState() != TreeCullNode::kNoMesh)
        {
            leaf->DestroyBillboardMesh();
            leaf->SetState(TreeCullNode::kNoMesh);
        }
    m_Pass.visibleLeaves.clear();
    DestroyBillboardMeshes(m_NearBillboardMeshes);
}

// Instance indices may now mean other trees, so everything that stores them is dropped: the
// hierarchy, the ranges and the mesh tree list. Renderers are then created in instance order,
// which puts the range of instance i back at m_Ranges[i].
void TreeRenderer::ReloadTrees()
{
    if (!m_Database)
        return;
    delete m_Root;
    m_Root = nullptr;
    if (!m_Database->GetInstances().empty())
        BuildHierarchy();
    // These leaves were deleted with the old root; the next Render would otherwise read their
    // state.
    m_Pass.visibleLeaves.clear();
    DestroyRenderers();
    m_Ranges.clear();
    m_Pass.meshTrees.clear();
    for (size_t i = 0; i < m_Database->GetInstances().size(); ++i)
        CreateRenderers(static_cast<int>(i));
}

void TreeRenderer::OnTreeAdded()
{
    if (!m_Database || m_Database->GetInstances().empty())
        return;
    // A failed insert falls back to a full rebuild, which covers the new tree as well because it
    // is already in the database.
    if (!m_Root || !m_Root->Insert(m_Pass, kLeafCapacity))
    {
        // The old leaves' meshes go with the hierarchy; no pointer to them may stay listed.
        m_Pass.visibleLeaves.clear();
        BuildHierarchy();
    }
    // Appends exactly one range. With 12 instances this is instance 11, and its range lands in
    // m_Ranges[11], provided the two lists were in step before the add.
    CreateRenderers(static_cast<int>(m_Database->GetInstances().size()) - 1);
}

void TreeRenderer::CollectMeshTreeRenderers(std::vector<AABB>& bounds, std::vector<RendererSceneNode>& renderers)
{
    for (int tree : m_Pass.meshTrees)
    {
        if (static_cast<size_t>(tree) >= m_Ranges.size())
            continue;
        const TreeRendererRange& range = m_Ranges[static_cast<size_t>(tree)];
        // Trees without a usable prototype or mesh keep first at -1, which must not be used as an
        // index.
        if (range.first == -1 || range.count <= 0)
            continue;
        for (int k = 0; k < range.count; ++k)
        {
            // The record is copied, so it carries the layer UpdateMeshTrees wrote this frame. Box
            // and record are pushed as a pair to keep the caller's two lists parallel.
            renderers.push_back(m_SceneRecords[static_cast<size_t>(range.first + k)]);
            bounds.push_back(m_WorldBoxes[static_cast<size_t>(range.first + k)]);
        }
    }
}

// Packs the camera's axes, the first three columns of the billboard texture's camera matrix, and
// its position into vectors. The unused w parts carry the two billboard factors: one goes with the
// up axis, the other with the position.
void TreeRenderer::SetBillboardProperties()
{
    float p = 0, u = 0;
    m_BillboardTexture->GetBillboardFactors(p, u);
    const Matrix4x4f& m = m_BillboardTexture->GetCameraMatrix();
    static const int rightID = GetPropertyID("_TreeBillboardCameraRight");
    static const int upID = GetPropertyID("_TreeBillboardCameraUp");
    static const int frontID = GetPropertyID("_TreeBillboardCameraFront");
    static const int positionID = GetPropertyID("_TreeBillboardCameraPos");
    static const int distancesID = GetPropertyID("_TreeBillboardDistances");
    // The block is a reused member, so it is emptied before this frame's values are added.
    m_BillboardProperties.Clear();
    const float right[4] = {m.Get(0, 0), m.Get(1, 0), m.Get(2, 0), 0};
    const float up[4] = {m.Get(0, 1), m.Get(1, 1), m.Get(2, 1), u};
    const float front[4] = {m.Get(0, 2), m.Get(1, 2), m.Get(2, 2), 0};
    m_BillboardProperties.AddPropertyVector(rightID, right);
    m_BillboardProperties.AddPropertyVector(upID, up);
    m_BillboardProperties.AddPropertyVector(frontID, front);
    const float position[4] = {m_CameraPosition.x, m_CameraPosition.y, m_CameraPosition.z, p};
    m_BillboardProperties.AddPropertyVector(positionID, position);
    const float distances[4] = {m_Pass.squaredTreeDistance, 0, 0, 0};
    m_BillboardProperties.AddPropertyVector(distancesID, distances);
}

void TreeRenderer::DrawBillboardMesh(Camera& camera, Mesh& mesh, int layer)
{
    MeshIntermediateRenderer* renderer = DrawMeshIntermediate(
        Matrix4x4f(), &mesh, PPtr<Norvo::Material>(m_BillboardMaterial), layer, true, true, 0, &camera);
    // The properties go on the renderer and not on the material, which all billboard draws of this
    // object share.
    if (renderer)
        renderer->SetPropertyBlock(m_BillboardProperties);
}

void TreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance,
                          float treeDistance, float crossFadeLength, int, int layer)
{
    // Recorded before any early return, so the ids describe the latest call even when no tree is
    // drawn.
    m_LastLights.clear();
    for (const Light* light : lights)
        m_LastLights.push_back(light->GetInstanceID());
    if (!m_Database)
        return;
    // Instances replaced without a reload reaching this renderer yet: its hierarchy and renderers would
    // name trees that are not there.
    if (m_Ranges.size() != m_Database->GetInstances().size())
        ReloadTrees();
    if (!m_Root)
        return;
    // Render texture support can change while this object lives. The replacement has new
    // rectangles and a new texture, so both the cull pass pointer and the material must be pointed
    // at it.
    if (RenderTexture::IsEnabled() != m_BillboardTexture->IsEnabled())
    {
        delete m_BillboardTexture;
        m_BillboardTexture = new TreeImposterTexture(*m_Database);
        m_Pass.billboardRects = &m_BillboardTexture->GetRects();
        BindBillboardTexture();
    }
    const bool billboards = m_BillboardTexture->IsEnabled();
    if (billboards)
    {
        m_BillboardStart = std::min(billboardDistance, treeDistance);
        // The fade may not run past the tree distance. With billboards from 50, a tree distance of
        // 60 and a fade length of 20, it is cut to 10 and ends at 60. A negative length means no
        // fade.
        m_FadeLength = crossFadeLength < 0 ? 0 : std::min(crossFadeLength, treeDistance - m_BillboardStart);
    }
    else
    {
        // Without billboards the trees simply end at the billboard distance: both squared limits
        // below become equal, which leaves no band for billboards.
        treeDistance = billboardDistance;
        m_BillboardStart = billboardDistance;
        m_FadeLength = 0;
    }
    // Squared because the instances' cameraDistance is a squared distance, which spares a root for
    // each tree tested.
    m_Pass.squaredTreeDistance = treeDistance * treeDistance;
    const float fadeEnd = m_BillboardStart + m_FadeLength;
    m_Pass.squaredFadeEnd = fadeEnd * fadeEnd;

    Transform* transform = static_cast<Transform*>(camera.GetGameObject()->GetTransform());
    m_CameraPosition = transform->GetPosition();
    m_CameraForward = transform->TransformDirection(Vector3f(0, 0, 1));
    float planeValues[6][4];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planeValues);
    Plane planes[6];
    for (int i = 0; i < 6; ++i)
        planes[i] = {Vector3f(planeValues[i][0], planeValues[i][1], planeValues[i][2]), planeValues[i][3]};

    std::vector<TreeCullNode*> previous;
    // The swap gives the cull an empty list to fill while last frame's leaves stay known. Drawn
    // ones are marked kDrawnLastFrame, and those still marked so after the cull were not drawn
    // again and lose their meshes. This keeps billboard meshes only for leaves in view.
    previous.swap(m_Pass.visibleLeaves);
    for (TreeCullNode* leaf : previous)
        if (leaf->GetState() == TreeCullNode::kDrawn)
            leaf->SetState(TreeCullNode::kDrawnLastFrame);
    m_Pass.meshTrees.clear();
    m_Pass.billboards.clear();
    m_Root->Cull(m_Pass, m_CameraPosition, planes);
    for (TreeCullNode* leaf : previous)
        if (leaf->GetState() == TreeCullNode::kDrawnLastFrame)
        {
            leaf->DestroyBillboardMesh();
            leaf->SetState(TreeCullNode::kNoMesh);
        }
    std::vector<TreeInstance>& instances = m_Database->GetInstances();
    // Farthest trees come first, so nearer billboards are drawn over them. The stable sort keeps
    // trees at equal distance in cull order from frame to frame, which avoids flicker.
    std::stable_sort(m_Pass.billboards.begin(), m_Pass.billboards.end(),
                     [&instances](int a, int b) {
                         return instances[static_cast<size_t>(a)].cameraDistance >
                                instances[static_cast<size_t>(b)].cameraDistance;
                     });

    SetTreeLightGlobals(lights);
    if (RenderSettings* settings = GetRenderSettingsPtr())
        if (IsGfxDevice())
            settings->SetupAmbient(GetGfxDevice());
    if (billboards)
    {
        // Must come before SetBillboardProperties, which reads the factors and camera matrix from
        // this texture. A true result means the material has to be given the texture again.
        if (m_BillboardTexture->Update(camera))
            BindBillboardTexture();
        SetBillboardProperties();
    }
    // Whole leaves are submitted before the single billboards, which come from leaves straddling
    // the fade end and so lie nearer.
    for (TreeCullNode* leaf : m_Pass.visibleLeaves)
        for (Mesh* mesh : leaf->GetBillboardMeshes())
            DrawBillboardMesh(camera, *mesh, layer);
    // The meshes of earlier frames are passed in to be refilled. When there are no single
    // billboards they are kept but not drawn.
    if (billboards && !m_Pass.billboards.empty())
    {
        const bool first = m_NearBillboardMeshes.empty();
        FillBillboardMeshes(m_Pass, m_NearBillboardMeshes, m_Pass.billboards.data(),
                            static_cast<int>(m_Pass.billboards.size()), true);
        for (Mesh* mesh : m_NearBillboardMeshes)
        {
            if (first)
                mesh->SetHideFlags(kNearBillboardHideFlags);
            mesh->MarkDynamic();
            DrawBillboardMesh(camera, *mesh, layer);
        }
    }
    // Runs after the texture update because it reads the billboard factors too.
    UpdateMeshTrees(layer);
}

void TreeRenderer::UpdateMeshTrees(int layer)
{
    const float t = GetTimeManagerPtr() ? static_cast<float>(GetTimeManagerPtr()->GetTimeSinceLevelLoad()) : 0;
    float p = 0, q = 1;
    // When billboards are off, q stays 1 and the squash offset below is not reduced.
    if (m_BillboardTexture->IsEnabled())
        m_BillboardTexture->GetBillboardFactors(p, q);
    const std::vector<TreeInstance>& instances = m_Database->GetInstances();
    const std::vector<TreePrototypeData>& data = m_Database->GetPrototypeData();
    std::vector<int>& meshTrees = m_Pass.meshTrees;
    // Drops trees at or beyond the fade end, which are left to the billboards. Trimming the shared
    // list itself matters, because CollectMeshTreeRenderers hands out what remains in it.
    meshTrees.erase(
        std::remove_if(meshTrees.begin(), meshTrees.end(),
                       [&](int tree)
                       { return !(instances[static_cast<size_t>(tree)].cameraDistance < m_Pass.squaredFadeEnd); }),
        meshTrees.end());
    static const int bendID = GetPropertyID("_TerrainEngineBendTree");
    static const int colorID = GetPropertyID("_Color");
    static const int cutoffID = GetPropertyID("_Cutoff");
    static const int scaleID = GetPropertyID("_Scale");
    static const int squashNormalID = GetPropertyID("_SquashPlaneNormal");
    static const int squashAmountID = GetPropertyID("_SquashAmount");
    static const int windID = GetPropertyID("_Wind");
    const float fadeEnd = m_BillboardStart + m_FadeLength;
    MaterialPropertyBlock block;
    for (int index : meshTrees)
    {
        const TreeRendererRange& range = m_Ranges[static_cast<size_t>(index)];
        const TreeInstance& tree = instances[static_cast<size_t>(index)];
        if (range.first == -1 || range.count == 0 || static_cast<size_t>(tree.index) >= data.size())
            continue;
        const TreePrototypeData& prototype = data[static_cast<size_t>(tree.index)];
        Mesh* mesh = prototype.mesh;
        if (!mesh)
            continue;
        float a = 1;
        // With no fade length the tree keeps full detail, and the division below is avoided.
        if (!(m_FadeLength < 0.000001f))
        {
            const float x = std::min(std::max((fadeEnd - std::sqrt(tree.cameraDistance)) / m_FadeLength, 0.0f), 1.0f);
            // Smooths the fade so that it starts and ends gently. With a fade from 50 to 60, a
            // tree at distance 58 has x = 0.2 and a = 0.104; at 55 both are 0.5.
            a = 3 * x * x - 2 * x * x * x;
        }
        const Vector3f w = m_Pass.WorldPosition(index);
        const Vector3f& half = prototype.bounds.m_Extent;
        const AABB windBox(w, Vector3f(tree.widthScale * half.x, tree.heightScale * half.y, tree.widthScale * half.z));
        const Vector4f wind = ComputeWindForceAtBounds(windBox);
        // Time scrolls the noise and the world position offsets it, so trees in different places
        // sway out of step.
        const float nx = PerlinNoise(0.22f * w.x - 4.7f * t, 9.005f * w.x);
        const float nz = PerlinNoise(0.22f * w.z - 4.3f * t, 9.005f * w.z);
        const float k = a * prototype.bendFactor * kPiOver180 * wind.w;
        Quaternionf sway;
        // The scaling maps noise from -0.69..0.793 to 0..1. With a, bendFactor and wind.w all 1,
        // the sway about x peaks at 0.7 degrees and about z at 0.5; the angles are in radians by
        // now.
        EulerToQuaternion(Vector3f(0.7f * (nx + 0.69f) / 1.483f * k, 0, 0.5f * (nz + 0.69f) / 1.483f * k), sway);
        Quaternionf bend = Quaternionf::identity();
        const float h = std::sqrt(wind.x * wind.x + wind.z * wind.z);
        // In nearly still air the horizontal direction is undefined and dividing by h would fail,
        // so the bend stays at identity.
        if (h > 0.00001f)
        {
            const float angle = 7 * a * prototype.bendFactor * h * kPiOver180;
            // The axis is horizontal and at right angles to the wind, so the tree tips downwind.
            // Wind along +x gives the axis (0, 0, -1) and leans the top towards +x, by 7 degrees
            // when a, bendFactor and h are 1.
            const Vector3f axis(wind.z / h, 0, -wind.x / h);
            const float s = std::sin(angle / 2);
            bend = Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2));
        }
        Matrix4x4f bendMatrix;
        QuaternionToMatrix(bend * sway, bendMatrix);
        // Multiplies two byte colours without a division by 255. Adding 1 makes a lightmap value
        // of 255 leave the colour unchanged, while colour 200 with lightmap 127 gives 200 * 128 >>
        // 8 = 100, or about 0.39.
        const float c[4] = {((tree.color.r * (tree.lightmapColor.r + 1)) >> 8) / 255.0f,
                            ((tree.color.g * (tree.lightmapColor.g + 1)) >> 8) / 255.0f,
                            ((tree.color.b * (tree.lightmapColor.b + 1)) >> 8) / 255.0f,
                            ((tree.color.a * (tree.lightmapColor.a + 1)) >> 8) / 255.0f};
        // The range was fixed when the renderers were created, while the prototype's mesh and
        // materials are read now. Going past range.count would write into the next tree's records.
        const int n =
            std::min(std::min(static_cast<int>(prototype.materials.size()), mesh->GetSubMeshCount()), range.count);
        for (int s = 0; s < n; ++s)
        {
            const ColorRGBAf& base = prototype.materialColors[static_cast<size_t>(s)];
            // The block is shared by all draws in this loop, so it starts empty for each sub-mesh.
            block.Clear();
            block.AddPropertyMatrix(bendID, bendMatrix.m_Data);
            block.AddPropertyColor(colorID, ColorRGBAf(base.r * c[0], base.g * c[1], base.b * c[2], base.a * c[3]));
            // Undoes the stored form: 0.5 / 2 is the original 0.25. A material without a cutoff
            // stored 1 and gets 0.5.
            block.AddPropertyFloat(cutoffID, 0.5f / prototype.halfOverCutoff[static_cast<size_t>(s)]);
            const float scale[4] = {tree.widthScale, tree.heightScale, tree.widthScale, 1};
            block.AddPropertyVector(scaleID, scale);
            // The squash plane faces along the camera's view, and its offset is half the tree's
            // scaled width times q: a width of 4, widthScale 1.5 and q = 1 give 3.
            const float squash[4] = {m_CameraForward.x, m_CameraForward.y, m_CameraForward.z,
                                     0.5f * prototype.width * tree.widthScale * q};
            block.AddPropertyVector(squashNormalID, squash);
            // Runs from 1 at full detail down to 0.04, so a tree is never pressed completely flat.
            // At a = 0.104 it is about 0.14.
            block.AddPropertyFloat(squashAmountID, a + 0.04f * (1 - a));
            const float windValues[4] = {wind.x, wind.y, wind.z, wind.w};
            block.AddPropertyVector(windID, windValues);
            RendererSceneNode& record = m_SceneRecords[static_cast<size_t>(range.first + s)];
            // Shadows are on only at full detail and go off as soon as the fade begins. A lightmap
            // index of -1 is passed on as it is, and any other becomes 254.
            static_cast<TreeMeshIntermediateRenderer*>(record.renderer)
                ->UpdateForFrame(layer, a >= 1, m_LightmapIndex == -1 ? -1 : 254, block);
            // The record has its own layer beside the renderer's; both must agree, since
            // CollectMeshTreeRenderers copies the record.
            record.layer = layer;
        }
    }
}
