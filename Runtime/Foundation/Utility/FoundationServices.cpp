/*
 * Hands null or default-made hooks to the setters in place of what higher libraries installed, so
 * that nothing set up before the reset carries over, and clears the base path last.
 */
#include "Runtime/Foundation/Utility/FoundationServices.h"

#include "Runtime/Foundation/Files/AbsolutePath.h"
#include "Runtime/Foundation/Math/BoolPreferences.h"
#include "Runtime/Foundation/Math/ColorSpace.h"
#include "Runtime/Foundation/Streams/WebStreamHooks.h"
#include "Runtime/Foundation/Utility/UserAuthorizationManager.h"

void ResetFoundationServices()
{
    SetPreferenceStringHooks(nullptr);
    GetUserAuthorizationManager().Reset();
    SetUserAuthorizationHooks(UserAuthorizationHooks());
    SetWebStreamFileRegistry(nullptr);
    SetWebStreamDiskCacheFactory(nullptr);
    SetActiveColorSpaceQuery(nullptr);
    ClearBasePath();
}
