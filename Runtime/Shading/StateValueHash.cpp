/*
 * Gathers the value of each listed property into one contiguous float array and hashes its bytes,
 * so both the values and their order count.
 */
#include "Runtime/Shading/StateValueHash.h"

#include "Runtime/Foundation/Utility/MurmurHash2.h"
#include "Runtime/Shading/PropertySheet.h"

namespace ShaderKit
{
uint32_t HashStateValues(const std::vector<int32_t>& stateProperties, const PropertySheet& sheet)
{
    if (stateProperties.empty())
        return 0;
    // Hashed per draw: small lists stay on the stack.
    const size_t kStackFloats = 1984 / sizeof(float);
    // Room for 496 four-byte floats; a longer list uses the vector, which must outlive the hash
    // call.
    float stackValues[kStackFloats];
    std::vector<float> heapValues;
    float* values = stackValues;
    if (stateProperties.size() > kStackFloats)
    {
        heapValues.resize(stateProperties.size());
        values = heapValues.data();
    }
    // The sheet must hold each listed property, since the found pointer is read directly.
    for (size_t i = 0; i < stateProperties.size(); ++i)
        values[i] = *sheet.FindFloat(stateProperties[i]);
    return MurmurHash2(values, stateProperties.size() * sizeof(float), 0x9747b28c);
}
} // namespace ShaderKit
