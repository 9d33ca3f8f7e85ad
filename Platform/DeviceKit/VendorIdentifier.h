#pragma once
// The identifier for vendor: a random UUID made once per installation and kept in the file
// "VendorIdentifier" of the folder, so every run of the program answers the same one. When the file
// cannot be written, the made identifier still serves this run. Main thread.
#include <string>

// Upper-case "XXXXXXXX-XXXX-4XXX-YXXX-XXXXXXXXXXXX"; empty when no random bytes can be had.
std::string LoadOrCreateVendorIdentifier(const std::string& folder);
bool IsUUIDText(const std::string& text);
