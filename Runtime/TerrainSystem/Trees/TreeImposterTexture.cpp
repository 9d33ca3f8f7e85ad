/*
 * Draws each tree prototype into its own cell of a shared texture, using a hidden orthographic
 * camera turned like the viewer. The constructor lays out the cells once from the prototype data
 * and creates texture and camera. Update then compares the viewer's pitch and yaw with the last
 * drawn ones, clears the whole texture when they differ enough, and lets DrawPrototype fill cell
 * after cell by moving that same camera. The camera's viewport, clear flags and position therefore
 * carry over from one draw to the next, and Update has to reset what it needs.
 */
#include "Runtime/TerrainSystem/Trees/TreeImposterTexture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/CameraRendering/PassQualityFilter.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Foundation/Math/QuaternionConversions.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Components/DestroyObject.h"
#include "Runtime/Player/Components/GameObjectUtility.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TerrainSystem/Trees/TreeDatabase.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"

namespace
{
constexpr int kCellHeight = 256;
constexpr int kMaximumWidth = 2048;
constexpr int kImposterHideFlags = 13;
constexpr int kImposterTextureHideFlags = 4;
constexpr uint32_t kClearColorAndDepth = 2;
constexpr uint32_t kClearNothing = 4;
constexpr int kStandaloneRenderFlags = 10;    // set the target, keep the render state
constexpr float kRedrawAngle = 0.0017453292f; // 0.1 degrees
constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;

// Brings a difference of angles into -pi..pi, so a turn across the full circle counts as small:
// from 359.95 to 0.02 degrees the difference is -359.93, which wraps to 0.07.
float WrapAngle(float difference)
{
    float r = difference - std::floor(difference / kTwoPi) * kTwoPi;
    if (r > kPi)
        r -= kTwoPi;
    return r;
}
} // namespace

int TreeImposterTexture::LayOut(const std::vector<float>& aspects, std::vector<Rectf>& rects)
{
    std::vector<float> widths(aspects.size());
    float total = 0;
    for (size_t i = 0; i < aspects.size(); ++i)
    {
        // A tree wider than high gets a square cell; DrawPrototype caps the camera's aspect in the
        // same way.
        widths[i] = kCellHeight * std::min(aspects[i], 1.0f);
        total += widths[i] + 1;
    }
    const unsigned c = static_cast<unsigned>(total + 0.5f);
    unsigned d = 1;
    while (d < c)
        d <<= 1;
    // d is the first power of two not below c, so the choice is between d and its half. Aspects
    // 0.5 and 2 give 129 + 257 = 386, which is 130 above 256 and 126 below 512: the width is 512.
    int width = static_cast<int>(c - d / 2 < d - c ? d / 2 : d);
    width = std::min(width, kMaximumWidth);
    rects.resize(aspects.size());
    float x = 0;
    for (size_t i = 0; i < aspects.size(); ++i)
    {
        // Cells are shares of the total, not texel counts, so they shrink together when the width
        // is capped. Ten square pictures total 2570, and each gets 256 / 2570 of 2048, about 204
        // texels.
        const float share = total > 0 ? widths[i] / total : 0;
        // Leaves one texel free on each side, which keeps texture filtering from mixing in the
        // neighbouring picture.
        rects[i] = Rectf(x + 1.0f / width, 0, share - 2.0f / width, 1);
        x += share;
    }
    return width;
}

bool TreeImposterTexture::IsSameView(float lastPitch, float lastYaw, float pitch, float yaw)
{
    // The constructor starts both angles at infinity, so the first Update counts as a turn and
    // draws.
    if (!std::isfinite(lastPitch) || !std::isfinite(lastYaw))
        return false;
    return std::fabs(WrapAngle(pitch - lastPitch)) < kRedrawAngle && std::fabs(WrapAngle(yaw - lastYaw)) < kRedrawAngle;
}

// p grows from 0 for a level view to 1 at 90 degrees; u stays at 0.1 up to 40 degrees and then
// rises smoothly to 1. A pitch of 65 degrees gives x = 0.5, u = 0.5 and p of about 0.58. The pitch
// must be finite, so GetBillboardFactors gives a usable p only once Update has recorded a view.
void TreeImposterTexture::BillboardFactors(float pitch, float& p, float& u)
{
    float degrees = pitch * 180 / kPi;
    // Angles just below a full turn mean looking the other way from level: 350 becomes -10.
    if (degrees > 90)
        degrees -= 360;
    p = 1 - std::cos(degrees * kPi / 180);
    const float magnitude = std::fabs(degrees);
    const float x = magnitude < 40 ? 0 : std::min(std::max((magnitude - 40) / 50, 0.0f), 1.0f);
    u = std::max(0.1f, 3 * x * x - 2 * x * x * x);
}

TreeImposterTexture::TreeImposterTexture(TreeDatabase& database)
    : m_Database(database), m_LastPitch(std::numeric_limits<float>::infinity()),
      m_LastYaw(std::numeric_limits<float>::infinity())
{
    if (!RenderTexture::IsEnabled())
        return;
    m_Enabled = true;
    std::vector<float> aspects;
    for (const TreePrototypeData& prototype : database.GetPrototypeData())
        aspects.push_back(prototype.aspect);
    m_Width = LayOut(aspects, m_Rects);
    m_Texture = CreateTexture(m_Width, kCellHeight);
    Norvo::GameObject* gameObject = Norvo::CreateGameObject("Imposter Camera", "Transform", "Camera", nullptr);
    gameObject->SetHideFlags(kImposterHideFlags);
    m_Camera = gameObject->QueryComponent<Camera>();
    m_Camera->SetTargetTextureID(m_Texture->GetInstanceID());
    m_Camera->SetClearFlags(kClearColorAndDepth);
    m_Camera->SetBackgroundColor(ColorRGBAf(0.2f, 0.2f, 0.2f, 0));
    m_Camera->SetOrthographic(true);
    // With an empty mask the camera draws no scene objects; its renders only clear and set up the
    // view for the meshes drawn by hand. Being disabled, it renders only when called from here.
    m_Camera->SetCullingMask(0);
    m_Camera->SetEnabled(false);
}

TreeImposterTexture::~TreeImposterTexture()
{
    // The camera goes before the texture it targets.
    if (m_Camera)
        DestroyObjectWithChecks(m_Camera->GetGameObject());
    if (m_Texture)
        DestroySingleObject(m_Texture);
}

RenderTexture* TreeImposterTexture::CreateTexture(int width, int height) const
{
    RenderTexture* texture =
        static_cast<RenderTexture*>(Object::Produce(ClassID::kRenderTexture, 0, kMemBaseObject, kCreateObjectDefault));
    texture->ResetToDefaults();
    texture->SetHideFlags(kImposterTextureHideFlags);
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetSRGBReadWrite(GetActiveColorSpace() == 1);
    texture->SetName("Tree Imposter Texture");
    const int renderer = IsGfxDevice() ? GetGfxDevice().GetRenderer() : 0;
    texture->SetMipMap(renderer != kGfxRendererOpenGLES20 && renderer != kGfxRendererOpenGLES30);
    texture->SetMipMapBias(-1);
    texture->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return texture;
}

bool TreeImposterTexture::Update(Camera& renderingCamera)
{
    if (!m_Enabled || !m_Texture || !m_Camera)
        return false;
    bool replaced = false;
    if (m_Texture->GetSRGBReadWrite() != (GetActiveColorSpace() == 1))
    {
        RenderTexture* fresh = CreateTexture(m_Texture->GetWidth(), m_Texture->GetHeight());
        // The camera is pointed at the new texture before the old one is destroyed.
        m_Camera->SetTargetTextureID(fresh->GetInstanceID());
        DestroySingleObject(m_Texture);
        m_Texture = fresh;
        replaced = true;
    }
    Transform* viewer = static_cast<Transform*>(renderingCamera.GetGameObject()->GetTransform());
    Vector3f euler;
    QuaternionToEuler(viewer->GetRotation(), euler);
    // A texture without a surface is drawn even if the viewer has not turned. Roll is not
    // compared, as the pictures are always drawn without it.
    if (m_Texture->IsCreated() && IsSameView(m_LastPitch, m_LastYaw, euler.x, euler.y))
        return replaced;
    m_LastPitch = euler.x;
    m_LastYaw = euler.y;
    Transform* transform = static_cast<Transform*>(m_Camera->GetGameObject()->GetTransform());
    transform->SetLocalEulerAngles(Vector3f(euler.x * 57.295776f, euler.y * 57.295776f, 0));
    // Read before DrawPrototype moves the camera: it holds the new rotation, with the position
    // left from before this redraw.
    m_CameraMatrix = m_Camera->GetCameraToWorldMatrix();

    Camera* previous = GetRenderManager().GetCurrentCamera();
    // The last DrawPrototype left the viewport on one cell and clearing switched off. Both are
    // reset so that this render clears the whole texture, once for all cells.
    m_Camera->SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    m_Camera->SetClearFlags(kClearColorAndDepth);
    m_Camera->StandaloneRender(kStandaloneRenderFlags, 0, std::string());
    for (size_t i = 0; i < m_Rects.size(); ++i)
        DrawPrototype(static_cast<int>(i));
    // The standalone renders replaced the view state, so the camera that was current is put back
    // and set up again for the rendering that goes on after this.
    GetRenderManager().SetCurrentCamera(previous);
    if (previous)
        previous->SetupRender(0);
    return replaced;
}

void TreeImposterTexture::DrawPrototype(int index)
{
    const std::vector<TreePrototypeData>& data = m_Database.GetPrototypeData();
    // The cells were fixed at construction, while the database may have rebuilt its data with
    // fewer prototypes since.
    if (static_cast<size_t>(index) >= data.size())
        return;
    const TreePrototypeData& prototype = data[static_cast<size_t>(index)];
    Mesh* mesh = prototype.mesh;
    if (prototype.billboardMaterials.empty() || !mesh)
        return;
    Transform* transform = static_cast<Transform*>(m_Camera->GetGameObject()->GetTransform());
    // The mesh is drawn at the origin, so the camera aims at the middle of its height: a top of 10
    // and a height of 12 give y = 4.
    const Vector3f centre(0, prototype.top - prototype.height / 2, 0);
    // The view is orthographic, so the distance does not change the picture's size; it only has to
    // put the whole tree in front of the camera.
    const Vector3f back =
        RotateVectorByQuat(transform->GetRotation(), Vector3f(0, 0, -2 * (prototype.height + prototype.width)));
    transform->SetPosition(centre + back);
    m_Camera->SetClearFlags(kClearNothing);
    m_Camera->SetNormalizedViewportRect(m_Rects[static_cast<size_t>(index)]);
    // Set by hand because the cell's shape in texels can differ from the tree's once the layout
    // has been scaled to the texture width.
    m_Camera->SetAspect(std::min(prototype.aspect, 1.0f));
    // Half the view's height. A tree 10 high and 6 wide with aspect 0.6 gets a view of 10 by 6;
    // one 5 high and 10 wide gets 10 by 10.
    m_Camera->SetOrthographicSize(std::max(prototype.height, prototype.width) * 0.5f);
    m_Camera->StandaloneRender(kStandaloneRenderFlags, 0, std::string());

    static const int colorID = GetPropertyID("_Color");
    static const int halfOverCutoffID = GetPropertyID("_HalfOverCutoff");
    static const int bendID = GetPropertyID("_TerrainEngineBendTree");
    // k picks the material, its colour, its cutoff and the submesh alike, so these lists must run
    // parallel; an empty material slot is skipped without shifting the others.
    for (size_t k = 0; k < prototype.billboardMaterials.size(); ++k)
    {
        Norvo::Material* material = prototype.billboardMaterials[k];
        if (!material)
            continue;
        // Properties are set before SetPass, which applies the material for the draw that follows.
        material->SetColor(colorID, prototype.materialColors[k]);
        material->SetFloat(halfOverCutoffID, prototype.halfOverCutoff[k]);
        material->SetMatrix(bendID, Matrix4x4f());
        Shader* shader = material->GetShader();
        const ShaderKit::RuntimeShader* runtime = shader ? shader->GetShaderKitShader() : nullptr;
        const int subShader = runtime ? runtime->activeSubShader : 0;
        // Only the passes the current quality level allows (a soft-vegetation pass needs it switched on).
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
            if (!IsPassAllowedByQuality(pass, *material))
                continue;
            else if (const VertexChannelBindings* channels = material->SetPass(pass, subShader))
                DrawMeshNow(*channels, *mesh, Vector3f(0, 0, 0), Quaternionf::identity(), static_cast<int>(k));
    }
}
