#pragma once
// Enters legacy networking's classes in the class registry (the assembly point calls it once).
void RegisterLegacyNetworkingClasses();
