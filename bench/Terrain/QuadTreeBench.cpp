// One camera's patch selection, neighbour enforcement and renderer emission over a 4097 x 4097 terrain
// (4096 m a side, 8 levels, 87,381 patches) of rolling hills with rocky squares, the camera circling over
// it, against a plain recursive walk of the same tables (each patch's error and bounds copied into flat
// arrays, patch indices from a per-level offset table) that makes the same choices: the same states,
// edge masks and rebuild flags, and the same patch renderers with the same materials in the camera's
// list, cleared after each frame on both sides. About 520 patches are drawn a frame, some 30 of them
// split by enforcement. Goal: the quad tree at most 1.2 times the plain walk, timed in turn in one run;
// the run also says whether both chose the same.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/Intermediate/IntermediateRenderer.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShadingClasses.h"
#include "Runtime/TerrainSystem/QuadTreeNodeRenderer.h"
#include "Runtime/TerrainSystem/SplatMaterials.h"
#include "Runtime/TerrainSystem/TerrainData.h"
#include "Runtime/TerrainSystem/TerrainModule.h"
#include "Runtime/TerrainSystem/TerrainQuadTree.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Runtime/TexturesText/Texture/TexturesTextClasses.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "bench/Support/PhysicsBenchEngine.h"

namespace
{
// 4097 samples span 4096 intervals, so over 4096 m neighbouring samples lie 1 m apart.
const int kSide = 4097;
const float kTerrainSide = 4096.0f;
const float kTerrainHeight = 600.0f;
// Screen error in pixels that a drawn patch may show; both sides get the same value.
const float kPixelError = 5.0f;
const float kBasemapDistance = 1000.0f;
const int kLayers = 8; // two splat materials near the camera, the base-map material beyond
// Frames in one lap. Timing goes by whole laps, so both sides cover the same views.
const int kPathFrames = 64;

// Filled by Build and kept for the whole run. Both sides move this one camera and add to its one
// renderer list.
struct Scene
{
    TerrainData* data = nullptr;
    Camera* camera = nullptr;
    TerrainQuadTree* tree = nullptr;
};
Scene g_Scene;

// The camera's place in frame f of the circle it flies, 150 m over the middle of the terrain.
Vector3f PathPosition(int frame)
{
    // The frame number wraps at 64, so the counters may grow freely. Frame 16 is a quarter turn: x
    // 2048, z 3248. The circle stays between 848 and 3248 on both axes, well inside the terrain.
    const float angle = 2.0f * static_cast<float>(M_PI) * static_cast<float>(frame % kPathFrames) / kPathFrames;
    return Vector3f(2048.0f + 1200.0f * std::cos(angle), 450.0f, 2048.0f + 1200.0f * std::sin(angle));
}

void PlaceCamera(int frame)
{
    static_cast<Transform*>(g_Scene.camera->GetGameObject()->GetTransform())->SetPosition(PathPosition(frame));
}

// Has to run after each side's frame, or the next side's renderers would be counted on top of
// these.
void ClearCameraList()
{
    GetCameraIntermediateRenderers(*g_Scene.camera).Clear();
}

// The plain walk: the quad tree's choices over flat copies of its tables.
class PlainWalk
{
  public:
    // Copies errors and bounds once, so the heights must be final before this is called.
    void Build(const Heightmap& heightmap, int dataInstanceID)
    {
        m_Levels = heightmap.GetLevels();
        int offset = 0;
        for (int level = 0; level <= m_Levels; ++level)
        {
            // Levels are stored finest first. Level 0 takes 256 x 256 = 65,536 entries, level 1
            // therefore starts at 65,536 and level 2 at 81,920; the root is the last entry,
            // 87,380.
            m_LevelOffset.push_back(offset);
            offset += (1 << (m_Levels - level)) * (1 << (m_Levels - level));
        }
        const size_t count = static_cast<size_t>(offset);
        m_X.resize(count), m_Y.resize(count), m_Level.resize(count), m_Error.resize(count);
        m_Center.resize(count), m_Extent.resize(count), m_Local.resize(count, AABB::zero);
        // A real edge mask lies between 0 and 15, so -1 marks a node that has never been drawn.
        m_State.assign(count, 0), m_Previous.assign(count, 0), m_Flags.assign(count, 0), m_Mask.assign(count, -1);
        m_Buffer.assign(count, nullptr);
        // Renderers are bound to these elements, so the vector must not be resized while any are
        // in the camera's list.
        m_BindNodes.resize(count);
        for (int level = 0; level <= m_Levels; ++level)
            for (int y = 0; y < (1 << (m_Levels - level)); ++y)
                for (int x = 0; x < (1 << (m_Levels - level)); ++x)
                {
                    const size_t i = static_cast<size_t>(Index(x, y, level));
                    m_X[i] = x, m_Y[i] = y, m_Level[i] = level;
                    m_Error[i] = heightmap.GetMaximumError(x, y, level);
                    m_Local[i] = heightmap.GetPatchBounds(x, y, level);
                    m_Center[i] = m_Local[i].m_Center, m_Extent[i] = m_Local[i].m_Extent;
                }
        m_Materials = new SplatMaterials(dataInstanceID);
    }
    ~PlainWalk() { delete m_Materials; }

    // One camera's frame. The order matters: Enforce needs the states Select has settled for the
    // whole tree, and Emit needs the enforced states for its edge masks before it stores them as
    // the previous ones.
    void Frame(Camera& camera, int maximumLOD)
    {
        // The finest level the walk may reach, held within the levels that exist. 0 allows the
        // full depth.
        m_MaximumLOD = maximumLOD < 0 ? 0 : std::min(maximumLOD, m_Levels);
        const float t = std::tan(camera.GetFieldOfView() * 0.5f / 360.0f * 2.0f * static_cast<float>(M_PI));
        const float nearClip = camera.GetNear();
        // Metres of distance needed per metre of error. With a 60 degree view and 768 pixels of
        // height it is 1.732 / (10 / 768), about 133: at 133 m a pixel covers 0.2 m, so an error
        // of 1 m spans the allowed 5 pixels.
        m_LODFactor = (nearClip / std::fabs(nearClip * t)) / (2.0f * kPixelError / camera.GetPixelRect().height);
        m_Camera = &camera;
        m_CameraPosition = static_cast<Transform*>(camera.GetGameObject()->GetTransform())->GetPosition();
        m_BasemapSqr = kBasemapDistance * kBasemapDistance;
        const int root = Index(0, 0, m_Levels);
        Select(root);
        Enforce(root);
        m_SplatList = m_Materials->GetSplatMaterials(nullptr, m_SplatCount);
        m_BaseMaterial = m_Materials->GetSplatBaseMaterial(nullptr);
        Emit(root);
    }

    // Whether the tree's nodes hold what this walk holds.
    bool SameAs(const TerrainQuadTree& tree) const
    {
        const std::vector<PatchNode>& nodes = tree.GetNodes();
        if (nodes.size() != m_State.size())
            return false;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].state != m_State[i] || nodes[i].previousState != m_Previous[i] ||
                nodes[i].flags != m_Flags[i] || (nodes[i].state == PatchNode::kDrawn && nodes[i].edgeMask != m_Mask[i]))
                return false;
        return true;
    }

    int DrawnCount() const
    {
        int drawn = 0;
        for (uint8_t state : m_State)
            drawn += state == PatchNode::kDrawn;
        return drawn;
    }

  private:
    // Position of a patch in the flat arrays: the level's start, then rows of y. It does no range
    // check; Neighbour tests the edges before calling.
    int Index(int x, int y, int level) const
    {
        return m_LevelOffset[static_cast<size_t>(level)] + y * (1 << (m_Levels - level)) + x;
    }
    // Bit 0 of child picks the x half and bit 1 the y half: child 3 of patch (2, 5) is (5, 11) one
    // level finer. The node must be above level 0.
    int Child(int i, int child) const
    {
        return Index(2 * m_X[i] + (child & 1), 2 * m_Y[i] + (child >> 1), m_Level[i] - 1);
    }
    // -1 outside the terrain: there are no neighbour terrains here.
    int Neighbour(int i, int direction) const
    {
        // The order -x, +x, +y, -y also fixes which bit each side has in the edge mask, so it has
        // to match the tree's.
        static const int kStep[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
        const int x = m_X[i] + kStep[direction][0], y = m_Y[i] + kStep[direction][1];
        const int n = 1 << (m_Levels - m_Level[i]);
        return x >= 0 && x < n && y >= 0 && y < n ? Index(x, y, m_Level[i]) : -1;
    }
    // Squared distance from the camera to the nearest point of the box, and 0 inside it. On each
    // axis only the part beyond the extent counts: an offset of 50 with an extent of 8 adds 42 *
    // 42 = 1764.
    float SqrDistance(int i) const
    {
        float sum = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            const float d = m_CameraPosition[axis] - m_Center[i][axis];
            const float e = m_Extent[i][axis];
            if (d < -e)
                sum += (d + e) * (d + e);
            else if (d > e)
                sum += (d - e) * (d - e);
        }
        return sum;
    }
    void SetNear(int i, float d2)
    {
        // Changes the near bit alone, so rebuild bits kept from earlier frames survive.
        m_Flags[i] = d2 < m_BasemapSqr ? (m_Flags[i] | PatchNode::kNear) : (m_Flags[i] & ~PatchNode::kNear);
    }

    // Walks down from the root and draws the first patch on each branch that is accurate enough,
    // or that has reached the finest level allowed.
    void Select(int i)
    {
        const float d2 = SqrDistance(i);
        const float threshold = m_Error[i] * m_LODFactor;
        // Squares are compared to spare a root. An error of 2 m gives a threshold near 266 m,
        // beyond which the patch is drawn whole. An infinite error never passes the distance test,
        // so such a patch splits down to the finest level allowed.
        if (d2 > threshold * threshold || m_Level[i] == m_MaximumLOD)
        {
            m_State[i] = PatchNode::kDrawn;
            SetNear(i, d2);
            // States last from frame to frame, so whatever was drawn or split below this node
            // before has to be hidden now.
            Hide(i);
            return;
        }
        m_State[i] = PatchNode::kSplit;
        for (int c = 0; c < 4; ++c)
            Select(Child(i, c));
    }
    // Hides everything below the node. It relies on the rule that a hidden node has only hidden
    // nodes beneath it, so a child already hidden ends the descent and an unchanged branch costs
    // four tests.
    void Hide(int i)
    {
        if (m_Level[i] == 0)
            return;
        for (int c = 0; c < 4; ++c)
        {
            const int child = Child(i, c);
            if (m_State[child] != PatchNode::kHidden)
            {
                m_State[child] = PatchNode::kHidden;
                Hide(child);
            }
        }
    }
    // Keeps drawn neighbours within one level of each other. It checks each drawn patch against
    // coarser neighbours; a finer neighbour is handled when the walk comes to that neighbour's own
    // patches.
    void Enforce(int i)
    {
        if (m_State[i] == PatchNode::kSplit)
        {
            for (int c = 0; c < 4; ++c)
                Enforce(Child(i, c));
            return;
        }
        if (m_State[i] != PatchNode::kDrawn)
            return;
        for (int direction = 0; direction < 4; ++direction)
        {
            const int nb = Neighbour(i, direction);
            // A neighbour that is not hidden is drawn at this level or split finer, and needs
            // nothing. The root has no parent to look at.
            if (nb < 0 || m_State[nb] != PatchNode::kHidden || m_Level[nb] == m_Levels)
                continue;
            // A hidden neighbour with a drawn parent is just one level coarser, which is allowed.
            // If the parent is hidden too, the ground there is drawn at least two levels coarser
            // and has to be split.
            const int parent = Index(m_X[nb] / 2, m_Y[nb] / 2, m_Level[nb] + 1);
            if (m_State[parent] == PatchNode::kHidden)
                ForceDrawn(parent);
        }
    }
    // Makes node i drawn by splitting the drawn ancestor that covers it, one level at a time from
    // the top. Beside a level 0 patch, a drawn level 3 patch is split into level 2, then the part
    // concerned into level 1, and there it stops.
    void ForceDrawn(int i)
    {
        if (m_Level[i] >= m_Levels)
            return;
        const int parent = Index(m_X[i] / 2, m_Y[i] / 2, m_Level[i] + 1);
        if (m_State[parent] == PatchNode::kHidden)
            ForceDrawn(parent);
        // After the recursion the parent is normally drawn. If it is split already, its children
        // are in place and there is nothing to do.
        if (m_State[parent] != PatchNode::kDrawn)
            return;
        for (int c = 0; c < 4; ++c)
        {
            const int child = Child(parent, c);
            m_State[child] = PatchNode::kDrawn;
            // Select judged near or far only for the patches it drew itself, so the new ones are
            // judged here.
            SetNear(child, SqrDistance(child));
            Hide(child);
        }
        // Set before the children are enforced, so that a nested call reaching this parent finds
        // it split and returns. Enforcing the children is needed because they are finer than the
        // parent was and may now lie next to ground two levels coarser.
        m_State[parent] = PatchNode::kSplit;
        for (int c = 0; c < 4; ++c)
            Enforce(Child(parent, c));
    }
    // Sets a bit for each side whose neighbour is at the same level, finer, or off the terrain,
    // and leaves it clear where the neighbour is coarser. With only the +x neighbour coarser the
    // mask is 1 + 4 + 8 = 13. Enforcement must be done first, so that a clear bit means just one
    // level of difference.
    int EdgeMask(int i) const
    {
        int mask = 0;
        for (int direction = 0; direction < 4; ++direction)
        {
            const int nb = Neighbour(i, direction);
            if (nb < 0 || m_State[nb] != PatchNode::kHidden)
                mask |= 1 << direction;
        }
        return mask;
    }
    void Release(int i)
    {
        // Rebuild flags are dropped only together with a buffer; a node without one keeps them.
        if (!m_Buffer[i])
            return;
        m_Buffer[i] = nullptr;
        m_Flags[i] &= ~(PatchNode::kRebuildVertices | PatchNode::kRebuildIndices);
    }
    // Compares each node's state with the one it had last frame, sets the rebuild flags the change
    // calls for, and adds renderers for drawn nodes.
    void Emit(int i)
    {
        const bool infinite = std::isinf(m_Error[i]);
        if (m_State[i] == PatchNode::kDrawn)
        {
            const int mask = EdgeMask(i);
            if (m_Previous[i] == PatchNode::kDrawn)
            {
                // A patch of infinite error has its vertices marked on every frame it stays drawn,
                // even if its edges do not change.
                if (infinite)
                    m_Flags[i] |= PatchNode::kRebuildVertices;
                if (mask != m_Mask[i])
                {
                    // A changed edge normally affects only how the vertices are joined, so the
                    // indices are enough; with an infinite error the vertices are marked as well.
                    m_Flags[i] |= infinite ? (PatchNode::kRebuildVertices | PatchNode::kRebuildIndices)
                                           : PatchNode::kRebuildIndices;
                    m_Mask[i] = mask;
                }
            }
            else
            {
                // The release goes first because it can clear the very flags that the next line
                // sets.
                Release(i);
                m_Flags[i] |= PatchNode::kRebuildVertices | PatchNode::kRebuildIndices;
                m_Mask[i] = mask;
            }
            AddRenderers(i);
            // The patch replaces finer ones drawn last frame. The walk does not go below a drawn
            // node, so Forget has to clear their history here.
            if (m_Previous[i] == PatchNode::kSplit)
                for (int c = 0; c < 4; ++c)
                    Forget(Child(i, c));
        }
        else if (m_State[i] == PatchNode::kSplit)
        {
            // The reverse case: the patch gives way to its children, which are then emitted as
            // newly drawn.
            if (m_Previous[i] == PatchNode::kDrawn)
                Release(i);
            for (int c = 0; c < 4; ++c)
                Emit(Child(i, c));
        }
        else if (m_Previous[i] == PatchNode::kDrawn)
            Release(i);
        else if (m_Previous[i] == PatchNode::kSplit)
            for (int c = 0; c < 4; ++c)
                Forget(Child(i, c));
        // Stored last, as the branches above still need last frame's state.
        m_Previous[i] = m_State[i];
    }
    // Follows last frame's tree through m_Previous, because m_State already describes this frame.
    // The node's own entry is reset after its children are visited, since it is what tells whether
    // there are any to visit.
    void Forget(int i)
    {
        if (m_Previous[i] == PatchNode::kSplit)
            for (int c = 0; c < 4; ++c)
                Forget(Child(i, c));
        else if (m_Previous[i] == PatchNode::kDrawn)
            Release(i);
        m_Previous[i] = PatchNode::kHidden;
    }
    // A near patch gets one renderer for each splat material, so with the eight layers here it
    // adds two; a far patch adds one with the base-map material.
    void AddRenderers(int i)
    {
        Matrix4x4f matrix;
        // No offset, as the terrain stands at the origin; for the same reason the local bounds
        // serve as world bounds in SqrDistance.
        matrix.SetTranslate(Vector3f(0, 0, 0));
        const bool near = (m_Flags[i] & PatchNode::kNear) != 0;
        const int count = near ? m_SplatCount : 1;
        for (int k = 0; k < count; ++k)
        {
            QuadTreeNodeRenderer* renderer = QuadTreeNodeRenderer::Create(
                matrix, m_Local[i], near ? m_SplatList[k] : m_BaseMaterial, 0, false, true, m_Camera);
            renderer->Bind(*g_Scene.tree, m_BindNodes[static_cast<size_t>(i)]);
            renderer->SetLightmapIndex(-1);
        }
    }

    int m_Levels = 0, m_MaximumLOD = 0;
    std::vector<int> m_LevelOffset;
    // These and the per-node vectors below share the index that Index returns.
    std::vector<int> m_X, m_Y, m_Level;
    std::vector<float> m_Error;
    std::vector<Vector3f> m_Center, m_Extent; // world bounds: the terrain stands at the origin
    std::vector<AABB> m_Local;
    // m_State is this frame's choice and m_Previous the last one emitted; m_Flags carries over
    // from frame to frame.
    std::vector<uint8_t> m_State, m_Previous, m_Flags;
    std::vector<int> m_Mask;
    std::vector<VBO*> m_Buffer;
    std::vector<PatchNode> m_BindNodes; // what the renderers point at; never drawn here
    SplatMaterials* m_Materials = nullptr;
    // Fetched again in every Frame, before Emit uses them.
    Norvo::Material** m_SplatList = nullptr;
    Norvo::Material* m_BaseMaterial = nullptr;
    int m_SplatCount = 0;
    float m_LODFactor = 0, m_BasemapSqr = 0;
    Vector3f m_CameraPosition = Vector3f(0, 0, 0);
    Camera* m_Camera = nullptr;
};
PlainWalk g_Plain;

void RegisterClasses()
{
    RegisterTexturesTextClasses();
    RegisterShadingClasses();
    RegisterCameraRenderingClasses();
    RegisterTerrainClasses(0);
}

// A device whose texture combiners exist, so the small shaders below are supported; nothing draws here.
class CombinerDevice : public RecordingGfxDevice
{
  public:
    TextureCombinersHandle CreateTextureCombiners(int, const ShaderKit::TextureStage*, const ShaderKit::PropertySheet*,
                                                  bool, bool) override
    {
        // Every call returns the same non-null address, and no combiner is built behind it.
        return &m_Combiners;
    }

  private:
    int m_Combiners = 0;
};
CombinerDevice* g_Device = nullptr;

// Small shaders of our own with the properties the splat materials set.
void AddShader(ScriptMapper& mapper, const std::string& name, const char* queue, const char* splatCount)
{
    const std::string source =
        "Shader \"" + name +
        "\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} _Control (\"Control\", 2D) = \"red\" {} "
        "_Splat0 (\"L0\", 2D) = \"white\" {} _Splat1 (\"L1\", 2D) = \"white\" {} _Splat2 (\"L2\", 2D) = \"white\" {} "
        "_Splat3 (\"L3\", 2D) = \"white\" {} } SubShader { Tags { \"Queue\" = \"" +
        queue + "\" \"SplatCount\" = \"" + splatCount + "\" } Pass { } } }";
    Shader* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    // An unsupported shader is only reported and is still added to the mapper.
    if (!shader->SetScript(source))
        std::printf("the shader \"%s\" is not supported here\n", name.c_str());
    mapper.AddShader(PPtr<Shader>(shader), shader->GetName());
}

void AddShaders()
{
    // The capability and the device are set before any shader source is parsed, so that the
    // shaders are judged against them.
    GetGraphicsCaps().hasFixedFunction = 1;
    g_Device = new CombinerDevice();
    SetGfxDevice(g_Device);
    ScriptMapper* mapper =
        static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemManager, kCreateObjectDefault));
    SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
    AddShader(*mapper, "Diffuse", "Geometry", "0");
    // Queue Geometry-100 comes before Geometry-99, so the first four layers are drawn before the
    // pass that adds the next four.
    AddShader(*mapper, "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass", "Geometry-100", "4");
    AddShader(*mapper, "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass", "Geometry-99", "4");
}

Texture2D& SolidTexture(int layer)
{
    Texture2D* texture =
        static_cast<Texture2D*>(Object::Produce(ClassID::kTexture2D, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->InitTexture(4, 4, kTexFormatRGBA32, kTexInitMipMap, 1, 0);
    // 16 pixels fill the 4 x 4 top level. Red is layer * 30, at most 210 for the eight layers; a
    // layer above 8 would no longer fit the byte.
    std::vector<ColorRGBA32> pixels(16, ColorRGBA32(uint8_t(layer * 30), 120, 60, 255));
    texture->SetPixels32(0, pixels.data(), 16);
    texture->Apply(true, false);
    return *texture;
}

// Sets up the scene both sides share. The engine start comes first, as it takes the hook that
// registers the classes the later steps create objects of.
void Build()
{
    PhysicsBenchHooks hooks;
    hooks.registerClasses = &RegisterClasses;
    StartPhysicsBenchEngine(hooks);
    AddShaders();
    // The height of 768 enters the LOD factor on both sides, so another window size changes how
    // many patches are drawn.
    GetRenderManager().SetWindowRect(Rectf(0, 0, 1024, 768));
    Norvo::GameObject* cameraObject = Norvo::CreateGameObject("Camera", "Transform", "Camera", nullptr);
    g_Scene.camera = cameraObject->QueryComponent<Camera>();
    g_Scene.camera->SetFieldOfView(60);
    g_Scene.camera->SetNear(0.3f);
    GetRenderManager().SetCurrentCamera(g_Scene.camera);

    g_Scene.data =
        static_cast<TerrainData*>(Object::Produce(ClassID::kTerrainData, 0, kMemDefault, kCreateObjectDefault));
    g_Scene.data->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Heightmap& heightmap = g_Scene.data->GetHeightmap();
    heightmap.SetResolution(kSide);
    heightmap.SetSize(Vector3f(kTerrainSide, kTerrainHeight, kTerrainSide));
    // The waves add up to between 0.148 and 0.852, inside the normalized range, or about 89 to 511
    // m at a height of 600 m.
    std::vector<float> values(size_t(kSide) * kSide);
    // Rocky squares of 256 samples in a checkerboard: their patches split far deeper than the smooth
    // hills beside them, so enforcement has coarse neighbours to split.
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            values[size_t(z) * kSide + x] =
                0.5f + 0.3f * std::sin(x * 0.004f) * std::cos(z * 0.006f) + 0.05f * std::sin(x * 0.05f + z * 0.03f) +
                (((x / 256 + z / 256) % 2) == 0 ? 0.002f * std::sin(x * 0.9f) * std::cos(z * 1.3f) : 0.0f);
    heightmap.SetHeights(0, 0, kSide, kSide, values.data(), false);
    std::vector<SplatPrototype> layers(kLayers);
    for (int i = 0; i < kLayers; ++i)
        layers[i].texture.SetInstanceID(SolidTexture(i).GetInstanceID());
    g_Scene.data->GetSplatDatabase().SetBaseMapResolution(64);
    g_Scene.data->GetSplatDatabase().SetSplatPrototypes(layers);

    g_Scene.tree = new TerrainQuadTree(g_Scene.data->GetInstanceID(), Vector3f(0, 0, 0), -1);
    // Follows SetHeights, because the walk copies the errors and bounds once and would not see a
    // later edit.
    g_Plain.Build(heightmap, g_Scene.data->GetInstanceID());
    g_Device->ClearCalls();
}

// Each side has its own counter, so taking turns does not make one skip frames of the path that
// the other has flown.
int g_EngineFrame = 0, g_PlainFrame = 0;

// Selection, enforcement and rendering go in this order, as in PlainWalk::Frame. The counter
// carries on between calls, so successive iterations follow the circle and the tree updates from
// the frame just before.
void EngineFrame()
{
    PlaceCamera(g_EngineFrame++);
    TerrainQuadTree& tree = *g_Scene.tree;
    tree.SelectLevels(*g_Scene.camera, 0, kPixelError, kBasemapDistance);
    tree.EnforceNeighbourLevels();
    tree.Render(*g_Scene.camera, 0, false, nullptr);
    benchmark::DoNotOptimize(GetCameraIntermediateRenderers(*g_Scene.camera).GetCount());
    ClearCameraList();
}

void PlainFrame()
{
    PlaceCamera(g_PlainFrame++);
    g_Plain.Frame(*g_Scene.camera, 0);
    benchmark::DoNotOptimize(GetCameraIntermediateRenderers(*g_Scene.camera).GetCount());
    ClearCameraList();
}

void BM_TerrainQuadTreeFrame(benchmark::State& state)
{
    for (auto _ : state)
        EngineFrame();
}
BENCHMARK(BM_TerrainQuadTreeFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainQuadTreeWalk(benchmark::State& state)
{
    for (auto _ : state)
        PlainFrame();
}
BENCHMARK(BM_PlainQuadTreeWalk)->Unit(benchmark::kMicrosecond);

// Laps of the circle in turn, the side that goes first alternating, so neither always finds the caches
// the other left.
double TimeInTurn(int rounds)
{
    using Clock = std::chrono::steady_clock;
    double engine = 0.0, plain = 0.0;
    for (int r = 0; r < rounds; ++r)
        for (int side = 0; side < 2; ++side)
        {
            const bool engineTurn = (side == 0) == (r % 2 == 0);
            const Clock::time_point t0 = Clock::now();
            // A turn is one full lap of 64 frames, so each block of time covers the same views on
            // either side.
            for (int f = 0; f < kPathFrames; ++f)
                engineTurn ? EngineFrame() : PlainFrame();
            const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
            (engineTurn ? engine : plain) += seconds;
        }
    return engine / plain;
}

// Both sides fly the whole circle from their first frame and must hold the same nodes at every frame,
// with as many renderers in the camera's list. Run before any timing, while neither has a history.
bool SameChoices(int& drawn, int& renderers)
{
    bool same = true;
    g_EngineFrame = g_PlainFrame = 0;
    drawn = renderers = 0;
    for (int f = 0; f < kPathFrames; ++f)
    {
        // Places the camera by f for both sides and leaves the two frame counters at 0.
        PlaceCamera(f);
        TerrainQuadTree& tree = *g_Scene.tree;
        tree.SelectLevels(*g_Scene.camera, 0, kPixelError, kBasemapDistance);
        tree.EnforceNeighbourLevels();
        tree.Render(*g_Scene.camera, 0, false, nullptr);
        const int engineCount = GetCameraIntermediateRenderers(*g_Scene.camera).GetCount();
        // Cleared between the two sides, so that each count holds one side's renderers only.
        ClearCameraList();
        g_Plain.Frame(*g_Scene.camera, 0);
        const int plainCount = GetCameraIntermediateRenderers(*g_Scene.camera).GetCount();
        ClearCameraList();
        // After a first difference the node comparison is skipped, but both sides still fly the
        // rest of the lap so that the averages cover all 64 frames.
        same = same && engineCount == plainCount && g_Plain.SameAs(tree);
        drawn += g_Plain.DrawnCount();
        renderers += plainCount;
    }
    // Turns the sums into averages for one frame, rounded down.
    drawn /= kPathFrames;
    renderers /= kPathFrames;
    return same;
}
} // namespace

int main(int argc, char** argv)
{
    Build();
    int drawn = 0, renderers = 0;
    const bool same = SameChoices(drawn, renderers);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The benchmarks may leave the counters at different places on the circle; resetting them
    // starts both sides' laps at frame 0.
    g_EngineFrame = g_PlainFrame = 0;
    // 40 laps of 64 frames, so 2560 frames a side.
    const double ratio = TimeInTurn(40);
    std::printf("terrain quad tree of %d x %d, %d patches and %d renderers a frame / the plain walk, in turn %.2f "
                "(goal at most 1.2: %s); same choices: %s\n",
                kSide, kSide, drawn, renderers, ratio, ratio <= 1.2 ? "met" : "missed", same ? "yes" : "NO");
    benchmark::Shutdown();
    return 0;
}
