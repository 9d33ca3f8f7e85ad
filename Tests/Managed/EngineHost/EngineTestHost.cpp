// Runs an NUnit 2.6 test assembly of the engine API inside a started engine: the player's start-up on a
// data folder (its "mainData" and "Managed/NorvoEngine.dll"), then nunit-console on the main thread, so
// the tests create game objects, run frames and read the log as scripts in the player would.
//   norvo_engine_test_host <data folder> <tests.dll>
// The exit code is nunit-console's: the number of failed tests (negative for a runner or start error).
// Test-only internal calls: NorvoTests.Frames::Run (frames on a clock the tests advance),
// NorvoTests.Registry::Names (every registered internal-call name), NorvoTests.Window::Tap (a touch on the window),
// NorvoTests.PlatformObjects::MakeError, ::MakeNotification and ::References (objects a plug-in hands out),
// NorvoTests.GUIFonts::DefaultFontID (the GUI's native default font), NorvoTests.ActivityIndicator::Shown,
// NorvoTests.DeviceInput::Touch, ::TwoTouches, ::Fingers, ::Step, ::Mouse, ::Key and ::Accelerate (fingers, the
// pointer, a key and an accelerometer sample of the platform), NorvoTests.Pointer::Down and ::Up (the primary pointer,
// as a touch simulates it), NorvoTests.ResourceEntries::Add (an object stored in the resources container
// under a path), NorvoTests.Graphics::Start (an OpenGL ES 2 device on a headless context, with the built-in
// textures, for tests that upload, read back or batch canvases), ::Clear (fills the active render target) and
// ::Detach/::Reattach (no device meanwhile), NorvoTests.LightProbeSets::MakeTetrahedron (a small baked probe set),
// NorvoTests.Prefs::UseFile and ::FileHolds (the preferences in a file of the test's own, and what that file holds),
// the test bundles, the test cameras the on-screen keyboard (TestKeyboard.h), the gizmo lines (TestGizmos.h), the
// legacy animation bindings' names (TestLegacyAnimation.h), the animator controllers (TestAnimator.h), the image
// effects' device limits and temporaries (TestImageEffects.h), procedural materials (TestProceduralMaterials.h),
// the network manager's peer shutdowns (TestNetwork.h), a terrain's native neighbours (TestTerrainNeighbors.h),
// a navigation mesh (TestNavigationScene.h) and the log capture. The local cloud behind the cloud plug-in's functions:
// TestLocalCloud.h.
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/EngineAssembly.h"
#include "Classes/Norvo/EntryPoints/ObjectNatives.h"
#include "Classes/Norvo/Video/FullScreenMovie.h"
#include "Classes/ScriptingModules.h"
#include "Classes/ShellMediaInstall.h"
#include "Classes/UI/ActivityIndicator.h"
#include "Platform/UIKit/TouchBatch.h"
#include "Platform/URLLoading/URLConnection.h"
#include "Runtime/Bindings/AsyncOperationWrapper.h"
#include "Runtime/Bindings/BindingFrame.h"
#include "Runtime/CameraRendering/Lighting/LightProbes.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Foundation/Files/ApplicationPaths.h"
#include "Runtime/Foundation/Utility/CommandLine.h"
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"
#include "Runtime/GfxDevices/GfxDevice.h"
#include "Runtime/GfxDevices/GfxDeviceCreation.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceTypes.h"
#include "Runtime/GfxDevices/GfxThreadableDevice.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Runtime/IMGUI/GUIDrawingResources.h"
#include "Runtime/IMGUI/GUIEventQueue.h"
#include "Runtime/Mono/Embedding/InternalCallRegistry.h"
#include "Runtime/Mono/Embedding/ManagedWrapper.h"
#include "Runtime/Mono/Embedding/MonoApi.h"
#include "Runtime/Mono/Embedding/ScriptingRuntime.h"
#include "Runtime/Mono/Embedding/ScriptingUtility.h"
#include "Runtime/Mono/Embedding/WellKnownScriptingClasses.h"
#include "Runtime/Mono/ScriptClasses/Coroutine.h"
#include "Runtime/Mono/ScriptClasses/MonoClasses.h"
#include "Runtime/Mono/ScriptClasses/MonoManager.h"
#include "Runtime/Mono/Serialization/BuiltinValues/ScriptBuiltinValues.h"
#include "Runtime/Objects/Core/Object.h"
#include "Runtime/Objects/Core/ScriptingShims.h"
#include "Runtime/PlatformIOS/GameCenter/GameCenterState.h"
#include "Runtime/PlatformIOS/PluginMessageQueue.h"
#include "Runtime/PlatformIOS/ScreenManagerIPhone.h"
#include "Runtime/PlatformIOS/ScreenStateIPhone.h"
#include "Runtime/Player/Input/AccelerationInput.h"
#include "Runtime/Player/Input/InputManager.h"
#include "Runtime/Player/Input/KeyNames.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Prefs/PlayerPrefs.h"
#include "Runtime/Player/Prefs/UserDefaults.h"
#include "Runtime/Player/Resources/ResourceManager.h"
#include "Runtime/Player/Services/ScriptingServices.h"
#include "Runtime/Player/Startup/EngineShutdown.h"
#include "Runtime/Player/Startup/EngineStartup.h"
#include "Runtime/Player/Startup/PlayerFrame.h"
#include "Runtime/Player/Startup/PlayerPause.h"
#include "Runtime/Player/Startup/RuntimeStatic.h"
#include "Runtime/Player/Startup/ScriptingStartup.h"
#include "Runtime/Player/Time/TimeManager.h"
#include "Runtime/Shading/Shader.h"
#include "Runtime/TexturesText/Builtin/BuiltinTextures.h"
#include "Runtime/TexturesText/Fonts/Font.h"
#include "Runtime/TexturesText/Screen/ScreenManager.h"
#include "Tests/Managed/EngineHost/TestAnimator.h"
#include "Tests/Managed/EngineHost/TestBundles.h"
#include "Tests/Managed/EngineHost/TestCameras.h"
#include "Tests/Managed/EngineHost/TestGizmos.h"
#include "Tests/Managed/EngineHost/TestImageEffects.h"
#include "Tests/Managed/EngineHost/TestKeyboard.h"
#include "Tests/Managed/EngineHost/TestLegacyAnimation.h"
#include "Tests/Managed/EngineHost/TestLocalCloud.h"
#include "Tests/Managed/EngineHost/TestNavigationScene.h"
#include "Tests/Managed/EngineHost/TestNetwork.h"
#include "Tests/Managed/EngineHost/TestProceduralMaterials.h"
#include "Tests/Managed/EngineHost/TestTerrainNeighbors.h"
#include "Tests/Support/GLES/HeadlessGLContext.h"
#include "Tests/Support/NUnitHost/NUnitConsoleHost.h"

namespace
{
std::string s_TestAssembly;
void (*s_RegisterApplicationClasses)() = nullptr;
double s_Clock = 0.0;

double TestClock()
{
    return s_Clock;
}

// Each frame first advances the clock by `seconds`.
void FramesRun(int count, float seconds)
{
    for (int i = 0; i < count; ++i)
    {
        s_Clock += seconds;
        // Web transfers move between frames, as the shell's frame tick moves them.
        URLLoadingPoll();
        // The shell's loop moves its media work (deferred starts, movie clocks) whether or not the
        // engine is paused.
        ShellMediaTick(s_Clock);
        TestKeyboardFrame();
        PlayerRunFrameUntilQuit();
    }
}

// One finger put down and lifted on the window: the shell gives the window's touches to a shown movie first.
void WindowTap()
{
    static int finger;
    UITouchBatch batch;
    batch.touches.resize(1);
    batch.touches[0].touch = &finger;
    batch.allTouches.push_back(&finger);
    FullScreenMovieHandlesTouches(batch);
    batch.touches[0].phase = 3;
    FullScreenMovieHandlesTouches(batch);
}

// Fingers the host can put on the glass at once: more than the UI's five, so a test can offer one too many.
const int kMaxHostFingers = 8;

// Fingers of the shell at points of a 320 x 480 main view, all on the glass in one event, then an input
// frame step, so the touch snapshot scripts read holds them at once.
void DeliverTouches(const int* fingerIds, const int* phases, const Vector2f* points, int count)
{
    static int fingers[kMaxHostFingers];
    PlatformTouch touches[kMaxHostFingers];
    const void* all[kMaxHostFingers];
    for (int i = 0; i < count; ++i)
    {
        PlatformTouch& touch = touches[i];
        touch.touch = &fingers[fingerIds[i] % kMaxHostFingers];
        touch.phase = phases[i];
        touch.tapCount = 1;
        touch.viewBounds = Vector2f(320.0f, 480.0f);
        touch.location = touch.previousLocation = points[i];
        touch.mainLocation = touch.mainPreviousLocation = points[i];
        all[i] = touch.touch;
    }
    TouchScreenGeometry geometry;
    geometry.mainViewBounds = Vector2f(320.0f, 480.0f);
    geometry.screenWidth = 320;
    geometry.screenHeight = 480;
    ProcessTouchEvents(touches, count, all, count, geometry);
    InputFrameStep();
}

void DeviceInputTouch(int finger, int phase, float x, float y)
{
    const Vector2f point(x, y);
    DeliverTouches(&finger, &phase, &point, 1);
}

// Fingers 0 and 1 together, each with its own phase and place.
void DeviceInputTwoTouches(int phase0, float x0, float y0, int phase1, float x1, float y1)
{
    const int fingers[] = {0, 1};
    const int phases[] = {phase0, phase1};
    const Vector2f points[] = {Vector2f(x0, y0), Vector2f(x1, y1)};
    DeliverTouches(fingers, phases, points, 2);
}

// Fingers 0 to count - 1 in one phase, on a row from (x, y) in steps of step points to the right.
void DeviceInputFingers(int count, int phase, float x, float y, float step)
{
    int fingers[kMaxHostFingers], phases[kMaxHostFingers];
    Vector2f points[kMaxHostFingers];
    count = count < 0 ? 0 : (count > kMaxHostFingers ? kMaxHostFingers : count);
    for (int i = 0; i < count; ++i)
    {
        fingers[i] = i;
        phases[i] = phase;
        points[i] = Vector2f(x + step * float(i), y);
    }
    DeliverTouches(fingers, phases, points, count);
}

// Platform objects as a plug-in would hand them to scripts, with the plug-in's one reference.
void* PlatformObjectsMakeError(int code, ScriptingString* description, ScriptingString* reason)
{
    PlatformError* error = new PlatformError;
    error->code = code;
    error->localizedDescription = MonoStringToCpp(description);
    error->localizedFailureReason = MonoStringToCpp(reason);
    return error;
}

void* PlatformObjectsMakeNotification(ScriptingString* name)
{
    PlatformNotification* notification = new PlatformNotification;
    notification->name = MonoStringToCpp(name);
    return notification;
}

int PlatformObjectsReferences(void* object)
{
    return object ? static_cast<PlatformObject*>(object)->references.load() : 0;
}

MonoBoolean ActivityIndicatorShown()
{
    return IsActivityIndicatorShown();
}

// An input frame step without fingers: finished touches leave the snapshot.
void DeviceInputStep()
{
    ProcessTouchEvents(nullptr, 0, nullptr, 0, TouchScreenGeometry());
    InputFrameStep();
}

// The mouse pointer at screen pixels (origin bottom left), as a pointing device reports it.
void DeviceInputMouse(float x, float y)
{
    GetInputManager().SetMousePosition(Vector2f(x, y));
}

// A key held down or let go, as a hardware keyboard reports it; held keys stay held across frames.
void DeviceInputKey(int code, MonoBoolean pressed)
{
    GetInputManager().SetKeyState(code, pressed != 0);
}

// The primary pointer pressed at (x, y) screen pixels: the next frame's scripts see it go down; it stays
// held until Up.
void PointerDown(float x, float y)
{
    InputManager& input = GetInputManager();
    input.SetMousePosition(Vector2f(x, y));
    input.SetKeyState(kMouseButtonKeyCodeBase, true);
}

void PointerUp()
{
    GetInputManager().SetKeyState(kMouseButtonKeyCodeBase, false);
}

// An accelerometer sample as the motion manager's queue delivers it.
void DeviceInputAccelerate(float x, float y, float z, double timestamp)
{
    AddAccelerationEvent(x, y, z, timestamp);
}

// A camera or microphone request of the engine's own authorization manager (the one the built-in dialog
// answers); no platform prompt is involved.
MonoBoolean AuthorizationRequest(int modes)
{
    return GetUserAuthorizationManager().RequestAuthorization(modes, nullptr);
}

int AuthorizationPendingModes()
{
    return GetUserAuthorizationManager().GetPendingModes();
}

int AuthorizationGrantedModes()
{
    return GetUserAuthorizationManager().GetGrantedModes();
}

void AuthorizationReset()
{
    GetUserAuthorizationManager().Reset();
}

// A GUI event for the next frame's input pass, as the platform layer queues touches.
void GUIEventsPush(int type, float x, float y)
{
    InputEvent event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    event.pressure = 1.0f;
    event.clickCount = 1;
    GetGUIEventQueue().Push(event);
}

// The handheld screen reporting its density as `dpi`, or as the device tables answer for a negative `dpi`.
class DensityScreenManager : public ScreenManagerIPhone
{
  public:
    explicit DensityScreenManager(float dpi) : m_Dpi(dpi) {}
    float GetDPI() const override { return m_Dpi; }

  private:
    float m_Dpi;
};

void ScreenDensityReport(float dpi)
{
    if (dpi < 0.0f)
        SetScreenManager(new ScreenManagerIPhone);
    else
        SetScreenManager(new DensityScreenManager(dpi));
}

// A key press for the next frame's GUI queue, as the window queues its editing keys.
// The instance id of the font styles without their own draw with (0 for none).
int GUIFontsDefaultFontID()
{
    Font* font = GetGUIDefaultFont();
    return font ? font->GetInstanceID() : 0;
}

// The screen size scripts read (Screen.width, Screen.height).
void WindowSetScreenSize(int width, int height)
{
    SetScreenRenderingSize(width, height);
}

// The window the cameras map their viewports onto, as the shell sets it.
void WindowResize(int width, int height)
{
    GetRenderManager().SetWindowRect(Rectf(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)));
}

// What scripts asked the screen for and the next frame carries out (-1: nothing asked).
void WindowRequested(int* width, int* height, int* orientation)
{
    const ScreenManager::PendingResolution& pending = GetScreenManager().GetPendingResolution();
    *width = pending.width;
    *height = pending.height;
    *orientation = GetScreenManager().GetRequestedOrientation();
}

ScriptingArray* RegistryNames()
{
    const std::vector<std::string>& names = Scripting::GetRegisteredInternalCallNames();
    ScriptingArray* array =
        Scripting::CreateArray(GetMonoManager().GetWellKnown().System_String, sizeof(void*), names.size());
    for (size_t i = 0; i < names.size(); ++i)
        Scripting::SetArrayObjectElement(
            array, i, reinterpret_cast<ScriptingObject*>(Scripting::StringToManaged(names[i].c_str())));
    return array;
}

// The preferences move to a file of the test's own (empty: back to the default file); what was not
// written out stays behind, as when the process ends.
void PrefsUseFile(ScriptingString* path)
{
    UserDefaults::ResetStandard(MonoStringToCpp(path));
}

// Whether the preferences' file on disk, not the store in memory, holds the key.
MonoBoolean PrefsFileHolds(ScriptingString* key)
{
    UserDefaults written(UserDefaults::Standard().GetPath());
    return written.HasValue(PlayerPrefsKeyToPlatformKey(MonoStringToCpp(key)));
}

// The path is stored as given, so a test writes it in lower case as the build does.
bool ResourceEntriesAdd(ScriptingString* path, ScriptingObject* object)
{
    ResourceManager* resources = GetResourceManagerPtr();
    if (!resources)
        return false;
    resources->AddEntry(MonoStringToCpp(path), ScriptingObjectToPPtr(object));
    return true;
}

// A fresh local Game Center whose leaderboards are the given categories.
void GameCenterSetupUseBoards(ScriptingArray* categories)
{
    LocalGameCenter::Setup setup;
    for (size_t i = 0; i < Scripting::GetArrayLength(categories); ++i)
        setup.leaderboardTitles[MonoStringToCpp(
            reinterpret_cast<ScriptingString*>(Scripting::GetArrayObjectElement(categories, i)))] = "Board";
    GameCenterState::Install(setup);
}

// The device stays until the host ends; a second call answers whether the first made one.
bool GraphicsStart()
{
    if (IsGfxDevice())
        return true;
    if (!HeadlessGLContext::Get().Valid())
        return false;
    GfxDevice* device = CreateRealGfxDevice(kGfxRendererOpenGLES20, false);
    if (!device)
        return false;
    SetGfxDevice(device);
    GetGraphicsCaps().ComputeDerivedCaps();
    // Shaders loaded before a device existed wait to be parsed; parse them for this device now.
    std::vector<PPtr<Shader>> shaders;
    Shader::UnloadAllShaders(shaders);
    Shader::ReparseAllShaders(shaders);
    // The engine's graphics start-up made no built-in textures without a device (white, black, ...).
    InitializeBuiltinTextures();
    return true;
}

// Tests of calls made while no device exists take the device away and give it back.
GfxDevice* s_DetachedDevice = nullptr;

void GraphicsDetach()
{
    if (IsGfxDevice())
    {
        s_DetachedDevice = &GetGfxDevice();
        SetGfxDevice(nullptr);
    }
}

void GraphicsReattach()
{
    if (s_DetachedDevice)
        SetGfxDevice(s_DetachedDevice);
    s_DetachedDevice = nullptr;
}

void GraphicsClear(float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    if (IsGfxDevice())
        GetGfxDevice().Clear(kGfxClearAll, color, 1.0f, 0);
}

void (*s_RegisterApplicationInternalCalls)() = nullptr;
// Probes 0..3 at the corners of the unit tetrahedron (0,0,0), (1,0,0), (0,1,0), (0,0,1), every
// coefficient of probe p being p + 1; one inner cell and the outer cell below its face z = 0.
ScriptingObject* LightProbeSetsMakeTetrahedron()
{
    std::vector<Vector3f> positions{Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    std::vector<LightProbeCoefficients> coefficients(4);
    for (int p = 0; p < 4; ++p)
        for (float& value : coefficients[size_t(p)].sh)
            value = float(p + 1);
    const Tetrahedron inner = {{0, 1, 2, 3}, {-1, -1, -1, 1}, {{{-1, -1, -1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}}}};
    const Tetrahedron outer = {{0, 1, 2, -2}, {-1, -1, -1, 0}, {{{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 1, 0}}}};
    std::vector<Vector3f> rays{Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, -1), Vector3f(0, 0, 1)};
    LightProbes* probes =
        static_cast<LightProbes*>(Object::Produce(LightProbes::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    probes->SetBakedData(positions, coefficients, {inner, outer}, rays);
    return Scripting::GetOrCreateManagedWrapper(probes);
}

// Queues what a plug-in sends with a nested array argument: { "a", { 7, 2.5 } }.
void PluginMessagesSendNestedArray(ScriptingString* objectName, ScriptingString* methodName)
{
    PluginMessageArgument text, integer, number, inner;
    text.kind = PluginMessageArgument::kString;
    text.stringValue = "a";
    integer.kind = PluginMessageArgument::kInteger;
    integer.integerValue = 7;
    number.kind = PluginMessageArgument::kFloat;
    number.floatValue = 2.5f;
    inner.kind = PluginMessageArgument::kArray;
    inner.arrayValue = {integer, number};
    PluginMessage message;
    message.objectName = MonoStringToCpp(objectName);
    message.methodName = MonoStringToCpp(methodName);
    message.argument.kind = PluginMessageArgument::kArray;
    message.argument.arrayValue = {text, inner};
    GetPluginMessageQueue().Push(&message, 1);
}

void RegisterHostInternalCalls()
{
    s_RegisterApplicationInternalCalls();
    RegisterLogCaptureInternalCalls();
    Scripting::RegisterInternalCall("NorvoTests.Frames::Run", reinterpret_cast<const void*>(&FramesRun));
    Scripting::RegisterInternalCall("NorvoTests.Registry::Names", reinterpret_cast<const void*>(&RegistryNames));
    RegisterTestBundleInternalCalls();
    RegisterTestCameraInternalCalls();
    RegisterTestLegacyAnimationInternalCalls();
    RegisterTestAnimatorInternalCalls();
    RegisterTestLocalCloudInternalCalls();
    RegisterTestKeyboardInternalCalls();
    RegisterTestGizmoInternalCalls();
    RegisterTestImageEffectInternalCalls();
    RegisterTestProceduralMaterialInternalCalls();
    RegisterTestNetworkInternalCalls();
    RegisterTestTerrainNeighborInternalCalls();
    RegisterTestNavigationSceneInternalCalls();
    Scripting::RegisterInternalCall("NorvoTests.Window::Tap", reinterpret_cast<const void*>(&WindowTap));
    Scripting::RegisterInternalCall("NorvoTests.PlatformObjects::MakeError",
                                    reinterpret_cast<const void*>(&PlatformObjectsMakeError));
    Scripting::RegisterInternalCall("NorvoTests.PlatformObjects::MakeNotification",
                                    reinterpret_cast<const void*>(&PlatformObjectsMakeNotification));
    Scripting::RegisterInternalCall("NorvoTests.PlatformObjects::References",
                                    reinterpret_cast<const void*>(&PlatformObjectsReferences));
    Scripting::RegisterInternalCall("NorvoTests.ActivityIndicator::Shown",
                                    reinterpret_cast<const void*>(&ActivityIndicatorShown));
    Scripting::RegisterInternalCall("NorvoTests.DeviceInput::Touch", reinterpret_cast<const void*>(&DeviceInputTouch));
    Scripting::RegisterInternalCall("NorvoTests.DeviceInput::TwoTouches",
                                    reinterpret_cast<const void*>(&DeviceInputTwoTouches));
    Scripting::RegisterInternalCall("NorvoTests.DeviceInput::Fingers",
                                    reinterpret_cast<const void*>(&DeviceInputFingers));
    Scripting::RegisterInternalCall("NorvoTests.DeviceInput::Mouse", reinterpret_cast<const void*>(&DeviceInputMouse));
    Scripting::RegisterInternalCall("NorvoTests.DeviceInput::Step", reinterpret_cast<const void*>(&DeviceInputStep));
    Scripting::RegisterInternalCall("NorvoTests.DeviceInput::Key", reinterpret_cast<const void*>(&DeviceInputKey));
    Scripting::RegisterInternalCall("NorvoTests.Pointer::Down", reinterpret_cast<const void*>(&PointerDown));
    Scripting::RegisterInternalCall("NorvoTests.Pointer::Up", reinterpret_cast<const void*>(&PointerUp));
    Scripting::RegisterInternalCall("NorvoTests.DeviceInput::Accelerate",
                                    reinterpret_cast<const void*>(&DeviceInputAccelerate));
    Scripting::RegisterInternalCall("NorvoTests.Window::Resize", reinterpret_cast<const void*>(&WindowResize));
    Scripting::RegisterInternalCall("NorvoTests.Window::Requested", reinterpret_cast<const void*>(&WindowRequested));
    Scripting::RegisterInternalCall("NorvoTests.Window::SetScreenSize",
                                    reinterpret_cast<const void*>(&WindowSetScreenSize));
    Scripting::RegisterInternalCall("NorvoTests.Authorization::Request",
                                    reinterpret_cast<const void*>(&AuthorizationRequest));
    Scripting::RegisterInternalCall("NorvoTests.Authorization::PendingModes",
                                    reinterpret_cast<const void*>(&AuthorizationPendingModes));
    Scripting::RegisterInternalCall("NorvoTests.Authorization::GrantedModes",
                                    reinterpret_cast<const void*>(&AuthorizationGrantedModes));
    Scripting::RegisterInternalCall("NorvoTests.Authorization::Reset",
                                    reinterpret_cast<const void*>(&AuthorizationReset));
    Scripting::RegisterInternalCall("NorvoTests.GUIEvents::Push", reinterpret_cast<const void*>(&GUIEventsPush));
    Scripting::RegisterInternalCall("NorvoTests.ScreenDensity::Report",
                                    reinterpret_cast<const void*>(&ScreenDensityReport));
    Scripting::RegisterInternalCall("NorvoTests.GUIFonts::DefaultFontID",
                                    reinterpret_cast<const void*>(&GUIFontsDefaultFontID));
    Scripting::RegisterInternalCall("NorvoTests.Graphics::Start", reinterpret_cast<const void*>(&GraphicsStart));
    Scripting::RegisterInternalCall("NorvoTests.Graphics::Clear", reinterpret_cast<const void*>(&GraphicsClear));
    Scripting::RegisterInternalCall("NorvoTests.Graphics::Detach", reinterpret_cast<const void*>(&GraphicsDetach));
    Scripting::RegisterInternalCall("NorvoTests.Graphics::Reattach", reinterpret_cast<const void*>(&GraphicsReattach));
    Scripting::RegisterInternalCall("NorvoTests.Prefs::UseFile", reinterpret_cast<const void*>(&PrefsUseFile));
    Scripting::RegisterInternalCall("NorvoTests.Prefs::FileHolds", reinterpret_cast<const void*>(&PrefsFileHolds));
    Scripting::RegisterInternalCall("NorvoTests.ResourceEntries::Add",
                                    reinterpret_cast<const void*>(&ResourceEntriesAdd));
    Scripting::RegisterInternalCall("NorvoTests.GameCenterSetup::UseBoards",
                                    reinterpret_cast<const void*>(&GameCenterSetupUseBoards));
    Scripting::RegisterInternalCall("NorvoTests.PluginMessages::SendNestedArray",
                                    reinterpret_cast<const void*>(&PluginMessagesSendNestedArray));
    Scripting::RegisterInternalCall("NorvoTests.LightProbeSets::MakeTetrahedron",
                                    reinterpret_cast<const void*>(&LightProbeSetsMakeTetrahedron));
}

// The runtime also searches NUnit's folders; the application's own start-up would search only the
// data folder's "Managed".
bool s_HostScriptingStarted = false;

bool StartHostScripting(const char* managedFolder)
{
    std::vector<std::string> paths = {managedFolder};
    for (const std::string& path : NUnitRuntimePaths(s_TestAssembly))
        paths.push_back(path);
    s_HostScriptingStarted = InitializeScriptingRuntime(paths, managedFolder);
    return s_HostScriptingStarted;
}

// The application's answer stays null under the host's own start-up; the loading thread must be
// attached, since scenes and resources with script components are read on it.
void* HostCurrentDomain()
{
    return s_HostScriptingStarted ? Scripting::GetCurrentDomain() : nullptr;
}

// With its own scripting start-up the application does not know scripting runs, so the bridge's classes
// are registered here.
void RegisterHostClasses()
{
    s_RegisterApplicationClasses();
    RegisterMonoClasses();
}

void InstallHostDoubles()
{
    GetScriptingServices().initialize = &StartHostScripting;
    GetScriptingServices().getCurrentDomain = &HostCurrentDomain;
    s_RegisterApplicationInternalCalls = GetScriptingHooks().registerAllInternalCalls;
    GetScriptingHooks().registerAllInternalCalls = &RegisterHostInternalCalls;
    ClassRegistrationHooks registration = GetClassRegistrationHooks();
    s_RegisterApplicationClasses = registration.registerBuiltinClasses;
    registration.registerBuiltinClasses = &RegisterHostClasses;
    SetClassRegistrationHooks(registration);
    SetTimeSinceStartupFunction(&TestClock);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4)
    {
        std::fprintf(stderr, "usage: %s <data folder> <test assembly> [<fixture>]\n", argv[0]);
        return -1;
    }
    const std::string dataFolder = argv[1];
    s_TestAssembly = argv[2];

    // The application's folders (preferences, caches, crash reports) sit beside the data folder, apart
    // from those of the other test programs.
    SetApplicationFolder(DirectoryOf(dataFolder));
    SetupArgv(argc, argv);
    // Native plug-in functions are found in the program, as the player registers them.
    RegisterScriptingModules();
    RuntimeStaticInitialize();
    InstallEngineServices();
    InstallHostDoubles();
    if (!PlayerInitScripting(dataFolder) || !PlayerInitEngineNoGraphics(dataFolder, DirectoryOf(dataFolder)) ||
        !PlayerInitEngineGraphics())
    {
        std::fprintf(stderr, "the engine did not start on %s\n", dataFolder.c_str());
        return -1;
    }
    // The touch table as the player's start-up leaves it: each slot carries its own finger id.
    InitializeInput();
    PlayerLoadFirstLevel();
    PlayerSetFocus(true);
    InstallTestKeyboard();
    // With a fixture: only its tests, without the console (see RunNUnitFixture).
    const int failures = argc == 4 ? RunNUnitFixture(s_TestAssembly, argv[3]) : RunNUnitConsole(s_TestAssembly, false);
    RemoveTestKeyboard();
    PlayerCleanup(true, true);
    // The runtime ends before the memory manager does: what its live objects held is freed through it.
    CleanupScriptingRuntime();
    Coroutine::FreeRecordsOfEndedRuntime();
    FreeBuiltinValuesOfEndedRuntime();
    ReleaseAsyncOperationsOfEndedRuntime();
    ResetEngineServices();
    RuntimeStaticDestroy();
    return failures;
}
