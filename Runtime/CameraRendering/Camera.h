#pragma once
// The camera component: from where, into what and with which projection the scene is drawn. It keeps
// its serialized settings, computes its view and projection matrices lazily (setters only raise dirty
// flags), maps its normalized viewport onto the target in pixels and converts points between world,
// viewport and screen space. While enabled and active it is registered with the render manager, which
// holds it by reference and orders it by depth. Main thread only.
#include <cstdint>
#include <string>

#include "Runtime/CameraRendering/Rectf.h"
#include "Runtime/CameraRendering/ReferencedClassNames.h"
#include "Runtime/Foundation/Math/ColorRGBAf.h"
#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Ray.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Scene/Behaviour.h"

class Cubemap;
class RenderTexture;
struct CameraCullRequest;
struct ImageFilter;
struct CullResults;
struct RenderLoop;
struct SceneCullParams;

class Camera : public Behaviour
{
    NORVO_DECLARE_OBJECT_CLASS(Camera, ClassID::kCamera, Behaviour)
    NORVO_DECLARE_TRANSFER()

  public:
    enum ClearFlags : uint32_t
    {
        kSkybox = 1,
        kSolidColor = 2,
        kDepthOnly = 3,
        kDontClear = 4,
    };
    enum RenderingPath : int
    {
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertex = 0,
        kRenderPathForward = 1,
        kRenderPathPrePass = 2,
    };
    static constexpr int kMaxColorBuffers = 4;
    static constexpr int kLayerCount = 32;

    // Render flags of Render and the special renders.
    enum RenderFlags : int
    {
        kRenderFlagExplicit = 0x01,
        kRenderFlagSetTarget = 0x02,
        kRenderFlagPrepareImageFilters = 0x04,
        kRenderFlagDontRestore = 0x08,
        kRenderFlagFinalTarget = 0x10,
        kRenderFlagReplacement = 0x20,
        kRenderFlagFirstStereoEye = 0x40,
    };

    explicit Camera(MemLabel label);
    ~Camera() override;

    static void InitializeClass();

    void ResetToDefaults() override;
    void CheckConsistency() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    // Setters that change the projection raise its dirty flags.
    void SetFieldOfView(float degrees);
    void SetNear(float distance);
    void SetFar(float distance);
    void SetOrthographicSize(float halfHeight);
    void SetOrthographic(bool orthographic);
    // Freezes the aspect until ResetAspect.
    void SetAspect(float aspect);
    void ResetAspect();
    bool HasImplicitAspect() const { return m_ImplicitAspect; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    void SetClearFlags(uint32_t flags) { m_ClearFlags = flags; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    void SetEventMask(uint32_t mask) { m_EventMask = mask; }
    // Re-registers an active camera so the render manager sorts it again (last among equal depths).
    void SetDepth(float depth);
    void SetNormalizedViewportRect(const Rectf& rect);
    void SetPixelRect(const Rectf& rect);

    float GetFieldOfView() const { return m_FieldOfView; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetAspect() const { return m_Aspect; }
    float GetDepth() const { return m_Depth; }
    int GetRenderingPathSetting() const { return m_RenderingPath; }
    void SetRenderingPathSetting(int path) { m_RenderingPath = path; }
    uint32_t GetTargetDisplay() const { return m_TargetDisplay; }
    void SetTargetDisplay(uint32_t display) { m_TargetDisplay = display; }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }

    // The view matrix looks down -z of the camera's own space; scale of the Transform is ignored.
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    // The projection with another near plane (skybox passes); keeps the last non-oblique custom one.
    Matrix4x4f GetCullingProjection(float nearPlane) const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    void ResetWorldToCameraMatrix();
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    void ResetProjectionMatrix();
    // False while a script's own projection is in force.
    bool HasImplicitProjectionMatrix() const { return m_ImplicitProjectionMatrix; }

    // The viewport in pixels of the target, clipped to it; zeroOrigin drops the window's offset.
    Rectf GetPixelRect(bool zeroOrigin = true) const;
    // The whole target texture when the camera renders into one, else the pixel rectangle.
    Rectf GetRenderRectangle() const;
    // Whether the frame being rendered now is in high dynamic range.
    bool IsRenderingHDR() const { return m_ActiveHDR; }
    bool IsValidToRender() const;

    // A failed conversion (point on the camera plane, singular matrix) answers the zero vector and,
    // when asked, false through `ok`.
    Vector3f WorldToScreenPoint(const Vector3f& point, bool* ok = nullptr) const;
    Vector3f WorldToViewportPoint(const Vector3f& point) const;
    Vector3f ScreenToWorldPoint(const Vector3f& point, bool* ok = nullptr) const;
    Vector3f ViewportToWorldPoint(const Vector3f& point) const;
    Vector3f ScreenToViewportPoint(const Vector3f& point) const;
    Vector3f ViewportToScreenPoint(const Vector3f& point) const;
    Vector3f ViewportToCameraPoint(const Vector3f& point) const;
    // Falls back to a ray from the camera position along +z when a conversion fails.
    Ray ScreenPointToRay(const Vector3f& point) const;
    Ray ViewportPointToRay(const Vector3f& point) const;
    // The world width of the pixel rectangle's bottom row at the far clip distance (what particle size
    // limits scale with).
    float CalculateFarPlaneWorldSpaceLength() const;

    // Culling for the frame loop: lights and shadow casters too, occlusion data when enabled.
    void Cull(CullResults& results);
    // Explicit renders: culled even while disabled, with the given replacement (0: the camera's own).
    void CullWithReplacement(int shaderInstanceID, const std::string& tag, CullResults& results);
    // Refuses to run while this camera is already culling (a script culling it from a culling
    // callback); the inner results stay invalid.
    void CustomCull(const CameraCullRequest& request, CullResults& results);
    void PrepareCullingParameters(const CameraCullRequest& request, CullResults& results);
    void SetupCullingPlanes(SceneCullParams& params) const;
    void CullVisibleRenderers(const CameraCullRequest& request, CullResults& results);
    // The camera's active lights and, per visible renderer, the lights that reach it.
    void CullLights(CullResults& results) const;

    // Explicit targets. A null colour handle stands for the back buffer, a null depth handle for the
    // back depth buffer; owningTextureID names the render texture the buffers belong to (0: the
    // screen's). Mixed or differently sized buffers are refused with an error and change nothing.
    bool SetTargetBuffers(const RenderSurfaceHandle* colorHandles, int colorCount, RenderSurfaceHandle depthHandle,
                          int owningTextureID);
    // Targets the screen again (count 1, back buffers) and forgets the serialized texture.
    void ResetTargetToScreen();
    bool HasTargetTexture() const { return m_TargetTexture.GetInstanceID() != 0 || m_TargetBuffersTextureID != 0; }
    int GetTargetColorBufferCount() const { return m_TargetColorBufferCount; }
    RenderSurfaceHandle GetTargetColorBuffer(int index) const { return m_TargetColorBuffers[index]; }
    RenderSurfaceHandle GetTargetDepthBuffer() const { return m_TargetDepthBuffer; }

    // Copies the other camera's settings and the pose of its game object.
    void CopyFrom(const Camera& other);

    // --- rendering ---
    // Forward, vertex-lit or deferred lighting as this camera and the device can do it.
    int GetRenderingPath() const;
    // False while rendering into a texture; else whether the screen shows stereo.
    bool GetStereoEnabled() const;
    bool UsesHDR() const;
    // Renders from culled results; refuses (with a warning) while this camera is rendering.
    void Render(CullResults& results, int renderFlags);
    // Render target, viewport, matrices and the built-in shader values.
    void SetupRender(int setupFlags);
    // Explicit render from script: culls even while disabled and keeps the render state.
    void StandaloneRender(int renderFlags, int replacementShaderID, const std::string& tag);
    // Both eyes of an on-screen stereo camera: each eye is culled and rendered with its own shifted
    // view and projection; the camera's own matrices and their implicit flags are put back after.
    void StereoRender(int renderFlags);
    // Bit i of faceMask renders face i; a mask of 0 renders nothing and succeeds.
    bool RenderToCubemapRenderTexture(RenderTexture* cubemap, int faceMask);
    // The same into a readable RGB24 or ARGB32 cubemap: each face is drawn into a temporary render
    // texture, read back into the cubemap's face, and the cubemap is uploaded at the end.
    bool RenderToCubemapTexture(Cubemap* cubemap, int faceMask);
    // Clears as m_ClearFlags asks, then draws the skybox when it clears to one.
    void Clear();
    // The render loops' clear: no skybox; colorOnly keeps only the colour bit.
    void ClearNoSkybox(bool colorOnly);
    // Draws the skybox when the camera clears to one.
    void RenderSkyboxIfNeeded();
    // "NorvoEngine.GL::ClearWithSkybox": into the active target, with the camera's projection and view,
    // depth and stencil cleared first when asked; nothing without a skybox material.
    void RenderSkybox(bool clearDepth);
    bool IsRendering() const { return m_IsRendering; }
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    // The depth textures m_DepthTextureMode asks for, drawn before the render loop; null outside a
    // render or when they could not be made.
    void RenderDepthTextures(CullResults& results);
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    // Hands the depth textures back to the temporary pool (the end of every render does).
    void ReleaseDepthTextures();
    RenderLoop& GetRenderLoop() { return *m_RenderLoop; }

    // --- image filters ---
    // Whether the scene is drawn into the chain's intermediate texture rather than the target.
    bool NeedsIntermediateTarget() const;
    int GetIntermediateAntiAliasing() const;
    // Whether the scene is drawn straight into the target's buffers (copied into the chain after).
    bool RendersDirectlyToTargetBuffers(bool needsIntermediate) const;
    // Script behaviours with "OnRenderImage" on this camera's game object join and leave the chain.
    void ImageFilterAddHook(const ImageFilter& filter);
    void ImageFilterRemoveHook(const ImageFilter& filter);
    // One stage of the chain into destination (null: the screen): right after the opaque geometry
    // or at the end of the render.
    void RenderImageFilters(RenderTexture* destination, bool afterOpaque);
    // The serialized target texture; null for the screen.
    RenderTexture* GetTargetTexture() const;

    // The "OnTransformChanged" message.
    void TransformChanged();

  private:
    // Draws the faces of faceMask into `target` with a square 90° view from the camera's position: a
    // cube texture's faces, or (cubeTarget false) one 2D texture that afterFace reads after each
    // face. The camera's settings and the render state come back; false when the device cannot draw.
    bool RenderCubemapFaces(RenderTexture& target, bool cubeTarget, int faceMask,
                            void (*afterFace)(void* context, int face), void* context);

    // The device clear bits m_ClearFlags asks for.
    int GetGfxClearFlags() const;
    Vector3f GetPosition() const;
    Vector3f GetBackwardAxis() const;
    // The size and origin of what the viewport maps onto (texture, explicit buffer or window).
    void GetTargetRect(bool zeroOrigin, float& x0, float& y0, float& width, float& height) const;
    void ResetAspectIfImplicit();
    void ReregisterIfAdded();
    void DirtyProjection();
    // Warns when the device cannot render into its HDR format.
    void CheckHDRSupport() const;
    // The rect clears cover: the full size of a current target that is not the camera's own
    // target texture, else the pixel rect.
    Rectf GetRenderTargetRect() const;
    // The current quality level's anti-aliasing sample count (0 without quality settings).
    static int GetQualityAntiAliasing();
    // The target SetupRender makes current: the chain's texture while filters need one, else target.
    RenderTexture* ChooseCurrentTarget(int setupFlags, RenderTexture* target) const;

    RenderLoop* m_RenderLoop = nullptr; // owned
    RenderTexture* m_CurrentTargetTexture = nullptr;
    RenderTexture* m_DepthTexture = nullptr;        // from the temporary pool, for one render
    RenderTexture* m_DepthNormalsTexture = nullptr; // from the temporary pool, for one render

    mutable Matrix4x4f m_WorldToCameraMatrix;
    mutable Matrix4x4f m_ProjectionMatrix;
    mutable Matrix4x4f m_WorldToClipMatrix;
    Matrix4x4f m_NonObliqueProjectionMatrix;
    PPtr<RenderTextureClassName> m_TargetTexture;
    RenderSurfaceHandle m_TargetColorBuffers[kMaxColorBuffers] = {};
    int32_t m_TargetColorBufferCount = 1;
    RenderSurfaceHandle m_TargetDepthBuffer = nullptr;
    int m_TargetBuffersTextureID = 0;
    uint32_t m_TargetDisplay = 0;
    PPtr<ShaderClassName> m_ReplacementShader;
    std::string m_ReplacementTag;
    uint32_t m_ClearFlags = kSkybox;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect{0, 0, 1, 1};
    uint32_t m_CullingMask = ~0u;
    uint32_t m_EventMask = ~0u;
    float m_Depth = 0;
    Vector3f m_Velocity;
    Vector3f m_LastPosition;
    float m_OrthographicSize = 5;
    float m_FieldOfView = 60;
    float m_NearClip = 0.3f;
    float m_FarClip = 1000;
    int32_t m_RenderingPath = kRenderPathUsePlayerSettings;
    float m_LayerCullDistances[kLayerCount] = {};
    float m_Aspect = 1;
    int32_t m_SortMode = 0;
    int32_t m_CurrentCubemapFace = -1;
    uint32_t m_DepthTextureMode = 0;
    mutable bool m_DirtyWorldToCameraMatrix = true;
    mutable bool m_DirtyProjectionMatrix = true;
    mutable bool m_DirtyWorldToClipMatrix = true;
    bool m_ImplicitWorldToCameraMatrix = true;
    bool m_ImplicitProjectionMatrix = true;
    bool m_ImplicitNonObliqueProjection = true;
    bool m_ImplicitAspect = true;
    bool m_Orthographic = false;
    bool m_OcclusionCulling = true;
    bool m_LayerCullSpherical = false;
    bool m_HDR = false;
    bool m_ActiveHDR = false;
    bool m_IsRendering = false;
    bool m_IsCulling = false;
    bool m_ClearStencilAfterLightingPass = false;
    float m_StereoSeparation = 0.022f;
    float m_StereoConvergence = 10;

  public:
    // Stored settings the scripting API reads and writes with no side effect.
    uint32_t& DepthTextureMode() { return m_DepthTextureMode; }
    bool& ClearStencilAfterLightingPass() { return m_ClearStencilAfterLightingPass; }
    float* LayerCullDistances() { return m_LayerCullDistances; }
    bool& LayerCullSpherical() { return m_LayerCullSpherical; }
    int32_t& TransparencySortMode() { return m_SortMode; }
    bool& HDR() { return m_HDR; }
    bool& UseOcclusionCulling() { return m_OcclusionCulling; }
    float& StereoSeparation() { return m_StereoSeparation; }
    float& StereoConvergence() { return m_StereoConvergence; }
    float GetStereoSeparation() const { return m_StereoSeparation; }
    float GetStereoConvergence() const { return m_StereoConvergence; }
    const Vector3f& GetVelocity() const { return m_Velocity; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    uint32_t GetClearFlags() const { return m_ClearFlags; }
    bool GetClearStencilAfterLightingPass() const { return m_ClearStencilAfterLightingPass; }
    uint32_t GetCullingMask() const { return m_CullingMask; }
    uint32_t GetEventMask() const { return m_EventMask; }
    void SetReplacementShader(int shaderInstanceID, const std::string& tag);
    void ResetReplacementShader() { SetReplacementShader(0, std::string()); }
    void SetTargetTextureID(int instanceID)
    {
        m_TargetTexture = PPtr<RenderTextureClassName>::FromInstanceID(instanceID);
    }
    int GetTargetTextureID() const { return m_TargetTexture.GetInstanceID(); }
};

// The camera's pixel rect, or the whole window without a camera.
Rectf GetCameraOrWindowRect(const Camera* camera);
