/*
 * Draws the depth of a light's shadow casters into a temporary texture and yields the matrix that
 * receivers use to look it up. RenderShadowMap picks size and format, obtains the texture, culls
 * the casters and hands over to the path for the light's type, then puts the device's view and
 * projection back. The directional path also records its fit in the splits of the ShadowCullData.
 * SetCascadeShaderParams reads those splits, so for a directional light it belongs after the map
 * has been rendered with the same data.
 */
#include "Runtime/CameraRendering/Shadows/ShadowMapRender.h"

#include <algorithm>
#include <cmath>

#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/Lighting/ActiveLights.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/LightVolumeGeometry.h"
#include "Runtime/CameraRendering/Shadows/ShadowCasters.h"
#include "Runtime/CameraRendering/Shadows/ShadowCullData.h"
#include "Runtime/CameraRendering/Shadows/ShadowMapMath.h"
#include "Runtime/Foundation/Math/AABB.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceStats.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Player/Settings/QualitySettings.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"

namespace
{
const float kWhite[4] = {1, 1, 1, 1};

// Texture space from clip space: x, y and z scaled by a half and moved by a half.
Matrix4x4f TextureSpaceBias()
{
    // Clip coordinates of -1, 0 and 1 become 0, 0.5 and 1, which expects clip depth to run from -1
    // to 1 like x and y.
    Matrix4x4f bias;
    bias.SetScale(Vector3f(0.5f, 0.5f, 0.5f));
    bias.Get(0, 3) = bias.Get(1, 3) = bias.Get(2, 3) = 0.5f;
    return bias;
}

// Matrices act on column vectors, so b is applied first and a second: Multiply(projection, view)
// takes world space to clip space.
Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

// The view that looks from eye along forward with the given up axis, as the device takes it
// (looking down -z of view space).
Matrix4x4f LookAlong(const Vector3f& eye, const Vector3f& right, const Vector3f& up, const Vector3f& forward)
{
    Matrix4x4f cameraToWorld;
    // The z axis is the reverse of forward, so points in front of the eye get a negative view z.
    // The axes must be perpendicular and of unit length, or the inverse would also scale the
    // distances that the projections rely on.
    cameraToWorld.SetPositionAndAxes(eye, right, up, -forward);
    Matrix4x4f view;
    Matrix4x4f::Invert_Full(cameraToWorld, view);
    return view;
}

// Near and far go into y and z. The values are global and persist, so each light path sets its own
// before drawing.
void SetProjectionParams(float nearPlane, float farPlane)
{
    static const int id = GetPropertyID("_ShadowProjectionParams");
    GetGlobalProperties().SetVectorValues(id, 0, nearPlane, farPlane, 0);
}

void LoadView(GfxDevice& device, const Matrix4x4f& view, const Matrix4x4f& projection)
{
    device.SetViewMatrix(view.m_Data);
    device.SetProjectionMatrix(projection.m_Data);
}

// Rows of the world-to-view rotation for the cube faces in the order +x, -x, +y, -y, +z, -z. The
// index is also passed as the face to SetActive, so the order must not change. In the first entry
// a point 5 units along +x gets view z = -5 and is therefore in front of that face.
const int kFaceRows[6][3][3] = {{{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
                                {{1, 0, 0}, {0, 0, 1}, {0, -1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                                {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}};

void RenderPointFaces(RenderTexture& texture, const Light& light, ShadowCasterList& casters, GfxDevice& device)
{
    const Vector3f position = light.GetWorldPosition();
    const float range = light.GetRange();
    SetBuiltinVector(device, "_LightPositionRange", position.x, position.y, position.z, 1.0f / range);
    // Near shrinks with small lights: a range of 10 gives 0.01, a range of 0.5 gives 0.005. Far
    // lies one percent beyond the range, so geometry right at the edge is not clipped.
    const float nearPlane = std::min(0.01f, 0.01f * range);
    const float farPlane = 1.01f * range;
    Matrix4x4f projection;
    // Ninety degrees at aspect 1 makes the six views meet at their edges with neither gap nor
    // overlap.
    projection.SetPerspective(90, 1, nearPlane, farPlane);
    for (int face = 0; face < 6; ++face)
    {
        RenderTexture::SetActive(&texture, 0, face);
        device.Clear(kGfxClearAll, kWhite, 1.0f, 0);
        Matrix4x4f rotation;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                rotation.Get(r, c) = float(kFaceRows[face][r][c]);
        Matrix4x4f translation;
        translation.SetTranslate(-position);
        // The world is first moved so the light sits at the origin and then turned; the other
        // order would rotate about the world origin.
        const Matrix4x4f view = Multiply(rotation, translation);
        LoadView(device, view, projection);
        SetProjectionParams(nearPlane, farPlane);
        const Matrix4x4f clip = Multiply(projection, view);
        float planes[6][4];
        ExtractProjectionPlanes(clip, planes);
        Plane sides[6];
        // The planes come from the combined matrix, so they are in world space like the casters'
        // boxes.
        for (int i = 0; i < 6; ++i)
            sides[i] = Plane{Vector3f(planes[i][0], planes[i][1], planes[i][2]), planes[i][3]};
        // The mask 0xF limits the test to planes 0 to 3 of this face. The list is shared by all
        // six faces, so each caster's cascadeMask is written afresh before every draw; a caster
        // spanning two faces is accepted for both.
        for (ShadowCaster& caster : casters.casters)
            caster.cascadeMask = IntersectAABBPlaneBoundsMasked(*caster.box, sides, 0xF) ? 1u : 0u;
        DrawShadowCasters(casters, 0);
    }
}

void RenderSpot(RenderTexture& texture, const Light& light, ShadowCasterList& casters, GfxDevice& device,
                Matrix4x4f& outMatrix)
{
    RenderTexture::SetActive(&texture);
    device.Clear(kGfxClearAll, kWhite, 1.0f, 0);
    // A light points along its own +z while the device looks down -z, so z is mirrored after the
    // change into light space.
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1, 1, -1));
    const Matrix4x4f view = Multiply(flip, light.GetWorldToLightMatrix());
    const float range = light.GetRange();
    Matrix4x4f projection;
    // The near plane follows the range: a light reaching 10 units starts at 0.4. The same two
    // values go to SetProjectionParams below and must stay equal to these.
    projection.SetPerspective(light.GetSpotAngle(), 1, 0.04f * range, range);
    LoadView(device, view, projection);
    SetBuiltinVector(device, "norvo_LightShadowBias", light.GetShadowSettings().m_Bias, 0, 0, 0);
    // Takes world space through view and projection into texture space, with all three coordinates
    // between 0 and 1 inside the cone's frustum.
    outMatrix = Multiply(TextureSpaceBias(), Multiply(projection, view));
    SetProjectionParams(0.04f * range, range);
    DrawShadowCasters(casters, 0);
}

// One split over the camera's near plane to the shadow distance. False when the split is skipped.
bool FitDirectionalSplit(ShadowCullData& data, const Light& light, const ShadowCasterList& casters,
                         const MinMaxAABB& receivers, int cellSize, Matrix4x4f& view, Matrix4x4f& projection)
{
    const Matrix4x4f lightToWorld = light.GetLocalToWorldMatrixNoScale();
    const Vector3f right(lightToWorld.Get(0, 0), lightToWorld.Get(1, 0), lightToWorld.Get(2, 0));
    const Vector3f up(lightToWorld.Get(0, 1), lightToWorld.Get(1, 1), lightToWorld.Get(2, 1));
    const Vector3f forward(lightToWorld.Get(0, 2), lightToWorld.Get(1, 2), lightToWorld.Get(2, 2));
    // The lower bound keeps the division below valid when near and far coincide.
    const float range = std::max(data.projectionFar - data.projectionNear, 1e-5f);
    // The shadow distance as a fraction of the camera's depth range. Near 0.3, far 1000 and a
    // shadow distance of 150 give 149.7 / 999.7, about 0.15, so the slice covers the first 15
    // percent of the frustum.
    const float sliceEnd = std::min(1.0f, (data.shadowDistance - data.projectionNear) / range);
    Vector3f slice[8];
    CalculateFrustumSlice(data.frustumCorners, 0, sliceEnd, slice);
    ShadowSplit& split = data.splits[0];
    split.enabled = true;
    split.nearDistance = data.projectionNear;
    split.farDistance = data.shadowDistance;

    const QualitySettings* quality = GetQualitySettingsPtr();
    // Missing quality settings count as stable fit. RenderShadowMap repeats this condition for
    // caster culling, and the two must agree because the sphere is filled in this branch alone.
    if (!quality || quality->GetCurrent().shadowProjection == 1)
    {
        Vector3f center;
        float radius;
        CalculateFrustumSliceSphere(slice, center, radius);
        // Keeps the texel size above zero for fmod and the orthographic volume from collapsing.
        radius = std::max(radius, 1e-4f);
        // The sphere's farthest reach along the view direction, limited to the shadow distance.
        split.farDistance = std::min(data.shadowDistance, Dot(center - data.viewPosition, data.viewDirection) + radius);
        split.sphereCenter = center;
        split.sqrRadius = radius * radius;
        // Whole texels of the cell on the two lateral axes, so the map does not swim as the view moves.
        const double texel = 2.0 * radius / double(cellSize);
        // With radius 64 and 1024 texels, one texel is 0.125 units, so x = 10.3 becomes 10.25.
        // Doubles keep the remainder accurate far from the origin. Depth is left unsnapped, since
        // shifting it does not move the texel grid.
        double x = Dot(center, right), y = Dot(center, up);
        const double z = Dot(center, forward);
        x -= std::fmod(x, texel);
        y -= std::fmod(y, texel);
        const Vector3f snapped = right * float(x) + up * float(y) + forward * float(z);
        // The eye stands 1.1 radii before the centre, so the sphere fills depths from 0.1 to 2.1
        // radii. The near plane touches it, and the far plane at 2.2 leaves a tenth of a radius
        // spare.
        view = LookAlong(snapped - forward * (1.1f * radius), right, up, forward);
        projection.SetOrtho(-radius, radius, -radius, radius, 0.1f * radius, 2.2f * radius);
        return true;
    }

    std::vector<Vector3f> focus;
    CalculateShadowFocusPoints(slice, forward, receivers, focus);
    // Nothing in the slice needs a shadow. The view is not written in this case, so the caller
    // must not use it after a false result.
    if (focus.empty())
    {
        projection.SetOrtho(-1, 1, -1, 1, 0.1f, 10);
        split.enabled = false;
        return false;
    }
    // Casters decide where the eye goes, with the receivers standing in when there are no valid
    // caster bounds. For a half diagonal of 50 the eye is 60 units back, which places the corners
    // of these bounds between depths 10 and 110.
    const MinMaxAABB& bounds = casters.visibleCasterBounds.IsValid() ? casters.visibleCasterBounds : receivers;
    const Vector3f middle = (bounds.m_Min + bounds.m_Max) * 0.5f;
    const float halfDiagonal = Magnitude(bounds.m_Max - bounds.m_Min) * 0.5f;
    view = LookAlong(middle - forward * (1.2f * halfDiagonal), right, up, forward);
    MinMaxAABB all;
    all.SetUnion(casters.visibleCasterBounds, receivers);
    Vector3f corners[8];
    all.GetCorners(corners);
    // Depth has to span casters and receivers together, since a caster may lie well before the
    // surfaces it shades. It is the negated view z because the view looks down -z.
    float nearest = 1e30f, farthest = -1e30f;
    for (const Vector3f& corner : corners)
    {
        const float depth = -view.MultiplyPoint3(corner).z;
        nearest = std::min(nearest, depth);
        farthest = std::max(farthest, depth);
    }
    // Width and height come from the focus points alone, so texels are not spent on casters
    // outside the area that receives shadows.
    MinMaxAABB lateral;
    for (const Vector3f& point : focus)
        lateral.Encapsulate(view.MultiplyPoint3(point));
    // Corners behind the eye are clamped to depth 0. The margin of 0.01 keeps geometry lying
    // exactly on the nearest or farthest depth inside the volume.
    projection.SetOrtho(lateral.m_Min.x, lateral.m_Max.x, lateral.m_Min.y, lateral.m_Max.y,
                        std::max(nearest, 0.0f) - 0.01f, farthest + 0.01f);
    return true;
}
} // namespace

// With 512 MB of video memory and 100 MB of render textures, 421888 KB remain and 30 percent of
// that is about 126566 KB. More render textures than memory makes the result negative, and
// FitShadowMapToBudget then refuses the map.
float ShadowMapMemoryBudgetKB()
{
    const float freeKB =
        GetGraphicsCaps().videoMemoryMB * 1024.0f - float(GetGfxDevice().GetFrameStats().renderTextureBytes) / 1024.0f;
    return 0.3f * freeKB;
}

bool ShadowMapUsesCompareFiltering(int format, int shadowType)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int kSoftShadows = 2;
    return format == kRTFormatShadowMap && !caps.noFilteredShadowCompare &&
           (caps.hasShadowCascades || shadowType == kSoftShadows);
}

// Cheap refusals come first, before a texture is taken from the pool. After that point each
// failing path has to release the texture itself, because a null result leaves the caller nothing
// to hand back.
RenderTexture* RenderShadowMap(ShadowCullData& data, const ActiveLight& active, const MinMaxAABB& receiverBounds,
                               bool excludeLightmappedCasters, Matrix4x4f outMatrices[4])
{
    const Light* lightPtr = active.light;
    if (!lightPtr || !receiverBounds.IsValid() || !data.valid)
        return nullptr;
    const Light& light = *lightPtr;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const int type = light.GetType();
    const bool point = type == Light::kPoint;
    if (point && !caps.hasRenderToCubemap)
        return nullptr;

    ShadowMapSizeInput sizeInput;
    sizeInput.lightType = type;
    sizeInput.resolution = light.GetShadowResolution();
    sizeInput.viewportWidth = data.viewportWidth;
    sizeInput.viewportHeight = data.viewportHeight;
    sizeInput.rectWidth = active.screenRect.width;
    sizeInput.rectHeight = active.screenRect.height;
    sizeInput.bigVideoMemory = caps.videoMemoryMB >= 480;
    sizeInput.maxRenderTextureSize = caps.maxRenderTextureSize;
    sizeInput.maxCubeMapSize = caps.maxCubeMapSize;
    // Both sides start equal and are halved together by the budget, so the map stays square, as
    // the cube faces and the single cellSize of the directional fit need.
    int width = CalculateShadowMapSize(sizeInput);
    int height = width;
    int format = kRTFormatDepthTexture;
    // Point lights use a colour cube; the others prefer the hardware compared format and otherwise
    // keep the plain depth texture.
    if (point)
        format = kRTFormatARGB32;
    else if (caps.hasNativeShadowMap && caps.supportsRenderTextureFormat[kRTFormatShadowMap] &&
             !(type == Light::kSpot && caps.preferDepthForSpotShadows))
        format = kRTFormatShadowMap;
    // A cube map of colour plus its depth buffer; a depth map is its 16-bit depth.
    const float bytesPerTexel = point ? 6 * 4 + 2 : 2;
    // A device that cannot tell its video memory gets no budget rather than no shadows.
    if (caps.videoMemoryMB > 0 && !FitShadowMapToBudget(width, height, bytesPerTexel, ShadowMapMemoryBudgetKB()))
        return nullptr;

    RenderTexture* texture = GetTemporaryRenderTexturePool().GetTempBuffer(
        width, height, kDepthFormat16, format, point ? uint32_t(kTempBufferCube) : 0u, 0, 1);
    if (!texture)
        return nullptr;
    GLTextureSettings& settings = texture->GetSettings();
    settings.m_FilterMode =
        ShadowMapUsesCompareFiltering(format, light.GetShadows()) ? kTexFilterBilinear : kTexFilterNearest;
    // A pooled texture may already have its surface, so creation runs only when it is needed.
    if (!texture->IsCreated() && !texture->Create())
    {
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(texture);
        return nullptr;
    }
    // After creation: the new surface starts with the device's own sampling.
    texture->ApplySettings();

    ShadowCasterList casters;
    if (!CullShadowCasters(data, light, excludeLightmappedCasters, casters))
    {
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(texture);
        return nullptr;
    }

    GfxDevice& device = GetGfxDevice();
    // Drawing overwrites both matrices, so copies are taken here and written back at the end. The
    // active render target is not put back by this function; a caller that goes on drawing must
    // select its own.
    const Matrix4x4f savedView(device.GetViewMatrix());
    const Matrix4x4f savedProjection(device.GetProjectionMatrix());
    // Gives unused entries a defined value. A point light fills none of the four, and a spot or
    // directional light fills the first at most.
    for (int i = 0; i < 4; ++i)
        outMatrices[i].SetIdentity();

    if (point)
        RenderPointFaces(*texture, light, casters, device);
    else if (type == Light::kSpot)
        RenderSpot(*texture, light, casters, device, outMatrices[0]);
    else
    {
        RenderTexture::SetActive(texture);
        device.Clear(kGfxClearAll, kWhite, 1.0f, 0);
        // Splits live in the shared record and may still hold the fit of an earlier light.
        // Clearing must precede FitDirectionalSplit, which writes the first one.
        for (ShadowSplit& split : data.splits)
            split = ShadowSplit();
        Matrix4x4f view, projection;
        // The width is the size after the budget step, which makes the snapping match the real
        // texels. If the fit fails, nothing is drawn, the matrix stays identity and the cleared
        // texture is still returned.
        if (FitDirectionalSplit(data, light, casters, receiverBounds, width, view, projection))
        {
            LoadView(device, view, projection);
            outMatrices[0] = Multiply(TextureSpaceBias(), Multiply(projection, view));
            data.splits[0].lightMatrix = outMatrices[0];
            SetProjectionParams(0, 0);
            // Marks every caster for split 0 before CullCascadeCasters runs with that split's
            // sphere and the light's direction.
            for (ShadowCaster& caster : casters.casters)
                caster.cascadeMask = 1;
            const QualitySettings* quality = GetQualitySettingsPtr();
            const bool stableFit = !quality || quality->GetCurrent().shadowProjection == 1;
            CullCascadeCasters(casters, 0, data.splits[0].sphereCenter, data.splits[0].sqrRadius, light.GetForward(),
                               stableFit);
            DrawShadowCasters(casters, 0);
        }
    }

    device.SetViewMatrix(savedView.m_Data);
    device.SetProjectionMatrix(savedProjection.m_Data);
    return texture;
}

// Publishes matrices 1 to 3 only, so the first must be set elsewhere. Splits that were not fitted
// go out with a zero centre and radius.
void SetCascadeShaderParams(const Matrix4x4f matrices[4], const float splitDistances[5], const ShadowCullData& data)
{
    GfxDevice& device = GetGfxDevice();
    SetBuiltinMatrix(device, "_World2Shadow1", matrices[1]);
    SetBuiltinMatrix(device, "_World2Shadow2", matrices[2]);
    SetBuiltinMatrix(device, "_World2Shadow3", matrices[3]);
    // Split i runs from splitDistances[i] to splitDistances[i + 1], so neighbours share a border.
    // Distances 0, 10, 30, 70, 150 give near values 0, 10, 30, 70 and far values 10, 30, 70, 150.
    SetBuiltinVector(device, "_LightSplitsNear", splitDistances[0], splitDistances[1], splitDistances[2],
                     splitDistances[3]);
    SetBuiltinVector(device, "_LightSplitsFar", splitDistances[1], splitDistances[2], splitDistances[3],
                     splitDistances[4]);
    static const char* const spheres[4] = {"norvo_ShadowSplitSpheres0", "norvo_ShadowSplitSpheres1",
                                           "norvo_ShadowSplitSpheres2", "norvo_ShadowSplitSpheres3"};
    for (int i = 0; i < 4; ++i)
    {
        const ShadowSplit& split = data.splits[i];
        SetBuiltinVector(device, spheres[i], split.sphereCenter.x, split.sphereCenter.y, split.sphereCenter.z,
                         split.sqrRadius);
    }
    // The same squared radii that sit in w of the four spheres, repeated together in a single
    // vector; both must come from the same splits.
    SetBuiltinVector(device, "norvo_ShadowSplitSqRadii", data.splits[0].sqrRadius, data.splits[1].sqrRadius,
                     data.splits[2].sqrRadius, data.splits[3].sqrRadius);
}
