#pragma once
// The player settings (class id 129, "PlayerSettings", manager-context slot 0): project-wide player
// options read from "mainData" at start-up. The player never writes them back; a few managed setters
// change values in memory. Many fields serve other platforms only: they are kept and transferred so the
// data loads, and nothing acts on them. Main thread only.
#include <string>

#include "Runtime/Foundation/Math/Vector2f.h"
#include "Runtime/Objects/Core/PPtr.h"
#include "Runtime/Objects/Managers/GameManager.h"
#include "Runtime/Player/Settings/AspectRatios.h"

// The class the default cursor refers to (texture classes live above the player). Only its class id and
// serialized name are used here; the reference is dereferenced as a plain object.
struct DefaultCursorTextureClass
{
    static constexpr int kClassID = ClassID::kTexture2D;
    static const char* GetClassStringStatic() { return "Texture2D"; }
};

class PlayerSettings : public GlobalGameManager
{
    NORVO_DECLARE_OBJECT_CLASS(PlayerSettings, ClassID::kPlayerSettings, GlobalGameManager)
    NORVO_DECLARE_TRANSFER()

  public:
    // "defaultScreenOrientation" values.
    enum
    {
        kPortrait = 0,
        kPortraitUpsideDown = 1,
        kLandscapeRight = 2,
        kLandscapeLeft = 3,
        kAutoRotation = 4,
    };

    explicit PlayerSettings(MemLabel label);
    ~PlayerSettings() override;

    // Sets the default cursor, for modes 1 and 2 and only while a graphics device exists.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Clamps "m_RenderingPath" to 0..2 and "m_ActiveColorSpace" to 0..1.
    void CheckConsistency() override;

    // Index 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left; any other index is
    // reported and answers false.
    bool GetAutoRotationAllowed(int index) const;
    // "m_ActiveColorSpace" when linear rendering is supported, else 0 (gamma).
    int GetActiveColorSpace() const;
    int GetDesiredColorSpace() const { return m_ActiveColorSpace; }
    int GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    // -1 lets every rendering API be tried; otherwise the highest allowed level (2, 3 or 4).
    bool IsRenderingAPIAllowed(int level) const { return targetIOSGraphics == -1 || targetIOSGraphics >= level; }
    // The orientation request of "defaultScreenOrientation" (1 to 5), 0 for none.
    int GetStartupOrientationRequest() const;
    // The auto-rotation mask of fields 26 to 29: portrait 1, upside down 2, landscape left 4, right 8.
    int GetAutoRotationMask() const;
    // Sets the default cursor from "defaultCursor" when it names an object.
    void ApplyDefaultCursor();

    // Serialized fields, in order (names are the serialized names).
    bool AndroidProfiler = false;
    int defaultScreenOrientation = kAutoRotation;
    int targetDevice = 2;
    int targetGlesGraphics = 1;
    int targetIOSGraphics = -1;
    int targetResolution = 0;
    int accelerometerFrequency = 60;
    std::string companyName;
    std::string productName;
    PPtr<DefaultCursorTextureClass> defaultCursor;
    Vector2f cursorHotspot;
    int defaultScreenWidth = 1024;
    int defaultScreenHeight = 768;
    int defaultScreenWidthWeb = 960;
    int defaultScreenHeightWeb = 600;
    int m_RenderingPath = 1;
    int m_MobileRenderingPath = 1;
    int m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_MobileMTRendering = false;
    bool m_UseDX11 = true;
    bool m_Stereoscopic3D = false;
    int iosShowActivityIndicatorOnLoading = -1;
    int androidShowActivityIndicatorOnLoading = -1;
    int displayResolutionDialog = 1;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = true;
    bool defaultIsFullScreen = true;
    bool defaultIsNativeResolution = true;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;      // "Override IPod Music"
    bool prepareIOSForRecording = false; // "Prepare IOS For Recording"
    bool enableHWStatistics = true;
    bool usePlayerLog = true;
    bool stripPhysics = false;
    bool forceSingleInstance = false;
    bool resizableWindow = false;
    bool useMacAppStoreValidation = false;
    bool gpuSkinning = false;
    bool xboxPIXTextureCapture = false;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    bool xboxEnableFitness = false;
    bool visibleInBackground = false;
    int macFullscreenMode = 2;
    int d3d9FullscreenMode = 1;
    bool d3d11ForceExclusiveMode = false;
    uint32_t xboxSpeechDB = 0;
    bool xboxEnableHeadOrientation = false;
    bool xboxEnableGuest = false;
    int videoMemoryForVertexBuffers = 0;
    AspectRatios m_SupportedAspectRatios;
    std::string iPhoneBundleIdentifier = "com.Company.ProductName";
    bool metroEnableIndependentInputSource = false;
    bool metroEnableLowLatencyPresentationAPI = false;

    // In memory only, never serialized; nothing in the player sets them.
    std::string absoluteURL;
    std::string srcValue;

    // Class callbacks: post-initialise records the former names of the two web screen sizes;
    // graphics-initialise (run by engine graphics start-up) sets the default cursor of a loaded object.
    static void PostInitializeClass();
    static void InitializeClassGraphics();
};

// The manager of slot 0; GetPlayerSettingsPtr is null while none is loaded.
PlayerSettings& GetPlayerSettings();
PlayerSettings* GetPlayerSettingsPtr();
// The colour-space query installed into the foundation library: -1 while no player settings exist.
int QueryPlayerSettingsActiveColorSpace();

// Registers PlayerSettings and QualitySettings (each after its base) with their class callbacks, and
// installs the colour-space query.
void RegisterPlayerAndQualitySettingsClasses();
