#pragma once
// A view that can render: its layer class follows the rendering API chosen at launch (an OpenGL ES
// layer or a Metal one), so its layer can back a display's system framebuffer. InitializeForAPI runs
// once, after the API is chosen and before views are made. Main thread.
#include "Classes/UI/ShellView.h"

enum NorvoLayerClass
{
    kLayerClassNone = 0, // InitializeForAPI has not run
    kLayerClassEAGL = 1,
    kLayerClassMetal = 2,
};

class NorvoRenderingView : public ShellView
{
  public:
    static NorvoLayerClass LayerClass();
    // api 2 or 3: the OpenGL ES layer; 4: the Metal layer. Other values are refused with an error.
    static void InitializeForAPI(int api);
};
