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
    kEditorExtension = 18,
    kCamera = 20,
    kRenderer = 25,
    kTexture2D = 28,
    kGraphicsSettings = 30,
    kMesh = 43,
    kQualitySettings = 47,
    kTextAsset = 49,
    kRigidbody2D = 50,
    kRigidbody = 54,
    kTagManager = 78,
    kAnimator = 95,
    kDelayedCallManager = 98,
    kAnimation = 111,
    kMonoBehaviour = 114,
    kMonoScript = 115,
    kMonoManager = 116,
    kPlayerSettings = 129,
    kNamedObject = 130,
    kBuildSettings = 141,
    kAssetBundle = 142,
    kTerrainData = 156,
    kCanvas = 223,
    kRectTransform = 224,
};

// Transform and RectTransform: the two classes that can be a game object's transform.
inline bool IsTransform(int classID)
{
    return classID == kTransform || classID == kRectTransform;
}
} // namespace ClassID
