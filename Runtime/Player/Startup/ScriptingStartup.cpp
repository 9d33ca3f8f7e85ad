/*
 * Finds the folder of managed code and hands it to the scripting service, treating a missing hook
 * or folder as success.
 */
#include "Runtime/Player/Startup/ScriptingStartup.h"

#include "Runtime/Foundation/Files/FileUtilities.h"
#include "Runtime/Foundation/Files/PathNameUtility.h"
#include "Runtime/Player/Services/ScriptingServices.h"

std::string GetManagedFolder(const std::string& dataFolder)
{
    return AppendPathName(dataFolder, "Managed");
}

bool PlayerInitScripting(const std::string& dataFolder)
{
    const std::string managed = GetManagedFolder(dataFolder);
    if (!GetScriptingServices().initialize || !IsDirectory(managed))
        return true;
    // The service's own answer decides whether start-up goes on.
    return GetScriptingServices().initialize(managed.c_str());
}
