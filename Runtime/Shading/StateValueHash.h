#pragma once
// The hash of the float values that a pass state's properties have in a sheet: materials key their
// device state sets by it.
#include <cstdint>
#include <vector>

namespace ShaderKit
{
class PropertySheet;

// 0 for no properties.
uint32_t HashStateValues(const std::vector<int32_t>& stateProperties, const PropertySheet& sheet);
} // namespace ShaderKit
