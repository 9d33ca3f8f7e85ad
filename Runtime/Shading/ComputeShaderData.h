#pragma once
// The serialized records of a compute shader asset: kernels with their compiled code and resource
// bind points, and the constant buffers whose parameters are set by name. The field names carry no
// "m_" prefix: they are those of the stored type tree.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/Serialize/SerializeTraits.h"
#include "Runtime/Shading/FastPropertyName.h"

// A FastPropertyName in a stream: its name text; reading registers the text.
struct ComputeShaderName
{
    NORVO_DECLARE_SERIALIZE(FastPropertyName)
    FastPropertyName id;
};

struct ComputeShaderResource
{
    NORVO_DECLARE_SERIALIZE(ComputeShaderResource)
    ComputeShaderName name;
    int32_t bindPoint = 0;
};

struct ComputeShaderBuiltinSampler
{
    NORVO_DECLARE_SERIALIZE(ComputeShaderBuiltinSampler)
    int32_t sampler = 0;
    int32_t bindPoint = 0;
};

struct ComputeShaderKernel
{
    NORVO_DECLARE_SERIALIZE(ComputeShaderKernel)
    ComputeShaderName name;
    std::vector<ComputeShaderResource> cbs;
    std::vector<ComputeShaderResource> textures;
    std::vector<ComputeShaderBuiltinSampler> builtinSamplers;
    std::vector<ComputeShaderResource> inBuffers;
    std::vector<ComputeShaderResource> outBuffers;
    std::vector<uint8_t> code; // handed to the device unchanged
};

struct ComputeShaderParam
{
    NORVO_DECLARE_SERIALIZE(ComputeShaderParam)
    ComputeShaderName name;
    int32_t type = 0;   // the compiling device's meaning, kept as is
    int32_t offset = 0; // bytes from the start of the buffer
    int32_t arraySize = 0;
    int32_t rowCount = 0;
    int32_t colCount = 0;
};

struct ComputeShaderCB
{
    NORVO_DECLARE_SERIALIZE(ComputeShaderCB)
    ComputeShaderName name;
    int32_t byteSize = 0;
    std::vector<ComputeShaderParam> params;
};

template <class TransferFunction> void ComputeShaderName::Transfer(TransferFunction& transfer)
{
    std::string name;
    if (!transfer.IsReading())
        name = id.index == -1 ? "" : id.GetName();
    transfer.Transfer(name, "name");
    if (transfer.IsReading())
        id.Init(name.c_str());
}

template <class TransferFunction> void ComputeShaderResource::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(bindPoint);
}

template <class TransferFunction> void ComputeShaderBuiltinSampler::Transfer(TransferFunction& transfer)
{
    TRANSFER(sampler);
    TRANSFER(bindPoint);
}

template <class TransferFunction> void ComputeShaderKernel::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(cbs);
    TRANSFER(textures);
    TRANSFER(builtinSamplers);
    TRANSFER(inBuffers);
    TRANSFER(outBuffers);
    TRANSFER_WITH_FLAGS(code, kHideInEditorMask);
    transfer.Align();
}

template <class TransferFunction> void ComputeShaderParam::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(type);
    TRANSFER(offset);
    TRANSFER(arraySize);
    TRANSFER(rowCount);
    TRANSFER(colCount);
}

template <class TransferFunction> void ComputeShaderCB::Transfer(TransferFunction& transfer)
{
    TRANSFER(name);
    TRANSFER(byteSize);
    TRANSFER(params);
}
