#pragma once
// One registration function per binding file, called in this order by RegisterAllInternalCalls.
void RegisterMonoBehaviourBindings();
void RegisterObjectBindings();
void RegisterComponentBindings();
void RegisterBehaviourBindings();
void RegisterGameObjectBindings();
void RegisterTransformBindings();
void RegisterScriptableObjectBindings();
void RegisterTimeBindings();
void RegisterRandomBindings();
void RegisterPlayerPrefsBindings();
void RegisterMathBindings();
void RegisterAsyncOperationBindings();
void RegisterApplicationBindings();
void RegisterLightBindings();
void RegisterDebugBindings();
void RegisterTextAssetBindings();
void RegisterLayerMaskBindings();
void RegisterResourcesBindings();
void RegisterSystemInfoBindings();
void RegisterCursorBindings();
void RegisterProfilerBindings();
void RegisterCrashReportBindings();
void RegisterAnimationRecordBindings();
// Gyroscope, location service and compass first, then the input calls.
void RegisterInputBindings();
void RegisterDeviceSensorBindings();
void RegisterDeviceBindings();
void RegisterGizmoBindings();
void RegisterUnhandledExceptionBindings();
// Web requests, the download cache and the managed console writer.
void RegisterWWWBindings();
// Textures, render textures, shaders and materials, sprites and gradients.
void RegisterTextureBindings();
void RegisterRenderTextureBindings();
void RegisterShaderBindings();
void RegisterMaterialBindings();
void RegisterMaterialPropertyBlockBindings();
void RegisterRendererMaterialBindings();
void RegisterSpriteBindings();
void RegisterGradientBindings();
