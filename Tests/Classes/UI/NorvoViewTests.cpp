/*
 * Runs the app controller and its main view on a headless window with a recorded engine, to check
 * when a change of size rebuilds the display surface. A layout compares bounds, reports the size
 * and at most marks the surface for rebuilding; the rebuild itself follows in DidRotate or a
 * direct call. A plug-in delegate and two notification observers write into one shared event list,
 * which gives the order of the steps across these objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Norvo/Display/DisplayConnection.h"
#include "Classes/Norvo/Display/DisplayManager.h"
#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/NorvoAppController.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Platform/UIKit/HeadlessWindowBackend.h"
#include "Platform/UIKit/NotificationCenter.h"
#include "Platform/UIKit/RunLoop.h"
#include "Tests/Classes/RecordingEntryPoints.h"
#include "Tests/Platform/UIKit/FakeShellClock.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Static because the delegate is handed over to the controller and the observers are plain
// callbacks; the fixture clears it for every test.
std::vector<std::string> s_Events;

// Hears rotations and rebuilds; before a rebuild it asks for a rendering width of its own.
class RebuildListener : public RenderPluginDelegate
{
  public:
    // Has one flag for each callback overridden below; a new override would need its flag here
    // too.
    unsigned AnsweredEvents() const override
    {
        return kRenderPluginOrientationChange | kRenderPluginBeforeSurfaceRecreate | kRenderPluginAfterSurfaceRecreate;
    }
    void OnOrientationChange(int orientation) override
    {
        s_Events.push_back("orientation " + std::to_string(orientation));
    }
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override
    {
        s_Events.push_back("before");
        // A width that matches neither side of the 96 by 64 window, so finding it on the surface
        // proves that this change was used.
        params->renderW = 32;
    }
    void OnAfterMainDisplaySurfaceRecreate() override { s_Events.push_back("after"); }
};

class NorvoViewTest : public ::testing::Test
{
  protected:
    NorvoViewTest() : table(RecordedEngine::Table()), window(96, 64)
    {
        // The recorded engine is shared by the process and is put back to its initial state before
        // a controller uses it.
        RecordedEngine::Get() = RecordedEngine();
        // Makes the GLES probe succeed without asking a real graphics driver.
        probes.gles = [](int, std::string*) { return true; };
        s_Events.clear();
        for (const char* name : {"kNorvoViewWillRotate", "kNorvoViewDidRotate"})
            NotificationCenter::Default().AddObserver(this, name,
                                                      [](const Notification& n) { s_Events.push_back(n.name); });
    }
    // The notification centre outlives the fixture; observers left behind would record the next
    // test's rotations a second time.
    ~NorvoViewTest() override { NotificationCenter::Default().RemoveObserver(this); }

    // These members outlive the controller, which each test creates as a local variable.
    PlayerEntryPointTable table;
    RenderingApiProbes probes;
    HeadlessWindowBackend window;
    RunLoop runLoop;
    FakeShellClock clock;
    LogCapture log;
};
} // namespace

TEST_F(NorvoViewTest, RotatingWhileTheGameRunsRendersOneFrameUnshownIntoTheNewSurfaceThenOneShown)
{
    NorvoAppController controller(table, runLoop, clock, window, probes);
    controller.SetRenderDelegate(std::unique_ptr<RenderPluginDelegate>(new RebuildListener));
    controller.DidFinishLaunching("/data");
    controller.DidBecomeActive();
    runLoop.RunPass();
    // Drops the events of the start-up, so the list compared below holds the rotation alone.
    s_Events.clear();
    // Start-up has already run frames, so the checks below count from these values.
    const long ran = controller.FramesRun();
    const uint32_t presented = controller.FramesPresented();

    NorvoView& view = controller.MainView();
    view.WillRotateTo(4);
    EXPECT_EQ(view.ContentOrientation(), 4) << "the content turns at the start of the rotation";
    // Bounds change and layout come between the two rotation calls. The layout sees 64 by 96 in
    // place of 96 by 64 and marks the surface; DidRotate then does the rebuild.
    view.SetBounds(64, 96);
    view.LayoutSubviews();
    EXPECT_TRUE(view.NeedsRecreate());
    view.DidRotate();

    // Two frames run but one is presented: the first fills the new surface unshown and the second
    // is displayed.
    EXPECT_EQ(controller.FramesRun(), ran + 2);
    EXPECT_EQ(controller.FramesPresented(), presented + 1) << "the new surface's first frame is not shown";
    EXPECT_FALSE(view.NeedsRecreate());
    // The rebuild's two events fall before the DidRotate notification, so its observers already
    // find the new surface.
    const std::vector<std::string> expected = {"orientation 4", "kNorvoViewWillRotate", "before", "after",
                                               "kNorvoViewDidRotate"};
    EXPECT_EQ(s_Events, expected);
    const NorvoDisplaySurfaceBase* surface = DisplayManager::Instance().MainDisplay()->Surface();
    // The system size follows the turned bounds, while the target width comes from the delegate's
    // 32.
    EXPECT_EQ(surface->systemW, 64u);
    EXPECT_EQ(surface->systemH, 96u);
    EXPECT_EQ(surface->targetW, 32u) << "the delegate's parameters were applied";
    int w = 0, h = 0;
    NorvoGetSystemResolution(&w, &h);
    EXPECT_EQ(w, 64) << "the layout reported the turned size";
}

TEST_F(NorvoViewTest, ALayoutWithUnchangedBoundsReportsItsSizeButAsksForNoRebuild)
{
    NorvoAppController controller(table, runLoop, clock, window, probes);
    controller.DidFinishLaunching("/data");
    // Plants a wrong size of 1 by 1, so the 96 by 64 read back can only come from the layout.
    NorvoReportViewSize(1, 1, 1);
    controller.MainView().LayoutSubviews();
    EXPECT_FALSE(controller.MainView().NeedsRecreate());
    int w = 0, h = 0;
    NorvoGetSystemResolution(&w, &h);
    EXPECT_EQ(w, 96);
    EXPECT_EQ(h, 64);
}

TEST_F(NorvoViewTest, ARebuildBeforeGraphicsAreUpBuildsNothingAndLeavesNoRebuildPending)
{
    NorvoAppController controller(table, runLoop, clock, window, probes);
    // The app is not made active and no run-loop pass follows, so the view exists while the
    // graphics do not.
    controller.DidFinishLaunching("/data");
    NorvoView& view = controller.MainView();
    // Differs from the window's 96 by 64, which is what makes the layout ask for a rebuild.
    view.SetBounds(50, 40);
    view.LayoutSubviews();
    ASSERT_TRUE(view.NeedsRecreate());
    // The request is cleared even though there is nothing to rebuild, and the main display is left
    // without a surface.
    view.RecreateGLESSurface();
    EXPECT_FALSE(view.NeedsRecreate());
    EXPECT_EQ(DisplayManager::Instance().MainDisplay()->Surface(), nullptr);
}
