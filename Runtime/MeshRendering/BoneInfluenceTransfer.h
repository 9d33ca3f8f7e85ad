#pragma once
// The serialized form of a four-bone influence: "weight[0]".."weight[3]" then "boneIndex[0]".."boneIndex[3]",
// which is also its memory layout, so skins are read and written whole.
#include "Runtime/MeshRendering/SkinningKernels.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

template <> struct SerializeTraits<BoneInfluence>
{
    static_assert(sizeof(BoneInfluence) == 32, "four floats then four 32-bit indices");
    static const char* GetTypeString() { return "BoneInfluence"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kIsMemcpyable = true;
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumStreamBytes = sizeof(BoneInfluence);

    template <class TransferFunction> static void Transfer(BoneInfluence& data, TransferFunction& transfer)
    {
        static const char* const kWeights[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
        static const char* const kIndices[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]", "boneIndex[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(data.weight[i], kWeights[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(data.boneIndex[i], kIndices[i]);
    }
};
