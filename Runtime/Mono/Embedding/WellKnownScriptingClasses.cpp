#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingAssemblies.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"

#include <atomic>

namespace
{
typedef WellKnownScriptingClasses W;

enum EntryKind
{
    kClass,            // "NorvoEngine.dll"
    kEngineClass,      // GetEngineClassInNamespace (its own missing-class report)
    kCoreClass,        // "mscorlib.dll"
    kMethod,           // a method of a "NorvoEngine.dll" class, bases included
    kCoreMethod,       // a method of an "mscorlib.dll" class
    kEnumClass,        // the runtime's handle of System.Enum
    kSingleArrayClass, // float[], made from the System.Single entry
};

struct Entry
{
    EntryKind kind;
    bool optional;
    const char* nameSpace;
    const char* className;
    const char* methodName;
    ScriptingClass* W::*klass;
    ScriptingMethod W::*method;
};

// In filling order, which is also the order of the reports.
const Entry kEntries[] = {
    {kClass, false, "NorvoEngine", "MonoBehaviour", nullptr, &W::MonoBehaviour, nullptr},
    {kClass, false, "NorvoEngine", "Component", nullptr, &W::Component, nullptr},
    {kClass, false, "NorvoEngine", "ScriptableObject", nullptr, &W::ScriptableObject, nullptr},
    {kClass, false, "NorvoEngine", "Vector2", nullptr, &W::Vector2, nullptr},
    {kClass, false, "NorvoEngine", "Vector3", nullptr, &W::Vector3, nullptr},
    {kClass, false, "NorvoEngine", "Vector4", nullptr, &W::Vector4, nullptr},
    {kClass, false, "NorvoEngine", "Rect", nullptr, &W::Rect, nullptr},
    {kClass, false, "NorvoEngine", "RectOffset", nullptr, &W::RectOffset, nullptr},
    {kClass, false, "NorvoEngine", "Quaternion", nullptr, &W::Quaternion, nullptr},
    {kClass, false, "NorvoEngine", "Matrix4x4", nullptr, &W::Matrix4x4, nullptr},
    {kClass, false, "NorvoEngine", "Bounds", nullptr, &W::Bounds, nullptr},
    {kClass, false, "NorvoEngine", "Resolution", nullptr, &W::Resolution, nullptr},
    {kClass, false, "NorvoEngine", "Particle", nullptr, &W::Particle, nullptr},
    {kClass, false, "NorvoEngine", "Color", nullptr, &W::Color, nullptr},
    {kClass, false, "NorvoEngine", "Color32", nullptr, &W::Color32, nullptr},
    {kClass, true, "NorvoEngine", "RaycastHit", nullptr, &W::RaycastHit, nullptr},
    {kClass, true, "NorvoEngine", "RaycastHit2D", nullptr, &W::RaycastHit2D, nullptr},
    {kClass, true, "NorvoEngine", "AnimationState", nullptr, &W::AnimationState, nullptr},
    {kClass, true, "NorvoEngine", "Collider", nullptr, &W::Collider, nullptr},
    {kClass, false, "NorvoEngine", "Camera", nullptr, &W::Camera, nullptr},
    {kClass, false, "NorvoEngine", "RenderTexture", nullptr, &W::RenderTexture, nullptr},
    {kClass, false, "NorvoEngine", "LayerMask", nullptr, &W::LayerMask, nullptr},
    {kClass, false, "NorvoEngine", "WaitForSeconds", nullptr, &W::WaitForSeconds, nullptr},
    {kClass, false, "NorvoEngine", "WaitForFixedUpdate", nullptr, &W::WaitForFixedUpdate, nullptr},
    {kClass, false, "NorvoEngine", "WaitForEndOfFrame", nullptr, &W::WaitForEndOfFrame, nullptr},
    {kClass, false, "NorvoEngine", "CharacterInfo", nullptr, &W::CharacterInfo, nullptr},
    {kMethod, false, "NorvoEngine", "Font", "InvokeTextureRebuilt_Internal", nullptr,
     &W::Font_InvokeTextureRebuilt_Internal},
    {kClass, true, "NorvoEngine", "WWW", nullptr, &W::WWW, nullptr},
    {kClass, true, "NorvoEngine", "Mesh", nullptr, &W::Mesh, nullptr},
    {kClass, false, "NorvoEngine", "Coroutine", nullptr, &W::Coroutine, nullptr},
    {kClass, true, "NorvoEngine", "Collision", nullptr, &W::Collision, nullptr},
    {kClass, true, "NorvoEngine", "ContactPoint", nullptr, &W::ContactPoint, nullptr},
    {kClass, true, "NorvoEngine", "ControllerColliderHit", nullptr, &W::ControllerColliderHit, nullptr},
    {kClass, true, "NorvoEngine", "Collision2D", nullptr, &W::Collision2D, nullptr},
    {kClass, true, "NorvoEngine", "ContactPoint2D", nullptr, &W::ContactPoint2D, nullptr},
    {kClass, false, "NorvoEngine", "Object", nullptr, &W::Object, nullptr},
    {kClass, false, "NorvoEngine", "Event", nullptr, &W::Event, nullptr},
    {kClass, false, "NorvoEngine", "SerializeField", nullptr, &W::SerializeField, nullptr},
    {kEngineClass, false, "NorvoEngine", "SerializePrivateVariables", nullptr, &W::SerializePrivateVariables, nullptr},
    {kEngineClass, false, "NorvoEngine", "HideInInspector", nullptr, &W::HideInInspector, nullptr},
    {kEngineClass, false, "NorvoEngine.Serialization", "FormerlySerializedAsAttribute", nullptr,
     &W::FormerlySerializedAsAttribute, nullptr},
    {kClass, false, "NorvoEngine", "ISerializationCallbackReceiver", nullptr, &W::ISerializationCallbackReceiver,
     nullptr},
    {kMethod, false, "NorvoEngine", "ISerializationCallbackReceiver", "OnBeforeSerialize", nullptr,
     &W::ISerializationCallbackReceiver_OnBeforeSerialize},
    {kMethod, false, "NorvoEngine", "ISerializationCallbackReceiver", "OnAfterDeserialize", nullptr,
     &W::ISerializationCallbackReceiver_OnAfterDeserialize},
    {kClass, true, "NorvoEngine", "RPC", nullptr, &W::RPC, nullptr},
    {kClass, true, "NorvoEngine", "HostData", nullptr, &W::HostData, nullptr},
    {kClass, true, "NorvoEngine", "BitStream", nullptr, &W::BitStream, nullptr},
    {kClass, true, "NorvoEngine", "NetworkPlayer", nullptr, &W::NetworkPlayer, nullptr},
    {kClass, true, "NorvoEngine", "NetworkViewID", nullptr, &W::NetworkViewID, nullptr},
    {kClass, true, "NorvoEngine", "NetworkMessageInfo", nullptr, &W::NetworkMessageInfo, nullptr},
    {kClass, false, "NorvoEngine", "GUIStyle", nullptr, &W::GUIStyle, nullptr},
    {kClass, false, "NorvoEngine", "TextGenerator", nullptr, &W::TextGenerator, nullptr},
    {kClass, false, "NorvoEngine", "AnimationCurve", nullptr, &W::AnimationCurve, nullptr},
    {kClass, false, "NorvoEngine", "BoneWeight", nullptr, &W::BoneWeight, nullptr},
    {kClass, true, "NorvoEngine", "Terrain", nullptr, &W::Terrain, nullptr},
    {kClass, true, "NorvoEngine", "DetailPrototype", nullptr, &W::DetailPrototype, nullptr},
    {kClass, true, "NorvoEngine", "TreePrototype", nullptr, &W::TreePrototype, nullptr},
    {kClass, true, "NorvoEngine", "TreeInstance", nullptr, &W::TreeInstance, nullptr},
    {kClass, true, "NorvoEngine", "SplatPrototype", nullptr, &W::SplatPrototype, nullptr},
    {kClass, false, "NorvoEngine", "AnimationEvent", nullptr, &W::AnimationEvent, nullptr},
    {kClass, false, "NorvoEngine", "AssetBundleRequest", nullptr, &W::AssetBundleRequest, nullptr},
    {kClass, false, "NorvoEngine", "ResourceRequest", nullptr, &W::ResourceRequest, nullptr},
    {kClass, false, "NorvoEngine", "AsyncOperation", nullptr, &W::AsyncOperation, nullptr},
    {kClass, false, "NorvoEngine", "AssetBundleCreateRequest", nullptr, &W::AssetBundleCreateRequest, nullptr},
    {kClass, false, "NorvoEngine", "CacheIndex", nullptr, &W::CacheIndex, nullptr},
    {kClass, true, "NorvoEngine", "CachedFile", nullptr, &W::CachedFile, nullptr},
    {kClass, false, "NorvoEngine", "Keyframe", nullptr, &W::Keyframe, nullptr},
    {kClass, false, "NorvoEngine", "Event", nullptr, &W::EventSecond, nullptr},
    {kClass, true, "NorvoEngine", "ImageEffectOpaque", nullptr, &W::ImageEffectOpaque, nullptr},
    {kClass, true, "NorvoEngine", "ImageEffectTransformsToLDR", nullptr, &W::ImageEffectTransformsToLDR, nullptr},
    {kCoreClass, false, "System.Collections", "IEnumerator", nullptr, &W::System_Collections_IEnumerator, nullptr},
    {kCoreClass, false, "System", "Object", nullptr, &W::System_Object, nullptr},
    {kCoreClass, false, "System", "String", nullptr, &W::System_String, nullptr},
    {kCoreClass, false, "System", "Int32", nullptr, &W::System_Int32, nullptr},
    {kCoreClass, false, "System", "Int64", nullptr, &W::System_Int64, nullptr},
    {kCoreClass, false, "System", "Single", nullptr, &W::System_Single, nullptr},
    {kCoreClass, false, "System", "Double", nullptr, &W::System_Double, nullptr},
    {kCoreClass, false, "System", "Byte", nullptr, &W::System_Byte, nullptr},
    {kCoreClass, false, "System", "IntPtr", nullptr, &W::System_IntPtr, nullptr},
    {kCoreClass, false, "System", "UInt16", nullptr, &W::System_UInt16, nullptr},
    {kCoreClass, false, "System", "UInt32", nullptr, &W::System_UInt32, nullptr},
    {kCoreClass, false, "System", "Int16", nullptr, &W::System_Int16, nullptr},
    {kCoreClass, false, "System", "Boolean", nullptr, &W::System_Boolean, nullptr},
    {kCoreClass, false, "System", "MulticastDelegate", nullptr, &W::System_MulticastDelegate, nullptr},
    {kMethod, false, "NorvoEngine", "SetupCoroutine", "InvokeMember", nullptr, &W::SetupCoroutine_InvokeMember},
    {kMethod, false, "NorvoEngine", "SetupCoroutine", "InvokeStatic", nullptr, &W::SetupCoroutine_InvokeStatic},
    {kMethod, false, "NorvoEngine", "AttributeHelperEngine", "CheckIsEditorScript", nullptr,
     &W::AttributeHelperEngine_CheckIsEditorScript},
    {kMethod, false, "NorvoEngine", "StackTraceUtility", "ExtractStackTrace", nullptr,
     &W::StackTraceUtility_ExtractStackTrace},
    {kMethod, false, "NorvoEngine", "StackTraceUtility", "ExtractStringFromExceptionInternal", nullptr,
     &W::StackTraceUtility_ExtractStringFromExceptionInternal},
    {kMethod, false, "NorvoEngine", "StackTraceUtility", "PostprocessStacktrace", nullptr,
     &W::StackTraceUtility_PostprocessStacktrace},
    {kCoreMethod, false, "System.Collections", "IEnumerator", "MoveNext", nullptr,
     &W::System_Collections_IEnumerator_MoveNext},
    {kMethod, false, "NorvoEngine", "Application", "CallLogCallback", nullptr, &W::Application_CallLogCallback},
    {kCoreMethod, false, "System.Collections", "IEnumerator", "get_Current", nullptr,
     &W::System_Collections_IEnumerator_get_Current},
    {kCoreMethod, false, "System", "IDisposable", "Dispose", nullptr, &W::System_IDisposable_Dispose},
    {kMethod, false, "NorvoEngine", "AttributeHelperEngine", "GetRequiredComponents", nullptr,
     &W::AttributeHelperEngine_GetRequiredComponents},
    {kMethod, false, "NorvoEngine", "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion", nullptr,
     &W::AttributeHelperEngine_GetParentTypeDisallowingMultipleInclusion},
    {kMethod, false, "NorvoEngine", "GUIUtility", "BeginGUI", nullptr, &W::GUIUtility_BeginGUI},
    {kMethod, false, "NorvoEngine", "GUIUtility", "EndGUI", nullptr, &W::GUIUtility_EndGUI},
    {kMethod, false, "NorvoEngine", "GUIUtility", "EndGUIFromException", nullptr, &W::GUIUtility_EndGUIFromException},
    {kMethod, false, "NorvoEngine", "GUI", "CallWindowDelegate", nullptr, &W::GUI_CallWindowDelegate},
    {kMethod, false, "NorvoEngine", "Event", "Internal_MakeMasterEventCurrent", nullptr,
     &W::Event_Internal_MakeMasterEventCurrent},
    {kMethod, false, "NorvoEngine", "SendMouseEvents", "DoSendMouseEvents", nullptr,
     &W::SendMouseEvents_DoSendMouseEvents},
    {kMethod, false, "NorvoEngine", "StackTraceUtility", "SetProjectFolder", nullptr,
     &W::StackTraceUtility_SetProjectFolder},
    {kEnumClass, false, "", "", nullptr, &W::System_Enum, nullptr},
    {kSingleArrayClass, false, "", "", nullptr, &W::System_Single_Array, nullptr},
    {kClass, false, "NorvoEngine", "Gradient", nullptr, &W::Gradient, nullptr},
    {kClass, false, "NorvoEngine", "GradientColorKey", nullptr, &W::GradientColorKey, nullptr},
    {kClass, false, "NorvoEngine", "GradientAlphaKey", nullptr, &W::GradientAlphaKey, nullptr},
    {kClass, true, "NorvoEngine", "ProceduralPropertyDescription", nullptr, &W::ProceduralPropertyDescription, nullptr},
    {kClass, false, "NorvoEngine", "AnimatorStateInfo", nullptr, &W::AnimatorStateInfo, nullptr},
    {kClass, false, "NorvoEngine", "AnimatorTransitionInfo", nullptr, &W::AnimatorTransitionInfo, nullptr},
    {kClass, false, "NorvoEngine", "AnimationInfo", nullptr, &W::AnimationInfo, nullptr},
    {kClass, false, "NorvoEngine", "SkeletonBone", nullptr, &W::SkeletonBone, nullptr},
    {kClass, false, "NorvoEngine", "HumanBone", nullptr, &W::HumanBone, nullptr},
    {kClass, false, "NorvoEngine", "UIVertex", nullptr, &W::UIVertex, nullptr},
    {kClass, false, "NorvoEngine", "UICharInfo", nullptr, &W::UICharInfo, nullptr},
    {kClass, false, "NorvoEngine", "UILineInfo", nullptr, &W::UILineInfo, nullptr},
    {kClass, false, "NorvoEngine.SocialPlatforms.GameCenter", "GameCenterPlatform", nullptr, &W::GameCenterPlatform,
     nullptr},
    {kClass, false, "NorvoEngine.SocialPlatforms.GameCenter", "GcScoreData", nullptr, &W::GcScoreData, nullptr},
    {kClass, false, "NorvoEngine.SocialPlatforms.GameCenter", "GcAchievementData", nullptr, &W::GcAchievementData,
     nullptr},
    {kClass, false, "NorvoEngine.SocialPlatforms.GameCenter", "GcAchievementDescriptionData", nullptr,
     &W::GcAchievementDescriptionData, nullptr},
    {kClass, false, "NorvoEngine.SocialPlatforms.GameCenter", "GcUserProfileData", nullptr, &W::GcUserProfileData,
     nullptr},
    {kClass, true, "NorvoEngine", "WebCamDevice", nullptr, &W::WebCamDevice, nullptr},
    {kClass, false, "NorvoEngine", "Display", nullptr, &W::Display, nullptr},
    {kMethod, false, "NorvoEngine", "Display", "RecreateDisplayList", nullptr, &W::Display_RecreateDisplayList},
    {kMethod, false, "NorvoEngine", "Display", "FireDisplaysUpdated", nullptr, &W::Display_FireDisplaysUpdated},
    {kClass, true, "NorvoEngine", "ADBannerView", nullptr, &W::ADBannerView, nullptr},
    {kClass, true, "NorvoEngine", "ADInterstitialAd", nullptr, &W::ADInterstitialAd, nullptr},
    {kMethod, true, "NorvoEngine", "ADBannerView", "FireBannerWasClicked", nullptr,
     &W::ADBannerView_FireBannerWasClicked},
    {kMethod, true, "NorvoEngine", "ADBannerView", "FireBannerWasLoaded", nullptr,
     &W::ADBannerView_FireBannerWasLoaded},
    {kMethod, true, "NorvoEngine", "ADInterstitialAd", "FireInterstitialWasLoaded", nullptr,
     &W::ADInterstitialAd_FireInterstitialWasLoaded},
    {kClass, true, "NorvoEngine", "LocalNotification", nullptr, &W::LocalNotification, nullptr},
    {kClass, true, "NorvoEngine", "RemoteNotification", nullptr, &W::RemoteNotification, nullptr},
    {kMethod, true, "NorvoEngine", "Canvas", "SendWillRenderCanvases", nullptr, &W::Canvas_SendWillRenderCanvases},
    {kMethod, true, "NorvoEngine", "RectTransform", "SendReapplyDrivenProperties", nullptr,
     &W::RectTransform_SendReapplyDrivenProperties},
};

const char* AssemblyFor(EntryKind kind)
{
    return (kind == kCoreClass || kind == kCoreMethod) ? "mscorlib.dll" : "NorvoEngine.dll";
}
} // namespace

void FillWellKnownScriptingClasses(ScriptingAssemblies& assemblies, WellKnownScriptingClasses& record)
{
    static std::atomic<unsigned> s_Generation{0};
    record.generation = ++s_Generation;
    for (const Entry& entry : kEntries)
    {
        const char* assembly = AssemblyFor(entry.kind);
        switch (entry.kind)
        {
        case kClass:
        case kCoreClass:
        {
            ScriptingClass* klass = assemblies.FindClass(assembly, entry.nameSpace, entry.className);
            if (!klass && !entry.optional)
                NORVO_ERROR(Format("Unable to find type [%s]%s.%s", assembly, entry.nameSpace, entry.className));
            record.*entry.klass = klass;
            break;
        }
        case kEngineClass:
            record.*entry.klass = GetEngineClassInNamespace(entry.className, entry.nameSpace, entry.optional);
            break;
        case kMethod:
        case kCoreMethod:
        {
            ScriptingClass* klass = assemblies.FindClass(assembly, entry.nameSpace, entry.className);
            ScriptingMethod method =
                klass ? Scripting::FindMethodInHierarchy(klass, entry.methodName, 0) : Scripting::kEmptyScriptingMethod;
            if (method.IsNull() && !entry.optional)
                NORVO_ERROR(Format("Unable to find method %s in [%s]%s.%s", entry.methodName, assembly, entry.nameSpace,
                                   entry.className));
            record.*entry.method = method;
            break;
        }
        case kEnumClass:
            record.*entry.klass = mono_get_enum_class();
            break;
        case kSingleArrayClass:
            record.*entry.klass = record.System_Single ? mono_array_class_get(record.System_Single, 1) : nullptr;
            break;
        }
    }
}
