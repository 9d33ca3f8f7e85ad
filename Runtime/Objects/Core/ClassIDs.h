#pragma once
// Class ids of the engine classes by name: the one home of these numbers. Each class's declaration
// takes its id from here, and so does code that tests for a class it cannot include (one living in a
// higher library, or not built yet). Ids are part of the file formats and never change.
namespace ClassID
{
enum : int
{
    kObject = 0,
    kGameObject = 1,
    kComponent = 2,
    kLevelGameManager = 3,
    kTransform = 4,
    kTimeManager = 5,
    kGlobalGameManager = 6,
    kBehaviour = 8,
    kGameManager = 9,
    kInputManager = 13,
    kPipeline = 17,
    kEditorExtension = 18,
    kCamera = 20,
    kMaterial = 21,
    kMeshRenderer = 23,
    kRenderer = 25,
    kTexture = 27,
    kTexture2D = 28,
    kGraphicsSettings = 30,
    kMeshFilter = 33,
    kMesh = 43,
    kQualitySettings = 47,
    kShader = 48,
    kTextAsset = 49,
    kRigidbody2D = 50,
    kCollider2D = 53,
    kRigidbody = 54,
    kCollider = 56,
    kHingeJoint = 59,
    kMeshCollider = 64,
    kBoxCollider = 65,
    kComputeShader = 72,
    kConstantForce = 75,
    kTagManager = 78,
    kAudioSource = 82,
    kRenderTexture = 84,
    kParticleEmitter = 88,
    kCubemap = 89,
    kScriptMapper = 94,
    kAnimator = 95,
    kDelayedCallManager = 98,
    kLight = 108,
    kAnimation = 111,
    kMonoBehaviour = 114,
    kMonoScript = 115,
    kMonoManager = 116,
    kTexture3D = 117,
    kFont = 128,
    kPlayerSettings = 129,
    kNamedObject = 130,
    kGUITexture = 131,
    kGUIText = 132,
    kGUIElement = 133,
    kBuildSettings = 141,
    kAssetBundle = 142,
    kResourceManager = 147,
    kNetworkView = 148,
    kNetworkManager = 149,
    kPreloadData = 150,
    kTerrainData = 156,
    kLightmapSettings = 157,
    kWebCamTexture = 158,
    kSparseTexture = 171,
    kProceduralTexture = 186,
    kParticleSystem = 198,
    kLightProbeGroup = 220,
    kCanvas = 223,
    kRectTransform = 224,
};

// Transform and RectTransform: the two classes that can be a game object's transform.
inline bool IsTransform(int classID)
{
    return classID == kTransform || classID == kRectTransform;
}
} // namespace ClassID
