/*
 * Checks how the startup path picks and builds a graphics device from the installed service
 * callbacks. The fixture installs constructors that build recording devices and callbacks that
 * read globals, so a test sets the API choice and processor count, calls InitializeGfxDevice and
 * inspects the current device, threading mode and log. A second group installs a fake client
 * constructor to cover the path that goes through a device client. Because device, mode and
 * services are global, cases run in a loop reset them first.
 */
#include <gtest/gtest.h>

#include "Tests/Runtime/GfxDevices/GfxDevicesTest.h"

#include "Runtime/Foundation/Memory/MemoryMacros.h"
#include "Runtime/GfxDevices/GfxDeviceCreation.h"
#include "Runtime/GfxDevices/GfxDeviceGlobals.h"
#include "Runtime/GfxDevices/GfxDeviceServices.h"
#include "Runtime/GfxDevices/GraphicsCaps.h"
#include "Tests/Support/GfxDevices/RecordingGfxDevice.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Inputs and a counter for the callbacks below, kept global because those callbacks capture
// nothing.
int gApiChoice = 0;
int gProcessors = 1;
int gCreated = 0;

// The renderer is a template argument, so each instantiation takes no parameters and can be
// installed directly as a service constructor.
template <int Renderer> GfxThreadableDevice* CreateRecording()
{
    ++gCreated;
    return NORVO_NEW(RecordingGfxDevice, kMemGfxDevice, Renderer);
}

class GfxDeviceCreation : public GfxDevicesTest
{
  protected:
    void SetUp() override
    {
        // The base set-up runs first. The globals outlive a test, so they are put back here;
        // otherwise gCreated would carry over counts from earlier tests.
        GfxDevicesTest::SetUp();
        gApiChoice = 0;
        gProcessors = 1;
        gCreated = 0;
        services.createGLES20 = CreateRecording<kGfxRendererOpenGLES20>;
        services.createGLES30 = CreateRecording<kGfxRendererOpenGLES30>;
        services.createMetal = CreateRecording<kGfxRendererMetal>;
        services.renderingAPIChoice = [] { return gApiChoice; };
        services.processorCount = [] { return gProcessors; };
        // Tests that edit services later pass it to this function again before they initialize.
        SetGfxDeviceServices(services);
    }
    GfxDeviceServices services;
};

struct ChoiceCase
{
    int apiChoice;
    int renderer; // of the device made current; 0: none
};

TEST_F(GfxDeviceCreation, ShellChoiceSelectsTheRenderer)
{
    const ChoiceCase cases[] = {
        {2, kGfxRendererOpenGLES20}, {3, kGfxRendererOpenGLES30}, {4, kGfxRendererMetal}, {0, 0}, {1, 0}, {5, 0}};
    for (const ChoiceCase& c : cases)
    {
        SCOPED_TRACE(c.apiChoice);
        // Drops the device from the previous case. Without it, IsGfxDevice() could still be true
        // for a choice that creates nothing.
        ResetGfxDeviceGlobals();
        gApiChoice = c.apiChoice;
        const bool created = InitializeGfxDevice();
        EXPECT_EQ(c.renderer != 0, created);
        EXPECT_EQ(created, IsGfxDevice());
        if (created)
        {
            EXPECT_EQ(c.renderer, GetGfxDevice().GetRenderer());
        }
    }
    // Choices 2, 3 and 4 each construct one device; 0, 1 and 5 must not reach a constructor.
    EXPECT_EQ(3, gCreated);
}

TEST_F(GfxDeviceCreation, MetalOnOneProcessorIsDirectAndItsOwnRealDevice)
{
    gApiChoice = 4;
    ASSERT_TRUE(InitializeGfxDevice());
    EXPECT_EQ(kGfxRendererMetal, GetGfxDevice().GetRenderer());
    EXPECT_FALSE(GetGfxDevice().UsesOpenGLClipSpace());
    // With no separate real device set, the real device is the current one, at the same address.
    EXPECT_EQ(&GetGfxDevice(), &GetRealGfxDevice());
    EXPECT_EQ(kGfxThreadingModeDirect, GetGfxThreadingMode());
}

TEST_F(GfxDeviceCreation, ManyProcessorsStillCreateTheDeviceDirectly)
{
    gApiChoice = 3;
    gProcessors = 4;
    ASSERT_TRUE(InitializeGfxDevice());
    EXPECT_EQ(kGfxThreadingModeDirect, GetGfxThreadingMode());
    // The cast shows that the current device is the recording device itself, not some other device
    // placed in front of it, even with four processors.
    EXPECT_NE(nullptr, dynamic_cast<RecordingGfxDevice*>(&GetGfxDevice()));
}

TEST_F(GfxDeviceCreation, ARendererWithoutAConstructorGivesNoDevice)
{
    // The choice is valid but its constructor is null, so initialization must fail and leave no
    // current device.
    services.createMetal = nullptr;
    SetGfxDeviceServices(services);
    gApiChoice = 4;
    EXPECT_FALSE(InitializeGfxDevice());
    EXPECT_FALSE(IsGfxDevice());

    SetGfxDeviceServices(GfxDeviceServices());
    EXPECT_FALSE(InitializeGfxDevice());
    EXPECT_FALSE(IsGfxDevice());
}

TEST_F(GfxDeviceCreation, RealDeviceCreationAcceptsOnlyTheThreeRenderers)
{
    for (int renderer : {0, 2, 3, 4, 10, 17})
        EXPECT_EQ(nullptr, CreateRealGfxDevice(renderer, false)) << renderer;
    // The three constructors are installed, so a count of zero means these values are turned away
    // before a constructor is called.
    EXPECT_EQ(0, gCreated);
}

TEST_F(GfxDeviceCreation, WithoutAClientConstructorTheClientPathIsRefusedWithAMessage)
{
    LogCapture log;
    // The fixture installs no createClient. Either flag must give null and one message, without
    // falling back to a real device and without leaving the threading mode changed.
    EXPECT_EQ(nullptr, CreateClientOrRealGfxDevice(kGfxRendererOpenGLES30, kGfxCreateRemote, 0, nullptr));
    EXPECT_EQ(nullptr, CreateClientOrRealGfxDevice(kGfxRendererOpenGLES30, kGfxCreateThreaded, 0, nullptr));
    EXPECT_EQ(2u, log.CountContaining("this build has no device client"));
    EXPECT_EQ(0, gCreated);
    EXPECT_EQ(kGfxThreadingModeDirect, GetGfxThreadingMode());
}

uint32_t gClientFlags = 0;
int gClientMode = -1;
bool gClientStarts = true;

// Records what it is given and does not touch gCreated, so a zero count there still means that no
// real device was built.
GfxDevice* CreateFakeClient(int renderer, uint32_t flags, int, void*)
{
    gClientFlags = flags;
    // Sampled during construction because the mode has to be set before the client is made and may
    // change again if it fails.
    gClientMode = GetGfxThreadingMode();
    // Null plays the part of a client that could not start.
    return gClientStarts ? NORVO_NEW(RecordingGfxDevice, kMemGfxDevice, renderer) : nullptr;
}

struct ClientCase
{
    int processors;
    bool starts;
    uint32_t flags; // what the client constructor is given
    int modeWhileMade;
    int modeAfter;
};

TEST_F(GfxDeviceCreation, ThePlayerOptionMakesTheClientThreadedWhereThereAreProcessorsToSpare)
{
    services.createClient = &CreateFakeClient;
    services.runsThroughClient = [] { return true; };
    SetGfxDeviceServices(services);
    // Four processors give the threaded flag and mode, one processor gives no flag and the
    // non-threaded mode. In the last case the mode is threaded during the attempt and must fall
    // back to direct once the client fails.
    const ClientCase cases[] = {
        {4, true, kGfxCreateThreaded, kGfxThreadingModeThreaded, kGfxThreadingModeThreaded},
        {1, true, 0, kGfxThreadingModeNonThreaded, kGfxThreadingModeNonThreaded},
        {4, false, kGfxCreateThreaded, kGfxThreadingModeThreaded, kGfxThreadingModeDirect},
    };
    for (const ClientCase& c : cases)
    {
        // Gives each case its own number in failure output: 41, 11 and 40.
        SCOPED_TRACE(c.processors * 10 + c.starts);
        ResetGfxDeviceGlobals();
        gApiChoice = 3;
        gProcessors = c.processors;
        gClientStarts = c.starts;
        // Not left over from the previous case, so a constructor that was not called shows up in
        // the mode check.
        gClientMode = -1;
        LogCapture log;
        EXPECT_EQ(c.starts, InitializeGfxDevice());
        EXPECT_EQ(c.flags, gClientFlags);
        EXPECT_EQ(c.modeWhileMade, gClientMode);
        EXPECT_EQ(c.modeAfter, GetGfxThreadingMode());
        EXPECT_EQ(c.starts, IsGfxDevice());
        EXPECT_EQ(1u, log.CountContaining("GfxDevice: creating device client; threaded=" +
                                          std::to_string(c.flags & kGfxCreateThreaded)));
    }
    EXPECT_EQ(0, gCreated);
}

TEST_F(GfxDeviceCreation, CreationDerivesTheDeferredLightingFlag)
{
    // The capabilities are filled in while the device is being constructed. hasDeferredLighting is
    // not among them, so the 1 expected below has to be derived afterwards by InitializeGfxDevice.
    services.createGLES30 = []
    {
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.shaderCaps = 30;
        caps.hasRenderToTexture = 1;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = 1;
        caps.hasStencilInDepthTexture = 1;
        caps.hasTwoSidedStencil = 1;
        return CreateRecording<kGfxRendererOpenGLES30>();
    };
    SetGfxDeviceServices(services);
    gApiChoice = 3;
    ASSERT_TRUE(InitializeGfxDevice());
    EXPECT_EQ(1, GetGraphicsCaps().hasDeferredLighting);
}

TEST_F(GfxDeviceCreation, RealDeviceGlobals)
{
    RecordingGfxDevice* current = &MakeRecordingGfxDeviceCurrent();
    RecordingGfxDevice* real = NORVO_NEW(RecordingGfxDevice, kMemGfxDevice);
    // Until a real device is set, the getter falls back to the current one.
    EXPECT_EQ(current, &GetRealGfxDevice());
    SetRealGfxDevice(real);
    EXPECT_EQ(real, &GetRealGfxDevice());
    EXPECT_EQ(current, &GetGfxDevice());
    EXPECT_TRUE(pthread_equal(pthread_self(), GetRenderThreadID()));
    // Ends the separate real device, so the test doesn't delete it. The getter then falls back to
    // the current device again.
    DestroyRealGfxDevice();
    EXPECT_EQ(current, &GetRealGfxDevice());
}
} // namespace
