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
void RegisterOcclusionBindings();
void RegisterDebugBindings();
void RegisterTextAssetBindings();
void RegisterLayerMaskBindings();
void RegisterResourcesBindings();
void RegisterSystemInfoBindings();
void RegisterCursorBindings();
void RegisterProfilerBindings();
void RegisterCrashReportBindings();
void RegisterAnimationRecordBindings();
// Animation curves: evaluation and keys.
void RegisterAnimationCurveBindings();
// Gyroscope, location service and compass first, then the input calls.
void RegisterInputBindings();
void RegisterDeviceSensorBindings();
void RegisterDeviceBindings();
// iPhoneInput and the location members of iPhoneSettings.
void RegisterLegacyInputBindings();
// TouchScreenKeyboard, then iPhoneKeyboard.
void RegisterKeyboardBindings();
void RegisterGizmoBindings();
// Local and remote notifications and the notification services.
void RegisterNotificationBindings();
// Game Center behind the social platform; also names the managed side to the Game Center layer.
void RegisterGameCenterBindings();
void RegisterUnhandledExceptionBindings();
// Web requests, the download cache and the managed console writer.
void RegisterWWWBindings();
// The full-screen movie calls and the capture permission request, then the banners and interstitials.
void RegisterMediaBindings();
void RegisterAdBindings();
// Textures, render textures, shaders and materials, sprites and gradients.
void RegisterTextureBindings();
void RegisterRenderTextureBindings();
void RegisterShaderBindings();
void RegisterMaterialBindings();
void RegisterMaterialPropertyBlockBindings();
void RegisterRendererMaterialBindings();
void RegisterSpriteBindings();
void RegisterGradientBindings();
// Meshes and cameras, immediate drawing, quality settings and the screen, compute shaders and buffers.
void RegisterMeshBindings();
void RegisterSkinnedMeshRendererBindings();
void RegisterCameraBindings();
void RegisterRendererBindings();
// Lens flares, projectors, skyboxes and 3D text.
void RegisterRenderingComponentBindings();
void RegisterGraphicsBindings();
void RegisterGLBindings();
void RegisterRenderSettingsBindings();
void RegisterQualitySettingsBindings();
void RegisterLightmapSettingsBindings();
void RegisterScreenBindings();
void RegisterComputeBindings();
// Levels of detail of a group of renderers.
void RegisterLODGroupBindings();
// Lines and trails, wind zones, then screen-space GUI elements.
void RegisterLineRendererBindings();
void RegisterWindZoneBindings();
void RegisterGUIElementBindings();
void RegisterEventBindings();
void RegisterGUIBindings();
void RegisterGUIWindowBindings();
void RegisterGUIClipBindings();
void RegisterGUIStyleBindings();
void RegisterGUIStyleMeasureBindings();
void RegisterTextGeneratorBindings();
// Fonts: their characters, glyph records and texture requests.
void RegisterFontBindings();
// The canvas, its groups, rect transforms and the rect transform utility, one call at a time.
void RegisterCanvasBindings();
// Canvas renderers: vertices, colour, material, mask flag and depths.
void RegisterCanvasRendererBindings();
