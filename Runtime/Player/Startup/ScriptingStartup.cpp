#include "Runtime/Player/Startup/ScriptingStartup.h"

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Player/Loop/PlayerSubsystemHooks.h"

std::string GetManagedFolder(const std::string& dataFolder)
{
    return AppendPathName(dataFolder, "Managed");
}

bool PlayerInitScripting(const std::string& dataFolder)
{
    const PlayerSubsystemHooks& hooks = GetPlayerSubsystemHooks();
    const std::string managed = GetManagedFolder(dataFolder);
    if (!hooks.initializeScripting || !IsDirectory(managed))
        return true;
    return hooks.initializeScripting(managed.c_str());
}
