#pragma once
// A fresh touch table (frame counter 1) per test and a helper that sends batches of synthetic touches
// on a 320 x 480 point view of a 640 x 960 pixel screen. Touch objects are the addresses of m_Fingers.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Player/Input/TouchMouseEmulation.h"

class TouchInputTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        InitializeInput();
        ResetTouchMouseEmulation();
        for (const void* view : {kMainView, kToolbarView, kBannerView})
            UnregisterTouchView(view);
    }
    void TearDown() override { ShutdownInput(); }

    const void* Finger(int i) const { return &m_Fingers[i]; }

    PlatformTouch MakeTouch(int finger, int phase, Vector2f location, Vector2f previous = Vector2f(-1, -1),
                            double time = 0.0, int tapCount = 1) const
    {
        PlatformTouch t;
        t.touch = Finger(finger);
        t.view = kMainView;
        t.phase = phase;
        t.tapCount = tapCount;
        t.timestamp = time;
        t.viewBounds = Vector2f(320, 480);
        t.location = location;
        t.previousLocation = previous.x < 0 ? location : previous;
        t.mainLocation = t.location;
        t.mainPreviousLocation = t.previousLocation;
        return t;
    }

    // One batch; the event holds the batch's touches plus the fingers named in `alsoHeld`.
    void Send(const std::vector<PlatformTouch>& touches, const std::vector<int>& alsoHeld = {})
    {
        std::vector<const void*> all;
        for (const PlatformTouch& t : touches)
            all.push_back(t.touch);
        for (int finger : alsoHeld)
            all.push_back(Finger(finger));
        ProcessTouchEvents(touches.data(), touches.size(), all.data(), all.size(), m_Geometry);
    }

    std::vector<Touch> FrameTouches() const
    {
        std::vector<Touch> touches(GetTouchCount());
        for (unsigned i = 0; i < touches.size(); ++i)
            EXPECT_TRUE(GetTouch(i, touches[i]));
        return touches;
    }

    int m_Views[3] = {};
    const void* const kMainView = &m_Views[0];
    const void* const kToolbarView = &m_Views[1];
    const void* const kBannerView = &m_Views[2];

    TouchScreenGeometry m_Geometry{Vector2f(320, 480), 640, 960};
    int m_Fingers[200] = {};
};
