// The lighting pass of the light pre-pass path: every visible light drawn into the light buffer as a
// quad, a pyramid or a sphere, limited by the base pass's stencil tags.
#include <cmath>

#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/HiddenShaderMaterial.h"
#include "Runtime/CameraRendering/ImmediateMeshDrawing.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/RenderSettings.h"
#include "Runtime/CameraRendering/PrePass/PrePassContext.h"
#include "Runtime/CameraRendering/PrePass/PrePassRenderLoop.h"
#include "Runtime/CameraRendering/RenderLoop.h"
#include "Runtime/CameraRendering/Shadows/ForwardShadows.h"
#include "Runtime/CameraRendering/Shadows/ScreenSpaceShadows.h"
#include "Runtime/CameraRendering/Shadows/ShadowKeywords.h"
#include "Runtime/CameraRendering/Shadows/ShadowMapRender.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/MeshRendering/Mesh.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/ColorSpaceConversion.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/Material.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/RuntimeShader.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
// The materials here and the light meshes further down are looked up on demand and kept from one
// camera to the next, until ResetPrePassLightingGlobals drops them. Get can answer null, so both
// materials are tested before use.
HiddenShaderMaterial s_LightingMaterial("Hidden/Internal-PrePassLighting");
HiddenShaderMaterial s_CollectMaterial("Hidden/Internal-PrePassCollectShadows");

// Held by instance id and looked up again whenever the mesh went away.
class BuiltinLightMesh
{
  public:
    explicit BuiltinLightMesh(const char* name) : m_Name(name) {}
    // A pointer that still resolves is answered directly; otherwise the mesh is looked up by name.
    // The answer is null while the builtin resources are not filled, or when the resource found is
    // not a mesh. That null is stored as well, so the next call simply tries the lookup again.
    Mesh* Get()
    {
        if (Mesh* mesh = m_Mesh)
            return mesh;
        BuiltinResourceManager& resources = GetBuiltinResourceManager();
        Object* object = resources.IsFilled() ? resources.GetResource(Mesh::kClassID, m_Name) : nullptr;
        Mesh* mesh = dynamic_cast<Mesh*>(object);
        m_Mesh = mesh;
        return mesh;
    }
    void Reset() { m_Mesh = PPtr<Mesh>(); }

  private:
    const char* m_Name;
    PPtr<Mesh> m_Mesh;
};
BuiltinLightMesh s_Icosahedron("icosahedron.fbx");
BuiltinLightMesh s_Icosphere("icosphere.fbx");
BuiltinLightMesh s_Pyramid("pyramid.fbx");

// A point light this tall on screen (viewport units) gets the finer sphere.
const float kFineSphereScreenHeight = 0.25f;

// State of one RenderPrePassLighting call, handed to the helpers below. The lightBuffer stays null
// until the first light is drawn, so a null after the light loop means that no light reached it.
// Lights are drawn only while material is non-null, which is why the helpers use it without a
// test.
struct LightingState
{
    PrePassContext* context = nullptr;
    Norvo::Material* material = nullptr;
    RenderTexture* lightBuffer = nullptr;
    const DeviceStencilState* noStencil = nullptr;
};

int PropertyID(const char* name)
{
    return GetPropertyID(name);
}

void SetGlobalVector(const char* name, float x, float y, float z, float w)
{
    GetGlobalProperties().SetVectorValues(PropertyID(name), x, y, z, w);
}

// Pairs the light buffer's colour with the depth surface of the camera's target, because that
// surface holds the stencil tags and the scene depth that the light shapes are tested against. The
// light buffer must exist already. Shadow rendering binds other targets, so RenderLightShadows
// calls this again when it is done.
void ActivateLightBuffer(LightingState& state)
{
    RenderTexture* target = state.context->camera->GetCurrentTargetTexture();
    RenderSurfaceHandle depth = target ? target->GetDepthSurfaceHandle() : GetGfxDevice().GetBackBufferDepthSurface();
    RenderSurfaceHandle color = state.lightBuffer->GetColorSurfaceHandle();
    RenderTexture::SetActiveSurfaces(1, &color, depth, state.lightBuffer, 0, -1, 0);
}

// Creates and clears the buffer for the first light and answers true at once for later ones. On
// false RenderLight skips its light, and the next light tries again.
bool EnsureLightBuffer(LightingState& state)
{
    if (state.lightBuffer)
        return true;
    const bool hdr = state.context->hdr;
    const int format = hdr ? GetGfxDevice().GetDefaultHDRRTFormat() : kRTFormatARGB32;
    const Rectf rect = state.context->camera->GetPixelRect();
    if (!HasTemporaryRenderTexturePool())
        return false;
    // Sizes are cut to whole pixels and kept at 1 or more, so a camera rectangle 0.4 pixels wide
    // still gives a texture of width 1. No depth is requested, since ActivateLightBuffer supplies
    // the camera's.
    state.lightBuffer = RenderTexture::EnsureCreated(GetTemporaryRenderTexturePool().GetTempBuffer(
        std::max(int(rect.width), 1), std::max(int(rect.height), 1), kDepthFormatNone, format, 0, 0, 1));
    if (!state.lightBuffer)
        return false;
    state.lightBuffer->GetSettings().m_FilterMode = kTexFilterNearest;
    state.lightBuffer->ApplySettings();
    ActivateLightBuffer(state);
    const float value = EmptyLightBufferValue(hdr);
    const float clear[4] = {value, value, value, value};
    // Only colour may be cleared here: the bound depth surface is the camera's, and clearing it
    // too would wipe the scene depth and the stencil tags of the base pass.
    GetGfxDevice().Clear(kGfxClearColor, clear, 1.0f, 0);
    return true;
}

Matrix4x4f LightMatrix(const Light& light)
{
    const Matrix4x4f& worldToLight = light.GetWorldToLightMatrix();
    Matrix4x4f toTexture, shape, out;
    toTexture.SetTranslate(Vector3f(0.5f, 0.5f, 0));
    switch (light.GetType())
    {
    case Light::kPoint:
        return worldToLight;
    case Light::kDirectional:
    {
        // A cookie tile spans the cookie size, centred on the light. With size 10, a point 5 units
        // to the side becomes 5 * 0.1 + 0.5 = 1, the tile's edge. Depth is scaled to 0, as a
        // directional cookie does not vary along the light. The size must not be zero.
        const float inverse = 1.0f / light.GetCookieSize();
        shape.SetScale(Vector3f(inverse, inverse, 0));
        Matrix4x4f scaled;
        MultiplyMatrices4x4(&shape, &worldToLight, &scaled);
        MultiplyMatrices4x4(&toTexture, &scaled, &out);
        return out;
    }
    default:
    {
        Matrix4x4f perspective, flip, flipped, projected;
        perspective.SetPerspectiveCotan(light.GetSpotCotangent(), 0.0f, light.GetRange());
        // Halving x and y makes the cone two units wide become one unit wide, so that the later
        // shift by 0.5 fits it into 0 to 1. The shift is multiplied by w and so still amounts to
        // 0.5 after the perspective divide, which puts the light's axis at the middle of the
        // texture.
        flip.SetScale(Vector3f(-0.5f, -0.5f, 1));
        MultiplyMatrices4x4(&flip, &worldToLight, &flipped);
        MultiplyMatrices4x4(&perspective, &flipped, &projected);
        MultiplyMatrices4x4(&toTexture, &projected, &out);
        return out;
    }
    }
}

void SetLightValues(LightingState& state, const ActiveLight& active)
{
    const Light& light = *active.light;
    GfxDevice& device = GetGfxDevice();
    light.SetLightKeyword();
    ColorRGBAf color = light.GetColor();
    // The colour is converted before the intensity is multiplied in. The curve is not linear, so
    // converting the product would give another brightness.
    if (state.context->linear)
        color = GammaToLinearSpace(color);
    const float intensity = light.GetIntensity();
    SetGlobalVector("_LightColor", color.r * intensity, color.g * intensity, color.b * intensity, color.a * intensity);
    const Vector3f forward = light.GetForward();
    SetGlobalVector("_LightDir", forward.x, forward.y, forward.z, 0);
    const Vector3f& position = light.GetWorldPosition();
    const float range = light.GetRange();
    // The w component is one over the squared range: a range of 5 gives 0.04, so a squared
    // distance of 25 times w is exactly 1 at the edge of the light. A zero range would divide by
    // zero.
    SetGlobalVector("_LightPos", position.x, position.y, position.z, 1.0f / (range * range));
    // This must come to the same answer as the geometry chosen in RenderLight, which passes the
    // same three arguments. The flag tells the shader which shape it is being drawn with, and the
    // quad supplies its view rays through the vertex normals.
    const bool asQuad =
        ChooseLightGeometry(light.GetType(), active.intersectsNear, active.intersectsFar) == kLightAsQuad;
    GetGlobalProperties().SetFloat(PropertyID("_LightAsQuad"), asQuad ? 1.0f : 0.0f);
    state.material->SetTexture(PropertyID("_LightTextureB0"), BuiltinTextures::GetAttenuationTexture());
    SetBuiltinMatrix(device, "_LightMatrix0", LightMatrix(light));
    Texture* cookie = light.GetCookie();
    if (!cookie && light.GetType() == Light::kSpot)
        cookie = GetSpotCookie();
    if (cookie)
        state.material->SetTexture(PropertyID("_LightTexture0"), cookie);
    // Cookies are read without their smaller mip levels: the light's edges stay sharp at any distance.
    if (ShaderKit::TexEnv* env = state.material->GetProperties()->GetTexEnv(PropertyID("_LightTexture0")))
        env->SetMipBias(-8);
}

// Missing quality settings count as 0, which RenderLightShadows treats as shadows switched off.
int QualityShadows()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality ? quality->GetCurrent().shadows : 0;
}

// The screen-space shadow of a directional light, collected from the camera depth texture; the map
// goes back to the pool. Null without the collect shader: the light is then drawn unshadowed.
RenderTexture* CollectPrePassShadows(LightingState& state, const Light& light, RenderTexture* map,
                                     const Matrix4x4f matrices[4], int shadowType)
{
    GfxDevice& device = GetGfxDevice();
    PrePassContext& context = *state.context;
    const ShadowCullData& data = context.loop->cullResults->shadowCullData;
    SetBuiltinMatrix(device, "_World2Shadow", matrices[0]);
    // Only one split is in use. With a near plane of 0.3 and a shadow distance of 50 the first
    // split runs from 0.3 to 50, and the other three run from 50 to 50 and are empty.
    float splits[5] = {data.projectionNear, data.shadowDistance, data.shadowDistance, data.shadowDistance,
                       data.shadowDistance};
    SetCascadeShaderParams(matrices, splits, data);
    Norvo::Material* collect = s_CollectMaterial.Get();
    TemporaryRenderTexturePool& pool = GetTemporaryRenderTexturePool();
    if (!collect)
    {
        // The map belongs to this function from the call on, so each way out has to hand it back
        // to the pool, the failing ones included.
        pool.ReleaseTempBuffer(map);
        return nullptr;
    }
    // Keywords are set twice. This set selects the variant of the collect shader that reads the
    // shadow map itself; the set after the draw is for the lighting shader, which reads the
    // screen-sized result instead. The collect draw has to stay between the two.
    SetShadowKeywords(Light::kDirectional, shadowType, false, false);
    const Rectf rect = context.camera->GetPixelRect();
    RenderTexture* screen = RenderTexture::EnsureCreated(pool.GetTempBuffer(
        std::max(int(rect.width), 1), std::max(int(rect.height), 1), kDepthFormatNone, kRTFormatARGB32, 0, 0, 1));
    if (!screen)
    {
        pool.ReleaseTempBuffer(map);
        return nullptr;
    }
    RenderTexture::SetActive(screen);
    const float clear[4] = {1, 0, 1, 0};
    device.Clear(kGfxClearColor, clear, 1.0f, 0);
    {
        DeviceMatrixScope matrices(device);
        LoadOrtho(-1, 100, false, device);
        collect->SetTexture(PropertyID("_ShadowMapTexture"), map);
        if (SetHiddenMaterialPass(*collect, 0))
        {
            // Rays in the camera's own space (looking along +z), as the depth is read back along them.
            const Transform& transform =
                *static_cast<const Transform*>(context.camera->GetGameObject()->GetTransform());
            const Matrix4x4f toCamera = transform.GetWorldToLocalMatrixNoScale();
            const float far = context.camera->GetFar();
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            device.ImmediateBegin(kPrimitiveQuads);
            for (const auto& c : corners)
            {
                // The point lies on the far plane behind this viewport corner, and toCamera turns
                // it into a ray that ends there. The rays are interpolated across the quad, so a
                // depth given as a fraction of the far distance scales the ray to the surface
                // point.
                const Vector3f world = context.camera->ViewportToWorldPoint(Vector3f(c[0], c[1], far));
                const Vector3f ray = toCamera.MultiplyPoint3(world);
                device.ImmediateTexCoordAll(c[0], c[1], 0);
                device.ImmediateNormal(ray.x, ray.y, ray.z);
                device.ImmediateVertex(c[0], c[1], 0.1f);
            }
            device.ImmediateEnd();
        }
    }
    // The map can go back only now, because the collect draw above samples it.
    pool.ReleaseTempBuffer(map);
    SetShadowKeywords(Light::kDirectional, shadowType, true, AreSoftShadowsAllowed());
    // Type 2 is the soft kind. The blur answers the texture to use from here on, so the caller
    // must take the returned pointer and not assume it is the one collected into.
    if (shadowType == 2 && AreSoftShadowsAllowed())
        screen = BlurScreenSpaceShadows(screen, context.camera->GetFar(), light.GetShadowSettings().m_Softness,
                                        light.GetShadowSettings().m_SoftnessFade);
    return screen;
}

// Renders and publishes the light's shadow; answers the texture it drew with (null: unshadowed).
RenderTexture* RenderLightShadows(LightingState& state, const ActiveLight& active, bool isMain)
{
    PrePassContext& context = *state.context;
    const Light& light = *active.light;
    // Without a caster, a valid receiver box or shadow quality there is nothing to render. The
    // keywords are still reset, as those of the previous light would otherwise select a shadowed
    // variant. The light buffer is still bound at this point, so it needs no rebinding.
    if (!LightCastsShadows(active) || !context.receiverBounds.IsValid() || QualityShadows() == 0)
    {
        ResetShadowKeywords();
        return nullptr;
    }
    GfxDevice& device = GetGfxDevice();
    // Quality level 1 forces type 1 even on a light that asks for type 2; at higher levels the
    // light's own setting holds.
    const int shadowType = QualityShadows() == 1 ? 1 : light.GetShadows();
    SetShadowKeywords(light.GetType(), shadowType, false, AreSoftShadowsAllowed());
    device.SetViewMatrix(context.loop->worldToCamera.m_Data);
    // The previous light left its stencil test active, and that test would cut holes into the
    // shadow map.
    device.SetStencilState(state.noStencil, 0);
    ShadowCullData& data = context.loop->cullResults->shadowCullData;
    Matrix4x4f matrices[4];
    RenderTexture* texture = RenderShadowMap(data, active, context.receiverBounds, false, matrices);
    if (!texture)
    {
        // Shadow rendering may have changed the target and the matrices before it failed, so both
        // are put back here just as on the successful way out. Otherwise the light's shape would
        // land in the wrong surface.
        ResetShadowKeywords();
        ActivateLightBuffer(state);
        context.camera->SetupRender(0);
        return nullptr;
    }
    // The first value is the light left over in full shadow: a strength of 0.8 gives 0.2, and a
    // strength of 1 gives 0.
    SetBuiltinVector(device, "_LightShadowData", 1 - light.GetShadowSettings().m_Strength, 0, 0, 0);
    if (light.GetType() == Light::kSpot)
        SetBuiltinMatrix(device, "_World2Shadow", matrices[0]);
    else if (light.GetType() == Light::kPoint)
    {
        const Vector3f& position = light.GetWorldPosition();
        SetBuiltinVector(device, "_LightPositionRange", position.x, position.y, position.z, 1.0f / light.GetRange());
    }
    else if (light.GetType() == Light::kDirectional)
        texture = CollectPrePassShadows(state, light, texture, matrices, shadowType);
    (void)isMain;
    if (texture)
    {
        // The size is read after the branch above, since a directional light has by now swapped
        // its map for the screen-sized texture. The four offsets are the corners of a square one
        // texel wide: for 1024 texels, half a texel either way is about 0.00049.
        const float w = float(texture->GetDataWidth()), h = float(texture->GetDataHeight());
        SetBuiltinVector(device, "_ShadowOffsets0", -0.5f / w, -0.5f / h, 0, 0);
        SetBuiltinVector(device, "_ShadowOffsets1", 0.5f / w, -0.5f / h, 0, 0);
        SetBuiltinVector(device, "_ShadowOffsets2", -0.5f / w, 0.5f / h, 0, 0);
        SetBuiltinVector(device, "_ShadowOffsets3", 0.5f / w, 0.5f / h, 0, 0);
        state.material->SetTexture(PropertyID("_ShadowMapTexture"), texture);
    }
    else
        ResetShadowKeywords();
    ActivateLightBuffer(state);
    context.camera->SetupRender(0);
    return texture;
}

// Draws the light's shape with the pass that is currently set; channels must come from that pass.
// Directional and area lights are drawn as a quad whatever asQuad says, a spot as a pyramid, and
// the remaining type as a sphere. The caller sets the depth, raster and stencil state beforehand.
void DrawLightGeometry(LightingState& state, const ActiveLight& active, bool asQuad,
                       const VertexChannelBindings& channels)
{
    GfxDevice& device = GetGfxDevice();
    const Light& light = *active.light;
    Camera& camera = *state.context->camera;
    const int type = light.GetType();
    if (asQuad || type == Light::kDirectional || type == Light::kArea)
    {
        const Rectf& r = active.screenRect;
        // The rays end just beyond the near plane. The four corner points share this depth, so the
        // interpolated ray is right for the pixels between them too.
        const float n = camera.GetNear() * 1.001f;
        const float corners[4][2] = {
            {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
        DeviceMatrixScope scope(device);
        // The projection maps 0 to 1 onto the viewport, which is why the corners of screenRect can
        // be used as vertex positions directly and only the light's part of the screen is filled.
        LoadOrtho(-1, camera.GetFar(), false, device);
        // A volume drawn before left its own world matrix.
        const Matrix4x4f identity;
        device.SetWorldMatrix(identity.m_Data);
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& c : corners)
        {
            const Vector3f ray = camera.ViewportToCameraPoint(Vector3f(c[0], c[1], n));
            device.ImmediateNormal(ray.x, ray.y, ray.z);
            device.ImmediateVertex(c[0], c[1], 0);
        }
        device.ImmediateEnd();
        return;
    }
    Mesh* mesh = nullptr;
    Matrix4x4f matrix;
    if (type == Light::kSpot)
    {
        mesh = s_Pyramid.Get();
        matrix = light.GetLocalToWorldMatrixNoScale();
        // Range over cotangent is the half width of the cone at its far end: a range of 10 with a
        // cotangent of 2 gives 5.
        const float side = light.GetRange() / light.GetSpotCotangent();
        Matrix4x4f scale;
        scale.SetScale(Vector3f(side, side, light.GetRange()));
        Matrix4x4f scaled;
        // The scale sits on the right and so acts first, in the light's own space. In the other
        // order a rotated light would have its pyramid sheared.
        MultiplyMatrices4x4(&matrix, &scale, &scaled);
        matrix = scaled;
    }
    else
    {
        // The limit itself still takes the coarse mesh: a height of 0.25 picks the icosahedron,
        // 0.3 the icosphere.
        mesh = active.screenRect.height > kFineSphereScreenHeight ? s_Icosphere.Get() : s_Icosahedron.Get();
        const float range = light.GetRange();
        matrix.SetScale(Vector3f(range, range, range));
        const Vector3f& p = light.GetWorldPosition();
        // The position is written into the last column after the scale was set, so it is not
        // multiplied by the range.
        matrix.Get(0, 3) = p.x;
        matrix.Get(1, 3) = p.y;
        matrix.Get(2, 3) = p.z;
    }
    // Without its mesh the shape is left out silently. The quad branch above depends on no mesh.
    if (!mesh)
        return;
    device.SetWorldMatrix(matrix.m_Data);
    DrawMeshRaw(channels, *mesh, 0);
}

const DeviceDepthState* DepthState(int func, bool write)
{
    DepthStateDesc desc;
    desc.depthFunc = func;
    desc.depthWrite = write ? 1 : 0;
    return GetGfxDevice().CreateDepthState(desc);
}

const DeviceRasterState* RasterState(int cull)
{
    RasterStateDesc desc;
    desc.cullMode = cull;
    return GetGfxDevice().CreateRasterState(desc);
}

// Marks the pixels whose surface lies inside the light volume in stencil bit 4.
void DrawVolumeMarks(LightingState& state, const ActiveLight& active, uint32_t excludedBits)
{
    GfxDevice& device = GetGfxDevice();
    Norvo::Material* plain = Norvo::Material::GetDefaultMaterial();
    const VertexChannelBindings* channels = plain ? SetHiddenMaterialPass(*plain, 0) : nullptr;
    if (!channels)
        return;
    BlendStateDesc noColor;
    // Colour writes are off, so this draw changes nothing but the stencil mark.
    noColor.renderTargetWriteMask = 0;
    device.SetBlendState(device.CreateBlendState(noColor), 0.0f);
    // Both sides of the volume must be drawn, because the marking compares what happens at its
    // front with what happens at its back.
    device.SetRasterState(RasterState(kCullOff));
    device.SetDepthState(DepthState(kFuncLEqual, false));
    StencilStateDesc desc;
    desc.stencilEnable = 1;
    desc.readMask = 0xFF;
    // The inversion is confined to the mark bit; a wider mask would flip the base pass tags as
    // well.
    desc.writeMask = kPrePassStencilVolumeMark;
    desc.stencilFuncFront = desc.stencilFuncBack = excludedBits ? kFuncNotEqual : kFuncAlways;
    // The mark flips each time a face lies behind the surface. With the surface inside the volume
    // only the back face fails the depth test, so the mark flips once and is set. With the surface
    // in front both faces fail and it flips back. With the surface behind the volume neither fails
    // and it stays clear.
    desc.stencilZFailOpFront = desc.stencilZFailOpBack = kStencilOpInvert;
    device.SetStencilState(device.CreateStencilState(desc),
                           int(excludedBits | kPrePassStencilCovered | kPrePassStencilNotLightmapped));
    DrawLightGeometry(state, active, false, *channels);
}

// Answers the light's shadow texture when it is the main light (the caller keeps it).
RenderTexture* RenderLight(LightingState& state, const ActiveLight& active, bool isMain)
{
    PrePassContext& context = *state.context;
    const Light& light = *active.light;
    // The buffer has to exist before the shadow step, which binds it again on its way out.
    if (!EnsureLightBuffer(state))
        return nullptr;
    GfxDevice& device = GetGfxDevice();
    SetLightValues(state, active);
    RenderTexture* shadow = RenderLightShadows(state, active, isMain);

    const int mode = active.lightmapMode;
    LightStencilDraw draws[2];
    // These are the stencil bits of the layers that the light's culling mask leaves out. They go
    // into both the marking draw and the plan of the lighting draws.
    const uint32_t excluded = context.layers.ExcludedBits(light.GetCullingMask());
    const int drawCount = PlanLightStencilDraws(mode, context.dualLightmaps, excluded, draws);
    const LightGeometryMode geometry =
        ChooseLightGeometry(light.GetType(), active.intersectsNear, active.intersectsFar);
    const bool marks = LightUsesVolumeMarks(light.GetType(), mode, active.intersectsNear, active.intersectsFar);
    if (marks)
        DrawVolumeMarks(state, active, excluded);

    StencilStateDesc desc;
    desc.stencilEnable = 1;
    // With marks in use the draw may write the mark bit alone, so the zero operations below erase
    // the mark and leave the tags intact. They apply whether the stencil or depth test passes or
    // fails, so the next light finds the mark cleared wherever this shape was drawn.
    desc.writeMask = uint8_t(marks ? uint32_t(kPrePassStencilVolumeMark) : 0xFFu);
    desc.stencilFuncFront = desc.stencilFuncBack = kFuncEqual;
    if (marks)
        desc.stencilPassOpFront = desc.stencilPassOpBack = desc.stencilFailOpFront = desc.stencilFailOpBack =
            desc.stencilZFailOpFront = desc.stencilZFailOpBack = kStencilOpZero;
    const float* fade = context.lightmapFade;
    const float strength = light.GetShadowSettings().m_Strength;
    const ShaderKit::RuntimeShader* runtime = state.material->GetShader()->GetShaderKitShader();
    // An active subshader index outside the list counts as zero passes, which leads to pass 0
    // below. HDR uses pass 1 only if the shader has at least two passes.
    const int passCount =
        runtime && runtime->activeSubShader >= 0 && runtime->activeSubShader < int(runtime->subShaders.size())
            ? runtime->subShaders[size_t(runtime->activeSubShader)]->passCount
            : 0;
    const int pass = context.hdr && passCount >= 2 ? 1 : 0;
    const LightDepthState depthState = LightDrawDepthState(geometry);
    for (int i = 0; i < drawCount; ++i)
    {
        if (i == 0)
        {
            // The two draws differ in where the last two fade values go. The first puts them into
            // _LightShadowData and zeroes them in norvo_LightmapFade; the second does the reverse.
            // The values have to be set before the pass is applied below.
            SetBuiltinVector(device, "norvo_LightmapFade", fade[0], fade[1], 0, 0);
            SetBuiltinVector(device, "_LightShadowData", 1 - strength, fade[1], fade[2], fade[3]);
        }
        else
        {
            SetBuiltinVector(device, "norvo_LightmapFade", fade[0], fade[1], fade[2], fade[3]);
            SetBuiltinVector(device, "_LightShadowData", 1 - strength, fade[1], 0, 0);
        }
        const VertexChannelBindings* channels = SetHiddenMaterialPass(*state.material, pass);
        if (!channels)
            continue;
        // The depth and raster state are set after the pass, as applying a pass can bring state of
        // its own that would replace them.
        device.SetDepthState(DepthState(depthState.depthFunc, false));
        device.SetRasterState(RasterState(depthState.cullMode));
        // The mark joins both the mask and the reference, so the equality test lets through only
        // pixels that carry it in addition to the planned tags.
        desc.readMask = uint8_t(draws[i].readMask | (marks ? uint32_t(kPrePassStencilVolumeMark) : 0u));
        const uint32_t ref = draws[i].ref | (marks ? uint32_t(kPrePassStencilVolumeMark) : 0u);
        device.SetStencilState(device.CreateStencilState(desc), int(ref));
        DrawLightGeometry(state, active, geometry == kLightAsQuad, *channels);
    }
    // A shadow texture lives no longer than its own light, except for the main light's, which
    // passes to the caller.
    if (shadow && !isMain)
    {
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(shadow);
        return nullptr;
    }
    return shadow;
}
} // namespace

RenderTexture* RenderPrePassLighting(PrePassContext& context, RenderTexture*& mainShadow)
{
    mainShadow = nullptr;
    GfxDevice& device = GetGfxDevice();
    Camera& camera = *context.camera;
    // Padding gives flat receivers some thickness: a floor whose height runs from 0 to 0 becomes a
    // box from -0.01 to 0.01.
    context.receiverBounds.m_Min -= Vector3f(0.01f, 0.01f, 0.01f);
    context.receiverBounds.m_Max += Vector3f(0.01f, 0.01f, 0.01f);
    LightingState state;
    state.context = &context;
    state.material = s_LightingMaterial.Get();
    // A lighting shader this device cannot run would draw the lights with the error shader.
    if (state.material && (!state.material->GetShader() || !state.material->GetShader()->IsSupported()))
        state.material = nullptr;

    const GraphicsCaps& caps = GetGraphicsCaps();
    RenderTexture* normals = context.normals;
    // The scale makes up for a depth texture that is larger than the normals: 960 pixels of
    // normals over a depth texture of 1280 give 0.75. The placement is global, so the collect
    // shader sees it as well.
    if (caps.supportsRenderTextureFormat[kRTFormatDepth] && context.depth && normals)
        GetGlobalProperties().SetTextureWithPlacement(PropertyID("_CameraDepthTexture"), context.depth,
                                                      float(normals->GetDataWidth()) / context.depth->GetDataWidth(),
                                                      float(normals->GetDataHeight()) / context.depth->GetDataHeight(),
                                                      0, 0);
    if (normals)
        GetGlobalProperties().SetTexture(PropertyID("_CameraNormalsTexture"), normals);

    // Wireframe would reduce the quads and volumes to their edges and leave most pixels unlit. It
    // is restored before returning.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    device.SetNormalizationBackface(0, false);
    StencilStateDesc off;
    state.noStencil = device.CreateStencilState(off);
    {
        DeviceMatrixScope matrices(device);
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        device.SetWorldMatrix(identity);
        const CullResults& results = *context.loop->cullResults;
        const ActiveLights& lights = results.activeLights;
        if (state.material)
        {
            // The main light sits at index 0, so the loop starts behind it and the main light is
            // drawn last. Shadow textures of the lights in this loop have already returned to the
            // pool by the time the next light starts.
            for (size_t i = lights.hasMainLight ? 1 : 0; i < lights.lights.size(); ++i)
                if (lights.lights[i].visibleOnScreen && !lights.lights[i].offscreen)
                    RenderLight(state, lights.lights[i], false);
            if (lights.hasMainLight && !lights.lights.empty())
                if (RenderTexture* shadow = RenderLight(state, lights.lights[0], true))
                {
                    // The loop's list of temporary textures takes over the main shadow, so it can
                    // still be read after this function returns.
                    AddTemporaryTexture(*context.loop, shadow);
                    mainShadow = shadow;
                }
        }
        ResetShadowKeywords();
        const float* f = context.lightmapFade;
        const bool dual = context.dualLightmaps;
        // Outside dual lightmap mode the last two values are fixed at 1. The lights changed this
        // vector while drawing, so it has to be set again for the passes that follow.
        SetBuiltinVector(device, "norvo_LightmapFade", f[0], f[1], dual ? f[2] : 1.0f, dual ? f[3] : 1.0f);
        device.SetStencilState(state.noStencil, 0);
        // With no light drawn, the final pass still needs something to sample. The result can be
        // null when there is no texture pool, and RenderFinalPass copes with that.
        if (!state.lightBuffer)
            state.lightBuffer = CreateEmptyLightBuffer(context.hdr);
    }
    device.SetWireframe(wireframe);
    (void)camera;
    return state.lightBuffer;
}

// Drops the cached references, so the next use looks the materials and meshes up again.
void ResetPrePassLightingGlobals()
{
    s_LightingMaterial.Reset();
    s_CollectMaterial.Reset();
    s_Icosahedron.Reset();
    s_Icosphere.Reset();
    s_Pyramid.Reset();
}
