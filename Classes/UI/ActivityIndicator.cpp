/*
 * Keeps the state of at most one spinner behind a file-level pointer and paints it as grey squares
 * on a circle around the image's centre. Showing creates the state, each draw paints one frame and
 * moves the step on, and hiding deletes it, so the spinner's speed follows the number of draws and
 * not the clock.
 */
#include "Classes/UI/ActivityIndicator.h"

#include <cmath>

#include "Classes/AppControllerNotifications.h"
#include "Classes/Norvo/EntryPoints/PlayerEntryPoints.h"
#include "Classes/UI/NorvoView.h"
#include "Platform/UIKit/PixelImage.h"

namespace
{
struct ActivityIndicator
{
    ShellView* parent = nullptr; // not owned
    int style = -1;
    int step = 0;
};
ActivityIndicator* s_Indicator = nullptr;

const int kSpokes = 8;
const int kDot = 6; // pixels
const double kRadius = 18.0;

void DrawDot(PixelImage& image, int cx, int cy, uint8_t shade)
{
    // Covers cx - 3 to cx + 2, and the same in y. Each pixel is clipped because an image smaller
    // than the circle puts dots partly or wholly outside it.
    for (int y = cy - kDot / 2; y < cy + kDot / 2; ++y)
        for (int x = cx - kDot / 2; x < cx + kDot / 2; ++x)
        {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height)
                continue;
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            p[0] = p[1] = p[2] = shade;
            p[3] = 255;
        }
}
} // namespace

void ShowActivityIndicator(ShellView* parent, int style)
{
    // A second show keeps the first one's parent and style; to change them, hide first.
    if (s_Indicator || style < 0)
        return;
    s_Indicator = new ActivityIndicator;
    s_Indicator->parent = parent;
    s_Indicator->style = style;
}

void HideActivityIndicator()
{
    delete s_Indicator;
    s_Indicator = nullptr;
}

bool IsActivityIndicatorShown()
{
    return s_Indicator != nullptr;
}

int ActivityIndicatorStyle()
{
    return s_Indicator ? s_Indicator->style : -1;
}

void DrawActivityIndicator(PixelImage& image)
{
    if (!s_Indicator || image.Empty())
        return;
    const int cx = image.width / 2, cy = image.height / 2;
    for (int spoke = 0; spoke < kSpokes; ++spoke)
    {
        const double angle = 2.0 * 3.14159265358979 * spoke / kSpokes;
        // The spoke the step points at is brightest; the others fade behind it.
        const int age = (s_Indicator->step - spoke + kSpokes) % kSpokes;
        // The age runs from 0 to 7, so the shade stays within 255 to 87. At step 2, spoke 5 has
        // age (2 - 5 + 8) % 8 = 5 and shade 135.
        const uint8_t shade = static_cast<uint8_t>(255 - age * 24);
        DrawDot(image, cx + static_cast<int>(kRadius * std::cos(angle)),
                cy + static_cast<int>(kRadius * std::sin(angle)), shade);
    }
    s_Indicator->step = (s_Indicator->step + 1) % kSpokes;
}

void StartActivityIndicator()
{
    ShowActivityIndicator(GetAppNorvoView(), NorvoActivityIndicatorStyle());
}

void StopActivityIndicator()
{
    HideActivityIndicator();
}

void NorvoStartActivityIndicator()
{
    StartActivityIndicator();
}

void NorvoStopActivityIndicator()
{
    StopActivityIndicator();
}
