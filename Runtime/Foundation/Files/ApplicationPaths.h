#pragma once
// The application's folders, laid out like the device's sandbox:
//   <application folder>       the application bundle; its "Data" is the data path, "Data/Raw" streaming
//                              assets (by default the folder of the running executable)
//   <home folder>/Documents    persistent data
//   <home folder>/Library      the Library folder; "Library/Caches" the temporary cache
// The home folder is the user's own data folder for the application: the player chooses it (under the
// user's home), so saves never land beside the program. Until something chooses one, the application
// folder serves as the home folder too. The player or a test may choose either before it is read.
#include <string>

void SetApplicationFolder(const std::string& folder);
std::string GetApplicationFolder();
void SetHomeFolder(const std::string& folder);
std::string GetHomeFolder();

std::string GetBundlePath();
std::string GetDocumentsDirectory();
std::string GetCachesDirectory();
void GetLibraryDirectory(std::string& path);

std::string GetAppDataPath();
std::string GetStreamingAssetsPath();
// Created when missing; empty when that fails.
std::string GetPersistentDataPath();
std::string GetTemporaryCachePath();
