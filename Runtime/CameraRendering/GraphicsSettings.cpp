/*
 * Creates and destroys the render manager along with the class's own set-up and tear-down, and
 * serialises the always-included shader list as version 2, after the base class's data.
 */
#include "Runtime/CameraRendering/GraphicsSettings.h"

#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/Objects/Serialize/TransferImplement.h"

NORVO_IMPLEMENT_OBJECT_CLASS(GraphicsSettings)

void GraphicsSettings::InitializeClass()
{
    CreateRenderManager();
}

void GraphicsSettings::CleanupClass()
{
    DestroyRenderManager();
}

template <class TransferFunction> void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_AlwaysIncludedShaders);
}

NORVO_IMPLEMENT_TRANSFER(GraphicsSettings)
