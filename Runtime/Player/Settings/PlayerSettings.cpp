/*
 * Loads the project-wide player options in a fixed field order and answers questions about
 * orientation, colour space and the default cursor from them. Transfer moves the fields between
 * object and data, CheckConsistency bounds two of them, and AwakeFromLoad sets the cursor if a
 * graphics device exists by then. Graphics and cursor work goes through the function pointers of
 * PlayerSettingsHooks, which are tested for null first, so the settings can load before those are
 * filled. The free functions fetch the object from its manager-context slot.
 */
#include "Runtime/Player/Settings/PlayerSettings.h"

#include <algorithm>

#include "Runtime/Foundation/Log/LogAssert.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Objects/Managers/ManagerContext.h"
#include "Runtime/Objects/Serialize/FieldRenameRegistry.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/Player/Settings/PlayerSettingsHooks.h"
#include "Runtime/Player/Settings/QualitySettings.h"

NORVO_IMPLEMENT_OBJECT_CLASS(PlayerSettings)

template <class TransferFunction> void AspectRatios::Transfer(TransferFunction& transfer)
{
    // The order and the names are both part of the stored data. Align then pads after the five
    // flags, so that the field following this struct starts on a boundary.
    transfer.Transfer(allowed[k4by3], "4:3");
    transfer.Transfer(allowed[k5by4], "5:4");
    transfer.Transfer(allowed[k16by10], "16:10");
    transfer.Transfer(allowed[k16by9], "16:9");
    transfer.Transfer(allowed[kOthers], "Others");
    transfer.Align();
}

// The template is defined in a source file, so a transfer type used from elsewhere needs its own
// instantiation line here.
template void AspectRatios::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);
template void AspectRatios::Transfer<StreamedBinaryRead>(StreamedBinaryRead&);
template void AspectRatios::Transfer<StreamedBinaryWrite>(StreamedBinaryWrite&);
template void AspectRatios::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);

PlayerSettings::PlayerSettings(MemLabel label) : GlobalGameManager(label) {}

PlayerSettings::~PlayerSettings() = default;

template <class TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // The order of these calls is the data layout: adding, dropping or moving one shifts whatever
    // follows it in a binary stream. The Align calls belong to that layout too.
    TRANSFER(AndroidProfiler);
    transfer.Align();
    TRANSFER(defaultScreenOrientation);
    TRANSFER(targetDevice);
    TRANSFER(targetGlesGraphics);
    TRANSFER(targetIOSGraphics);
    // Data from older tools names Metal 9000.
    if (targetIOSGraphics == 9000)
        targetIOSGraphics = 4;
    // The renumbering below runs on every transfer, not just on reads. Its results, 0 and 6, are
    // not renumbered again, so repeated passes leave a converted value alone.
    TRANSFER(targetResolution);
    // Older resolution numbering: 2 is native (now 0) and 1 the one now numbered 6.
    if (targetResolution == 2)
        targetResolution = 0;
    else if (targetResolution == 1)
        targetResolution = 6;
    TRANSFER(accelerometerFrequency);
    transfer.Align();
    TRANSFER(companyName);
    TRANSFER(productName);
    TRANSFER(defaultCursor);
    TRANSFER(cursorHotspot);
    TRANSFER(defaultScreenWidth);
    TRANSFER(defaultScreenHeight);
    TRANSFER(defaultScreenWidthWeb);
    TRANSFER(defaultScreenHeightWeb);
    TRANSFER(m_RenderingPath);
    TRANSFER(m_MobileRenderingPath);
    TRANSFER(m_ActiveColorSpace);
    TRANSFER(m_MTRendering);
    TRANSFER(m_MobileMTRendering);
    TRANSFER(m_UseDX11);
    TRANSFER(m_Stereoscopic3D);
    transfer.Align();
    TRANSFER(iosShowActivityIndicatorOnLoading);
    TRANSFER(androidShowActivityIndicatorOnLoading);
    TRANSFER(displayResolutionDialog);
    TRANSFER(allowedAutorotateToPortrait);
    TRANSFER(allowedAutorotateToPortraitUpsideDown);
    TRANSFER(allowedAutorotateToLandscapeRight);
    TRANSFER(allowedAutorotateToLandscapeLeft);
    TRANSFER(useOSAutorotation);
    TRANSFER(use32BitDisplayBuffer);
    TRANSFER(use24BitDepthBuffer);
    transfer.Align();
    TRANSFER(defaultIsFullScreen);
    TRANSFER(defaultIsNativeResolution);
    TRANSFER(runInBackground);
    TRANSFER(captureSingleScreen);
    // These two serialized names contain spaces, so they cannot be taken from the member name and
    // are spelled out.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    TRANSFER(enableHWStatistics);
    TRANSFER(usePlayerLog);
    TRANSFER(stripPhysics);
    TRANSFER(forceSingleInstance);
    TRANSFER(resizableWindow);
    TRANSFER(useMacAppStoreValidation);
    TRANSFER(gpuSkinning);
    TRANSFER(xboxPIXTextureCapture);
    TRANSFER(xboxEnableAvatar);
    TRANSFER(xboxEnableKinect);
    TRANSFER(xboxEnableKinectAutoTracking);
    TRANSFER(xboxEnableFitness);
    TRANSFER(visibleInBackground);
    transfer.Align();
    TRANSFER(macFullscreenMode);
    TRANSFER(d3d9FullscreenMode);
    TRANSFER(d3d11ForceExclusiveMode);
    transfer.Align();
    TRANSFER(xboxSpeechDB);
    TRANSFER(xboxEnableHeadOrientation);
    TRANSFER(xboxEnableGuest);
    transfer.Align();
    TRANSFER(videoMemoryForVertexBuffers);
    TRANSFER(m_SupportedAspectRatios);
    TRANSFER(iPhoneBundleIdentifier);
    TRANSFER(metroEnableIndependentInputSource);
    TRANSFER(metroEnableLowLatencyPresentationAPI);
    transfer.Align();
}

NORVO_IMPLEMENT_TRANSFER(PlayerSettings)

void PlayerSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // A loaded -1 becomes 0 and a 7 becomes 2.
    m_RenderingPath = std::min(std::max(m_RenderingPath, 0), 2);
    m_ActiveColorSpace = std::min(std::max(m_ActiveColorSpace, 0), 1);
}

void PlayerSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // At start-up no device exists yet; the graphics-initialise callback sets the cursor then.
    const PlayerSettingsHooks& hooks = GetPlayerSettingsHooks();
    // The pointer is tested before the call, and a missing hook counts as no device.
    if ((mode == 1 || mode == 2) && hooks.hasGfxDevice && hooks.hasGfxDevice())
        ApplyDefaultCursor();
}

void PlayerSettings::ApplyDefaultCursor()
{
    const PlayerSettingsHooks& hooks = GetPlayerSettingsHooks();
    if (!hooks.setDefaultCursor)
        return;
    // Looked up afresh on each call. A reference that yields no object leaves the current cursor
    // as it is.
    Object* texture = PPtrDereference(defaultCursor.GetInstanceID());
    if (texture)
        hooks.setDefaultCursor(texture, cursorHotspot.x, cursorHotspot.y);
}

bool PlayerSettings::GetAutoRotationAllowed(int index) const
{
    // The indices follow the defaultScreenOrientation numbering, with landscape right at 2 and
    // landscape left at 3. GetAutoRotationMask puts the two landscapes the other way round, so 1
    // << index is not their mask bit.
    switch (index)
    {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        NORVO_ERROR("orientation out of range");
        return false;
    }
}

int PlayerSettings::GetActiveColorSpace() const
{
    const PlayerSettingsHooks& hooks = GetPlayerSettingsHooks();
    // A missing hook counts as no linear support: a project set to 1 still gets 0 until the hook
    // is installed.
    bool linear = hooks.supportsLinearRendering && hooks.supportsLinearRendering();
    return linear ? m_ActiveColorSpace : 0;
}

int PlayerSettings::GetStartupOrientationRequest() const
{
    // Not simply the value plus one: portrait 0 gives 1 and upside down 1 gives 2, but landscape
    // right 2 gives 4 and landscape left 3 gives 3.
    switch (defaultScreenOrientation)
    {
    case kPortrait:
        return 1;
    case kPortraitUpsideDown:
        return 2;
    case kLandscapeRight:
        return 4;
    case kLandscapeLeft:
        return 3;
    case kAutoRotation:
        return 5;
    default:
        return 0;
    }
}

int PlayerSettings::GetAutoRotationMask() const
{
    // Portrait and landscape left together give 1 | 4 = 5; all four give 15.
    return (allowedAutorotateToPortrait ? 1 : 0) | (allowedAutorotateToPortraitUpsideDown ? 2 : 0) |
           (allowedAutorotateToLandscapeLeft ? 4 : 0) | (allowedAutorotateToLandscapeRight ? 8 : 0);
}

void PlayerSettings::PostInitializeClass()
{
    RegisterFieldRename("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldRename("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
}

void PlayerSettings::InitializeClassGraphics()
{
    // Covers settings that were loaded before the device existed, for which AwakeFromLoad skipped
    // the cursor.
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        settings->ApplyDefaultCursor();
}

PlayerSettings& GetPlayerSettings()
{
    return static_cast<PlayerSettings&>(GetManagerFromContext(ManagerContext::kPlayerSettings));
}

PlayerSettings* GetPlayerSettingsPtr()
{
    return static_cast<PlayerSettings*>(GetManagerPtrFromContext(ManagerContext::kPlayerSettings));
}

int QueryPlayerSettingsActiveColorSpace()
{
    // The -1 keeps "no settings loaded" distinct from 0, which means gamma.
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings ? settings->GetActiveColorSpace() : -1;
}

void RegisterPlayerAndQualitySettingsClasses()
{
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(PlayerSettings, nullptr, &PlayerSettings::PostInitializeClass, nullptr);
    NORVO_REGISTER_CLASS(QualitySettings);
}
