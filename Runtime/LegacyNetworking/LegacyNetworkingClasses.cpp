#include "Runtime/LegacyNetworking/LegacyNetworkingClasses.h"

#include "Runtime/LegacyNetworking/MasterServerInterface.h"
#include "Runtime/LegacyNetworking/NetworkManager.h"
#include "Runtime/LegacyNetworking/NetworkView.h"
#include "Runtime/Objects/Core/ObjectDefines.h"

void RegisterLegacyNetworkingClasses()
{
    NORVO_REGISTER_CLASS(NetworkManager);
    NORVO_REGISTER_CLASS(MasterServerInterface);
    NORVO_REGISTER_CLASS_WITH_CALLBACKS(NetworkView, &NetworkView::InitializeClass, nullptr,
                                        &NetworkView::CleanupClass);
}
