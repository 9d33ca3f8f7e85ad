/*
 * Converts orientation codes and works out the transform and bounds that turn a view. Codes
 * outside 1 to 4 fall back to portrait or to no rotation. The refresh request goes through a
 * single handler, so installing another replaces the first and null switches it off.
 */
#include "Classes/UI/OrientationSupport.h"

#include <cmath>

#include "Classes/UI/ShellView.h"
#include "Classes/UI/ShellViewController.h"

namespace
{
void (*s_RefreshHandler)() = nullptr;
}

int ToUIInterfaceOrientation(int engineOrientation)
{
    return engineOrientation >= 1 && engineOrientation <= 4 ? engineOrientation : 1;
}

int FromUIInterfaceOrientation(int interfaceOrientation, int* outBit)
{
    const int orientation = interfaceOrientation >= 1 && interfaceOrientation <= 4 ? interfaceOrientation : 1;
    // Orientation 3 gives 1 << 2 = 4. This is not the supported-orientations mask, where 3 is 1 <<
    // 3 = 8.
    if (outBit)
        *outBit = 1 << (orientation - 1);
    return orientation;
}

AffineTransform TransformForOrientation(int engineOrientation)
{
    switch (engineOrientation)
    {
    case 2:
        return AffineTransform::Rotation(3.1415927f);
    case 3:
        return AffineTransform::Rotation(1.5707964f);
    case 4:
        return AffineTransform::Rotation(-1.5707964f);
    default:
        return AffineTransform();
    }
}

AffineTransform TransformBetweenOrientations(int from, int to)
{
    // From 3 to 4, undoing a quarter turn and then turning a quarter back makes a half turn.
    return TransformForOrientation(from).Inverted().Then(TransformForOrientation(to));
}

void RotateViewToOrientation(const ShellViewController& controller, ShellView& view, int target)
{
    const int current = FromUIInterfaceOrientation(controller.InterfaceOrientation(), nullptr);
    // The platform already turns the controller from the 8.0 system on.
    const AffineTransform transform =
        controller.RotatesItself() ? TransformBetweenOrientations(current, target) : TransformForOrientation(target);
    const float w = static_cast<float>(view.BoundsWidth());
    const float h = static_cast<float>(view.BoundsHeight());
    // Taken before SetTransform replaces the old transform, as the bounds must turn only by the
    // difference.
    const AffineTransform change = view.Transform().Inverted().Then(transform);
    view.SetTransform(transform);
    // Turning an unrotated 320 by 480 view to 3 gives about 480 by 320; fabs removes the sign a
    // rotation brings in.
    view.SetBounds(std::fabs(double(w) * change.a + double(h) * change.c),
                   std::fabs(double(w) * change.b + double(h) * change.d));
}

void RequestOrientationRefresh()
{
    if (s_RefreshHandler)
        s_RefreshHandler();
}

void SetOrientationRefreshHandler(void (*handler)())
{
    s_RefreshHandler = handler;
}
