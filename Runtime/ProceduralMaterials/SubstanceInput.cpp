/*
 * Defines how the input records are read and written, field by field, through one templated
 * Transfer per record. SubstanceInput nests the others: its value goes through SubstanceValue and
 * its enumeration items through SubstanceEnumItem.
 */
#include "Runtime/ProceduralMaterials/SubstanceInput.h"

#include <limits>

#include "Runtime/Objects/Serialize/TransferImplement.h"
#include "Runtime/TexturesText/Texture/Texture2D.h"

namespace
{
const char* const kHashByteNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]", "bytes[4]",  "bytes[5]",
                                        "bytes[6]",  "bytes[7]",  "bytes[8]",  "bytes[9]", "bytes[10]", "bytes[11]",
                                        "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
} // namespace

// The range starts as wide as finite floats allow. The lower end needs lowest(), because min() of
// a float is the smallest positive normal value.
SubstanceInput::SubstanceInput()
    : minimum(std::numeric_limits<float>::lowest()), maximum(std::numeric_limits<float>::max())
{
}

template <class TransferFunction> void SubstanceHash128::Transfer(TransferFunction& transfer)
{
    // Each byte is a field of its own, so the third one goes under "bytes[2]".
    for (int i = 0; i < 16; ++i)
        transfer.Transfer(bytes[i], kHashByteNames[i]);
}

template <class TransferFunction> void SubstanceValue::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    TRANSFER(texture);
}

template <class TransferFunction> void SubstanceEnumItem::Transfer(TransferFunction& transfer)
{
    TRANSFER(value);
    TRANSFER(text);
}

// currentIdentifier is left out because each link sets it again from internalIdentifier.
template <class TransferFunction> void SubstanceInput::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(label);
    TRANSFER(group);
    TRANSFER(type);
    TRANSFER(value);
    TRANSFER(internalType);
    TRANSFER(internalIndex);
    TRANSFER(internalIdentifier);
    TRANSFER(componentLabels);
    TRANSFER(minimum);
    TRANSFER(maximum);
    TRANSFER(step);
    TRANSFER(flags);
    TRANSFER(alteredTexturesUID);
    TRANSFER(enumValues);
}

NORVO_INSTANTIATE_SERIALIZE(SubstanceHash128)
NORVO_INSTANTIATE_SERIALIZE(SubstanceValue)
NORVO_INSTANTIATE_SERIALIZE(SubstanceEnumItem)
NORVO_INSTANTIATE_SERIALIZE(SubstanceInput)
