/*
 * Light culling runs in two stages. CullActiveLights sorts the manager's lights into directional,
 * on-screen and off-screen sets by distance to the view planes, optionally filters the on-screen
 * ones by occlusion, picks a main light and writes one record per survivor in a fixed group order.
 * CullPerObjectLights then tests those records against one object, going from cheap mask and
 * world-box tests to an exact test in the object's or the light's space. Its results are indices
 * into the record array, so they hold only for the array they were computed from.
 */
#include "Runtime/CameraRendering/Lighting/ActiveLights.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Platform/OcclusionKit/OcclusionVisibility.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/CameraRendering/Lighting/Light.h"
#include "Runtime/CameraRendering/Lighting/LightManager.h"
#include "Runtime/CameraRendering/Lighting/LightVolumeGeometry.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/Intersection.h"
#include "Runtime/Foundation/Math/MinMaxAABB.h"

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();

struct LocalLight
{
    Light* light;
    Sphere sphere;
    float fade;
    int order; // position in the light list
};

void FillCommon(ActiveLight& record, Light& light)
{
    record.light = &light;
    // A light that is not baked reports 0 whatever its mode setting says, so later tests for mode
    // 1 or 2 concern baked or area lights.
    record.lightmapMode =
        light.GetType() == Light::kArea ? 2 : (light.IsActuallyLightmapped() ? light.GetLightmappingMode() : 0);
    record.cullingMask = light.GetCullingMask();
    record.hasCookie = light.GetCookie() != nullptr;
    record.renderMode = light.GetRenderMode();
    record.type = light.GetType();
}

float DepthAlong(const LightCullParams& params, const Vector3f& p)
{
    // Signed: points behind the camera come out negative. It is a distance in world units as long
    // as viewDirection has unit length.
    return Dot(params.viewDirection, p - params.position);
}

// The spot or point record: bounds, near and far flags, shadow range; false when dropped.
void FillLocalRecord(const LightCullParams& params, const LocalLight& local, bool visible, ActiveLight& record)
{
    Light& light = *local.light;
    FillCommon(record, light);
    record.visibleOnScreen = visible;
    record.offscreen = !visible;
    record.fade = local.fade;
    const float z = DepthAlong(params, local.sphere.center);
    const float r = local.sphere.radius;
    float nearest;
    if (light.GetType() == Light::kPoint)
    {
        const float range = light.GetRange();
        record.bounds = AABB(local.sphere.center, Vector3f(range, range, range));
        nearest = z - r;
        // The sphere is widened to 1.27 times its radius for both plane tests, so the flags err
        // towards true. With r = 10, z = 13 and a near distance of 0.3, 13 - 12.7 = 0.3 passes,
        // although the sphere itself begins at depth 3.
        record.intersectsNear = z - 1.27f * r <= params.nearDistance * 1.001f;
        record.intersectsFar = z + 1.27f * r >= params.farDistance * 0.999f;
    }
    else
    {
        Vector3f pyramid[5];
        // The spot's volume is taken as five points, the apex and four base corners. Their depths
        // give the near and far flags and their extremes give the world box, which is tighter than
        // a box around the sphere.
        CalculateSpotLightPyramid(light.GetRange(), light.GetSpotCotangent(), light.GetLocalToWorldMatrixNoScale(),
                                  pyramid);
        float minDepth = kInfinity, maxDepth = -kInfinity;
        MinMaxAABB box;
        for (const Vector3f& p : pyramid)
        {
            const float depth = DepthAlong(params, p);
            minDepth = std::min(minDepth, depth);
            maxDepth = std::max(maxDepth, depth);
            box.Encapsulate(p);
        }
        record.intersectsNear = minDepth <= params.nearDistance * 1.001f;
        record.intersectsFar = maxDepth >= params.farDistance * 0.999f;
        // Pyramid and sphere both enclose the light's cone, so the larger of their two nearest
        // depths is still a valid lower bound.
        nearest = std::max(minDepth, z - r);
        if (nearest > params.farDistance)
        {
            // The record stays in the list and in its group's count; it merely stops counting as
            // visible on screen.
            record.visibleOnScreen = 0;
            record.screenRect = Rectf(0, 0, 0, 0);
        }
        record.bounds = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    }
    // Needs a shadow distance beyond the near plane, shadows enabled for the camera and a light
    // that casts them, besides a volume that starts before the shadow distance.
    record.shadowsInRange = nearest < params.shadowDistance && params.shadowDistance > params.nearDistance &&
                            params.shadowsEnabled && light.GetShadows() != 0;
    // A baked light of mode 1 counts as visible only while it is in shadow range. This may clear
    // the screen rectangle, so the caller has to fill that in before calling.
    if (record.lightmapMode == 1 && !record.shadowsInRange)
    {
        record.visibleOnScreen = 0;
        record.screenRect = Rectf(0, 0, 0, 0);
    }
}

} // namespace

float LightImportance(const Light& light, const Vector3f& p)
{
    const ColorRGBAf& c = light.GetColor();
    // The weights add up to 1, so a white light of intensity 1 scores 1, or 16 if it is
    // directional and casts shadows.
    float importance = light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
    if (light.GetType() == Light::kDirectional)
    {
        if (light.GetShadows() != 0)
            importance *= 16;
    }
    else
        importance *= light.GetAttenuationForDistanceSqr(SqrMagnitude(p - light.GetWorldPosition()));
    // The offset of 1000 is meant to outweigh ordinary brightness, so forced lights rank above or
    // below automatic ones while keeping their order among themselves.
    if (light.GetRenderMode() == Light::kRenderImportant)
        importance += 1000;
    else if (light.GetRenderMode() == Light::kRenderNotImportant)
        importance -= 1000;
    return importance;
}

bool CalculateLightScreenBounds(const LightCullParams& params, const Light& light, const Matrix4x4f& lightToWorld,
                                Rectf& out)
{
    // Room for the larger case: a cube has 6 faces of 4 corners, 24 in all, while a spot pyramid
    // needs 4 + 4 x 3 = 16.
    Vector3f vertices[24];
    uint8_t counts[6];
    int polygons = 0;
    if (light.GetType() == Light::kPoint)
    {
        const Vector3f c = light.GetWorldPosition();
        const float r = light.GetRange();
        MinMaxAABB cube(c - Vector3f(r, r, r), c + Vector3f(r, r, r));
        Vector3f k[8];
        cube.GetCorners(k); // a ring on the min-z face, then the same ring on the max-z face
        const uint8_t faces[6][4] = {{0, 1, 2, 3}, {7, 6, 5, 4}, {0, 4, 5, 1},
                                     {1, 5, 6, 2}, {2, 6, 7, 3}, {3, 7, 4, 0}};
        for (const uint8_t* face : faces)
        {
            for (int i = 0; i < 4; ++i)
                vertices[polygons * 4 + i] = k[face[i]];
            counts[polygons++] = 4;
        }
    }
    else
    {
        Vector3f p[5];
        CalculateSpotLightPyramid(light.GetRange(), light.GetSpotCotangent(), lightToWorld, p);
        int n = 0;
        for (int i = 1; i <= 4; ++i)
            vertices[n++] = p[i];
        counts[polygons++] = 4;
        for (int i = 1; i <= 4; ++i)
        {
            vertices[n++] = p[0];
            vertices[n++] = p[i];
            // The modulo closes the ring: side 4 joins corner 4 to corner 1.
            vertices[n++] = p[i % 4 + 1];
            counts[polygons++] = 3;
        }
    }
    const Vector3f onPlane = params.position + params.viewDirection * params.nearDistance;
    const float v = Dot(params.viewDirection, onPlane);
    // The absolute value shifts the plane in the same direction whatever the sign of v. For v =
    // 100 the distance term is -100.01, for v = -100 it is 99.99.
    const Plane nearPlane{params.viewDirection, -v - 0.0001f * std::fabs(v)};
    MinMaxAABB bounds;
    CalculateProjectedPolygonBounds(vertices, counts, polygons, nearPlane, params.worldToClip, bounds);
    // Clip coordinates -1..1 map to 0..1: a span from -0.5 to 0.5 becomes position 0.25 and size
    // 0.5.
    out = Rectf((bounds.m_Min.x + 1) / 2, (bounds.m_Min.y + 1) / 2, (bounds.m_Max.x - bounds.m_Min.x) / 2,
                (bounds.m_Max.y - bounds.m_Min.y) / 2);
    // One side with extent is enough for true, so a rectangle flat in the other direction is still
    // reported as projected; the caller drops it by its size.
    return bounds.m_Max.x > bounds.m_Min.x || bounds.m_Max.y > bounds.m_Min.y;
}

namespace
{
// Lights whose box the occlusion buffer hides go; the rest must pass the kit's sphere filter.
void FilterOccludedLights(const OcclusionVisibility& occlusion, std::vector<LocalLight>& lights)
{
    std::vector<LocalLight> boxed;
    std::vector<Sphere> spheres;
    for (const LocalLight& light : lights)
    {
        const Vector3f r(light.sphere.radius, light.sphere.radius, light.sphere.radius);
        if (!occlusion.IsBoxVisible(light.sphere.center - r, light.sphere.center + r))
            continue;
        // boxed and spheres grow in step, since the filter answers with sphere indices that are
        // used to look up the lights.
        boxed.push_back(light);
        spheres.push_back(light.sphere);
    }
    std::vector<int> kept(spheres.size());
    const int count = occlusion.FilterVisibleSpheres(spheres.data(), int(spheres.size()), kept.data());
    lights.clear();
    for (int i = 0; i < count; ++i)
        lights.push_back(boxed[size_t(kept[size_t(i)])]);
}
} // namespace

void CullActiveLights(const LightCullParams& params, ActiveLights& out)
{
    // Cleared before the manager check, so a missing manager leaves an empty result and not the
    // previous camera's lights.
    out = ActiveLights();
    std::vector<Light*> directional;
    std::vector<LocalLight> onScreen[2], offScreen[2]; // [0] spot, [1] point
    if (!IsLightManager())
        return;
    const std::vector<Light*>& all = GetLightManager().GetAllLights();
    for (int order = 0; order < int(all.size()); ++order)
    {
        Light* light = all[size_t(order)];
        const int type = light->GetType();
        // Area lights and baked lights of mode 2 take no part, nor do lights on layers the camera
        // skips, lights dimmer than 0.01 or lights with a degenerate range or angle.
        if (type == Light::kArea || (light->IsActuallyLightmapped() && light->GetLightmappingMode() == 2) ||
            !(light->GetCullingMask() & params.cullingMask) || light->GetIntensity() < 0.01f ||
            !light->IsValidToRender())
            continue;
        if (type == Light::kDirectional)
        {
            directional.push_back(light);
            continue;
        }
        if (type != Light::kSpot && type != Light::kPoint)
        {
            NORVO_ERROR_OBJECT("Unsupported light type", light->GetInstanceID());
            continue;
        }
        // Dividing the range by the cosine of the half angle reaches the rim of the cone's base:
        // range 10 at 30 degrees gives about 10.35.
        const float radius = light->GetRange() * (type == Light::kSpot ? light->GetSpotInvCos() : 1.0f);
        const LocalLight local{light, Sphere{light->GetWorldPosition(), radius}, 1, order};
        const float d = DistanceOutsidePlanes(local.sphere.center, params.planes, params.planeCount);
        const int group = type == Light::kSpot ? 0 : 1;
        if (d < radius)
            onScreen[group].push_back(local);
        else if (d < 2 * radius)
            offScreen[group].push_back(LocalLight{light, local.sphere, 1 - (d - radius) / radius, order});
    }

    // Off-screen lights skip this filter. It runs before the rectangles are computed, so hidden
    // lights cost no projection.
    if (params.occlusion)
        for (std::vector<LocalLight>& lights : onScreen)
            FilterOccludedLights(*params.occlusion, lights);

    // Strictly larger wins, so of equal lights the earlier enabled one is the main light.
    int main = -1;
    float best = 0;
    for (size_t i = 0; i < directional.size(); ++i)
    {
        const Light& light = *directional[i];
        const float importance =
            light.GetRenderMode() == Light::kRenderNotImportant ? 0 : LightImportance(light, Vector3f(0, 0, 0));
        // Starting from 0 with a strict comparison means that a not-important or black light never
        // becomes the main one. A white shadow caster of intensity 0.5 scores 8 and beats an
        // unshadowed one of intensity 2.
        if (importance > best)
        {
            best = importance;
            main = int(i);
        }
    }
    auto addDirectional = [&](Light& light)
    {
        ActiveLight record;
        FillCommon(record, light);
        record.visibleOnScreen = 1;
        record.shadowsInRange = 1;
        // A directional light reaches everywhere, hence infinite extents and a full-screen
        // rectangle.
        record.bounds = AABB(Vector3f(0, 0, 0), Vector3f(kInfinity, kInfinity, kInfinity));
        record.screenRect = Rectf(0, 0, 1, 1);
        out.lights.push_back(record);
    };
    if (main >= 0)
    {
        addDirectional(*directional[size_t(main)]);
        out.hasMainLight = true;
    }
    for (size_t i = 0; i < directional.size(); ++i)
        if (int(i) != main)
            addDirectional(*directional[i]);
    out.numDirectional = int(out.lights.size());

    for (int group = 0; group < 2; ++group)
    {
        const size_t before = out.lights.size();
        for (const LocalLight& local : onScreen[group])
        {
            Rectf rect;
            if (!CalculateLightScreenBounds(params, *local.light, local.light->GetLocalToWorldMatrixNoScale(), rect))
            {
                // The sphere touched the view but nothing of the volume projected, so the light
                // moves to the off-screen group at full fade instead of being lost.
                offScreen[group].push_back(LocalLight{local.light, local.sphere, 1, local.order});
                continue;
            }
            if (rect.width <= 1e-5f || rect.height <= 1e-5f)
                continue;
            ActiveLight record;
            record.screenRect = rect;
            FillLocalRecord(params, local, true, record);
            out.lights.push_back(record);
        }
        (group == 0 ? out.numSpot : out.numPoint) = int(out.lights.size() - before);
    }
    // Runs after both on-screen groups are written, because FirstOffscreen adds up the earlier
    // counts to find where these records begin.
    for (int group = 0; group < 2; ++group)
    {
        // Lights that projected to nothing joined the list late: back into light-list order.
        std::stable_sort(offScreen[group].begin(), offScreen[group].end(),
                         [](const LocalLight& a, const LocalLight& b) { return a.order < b.order; });
        const size_t before = out.lights.size();
        for (const LocalLight& local : offScreen[group])
        {
            ActiveLight record;
            record.screenRect = Rectf(0, 0, 0, 0);
            FillLocalRecord(params, local, false, record);
            out.lights.push_back(record);
        }
        (group == 0 ? out.numOffscreenSpot : out.numOffscreenPoint) = int(out.lights.size() - before);
    }
}

void CullPerObjectLights(const ActiveLights& lights, const PerObjectLightInput& object, std::vector<int>& out)
{
    for (size_t i = 0; i < lights.lights.size(); ++i)
    {
        const ActiveLight& active = lights.lights[i];
        // A lightmapped object already holds this light in its lightmap, so adding it again would
        // light the object twice; dual lightmaps are the exception.
        if (active.lightmapMode == 1 && object.lightmapped && !object.dualLightmaps)
            continue;
        if (!(active.cullingMask & object.layerMask))
            continue;
        const Light& light = *active.light;
        if (active.type == Light::kDirectional)
        {
            out.push_back(int(i));
            continue;
        }
        if (!IntersectAABBAABBStrict(object.worldAABB, active.bounds))
            continue;
        if (active.type == Light::kSpot)
        {
            Matrix4x4f projection;
            const float range = light.GetRange();
            projection.SetPerspectiveCotan(light.GetSpotCotangent(), std::max(range * 1e-5f, 1e-4f), range);
            Matrix4x4f flip;
            flip.SetScale(Vector3f(1, 1, -1));
            Matrix4x4f a, b, m;
            MultiplyMatrices4x4(&projection, &flip, &a);
            // Chained right to left, the product takes object-local points to world, to light
            // space, through a z flip and into the spot's projection. Planes extracted from it
            // therefore lie in the object's local space, where the local box can be tested without
            // growing under rotation.
            MultiplyMatrices4x4(&a, &light.GetWorldToLightMatrix(), &b);
            MultiplyMatrices4x4(&b, &object.localToWorld, &m);
            float planes[6][4];
            ExtractProjectionPlanes(m, planes);
            Plane frustum[6];
            for (int p = 0; p < 6; ++p)
                frustum[p] = Plane{Vector3f(planes[p][0], planes[p][1], planes[p][2]), planes[p][3]};
            if (IntersectAABBFrustum(object.localAABB, frustum))
                out.push_back(int(i));
            continue;
        }
        // The sphere test below relies on rotation with one common scale. Objects of type 4 skip
        // it and are accepted on the world box alone.
        if (object.transformType == 4)
        {
            out.push_back(int(i));
            continue;
        }
        // The light's sphere in the object's local space: R^T (p - t) s^2, radius range x s.
        const Matrix4x4f& m = object.localToWorld;
        const Vector3f d = light.GetWorldPosition() - m.GetPosition();
        const float s = object.invScale;
        // The matrix columns carry the object's scale, so one factor s cancels that and the second
        // converts to local units. At scale 2, s is 0.5: a light 4 units along the object's x axis
        // gives 8 x 0.25 = 2, and a range of 10 becomes 5.
        const Vector3f local(Dot(Vector3f(m[0], m[1], m[2]), d) * s * s, Dot(Vector3f(m[4], m[5], m[6]), d) * s * s,
                             Dot(Vector3f(m[8], m[9], m[10]), d) * s * s);
        if (IntersectAABBSphere(object.localAABB, Sphere{local, light.GetRange() * s}))
            out.push_back(int(i));
    }
}
