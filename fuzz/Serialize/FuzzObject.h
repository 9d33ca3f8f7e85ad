/*
 * Declares a nested test structure whose Transfer templates visit the fields in one fixed order,
 * so the same code serves both reading and writing. That order is the stream layout: moving,
 * adding or retyping a field changes what existing inputs decode to.
 */
#pragma once
// The structure the streamed-binary target reads: strings, arrays, nesting and alignment. Shared
// with its seed writer, so the seeds are what its own transfer writes.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Foundation/Math/Matrix4x4f.h"
#include "Runtime/Foundation/Math/Quaternionf.h"
#include "Runtime/Foundation/Math/Vector3f.h"
#include "Runtime/Objects/Serialize/SerializeTraits.h"

struct FuzzKey
{
    NORVO_DECLARE_SERIALIZE(Keyframe)
    float time = 0;
    Vector3f value;
    std::vector<std::string> tags;
};

template <class TransferFunction> void FuzzKey::Transfer(TransferFunction& transfer)
{
    TRANSFER(time);
    TRANSFER(value);
    TRANSFER(tags);
}

struct FuzzObject
{
    NORVO_DECLARE_SERIALIZE(FuzzObject)
    std::string m_Name;
    bool m_Enabled = false;
    uint16_t m_Layer = 0;
    std::vector<int32_t> m_Ints;
    std::vector<Vector3f> m_Points;
    std::vector<FuzzKey> m_Keys;
    std::vector<std::vector<uint8_t>> m_Blocks;
    Quaternionf m_Rotation;
    Matrix4x4f m_Matrix;
    double m_Double = 0;
    int64_t m_Long = 0;
};

template <class TransferFunction> void FuzzObject::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Name);
    TRANSFER(m_Enabled);
    TRANSFER(m_Layer);
    // The bool and the 16-bit layer leave the stream at an odd offset, so it is padded before the
    // array that follows.
    transfer.Align();
    TRANSFER(m_Ints);
    TRANSFER(m_Points);
    TRANSFER(m_Keys);
    TRANSFER(m_Blocks);
    // Byte blocks can have any length, such as the 3, 0 and 1 bytes of the filled seed, so padding
    // is needed again.
    transfer.Align();
    TRANSFER(m_Rotation);
    TRANSFER(m_Matrix);
    TRANSFER(m_Double);
    TRANSFER(m_Long);
}
