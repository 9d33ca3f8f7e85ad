#pragma once
// Fixed handles of the managed classes and methods native code refers to. Filled once the assemblies
// are loaded (MonoManager::SetupWellKnownClasses) and cleared at the start of every load; a null class
// or an empty method means the build lacks it, and each reader handles that. Names: the managed class
// name, "System_" + name for core-library classes, class and method joined by "_" for methods.
#include "Runtime/Mono/Embedding/ScriptingTypes.h"

struct WellKnownScriptingClasses
{
    ScriptingClass* MonoBehaviour = nullptr;
    ScriptingClass* Component = nullptr;
    ScriptingClass* ScriptableObject = nullptr;
    ScriptingClass* Vector2 = nullptr;
    ScriptingClass* Vector3 = nullptr;
    ScriptingClass* Vector4 = nullptr;
    ScriptingClass* Rect = nullptr;
    ScriptingClass* RectOffset = nullptr;
    ScriptingClass* Quaternion = nullptr;
    ScriptingClass* Matrix4x4 = nullptr;
    ScriptingClass* Bounds = nullptr;
    ScriptingClass* Resolution = nullptr;
    ScriptingClass* Particle = nullptr;
    ScriptingClass* Color = nullptr;
    ScriptingClass* Color32 = nullptr;
    ScriptingClass* RaycastHit = nullptr;
    ScriptingClass* RaycastHit2D = nullptr;
    ScriptingClass* AnimationState = nullptr;
    ScriptingClass* Collider = nullptr;
    ScriptingClass* Camera = nullptr;
    ScriptingClass* RenderTexture = nullptr;
    ScriptingClass* LayerMask = nullptr;
    ScriptingClass* SerializeField = nullptr;
    ScriptingClass* System_Enum = nullptr;
    ScriptingClass* System_Collections_IEnumerator = nullptr;
    ScriptingClass* System_Object = nullptr;
    ScriptingClass* System_IntPtr = nullptr;
    ScriptingClass* System_UInt16 = nullptr;
    ScriptingClass* System_UInt32 = nullptr;
    ScriptingClass* System_Int16 = nullptr;
    ScriptingClass* System_Boolean = nullptr;
    ScriptingClass* System_MulticastDelegate = nullptr;
    ScriptingClass* System_Byte = nullptr;
    ScriptingClass* System_Int32 = nullptr;
    ScriptingClass* System_Int64 = nullptr;
    ScriptingClass* System_String = nullptr;
    ScriptingClass* System_Single = nullptr;
    ScriptingClass* System_Double = nullptr;
    ScriptingClass* WaitForSeconds = nullptr;
    ScriptingClass* WaitForFixedUpdate = nullptr;
    ScriptingClass* WaitForEndOfFrame = nullptr;
    ScriptingClass* CharacterInfo = nullptr;
    ScriptingMethod Font_InvokeTextureRebuilt_Internal;
    ScriptingClass* AssetBundleCreateRequest = nullptr;
    ScriptingClass* WWW = nullptr;
    ScriptingClass* Mesh = nullptr;
    ScriptingClass* Coroutine = nullptr;
    ScriptingClass* Collision = nullptr;
    ScriptingClass* ContactPoint = nullptr;
    ScriptingClass* ControllerColliderHit = nullptr;
    ScriptingClass* Collision2D = nullptr;
    ScriptingClass* ContactPoint2D = nullptr;
    ScriptingClass* Event = nullptr;
    ScriptingClass* Object = nullptr;
    ScriptingClass* HideInInspector = nullptr;
    ScriptingClass* FormerlySerializedAsAttribute = nullptr;
    ScriptingClass* SerializePrivateVariables = nullptr;
    ScriptingClass* ISerializationCallbackReceiver = nullptr;
    ScriptingMethod ISerializationCallbackReceiver_OnBeforeSerialize;
    ScriptingMethod ISerializationCallbackReceiver_OnAfterDeserialize;
    ScriptingClass* RPC = nullptr;
    ScriptingClass* HostData = nullptr;
    ScriptingClass* BitStream = nullptr;
    ScriptingClass* NetworkPlayer = nullptr;
    ScriptingClass* NetworkViewID = nullptr;
    ScriptingClass* NetworkMessageInfo = nullptr;
    ScriptingClass* GUIStyle = nullptr;
    ScriptingClass* TextGenerator = nullptr;
    ScriptingClass* AnimationCurve = nullptr;
    ScriptingClass* Keyframe = nullptr;
    ScriptingClass* BoneWeight = nullptr;
    ScriptingMethod SetupCoroutine_InvokeMember;
    ScriptingMethod SetupCoroutine_InvokeStatic;
    ScriptingMethod AttributeHelperEngine_CheckIsEditorScript;
    ScriptingMethod StackTraceUtility_ExtractStackTrace;
    ScriptingMethod StackTraceUtility_ExtractStringFromExceptionInternal;
    ScriptingMethod StackTraceUtility_PostprocessStacktrace;
    ScriptingMethod System_Collections_IEnumerator_MoveNext;
    ScriptingMethod Application_CallLogCallback;
    ScriptingMethod System_Collections_IEnumerator_get_Current;
    ScriptingMethod System_IDisposable_Dispose;
    ScriptingMethod AttributeHelperEngine_GetRequiredComponents;
    ScriptingMethod AttributeHelperEngine_GetParentTypeDisallowingMultipleInclusion;
    ScriptingMethod GUIUtility_BeginGUI;
    ScriptingMethod GUIUtility_EndGUI;
    ScriptingMethod GUIUtility_EndGUIFromException;
    ScriptingMethod GUI_CallWindowDelegate;
    ScriptingClass* Terrain = nullptr;
    ScriptingClass* DetailPrototype = nullptr;
    ScriptingClass* TreePrototype = nullptr;
    ScriptingClass* TreeInstance = nullptr;
    ScriptingClass* SplatPrototype = nullptr;
    ScriptingClass* AnimationEvent = nullptr;
    ScriptingClass* AssetBundleRequest = nullptr;
    ScriptingClass* ResourceRequest = nullptr;
    ScriptingClass* AsyncOperation = nullptr;
    ScriptingClass* CacheIndex = nullptr;
    ScriptingClass* CachedFile = nullptr;
    ScriptingClass* EventSecond = nullptr; // the same class as Event
    ScriptingClass* ImageEffectOpaque = nullptr;
    ScriptingClass* ImageEffectTransformsToLDR = nullptr;
    ScriptingMethod Event_Internal_MakeMasterEventCurrent;
    ScriptingMethod SendMouseEvents_DoSendMouseEvents;
    ScriptingMethod StackTraceUtility_SetProjectFolder;
    ScriptingClass* Gradient = nullptr;
    ScriptingClass* GradientColorKey = nullptr;
    ScriptingClass* GradientAlphaKey = nullptr;
    ScriptingClass* ProceduralPropertyDescription = nullptr;
    ScriptingClass* AnimatorStateInfo = nullptr;
    ScriptingClass* AnimatorTransitionInfo = nullptr;
    ScriptingClass* AnimationInfo = nullptr;
    ScriptingClass* System_Single_Array = nullptr;
    ScriptingClass* SkeletonBone = nullptr;
    ScriptingClass* HumanBone = nullptr;
    ScriptingClass* UIVertex = nullptr;
    ScriptingClass* UICharInfo = nullptr;
    ScriptingClass* UILineInfo = nullptr;
    ScriptingClass* GameCenterPlatform = nullptr;
    ScriptingClass* GcScoreData = nullptr;
    ScriptingClass* GcAchievementData = nullptr;
    ScriptingClass* GcAchievementDescriptionData = nullptr;
    ScriptingClass* GcUserProfileData = nullptr;
    ScriptingClass* WebCamDevice = nullptr;
    ScriptingClass* Display = nullptr;
    ScriptingMethod Display_RecreateDisplayList;
    ScriptingMethod Display_FireDisplaysUpdated;
    ScriptingClass* ADBannerView = nullptr;
    ScriptingClass* ADInterstitialAd = nullptr;
    ScriptingMethod ADBannerView_FireBannerWasClicked;
    ScriptingMethod ADBannerView_FireBannerWasLoaded;
    ScriptingMethod ADInterstitialAd_FireInterstitialWasLoaded;
    ScriptingClass* LocalNotification = nullptr;
    ScriptingClass* RemoteNotification = nullptr;
    ScriptingMethod Canvas_SendWillRenderCanvases;
    ScriptingMethod RectTransform_SendReapplyDrivenProperties;

    // Distinct for every fill, 0 while empty: native caches of class layouts compare it, since a class
    // handle of a later load may reuse an earlier one's address.
    unsigned generation = 0;

    void Clear() { *this = WellKnownScriptingClasses(); }
};

class ScriptingAssemblies;
// Fills the record from the loaded assemblies, reporting missing required entries.
void FillWellKnownScriptingClasses(ScriptingAssemblies& assemblies, WellKnownScriptingClasses& record);
