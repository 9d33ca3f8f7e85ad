#pragma once
// The application's folders. On this platform they all sit under one application folder (by default
// the folder of the running executable), laid out like the device's sandbox:
//   <folder>            the application bundle; its "Data" is the data path, "Data/Raw" streaming assets
//   <folder>/Documents  persistent data
//   <folder>/Library    the Library folder; "Library/Caches" the temporary cache
// The player or a test may choose the folder before any of these is read.
#include <string>

void SetApplicationFolder(const std::string& folder);
std::string GetApplicationFolder();

std::string GetBundlePath();
std::string GetDocumentsDirectory();
std::string GetCachesDirectory();
void GetLibraryDirectory(std::string& path);

std::string GetAppDataPath();
std::string GetStreamingAssetsPath();
// Created when missing; empty when that fails.
std::string GetPersistentDataPath();
std::string GetTemporaryCachePath();
