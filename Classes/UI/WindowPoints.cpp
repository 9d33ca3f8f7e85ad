#include "Classes/UI/WindowPoints.h"

#include "Classes/UI/ShellView.h"
#include "Platform/UIKit/TouchBatch.h"

void WindowPointToView(float& x, float& y, int windowWidth, int windowHeight, const ShellView& view)
{
    if (windowWidth <= 0 || windowHeight <= 0 || view.BoundsWidth() <= 0.0 || view.BoundsHeight() <= 0.0)
        return;
    x = static_cast<float>(double(x) * view.BoundsWidth() / windowWidth);
    y = static_cast<float>(double(y) * view.BoundsHeight() / windowHeight);
}

void WindowTouchesToView(UITouchBatch& batch, int windowWidth, int windowHeight, const ShellView& view)
{
    for (UITouchRecord& touch : batch.touches)
    {
        WindowPointToView(touch.x, touch.y, windowWidth, windowHeight, view);
        WindowPointToView(touch.previousX, touch.previousY, windowWidth, windowHeight, view);
    }
}
