/*
 * Fills the built-in shader values that depend on the camera, the clock and the active colour
 * space. Most go to the device's built-in parameters, while the reflection matrix goes to the
 * global property sheet. The clip planes are computed from the matrices loaded in the device, so
 * the camera's view and projection must be set there before the call.
 */
#include "Runtime/CameraRendering/CameraShaderProps.h"

#include <cmath>

#include "Runtime/CameraRendering/BuiltinValues.h"
#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraUtility.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/Objects/Scene/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"

// The negated comparison also catches NaN, which fails every comparison and so becomes 0.005. A
// paused frame with dt 0 gives 0.005 and an inverse of 200; a one-second hitch gives 0.2 and an
// inverse of 5.
float ClampShaderDeltaTime(float dt)
{
    if (!(dt >= 0.005f))
        return 0.005f;
    return dt > 0.2f ? 0.2f : dt;
}

void SetCameraShaderProps(Camera& camera)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f position = cameraToWorld.GetPosition();
    SetBuiltinVector(device, "_WorldSpaceCameraPos", position.x, position.y, position.z, 0);

    const Norvo::GameObject* gameObject = camera.GetGameObject();
    const Transform* transform = gameObject ? static_cast<const Transform*>(gameObject->GetTransform()) : nullptr;
    // For a camera without a transform these three matrices keep the values published before.
    if (transform)
    {
        const Matrix4x4f localToWorld = transform->GetLocalToWorldMatrixNoScale();
        SetBuiltinMatrix(device, "_WorldToCamera", transform->GetWorldToLocalMatrixNoScale());
        SetBuiltinMatrix(device, "_CameraToWorld", localToWorld);
        // Multiplying by the scale on the right negates the camera's local y axis before it is
        // taken to world space.
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1, -1, 1));
        Matrix4x4f reflection;
        MultiplyMatrices4x4(&localToWorld, &flip, &reflection);
        GetGlobalProperties().SetMatrix(GetPropertyID("_Reflection"), 1, reflection.m_Data);
    }
    SetClippingPlanesFromDevice(device);

    // Without a time manager the time is 0 and both deltas clamp to 0.005.
    const TimeManager* time = GetTimeManagerPtr();
    const float t = time ? float(time->GetCurTime()) : 0.0f;
    const float dt = ClampShaderDeltaTime(time ? time->GetDeltaTime() : 0.0f);
    const float sdt = ClampShaderDeltaTime(time ? time->GetSmoothDeltaTime() : 0.0f);
    const float pi = 3.14159265358979f;
    SetBuiltinVector(device, "_Time", t / 20, t, 2 * t, 3 * t);
    SetBuiltinVector(device, "_SinTime", std::sin(t / 8), std::sin(t / 4), std::sin(t / 2), std::sin(t));
    SetBuiltinVector(device, "_CosTime", std::cos(t / 8), std::cos(t / 4), std::cos(t / 2), std::cos(t));
    // The remainder keeps each multiple of the time below pi, for example 0.858 for t = 4.
    SetBuiltinVector(device, "_PiTime", std::fmod(t, pi), std::fmod(2 * t, pi), std::fmod(3 * t, pi),
                     std::fmod(4 * t, pi));
    SetBuiltinVector(device, "norvo_DeltaTime", dt, 1 / dt, sdt, 1 / sdt);

    const float nearPlane = camera.GetProjectionNear();
    const float farPlane = camera.GetProjectionFar();
    SetBuiltinVector(device, "_ProjectionParams", device.GetInvertProjectionMatrix() ? -1.0f : 1.0f, nearPlane,
                     farPlane, 1 / farPlane);
    const Rectf rect = camera.GetPixelRect();
    SetBuiltinVector(device, "_ScreenParams", rect.width, rect.height, 1 + 1 / rect.width, 1 + 1 / rect.height);
    const float ratio = farPlane / nearPlane;
    // With near 1 and far 100 this gives (-99, 100, -0.99, 1). A depth d then linearises as 1 / (z
    // * d + w): depth 0 gives 1 and depth 1 gives 100.
    SetBuiltinVector(device, "_ZBufferParams", 1 - ratio, ratio, (1 - ratio) / farPlane, ratio / farPlane);
    // Middle grey in the active colour space: in linear space the sRGB curve turns 0.5 into about
    // 0.214. Alpha stays 0.5 in both.
    const float grey = GetActiveColorSpace() == 1 ? std::pow((0.5f + 0.055f) / 1.055f, 2.4f) : 0.5f;
    SetBuiltinVector(device, "norvo_ColorSpaceGrey", grey, grey, grey, 0.5f);
}
