/*
 * Turns the rendering API number into a layer class held in one file-wide variable, so one choice
 * holds for every view.
 */
#include "Classes/UI/NorvoRenderingView.h"

#include "Runtime/Foundation/Log/Format.h"
#include "Runtime/Foundation/Log/LogAssert.h"

namespace
{
NorvoLayerClass s_LayerClass = kLayerClassNone;
}

NorvoLayerClass NorvoRenderingView::LayerClass()
{
    return s_LayerClass;
}

void NorvoRenderingView::InitializeForAPI(int api)
{
    // An unknown number keeps the earlier value.
    if (api == 2 || api == 3)
        s_LayerClass = kLayerClassEAGL;
    else if (api == 4)
        s_LayerClass = kLayerClassMetal;
    else
        NORVO_ERROR(Format("NorvoRenderingView: no layer class for rendering API %d", api));
}
