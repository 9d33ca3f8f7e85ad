#pragma once
// What a GUI control shows, as native drawing reads it: text and tooltip as UTF-16 views (valid only
// during the call that filled them) and the image by instance id (0 for none).
#include <cstdint>

struct GUIContentData
{
    const uint16_t* text = nullptr;
    int textLength = 0;
    const uint16_t* tooltip = nullptr;
    int tooltipLength = 0;
    int imageInstanceID = 0;
};
