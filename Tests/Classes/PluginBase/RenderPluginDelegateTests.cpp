/*
 * Drives an array of delegates and a single delegate by hand and checks which events reach them.
 * The first test puts two listeners with different answer masks into an array, sends events
 * through it and compares the shared log with an expected sequence. The second posts application
 * notifications before the display is ready, while the delegate is live and after it is destroyed,
 * and counts how often its closure ran.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Norvo/Display/DisplaySurface.h"
#include "Classes/PluginBase/RenderPluginArrayDelegate.h"
#include "Platform/UIKit/NotificationCenter.h"

namespace
{
// Shared by the listeners, so one sequence shows the order between delegates as well as within
// one; a test clears it before use.
std::vector<std::string> s_Heard;

// Records the events it answers under its name.
class Listener : public RenderPluginDelegate
{
  public:
    Listener(std::string name, unsigned answers) : m_Name(std::move(name)), m_Answers(answers) {}
    unsigned AnsweredEvents() const override { return m_Answers; }
    void MainDisplayInited(NorvoDisplaySurfaceBase* surface) override
    {
        // The override hides the base version, so it is called by hand; the array test later reads
        // the surface back from a listener.
        RenderPluginDelegate::MainDisplayInited(surface);
        s_Heard.push_back(m_Name + " inited");
    }
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) override { s_Heard.push_back(m_Name + " before"); }
    void OnOrientationChange(int o) override { s_Heard.push_back(m_Name + " orientation " + std::to_string(o)); }
    void OnFrameResolved() override { s_Heard.push_back(m_Name + " resolved"); }
    void OnWillTerminate() override { s_Heard.push_back(m_Name + " terminate"); }

  private:
    std::string m_Name;
    unsigned m_Answers;
};
} // namespace

TEST(RenderPluginArrayDelegate, ForwardsEachEventInOrderToTheDelegatesThatAnswerIt)
{
    s_Heard.clear();
    RenderPluginArrayDelegate array;
    array.OnFrameResolved(); // no list yet: nothing happens
    RenderPluginArrayDelegate::DelegateArray list;
    list.emplace_back(new Listener("all", ~0u));
    // This mask holds only the frame bit, yet "frames inited" is expected below: display setup
    // reaches a delegate whatever its mask says.
    list.emplace_back(new Listener("frames", kRenderPluginFrameResolved));
    array.setDelegateArray(std::move(list));

    NorvoDisplaySurfaceBase surface = {};
    RenderingSurfaceParams params;
    array.MainDisplayInited(&surface);
    array.OnBeforeMainDisplaySurfaceRecreate(&params);
    array.OnOrientationChange(3);
    array.OnFrameResolved();
    array.OnWillTerminate();
    const std::vector<std::string> expected = {"all inited",   "frames inited",   "all before",   "all orientation 3",
                                               "all resolved", "frames resolved", "all terminate"};
    EXPECT_EQ(s_Heard, expected);
    EXPECT_EQ(array.MainDisplaySurface(), &surface);
    EXPECT_EQ(array.delegateArray()[1]->MainDisplaySurface(), &surface);
}

TEST(RenderPluginDelegate, HearsTheLifeCycleItFilledInOnceTheDisplayIsReady)
{
    int activations = 0;
    class Plugin : public RenderPluginDelegate
    {
      public:
        explicit Plugin(int* count)
        {
            // The closure holds a raw pointer, so the counter is declared outside the block that
            // ends the plugin's life.
            lifeCycle.didBecomeActive = [count](const Notification&) { ++*count; };
        }
    };
    {
        Plugin plugin(&activations);
        NotificationCenter::Default().Post(kApplicationDidBecomeActiveNotification, nullptr);
        EXPECT_EQ(activations, 0) << "not subscribed before the display is ready";
        NorvoDisplaySurfaceBase surface = {};
        plugin.MainDisplayInited(&surface);
        NotificationCenter::Default().Post(kApplicationDidBecomeActiveNotification, nullptr);
        EXPECT_EQ(activations, 1);
        // Only didBecomeActive was filled in, so this post finds no closure to run and the count
        // stays at 1.
        NotificationCenter::Default().Post(kApplicationWillTerminateNotification, nullptr);
    }
    NotificationCenter::Default().Post(kApplicationDidBecomeActiveNotification, nullptr);
    EXPECT_EQ(activations, 1) << "a destroyed delegate hears nothing";
}
