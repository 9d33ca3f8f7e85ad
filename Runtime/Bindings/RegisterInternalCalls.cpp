/*
 * Runs the register functions of the binding files one after another, so that scripts can reach
 * their native functions. It keeps no state and returns nothing. The register functions seen
 * beside it each hand one table of managed names and function pointers to RegisterInternalCalls. A
 * new binding file needs its own call in this list, or its table is not installed by it.
 */
#include "Runtime/Bindings/RegisterInternalCalls.h"

#include "Runtime/Bindings/BindingFiles.h"
#include "Runtime/Mono/ScriptClasses/EngineScriptingHooks.h"

void RegisterAllInternalCalls()
{
    RegisterScriptingBridgeInternalCalls();
    RegisterMonoBehaviourBindings();
    RegisterObjectBindings();
    RegisterComponentBindings();
    RegisterBehaviourBindings();
    RegisterGameObjectBindings();
    RegisterTransformBindings();
    RegisterScriptableObjectBindings();
    RegisterTimeBindings();
    // The random, profiler, render texture, render settings and quality settings tables have no
    // name in common, so the order among these five does not matter.
    RegisterRandomBindings();
    RegisterPlayerPrefsBindings();
    RegisterMathBindings();
    RegisterAsyncOperationBindings();
    RegisterApplicationBindings();
    RegisterLightBindings();
    RegisterOcclusionBindings();
    RegisterDebugBindings();
    RegisterTextAssetBindings();
    RegisterLayerMaskBindings();
    RegisterResourcesBindings();
    RegisterSystemInfoBindings();
    RegisterCursorBindings();
    RegisterProfilerBindings();
    RegisterCrashReportBindings();
    RegisterAnimationRecordBindings();
    RegisterInputBindings();
    RegisterDeviceBindings();
    RegisterGizmoBindings();
    RegisterNotificationBindings();
    RegisterGameCenterBindings();
    RegisterUnhandledExceptionBindings();
    RegisterWWWBindings();
    RegisterMediaBindings();
    RegisterAdBindings();
    RegisterTextureBindings();
    // Also installs QualitySettings.get_activeColorSpace; the rest of that class comes with
    // RegisterQualitySettingsBindings further down.
    RegisterRenderTextureBindings();
    RegisterShaderBindings();
    RegisterMaterialBindings();
    RegisterMaterialPropertyBlockBindings();
    RegisterRendererMaterialBindings();
    RegisterSpriteBindings();
    RegisterGradientBindings();
    RegisterMeshBindings();
    RegisterSkinnedMeshRendererBindings();
    RegisterCameraBindings();
    RegisterRendererBindings();
    RegisterRenderingComponentBindings();
    RegisterGraphicsBindings();
    RegisterGLBindings();
    RegisterRenderSettingsBindings();
    RegisterQualitySettingsBindings();
    RegisterLightmapSettingsBindings();
    RegisterScreenBindings();
    RegisterComputeBindings();
    RegisterLODGroupBindings();
    RegisterLineRendererBindings();
    RegisterWindZoneBindings();
    RegisterGUIElementBindings();
    RegisterFontBindings();
}
