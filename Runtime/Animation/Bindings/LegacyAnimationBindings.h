#pragma once
// Registers the internal calls of the managed legacy animation classes, once per process, before the
// engine assembly loads. Each class's calls sit in their own file; GetLegacyAnimationBindingNames lists
// every name registered, in registration order.
#include <vector>

void RegisterLegacyAnimationBindings();
std::vector<const char*> GetLegacyAnimationBindingNames();
