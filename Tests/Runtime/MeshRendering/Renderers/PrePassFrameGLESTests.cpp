// The light pre-pass path on the OpenGL ES 2.0 and 3.0 devices: a lit scene drawn through normals,
// stencil tags, the light buffer and the final pass looks as the forward path draws it, and a view
// no light reaches reads an empty 16 x 16 light buffer.
#include "Runtime/CameraRendering/CameraTextureServices.h"
#include "Runtime/CameraRendering/ImageFilters/Blit.h"
#include "Runtime/CameraRendering/PrePass/LightVolumeMeshes.h"
#include "Runtime/CameraRendering/PrePass/PrePassRenderLoop.h"
#include "Runtime/CameraRendering/PrePass/PrePassStencil.h"
#include "Runtime/CameraRendering/Shadows/ShadowKeywords.h"
#include "Runtime/Foundation/Math/ColorRGBA32.h"
#include "Runtime/GfxDevices/GLTextureNameMap.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/Objects/Core/ObjectLifetime.h"
#include "Runtime/Objects/Persistent/PathNamePersistentManager.h"
#include "Runtime/Player/Resources/BuiltinResourceManager.h"
#include "Runtime/Shading/BuiltinPrePassShaderSources.h"
#include "Runtime/Shading/FastPropertyName.h"
#include "Runtime/Shading/PropertySheet.h"
#include "Runtime/Shading/ScriptMapper.h"
#include "Runtime/Shading/ShaderPropertyGlobals.h"
#include "Runtime/Shading/TexEnv.h"
#include "Runtime/TexturesText/Texture/RenderTexture.h"
#include "Runtime/TexturesText/Texture/TemporaryRenderTexturePool.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"
#include "Tests/Runtime/GfxDevices/GLES30/GLES30DeviceTest.h"
#include "Tests/Runtime/MeshRendering/Renderers/ForwardFrameGLESFixture.h"
#include "Tests/Runtime/MeshRendering/Renderers/ShadowQualityFixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace
{
// A point or spot light added per pixel as the lighting shader draws it: the range falloff from the
// attenuation texture, the spot cone from the cookie.
#define NORVO_TEST_FORWARD_ADD_VARIANT(keyword, samplers, term)                                                        \
    NORVO_TEST_FORWARD_ADD_VARIANT_WITH(keyword, samplers, "", term)
#define NORVO_TEST_FORWARD_ADD_VARIANT_WITH(keyword, samplers, header, term)                                           \
    NORVO_GLES_SUBPROGRAMS("Keywords { \"" keyword "\" } Bind \"vertex\" Vertex Bind \"normal\" Normal " samplers,     \
                           NORVO_TEST_FORWARD_ADD_BODY(header, term))
#define NORVO_TEST_FORWARD_ADD_BODY(header, term)                                                                      \
    header "uniform highp mat4 _Object2World;\n"                                                                       \
           "uniform highp mat4 _LightMatrix0;\n"                                                                       \
           "uniform highp vec4 _WorldSpaceLightPos0;\n"                                                                \
           "uniform highp vec4 _LightColor0;\n"                                                                        \
           "uniform highp vec4 _Color;\n"                                                                              \
           "uniform sampler2D _LightTexture0;\n"                                                                       \
           "uniform sampler2D _LightTextureB0;\n"                                                                      \
           "varying highp vec3 worldPosition;\n"                                                                       \
           "varying highp vec3 worldNormal;\n"                                                                         \
           "#ifdef VERTEX\n"                                                                                           \
           "attribute highp vec4 _glesVertex;\n"                                                                       \
           "attribute highp vec3 _glesNormal;\n"                                                                       \
           "uniform highp mat4 glstate_matrix_mvp;\n"                                                                  \
           "void main() {\n"                                                                                           \
           "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                       \
           "  worldPosition = (_Object2World * _glesVertex).xyz;\n"                                                    \
           "  worldNormal = mat3(_Object2World) * _glesNormal;\n"                                                      \
           "}\n"                                                                                                       \
           "#endif\n"                                                                                                  \
           "#ifdef FRAGMENT\n"                                                                                         \
           "void main() {\n"                                                                                           \
           "  highp vec4 c = _LightMatrix0 * vec4(worldPosition, 1.0);\n"                                              \
           "  highp float q = dot(c.xyz, c.xyz);\n" term                                                               \
           "  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition);\n"                             \
           "  highp vec3 light = _LightColor0.rgb * max(0.0, dot(normalize(worldNormal), toLight)) * atten;\n"         \
           "  gl_FragColor = vec4(_Color.rgb * light * 2.0, 0.0);\n"                                                   \
           "}\n"                                                                                                       \
           "#endif\n"
#define NORVO_TEST_FORWARD_ADD_PASS                                                                                    \
    "    Pass {\n"                                                                                                     \
    "      Tags { \"LightMode\" = \"ForwardAdd\" }\n"                                                                  \
    "      ZWrite Off Fog { Mode Off } Blend One One\n"                                                                \
    "      Program \"vp\" {\n" NORVO_TEST_FORWARD_ADD_VARIANT(                                                         \
        "POINT", "SetTexture [_LightTexture0] 2D ",                                                                    \
        "  highp float atten = texture2D(_LightTexture0, vec2(q, q)).w;\n")                                            \
        NORVO_TEST_FORWARD_ADD_VARIANT_WITH(                                                                           \
            "POINT\" \"SHADOWS_CUBE", "SetTexture [_LightTexture0] 2D " NORVO_CUBE_SHADOW_SAMPLER,                     \
            NORVO_CUBE_SHADOW_HEADER,                                                                                  \
            "  highp float atten = texture2D(_LightTexture0, vec2(q, q)).w;\n" NORVO_CUBE_SHADOW_TERM(                 \
                "worldPosition") "  atten *= shadow;\n")                                                               \
            NORVO_TEST_FORWARD_ADD_VARIANT(                                                                            \
                "SPOT", "SetTexture [_LightTexture0] 2D SetTexture [_LightTextureB0] 2D ",                             \
                "  highp float atten = texture2D(_LightTextureB0, vec2(q, q)).w;\n"                                    \
                "  atten *= c.w > 0.0 ? texture2D(_LightTexture0, c.xy / c.w + 0.5).w : 0.0;\n") "      }\n"           \
                                                                                                 "    }\n"

// The built-in diffuse shader's lighting without its shadow variants, with the added lights of the
// test above and the built-in pre-pass passes.
#define NORVO_TEST_FORWARD_BASE_BODY                                                                                   \
    "uniform highp mat4 _Object2World;\n"                                                                              \
    "uniform highp vec4 _WorldSpaceLightPos0;\n"                                                                       \
    "uniform highp vec4 _LightColor0;\n"                                                                               \
    "uniform highp vec4 glstate_lightmodel_ambient;\n"                                                                 \
    "uniform highp vec4 _Color;\n"                                                                                     \
    "varying highp vec3 lit;\n"                                                                                        \
    "#ifdef VERTEX\n"                                                                                                  \
    "attribute highp vec4 _glesVertex;\n"                                                                              \
    "attribute highp vec3 _glesNormal;\n"                                                                              \
    "uniform highp mat4 glstate_matrix_mvp;\n"                                                                         \
    "void main() {\n"                                                                                                  \
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"                                                              \
    "  highp vec3 n = normalize(mat3(_Object2World) * _glesNormal);\n"                                                 \
    "  lit = _LightColor0.rgb * max(0.0, dot(n, _WorldSpaceLightPos0.xyz)) * 2.0;\n"                                   \
    "}\n"                                                                                                              \
    "#endif\n"                                                                                                         \
    "#ifdef FRAGMENT\n"                                                                                                \
    "void main() {\n"                                                                                                  \
    "  gl_FragColor = vec4(_Color.rgb * (glstate_lightmodel_ambient.rgb * 2.0 + lit), "                                \
    "_Color.a);\n"                                                                                                     \
    "}\n"                                                                                                              \
    "#endif\n"

const char* const kLitShader =
    "Shader \"Test/Lit\" {\n"
    "  Properties { _Color (\"Main Color\", Color) = (1, 1, 1, 1) _MainTex (\"Base\", 2D) = \"white\" {} }\n"
    "  SubShader {\n"
    "    Tags { \"RenderType\" = \"Opaque\" }\n"
    "    Pass {\n"
    "      Tags { \"LightMode\" = \"ForwardBase\" }\n"
    "      Program \"vp\" {\n" NORVO_GLES_SUBPROGRAMS(
        "Bind \"vertex\" Vertex Bind \"normal\" Normal ",
        NORVO_TEST_FORWARD_BASE_BODY) "      }\n"
                                      "    }\n" NORVO_TEST_FORWARD_ADD_PASS NORVO_PREPASS_DIFFUSE_PASSES "  }\n"
                                      "}\n";

// Within this many 8-bit steps per channel: the light buffer holds exp2(-light) in 8 bits and the
// normals texture 8 bits per axis, each about one step of the final colour.
const int kDeferredTolerance = 3;
// Point and spot lights bring surfaces close to full light, where one step of exp2(-light) in the
// light buffer is about 4 steps of the final colour (light 0.5, colour 0.9, doubled), and the
// device's blending may round the buffer down by that step; positions come back from depth.
const int kLocalLightTolerance = 6;

struct LocalLightCase
{
    const char* what;
    int type;
    Vector3f position;
    Quaternionf rotation;
    float range;
    LightGeometryMode geometry;
};

const Quaternionf kAhead(0, 0, 0, 1);
const Quaternionf kDown(0.15f, 0, 0, 0.989f);
const LocalLightCase kLocalLights[] = {
    {"point light over the whole view", Light::kPoint, Vector3f(0.5f, 0.3f, 2), kAhead, 30, kLightAsQuad},
    {"point light well inside the view", Light::kPoint, Vector3f(0.6f, -0.4f, 4.2f), kAhead, 2.0f, kLightVolumeOutside},
    {"small point light (coarse sphere)", Light::kPoint, Vector3f(-1.0f, 0.6f, 4.7f), kAhead, 0.6f,
     kLightVolumeOutside},
    {"point light the near plane cuts", Light::kPoint, Vector3f(-0.2f, 0.1f, 2.0f), kAhead, 2.2f,
     kLightVolumeReachesNear},
    {"spot light inside the view", Light::kSpot, Vector3f(0.3f, 0.6f, 3.6f), kDown, 3.0f, kLightVolumeOutside},
    {"spot light the near plane cuts", Light::kSpot, Vector3f(-0.3f, -0.2f, 0), kAhead, 8.0f, kLightVolumeReachesNear},
};

template <class DeviceTest> class PrePassFrame : public ForwardFrameOn<DeviceTest>
{
  protected:
    using Base = ForwardFrameOn<DeviceTest>;
    static constexpr bool kGLES3 = std::is_same<DeviceTest, GLES30Device>::value;
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped())
            return;
        ownsPool = !HasTemporaryRenderTexturePool();
        if (ownsPool)
            InitTemporaryRenderTexturePool();
        InstallCameraTextureServices(); // the camera's intermediate target is of its size
        mapper =
            static_cast<ScriptMapper*>(Object::Produce(ScriptMapper::kClassID, 0, kMemManager, kCreateObjectDefault));
        SetManagerPtrInContext(ManagerContext::kScriptMapper, mapper);
        for (const char* resource : {"Internal-BlitCopy.shader", "Internal-PrePassLighting.shader",
                                     "Internal-CombineDepthNormals.shader", "Internal-PrePassCollectShadows.shader"})
        {
            Shader* shader =
                static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
            ASSERT_TRUE(shader->SetScript(FindBuiltinShaderSource(resource))) << resource;
            mapper->AddShader(PPtr<Shader>(shader), shader->GetName());
        }
        // The default material's shader, which light volumes mark the stencil with.
        Shader* diffuse =
            static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(diffuse->SetScript(FindBuiltinShaderSource("Normal-Diffuse.shader")));
        mapper->AddShader(PPtr<Shader>(diffuse), "Diffuse");
        // Mesa's devices have what the path needs but too little reported memory to derive it.
        savedDeferred = GetGraphicsCaps().hasDeferredLighting;
        GetGraphicsCaps().hasDeferredLighting = 1;
        Camera& camera = *this->camera;
        camera.SetOrthographic(false); // the path needs a perspective camera
        camera.SetFieldOfView(60);
        camera.SetBackgroundColor(ColorRGBAf(0, 0, 1, 1));
    }
    void TearDown() override
    {
        if (!this->IsSkipped())
        {
            GetGraphicsCaps().hasDeferredLighting = savedDeferred;
            for (::Mesh* volume : volumes)
                DestroySingleObject(volume);
            if (!volumes.empty())
                GetBuiltinResourceManager().Clear();
            persistent.reset();
            // The shared materials are held by instance id, which the next test's objects reuse.
            ResetPrePassGlobals();
            ResetBlitGlobals();
            SetManagerPtrInContext(ManagerContext::kScriptMapper, nullptr);
            RenderTexture::SetActive(nullptr);
            if (ownsPool)
            {
                GetTemporaryRenderTexturePool().ReleaseAll();
                ReleaseTemporaryRenderTexturePool();
            }
        }
        Base::TearDown();
    }

    std::vector<uint32_t> Frame()
    {
        std::vector<uint32_t> pixels;
        for (int j = 0; j < this->kSize; ++j)
            for (int i = 0; i < this->kSize; ++i)
                pixels.push_back(this->target->Pixel(i, j));
        return pixels;
    }

    // Draws the scene with each path and compares the two frames pixel by pixel.
    void ExpectDeferredMatchesForward(int tolerance = kDeferredTolerance)
    {
        Camera& camera = *this->camera;
        camera.SetRenderingPathSetting(Camera::kRenderPathForward);
        this->RenderFrame();
        const std::vector<uint32_t> forward = Frame();

        camera.SetRenderingPathSetting(Camera::kRenderPathPrePass);
        ASSERT_EQ(Camera::kRenderPathPrePass, camera.GetRenderingPath());
        this->ClearTo(1, 1, 1);
        this->RenderFrame();
        const std::vector<uint32_t> deferred = Frame();
        int covered = 0;
        for (size_t k = 0; k < forward.size(); ++k)
        {
            this->ExpectColor(deferred[k], Red(forward[k]), Green(forward[k]), Blue(forward[k]), tolerance);
            covered += Blue(forward[k]) != 255 ? 1 : 0;
        }
        EXPECT_GT(covered, int(forward.size()) / 2); // the scene covers the frame, not just the clear colour
    }

    // The built-in diffuse shader, or for point and spot lights its lighting in a shader of the test.
    MeshRenderer* Lit(::Mesh* mesh, const ColorRGBAf& color, float z, bool builtin = true)
    {
        if (builtin)
            return this->LitMesh(mesh, color, z, "Normal-Diffuse.shader");
        MeshRenderer* renderer = this->LitMesh(mesh, color, z);
        Norvo::Material* material = Norvo::Material::CreateMaterialFromSource(kLitShader, 0);
        material->SetColor(GetPropertyID("_Color"), color);
        renderer->SetMaterial(material, 0);
        return renderer;
    }

    // A lit backdrop over the whole view, a nearer quad in layer 5 that the light leaves out, and a
    // quad whose shader has no pre-pass passes (drawn by the forward loop on both paths).
    void BuildScene()
    {
        this->settings->SetAmbientLight(ColorRGBAf(0.3f, 0.2f, 0.1f, 1));
        Light* light = this->AddLight(Light::kDirectional, Vector3f(0, 0, 0), Quaternionf(0.2f, 0.25f, 0, 0.947f),
                                      ColorRGBAf(0.6f, 0.5f, 0.4f, 1));
        light->SetCullingMask(~(1u << 5));
        Lit(this->Grid(4, 6), ColorRGBAf(0.8f, 0.7f, 0.6f, 1), 5);
        MeshRenderer* unlit = Lit(this->Quad(0.6f), ColorRGBAf(0.2f, 0.9f, 0.5f, 1), 4);
        static_cast<Transform*>(unlit->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.9f, 0.4f, 4));
        unlit->GetGameObject()->SetLayer(5);
        MeshRenderer* forwardOnly = this->LitQuad(ColorRGBAf(0.9f, 0.3f, 0.2f, 1), 3.5f);
        static_cast<Transform*>(forwardOnly->GetGameObject()->GetTransform())->SetPosition(Vector3f(0.8f, -0.6f, 3.5f));
    }

    // The light volume meshes where the player finds them: the built-in resources, under the
    // instance ids the table reserves for them.
    void LoadLightVolumes()
    {
        if (!GetPersistentManagerPtr())
            persistent.reset(new PathNamePersistentManager(0, 0)); // reserves the rows' instance ids
        BuiltinResourceManager& resources = GetBuiltinResourceManager();
        resources.InitializeDefaultResources();
        for (const BuiltinResourceManager::Resource& row : resources.GetResources())
            for (const char* name : kLightVolumeMeshNames)
                if (row.classID == ::Mesh::kClassID && std::strcmp(row.name, name) == 0)
                {
                    ::Mesh* mesh = static_cast<::Mesh*>(
                        Object::Produce(::Mesh::kClassID, row.instanceID, kMemBaseObject, kCreateObjectDefault));
                    ASSERT_TRUE(BuildLightVolumeMesh(name, *mesh));
                    volumes.push_back(mesh);
                }
        ASSERT_EQ(size_t(kLightVolumeMeshCount), volumes.size());
    }

    // How the lighting pass draws the light in this view.
    LightGeometryMode GeometryOf(const Light& light)
    {
        Renderer::ProcessPendingList();
        CullResults results;
        this->camera->Cull(results);
        for (const ActiveLight& active : results.activeLights.lights)
            if (active.light == &light)
                return ChooseLightGeometry(light.GetType(), active.intersectsNear, active.intersectsFar);
        ADD_FAILURE() << "the light is not active";
        return kLightAsQuad;
    }

    // A lit backdrop and a nearer quad, lit by one point or spot light (the halo's falloff as the
    // spot cookie) over a little ambient light, that takes each place of the table in turn.
    void ExpectLocalLightsMatchForward()
    {
        this->settings->SetAmbientLight(ColorRGBAf(0.1f, 0.1f, 0.1f, 1));
        this->settings->SetSpotCookieTexture(BuiltinTextures::GetHaloFalloffTexture());
        this->settings->AwakeFromLoad(kDefaultAwakeFromLoad); // publishes the attenuation texture, as on load
        Lit(this->Grid(4, 6), ColorRGBAf(0.8f, 0.7f, 0.6f, 1), 5, false);
        MeshRenderer* near = Lit(this->Quad(0.5f), ColorRGBAf(0.5f, 0.9f, 0.7f, 1), 3, false);
        static_cast<Transform*>(near->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.4f, -0.3f, 3));
        Light* light = this->AddLight(Light::kPoint, Vector3f(0, 0, 0), kAhead, ColorRGBAf(0.9f, 0.8f, 0.6f, 1));
        light->SetSpotAngle(70);
        light->SetIntensity(1.5f);
        Transform& transform = *static_cast<Transform*>(light->GetGameObject()->GetTransform());
        for (const LocalLightCase& c : kLocalLights)
        {
            SCOPED_TRACE(c.what);
            light->SetType(c.type);
            light->SetRange(c.range);
            transform.SetPosition(c.position);
            transform.SetRotation(c.rotation);
            ASSERT_EQ(c.geometry, GeometryOf(*light));
            ExpectDeferredMatchesForward(kLocalLightTolerance);
            int brightest = 0;
            for (uint32_t pixel : Frame())
                brightest = std::max({brightest, Red(pixel), Green(pixel)});
            EXPECT_GT(brightest, 70); // the light reaches the scene (the ambient light alone gives 23 at most)
        }
    }

    void ExpectShadowedDirectionalLightMatchesForward()
    {
        InstallShadowQuality();
        this->camera->SetFar(8); // the shadow distance stops at the far plane, which keeps the map's texels small
        // The ES 2 device reads the depth map as a value; the ES 3 device compares in hardware.
        const uint8_t savedNative = GetGraphicsCaps().hasNativeShadowMap;
        if (!kGLES3)
            GetGraphicsCaps().hasNativeShadowMap = 0;

        this->settings->SetAmbientLight(ColorRGBAf(0.1f, 0.1f, 0.1f, 1));
        const float angle = std::atan(0.8f);
        Light* light = this->AddLight(Light::kDirectional, Vector3f(0, 0, 0),
                                      Quaternionf(0, std::sin(angle / 2), 0, std::cos(angle / 2)),
                                      ColorRGBAf(0.3f, 0.3f, 0.3f, 1));
        ShadowSettings shadows;
        shadows.m_Type = 1;
        shadows.m_Strength = 0.75f;
        light->SetShadowSettings(shadows);
        MeshRenderer* receiver = this->LitMesh(this->Grid(4, 6), ColorRGBAf(1, 1, 1, 1), 5, "Normal-Diffuse.shader");
        receiver->m_CastShadows = false;
        MeshRenderer* caster =
            this->LitMesh(this->Quad(0.8f), ColorRGBAf(0.6f, 0.8f, 1, 1), 2.5f, "Normal-Diffuse.shader");
        // Every surface on the pre-pass path receives the collected shadow; so does the caster here on
        // both paths, and both maps are fitted to the same receivers.
        static_cast<Transform*>(caster->GetGameObject()->GetTransform())->SetPosition(Vector3f(-1.6f, 0, 2.5f));

        this->camera->SetRenderingPathSetting(Camera::kRenderPathForward);
        this->RenderFrame();
        const std::vector<uint32_t> forward = this->Frame();
        this->camera->SetRenderingPathSetting(Camera::kRenderPathPrePass);
        this->ClearTo(1, 1, 1);
        this->RenderFrame();
        const std::vector<uint32_t> deferred = this->Frame();

        // Lit, the receiver is the ambient light plus twice the light times N.L; shadowed, the light
        // keeps a quarter.
        const float lambert = 1 / std::sqrt(1 + 0.8f * 0.8f);
        const int lit = Byte(0.1f + 2 * 0.3f * lambert), shadowed = Byte(0.1f + 2 * 0.075f * lambert);
        // The ES 3 device filters its hardware comparison over neighbouring texels, so a pixel along an
        // edge, or on the caster's own face (the map has no bias), takes a blend the two paths meet at
        // slightly different positions.
        const int edgeTolerance = kGLES3 ? 24 : kDeferredTolerance;
        int inShadow = 0, inLight = 0, differing = 0;
        for (size_t k = 0; k < forward.size(); ++k)
        {
            inShadow += std::abs(Red(forward[k]) - shadowed) <= 2 ? 1 : 0;
            inLight += std::abs(Red(forward[k]) - lit) <= 2 ? 1 : 0;
            differing += std::abs(Red(deferred[k]) - Red(forward[k])) > edgeTolerance ? 1 : 0;
        }
        EXPECT_GT(inShadow, int(forward.size()) / 40);
        EXPECT_GT(inLight, int(forward.size()) / 2);
        // Along the shadow's edges a pixel may fall on either side: the map of a 16-pixel frame is coarse,
        // and the collector looks it up at positions rebuilt from depth.
        EXPECT_LT(differing, int(forward.size()) / 50);

        GetGraphicsCaps().hasNativeShadowMap = savedNative;
        SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
        ResetShadowKeywords();
    }

    void ExpectSpotShadowKeepsOneMinusTheStrength()
    {
        this->LoadLightVolumes();
        InstallShadowQuality();
        const uint8_t savedNative = GetGraphicsCaps().hasNativeShadowMap;
        if (!kGLES3)
            GetGraphicsCaps().hasNativeShadowMap = 0;
        this->settings->SetAmbientLight(ColorRGBAf(0.1f, 0.1f, 0.1f, 1));
        this->settings->SetSpotCookieTexture(BuiltinTextures::GetWhiteTexture());
        this->settings->AwakeFromLoad(kDefaultAwakeFromLoad);
        // From (-1.5, 0, 1) towards the middle of the backdrop; the caster's shadow falls around x = 0.5.
        const float angle = std::atan(1.5f / 4);
        Light* light = this->AddLight(Light::kSpot, Vector3f(-1.5f, 0, 1),
                                      Quaternionf(0, std::sin(angle / 2), 0, std::cos(angle / 2)),
                                      ColorRGBAf(0.8f, 0.8f, 0.8f, 1));
        light->SetRange(12);
        light->SetSpotAngle(100);
        ShadowSettings shadows;
        shadows.m_Type = 1;
        shadows.m_Strength = 0.75f;
        light->SetShadowSettings(shadows);
        // The built-in diffuse shader, which casts; the backdrop only receives (the map has no bias).
        this->Lit(this->Grid(4, 6), ColorRGBAf(1, 1, 1, 1), 5)->m_CastShadows = false;
        MeshRenderer* caster = this->Lit(this->Quad(0.3f), ColorRGBAf(1, 1, 1, 1), 2.5f);
        static_cast<Transform*>(caster->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.75f, 0, 2.5f));
        this->camera->SetRenderingPathSetting(Camera::kRenderPathPrePass);

        this->RenderFrame();
        const std::vector<uint32_t> shadowed = this->Frame();
        light->SetShadows(0);
        this->RenderFrame();
        const std::vector<uint32_t> unshadowed = this->Frame();

        const int row = this->kSize / 2;
        const auto at = [&](const std::vector<uint32_t>& frame, float x)
        { return Red(frame[size_t(row * this->kSize + int((x + 1) * 0.5f * this->kSize))]); };
        const int ambient = Byte(0.1f);
        // The shadow's middle (x = 0.5 on the backdrop, 0.17 on screen) and the backdrop beside it.
        const int open = at(unshadowed, 0.17f);
        ASSERT_GT(open, ambient + 40) << "the spot light reaches the backdrop";
        EXPECT_NEAR(ambient + (open - ambient) * 0.25f, at(shadowed, 0.17f), 4);
        EXPECT_NEAR(at(unshadowed, 0.8f), at(shadowed, 0.8f), 3);

        GetGraphicsCaps().hasNativeShadowMap = savedNative;
        SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
        ResetShadowKeywords();
    }

    // A point light's cube map on both paths: the shadow a caster throws on the backdrop keeps
    // 1 - strength of the light, and the pre-pass frame matches the forward frame there and beside it.
    void ExpectPointShadowMatchesForward()
    {
        this->LoadLightVolumes();
        InstallShadowQuality();
        this->settings->SetAmbientLight(ColorRGBAf(0.1f, 0.1f, 0.1f, 1));
        this->settings->AwakeFromLoad(kDefaultAwakeFromLoad); // publishes the attenuation texture
        Light* light = this->AddLight(Light::kPoint, Vector3f(-1.5f, 0, 1), kAhead, ColorRGBAf(0.8f, 0.8f, 0.8f, 1));
        light->SetRange(20);
        ShadowSettings shadows;
        shadows.m_Type = 1;
        shadows.m_Strength = 0.75f;
        light->SetShadowSettings(shadows);
        // The backdrop only receives; the caster (the built-in diffuse shader) throws its shadow around x = 0.5.
        Lit(this->Grid(4, 6), ColorRGBAf(1, 1, 1, 1), 5, false)->m_CastShadows = false;
        MeshRenderer* caster = Lit(this->Quad(0.3f), ColorRGBAf(1, 1, 1, 1), 2.5f);
        static_cast<Transform*>(caster->GetGameObject()->GetTransform())->SetPosition(Vector3f(-0.75f, 0, 2.5f));

        const int row = this->kSize / 2;
        const auto at = [&](const std::vector<uint32_t>& frame, float x)
        { return Red(frame[size_t(row * this->kSize + int((x + 1) * 0.5f * this->kSize))]); };
        this->camera->SetRenderingPathSetting(Camera::kRenderPathForward);
        this->RenderFrame();
        const std::vector<uint32_t> forward = this->Frame();
        this->camera->SetRenderingPathSetting(Camera::kRenderPathPrePass);
        this->RenderFrame();
        const std::vector<uint32_t> shadowed = this->Frame();
        light->SetShadows(0);
        this->RenderFrame();
        const std::vector<uint32_t> unshadowed = this->Frame();

        const int ambient = Byte(0.1f);
        // The shadow's middle (x = 0.5 on the backdrop, 0.17 on screen) and the backdrop beside it.
        const int open = at(unshadowed, 0.17f);
        ASSERT_GT(open, ambient + 40) << "the point light reaches the backdrop";
        EXPECT_NEAR(ambient + (open - ambient) * 0.25f, at(shadowed, 0.17f), 4);
        EXPECT_NEAR(at(unshadowed, 0.8f), at(shadowed, 0.8f), 3);
        for (float x : {0.17f, 0.8f})
            EXPECT_NEAR(at(forward, x), at(shadowed, x), kLocalLightTolerance) << "forward and pre-pass at " << x;

        SetManagerPtrInContext(ManagerContext::kQualitySettings, nullptr);
        ResetShadowKeywords();
    }

    void ExpectOnlyTheAmbientLightWithoutLights()
    {
        this->settings->SetAmbientLight(ColorRGBAf(0.4f, 0.3f, 0.2f, 1));
        this->LitMesh(this->Grid(4, 6), ColorRGBAf(0.8f, 0.7f, 0.6f, 1), 5, "Normal-Diffuse.shader");
        this->ExpectDeferredMatchesForward();
        this->ExpectColor(this->target->Pixel(this->kSize / 2, this->kSize / 2), Byte(0.8f * 0.4f), Byte(0.7f * 0.3f),
                          Byte(0.6f * 0.2f), kDeferredTolerance);
    }

    // A plane over the view showing a two-texel texture through the built-in diffuse shader, its left texel
    // on the left half of the view, under ambient light alone: each half shows its texel times the ambient
    // light, on the forward path and on the pre-pass path.
    void ExpectDiffuseDrawsItsTexture()
    {
        const ColorRGBA32 left(230, 60, 20, 255), right(20, 200, 120, 255);
        Texture2D* texture =
            static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        ASSERT_TRUE(texture->InitTexture(2, 1, kTexFormatRGBA32, 0, 1, 0));
        const ColorRGBA32 texels[] = {left, right};
        texture->SetPixels32(0, texels, 2);
        texture->SetFilterMode(kTexFilterNearest);
        texture->Apply(false, false);
        ::Mesh* plane = this->Grid(4, 1);
        const Vector2f uv[] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1), Vector2f(1, 1)};
        plane->SetUv(0, uv, 4);
        MeshRenderer* renderer = this->LitMesh(plane, ColorRGBAf(1, 1, 1, 1), 5, "Normal-Diffuse.shader");
        renderer->GetMaterial(0)->SetTexture(GetPropertyID("_MainTex"), texture);
        this->settings->SetAmbientLight(ColorRGBAf(0.5f, 0.5f, 0.5f, 1));
        for (int path : {int(Camera::kRenderPathForward), int(Camera::kRenderPathPrePass)})
        {
            SCOPED_TRACE(path == Camera::kRenderPathForward ? "forward" : "pre-pass");
            this->camera->SetRenderingPathSetting(path);
            ASSERT_EQ(path, this->camera->GetRenderingPath());
            this->ClearTo(1, 1, 1);
            this->RenderFrame();
            for (const auto& probe : {std::make_pair(3, left), std::make_pair(this->kSize - 4, right)})
                this->ExpectColor(this->target->Pixel(probe.first, this->kSize / 2), Byte(probe.second.r / 510.0f),
                                  Byte(probe.second.g / 510.0f), Byte(probe.second.b / 510.0f), kDeferredTolerance);
        }
    }

    void ExpectHDRCameraMatchesForward()
    {
        this->camera->HDR() = true;
        this->camera->SetRenderingPathSetting(Camera::kRenderPathPrePass);
        if (!this->camera->UsesHDR())
            GTEST_SKIP() << "the device renders into no HDR texture format";
        this->BuildScene();
        this->ExpectDeferredMatchesForward();
    }

    ScriptMapper* mapper = nullptr;
    std::vector<::Mesh*> volumes;
    std::unique_ptr<PathNamePersistentManager> persistent;
    bool ownsPool = false;
    uint8_t savedDeferred = 0;
};

using PrePassFrameGLES2 = PrePassFrame<GLES20Device>;
using PrePassFrameGLES3 = PrePassFrame<GLES30Device>;

// The texture's pixels once the device has carried out what it keeps pending.
std::vector<uint32_t> ReadTexture(RenderTexture& texture)
{
    static_cast<GfxDeviceGLES20&>(GetGfxDevice()).FlushPendingState();
    const GLuint name = GLuint(GetGLTextureNameMap().Find(texture.GetTextureID()));
    return ReadTexturePixels(name, 0, texture.GetWidth(), texture.GetHeight());
}
} // namespace

TEST_F(PrePassFrameGLES2, DrawsTheSameSceneAsTheForwardPath)
{
    BuildScene();
    ExpectDeferredMatchesForward();
}

TEST_F(PrePassFrameGLES3, DrawsTheSameSceneAsTheForwardPath)
{
    BuildScene();
    ExpectDeferredMatchesForward();
}

TEST_F(PrePassFrameGLES2, WithoutLightsOnlyTheAmbientLightRemains)
{
    ExpectOnlyTheAmbientLightWithoutLights();
}

TEST_F(PrePassFrameGLES3, WithoutLightsOnlyTheAmbientLightRemains)
{
    ExpectOnlyTheAmbientLightWithoutLights();
}

TEST_F(PrePassFrameGLES2, TheBuiltinDiffuseShowsItsTextureOnBothPaths)
{
    ExpectDiffuseDrawsItsTexture();
}

TEST_F(PrePassFrameGLES3, TheBuiltinDiffuseShowsItsTextureOnBothPaths)
{
    ExpectDiffuseDrawsItsTexture();
}

TEST_F(PrePassFrameGLES2, AViewNoLightReachesReadsASixteenSquareEmptyLightBuffer)
{
    for (bool hdr : {false, true})
    {
        RenderTexture* buffer = CreateEmptyLightBuffer(hdr);
        ASSERT_NE(nullptr, buffer);
        EXPECT_EQ(16, buffer->GetWidth());
        EXPECT_EQ(16, buffer->GetHeight());
        const int value = hdr ? 0 : 255;
        for (uint32_t pixel : ReadTexture(*buffer))
            ASSERT_EQ(pixel, uint32_t(value) * 0x01010101u) << "hdr " << hdr;
        GetTemporaryRenderTexturePool().ReleaseTempBuffer(buffer);
    }
}

// With HDR the light buffer holds the light itself, added up by the lighting shader's second pass.
TEST_F(PrePassFrameGLES2, AnHDRCameraDrawsTheSameSceneAsTheForwardPath)
{
    ExpectHDRCameraMatchesForward();
}

TEST_F(PrePassFrameGLES3, AnHDRCameraDrawsTheSameSceneAsTheForwardPath)
{
    ExpectHDRCameraMatchesForward();
}

// Point and spot lights read the depth texture besides the normals (and the attenuation texture and
// cookie), each from its own sampler unit; small lights are drawn as the built-in volumes.
TEST_F(PrePassFrameGLES2, PointAndSpotLightsDrawAsTheForwardPathDraws)
{
    LoadLightVolumes();
    ExpectLocalLightsMatchForward();
}

TEST_F(PrePassFrameGLES3, PointAndSpotLightsDrawAsTheForwardPathDraws)
{
    LoadLightVolumes();
    ExpectLocalLightsMatchForward();
}

// A directional light's shadow is collected in screen space from the camera depth texture and read
// by the lighting shader; the built-in diffuse shader's forward pass reads the map itself.
TEST_F(PrePassFrameGLES2, AShadowedDirectionalLightDrawsTheSameShadowAsTheForwardPath)
{
    ExpectShadowedDirectionalLightMatchesForward();
}

TEST_F(PrePassFrameGLES3, AShadowedDirectionalLightDrawsTheSameShadowAsTheForwardPath)
{
    ExpectShadowedDirectionalLightMatchesForward();
}

// A spot light's shadow map is read by the lighting shader at the surface position: the light a
// caster holds back is cut to 1 - strength, the light beside it stays.
TEST_F(PrePassFrameGLES2, ASpotLightsShadowKeepsOneMinusTheStrengthOfItsLight)
{
    ExpectSpotShadowKeepsOneMinusTheStrength();
}

TEST_F(PrePassFrameGLES3, ASpotLightsShadowKeepsOneMinusTheStrengthOfItsLight)
{
    ExpectSpotShadowKeepsOneMinusTheStrength();
}

// A point light's cube map shadows the pre-pass frame as it shadows the forward frame.
TEST_F(PrePassFrameGLES2, APointLightsShadowMatchesTheForwardPath)
{
    ExpectPointShadowMatchesForward();
}

TEST_F(PrePassFrameGLES3, APointLightsShadowMatchesTheForwardPath)
{
    ExpectPointShadowMatchesForward();
}

// On the pre-pass path only a renderer the pre-pass cannot draw gets forward lights; the others are
// lit once, by the light buffer, and so look as the forward path draws them.
TEST_F(PrePassFrameGLES2, OnlyRenderersThePrePassCannotDrawGetForwardLights)
{
    BuildScene();
    camera->SetRenderingPathSetting(Camera::kRenderPathPrePass);
    Renderer::ProcessPendingList();
    CullResults results;
    camera->Cull(results);
    ASSERT_EQ(3u, results.renderers.size());
    EXPECT_TRUE(results.needsForwardRendering);
    for (const VisibleRenderer& record : results.renderers)
    {
        const bool vertexLit = static_cast<MeshRenderer*>(record.renderer)->GetMaterial(0)->GetShader()->GetName() ==
                               std::string("VertexLit");
        SCOPED_TRACE(vertexLit ? "vertex-lit quad" : "diffuse quad");
        EXPECT_EQ(vertexLit, record.renderer->m_NeedsForwardRendering);
        EXPECT_EQ(vertexLit, record.lightIndexCount > 0);
    }
    ExpectDeferredMatchesForward();
}

namespace
{
// The view-space normal and the depth over the far plane that the depth-normals texture holds.
struct DepthNormal
{
    Vector3f normal;
    float depth;
};

DepthNormal DecodeDepthNormal(uint32_t pixel)
{
    const float scale = 1.7777f;
    const float ex = (Red(pixel) / 255.0f - 0.5f) * 2 * scale, ey = (Green(pixel) / 255.0f - 0.5f) * 2 * scale;
    const float g = 2 / (ex * ex + ey * ey + 1);
    return {Vector3f(g * ex, g * ey, g - 1), Blue(pixel) / 255.0f + float(pixel >> 24) / (255.0f * 255.0f)};
}
} // namespace

// A plane turned 30 degrees about y, 5 units ahead of a camera whose far plane is at 20: the middle of
// the texture holds the plane's view-space normal and a depth of 5 / 20.
TEST_F(PrePassFrameGLES2, TheDepthNormalsTextureEncodesAPlanesNormalAndDepth)
{
    Shader* depthNormals =
        static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(depthNormals->SetScript(FindBuiltinShaderSource("Camera-DepthNormalTexture.shader")));
    mapper->AddShader(PPtr<Shader>(depthNormals), depthNormals->GetName());
    MeshRenderer* plane = Lit(Grid(4, 2), ColorRGBAf(1, 1, 1, 1), 5);
    const float angle = 30 * 3.14159265f / 180;
    Transform& transform = *static_cast<Transform*>(plane->GetGameObject()->GetTransform());
    transform.SetRotation(Quaternionf(0, std::sin(angle / 2), 0, std::cos(angle / 2)));
    camera->SetRenderingPathSetting(Camera::kRenderPathForward);
    camera->DepthTextureMode() = 2;

    Renderer::ProcessPendingList();
    CullResults results;
    camera->Cull(results);
    camera->RenderDepthTextures(results);
    RenderTexture* texture = camera->GetDepthNormalsTexture();
    ASSERT_NE(nullptr, texture);
    const std::vector<uint32_t> pixels = ReadTexture(*texture);
    const DepthNormal middle = DecodeDepthNormal(pixels[size_t((kSize / 2) * kSize + kSize / 2)]);

    // The grid faces -z; seen from the camera its normal points back at it.
    const Vector3f world = transform.TransformDirection(Vector3f(0, 0, -1));
    const Vector3f expected = camera->GetWorldToCameraMatrix().MultiplyVector3(world);
    EXPECT_NEAR(expected.x, middle.normal.x, 0.02f);
    EXPECT_NEAR(expected.y, middle.normal.y, 0.02f);
    EXPECT_NEAR(expected.z, middle.normal.z, 0.02f);
    EXPECT_NEAR(5.0f / 20.0f, middle.depth, 0.01f); // half a pixel of the slope around the middle
    camera->ReleaseDepthTextures();
}

// The pre-pass path builds its depth-normals texture from its own normals and depth buffers; what it
// holds decodes as the forward path's does.
TEST_F(PrePassFrameGLES2, ThePrePassDepthNormalsTextureDecodesAsTheForwardOne)
{
    Shader* depthNormals =
        static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ASSERT_TRUE(depthNormals->SetScript(FindBuiltinShaderSource("Camera-DepthNormalTexture.shader")));
    mapper->AddShader(PPtr<Shader>(depthNormals), depthNormals->GetName());
    MeshRenderer* plane = Lit(Grid(4, 2), ColorRGBAf(1, 1, 1, 1), 5);
    const float angle = 30 * 3.14159265f / 180;
    Transform& transform = *static_cast<Transform*>(plane->GetGameObject()->GetTransform());
    transform.SetRotation(Quaternionf(0, std::sin(angle / 2), 0, std::cos(angle / 2)));
    camera->DepthTextureMode() = 2;
    const size_t middleIndex = size_t((kSize / 2) * kSize + kSize / 2);

    camera->SetRenderingPathSetting(Camera::kRenderPathForward);
    Renderer::ProcessPendingList();
    CullResults results;
    camera->Cull(results);
    camera->RenderDepthTextures(results);
    ASSERT_NE(nullptr, camera->GetDepthNormalsTexture());
    const DepthNormal forward = DecodeDepthNormal(ReadTexture(*camera->GetDepthNormalsTexture())[middleIndex]);
    camera->ReleaseDepthTextures();

    camera->SetRenderingPathSetting(Camera::kRenderPathPrePass);
    ASSERT_EQ(Camera::kRenderPathPrePass, camera->GetRenderingPath());
    RenderFrame();
    const ShaderKit::TexEnv* env = GetGlobalProperties().GetTexEnv(GetPropertyID("_CameraDepthNormalsTexture"));
    ASSERT_NE(nullptr, env);
    const GLuint name = GLuint(GetGLTextureNameMap().Find(env->GetTextureID()));
    ASSERT_NE(0u, name);
    const DepthNormal prePass = DecodeDepthNormal(ReadTexturePixels(name, 0, kSize, kSize)[middleIndex]);
    EXPECT_NEAR(forward.normal.x, prePass.normal.x, 0.03f);
    EXPECT_NEAR(forward.normal.y, prePass.normal.y, 0.03f);
    EXPECT_NEAR(forward.normal.z, prePass.normal.z, 0.03f);
    EXPECT_NEAR(forward.depth, prePass.depth, 0.01f);
}
