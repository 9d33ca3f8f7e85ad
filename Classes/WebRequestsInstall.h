#pragma once
// The shell's part of web requests: WWW::Create makes the platform request (iPhoneWWW over the URL
// loading system). Called by InstallEngineServices; the reset empties the slot again.
void InstallWebRequests();
void ResetWebRequests();
