#include <gtest/gtest.h>

#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/ShellView.h"
#include "Classes/UI/ShellViewController.h"

TEST(OrientationSupport, ConversionsBetweenEngineAndInterfaceOrientations)
{
    const int cases[][3] = {{1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 8}, {0, 1, 1}, {7, 1, 1}};
    for (const auto& c : cases)
    {
        int bit = 0;
        EXPECT_EQ(FromUIInterfaceOrientation(c[0], &bit), c[1]) << c[0];
        EXPECT_EQ(bit, c[2]) << c[0];
        EXPECT_EQ(ToUIInterfaceOrientation(c[0]), c[1]) << c[0];
    }
    EXPECT_EQ(ToUIInterfaceOrientation(5), 1);
}

TEST(OrientationSupport, RotatingAViewTurnsItsBoundsOnlyForAQuarterTurn)
{
    ShellViewController controller;
    controller.SetInterfaceOrientation(1);
    ShellView view;
    view.SetBounds(320, 480);
    RotateViewToOrientation(controller, view, 1);
    EXPECT_NEAR(view.BoundsWidth(), 320, 1e-3) << "the orientation it already shows keeps its bounds";
    EXPECT_NEAR(view.BoundsHeight(), 480, 1e-3);
    RotateViewToOrientation(controller, view, 3);
    EXPECT_NEAR(view.BoundsWidth(), 480, 1e-3);
    EXPECT_NEAR(view.BoundsHeight(), 320, 1e-3);
    EXPECT_NEAR(view.Transform().b, 1.0, 1e-6) << "a quarter turn";
    RotateViewToOrientation(controller, view, 2);
    EXPECT_NEAR(view.BoundsWidth(), 320, 1e-3);
    EXPECT_NEAR(view.Transform().a, -1.0, 1e-6) << "a half turn";

    const AffineTransform between = TransformBetweenOrientations(3, 4);
    EXPECT_NEAR(between.a, -1.0, 1e-6);
    EXPECT_NEAR(between.d, -1.0, 1e-6);
}
