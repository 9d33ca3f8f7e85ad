#include "Runtime/Bindings/Rand.h"

#include <cstring>
#include <ctime>

void Rand::SetSeed(uint32_t seed)
{
    m_X = seed;
    m_Y = m_X * 1812433253u + 1u;
    m_Z = m_Y * 1812433253u + 1u;
    m_W = m_Z * 1812433253u + 1u;
}

uint32_t Rand::Get()
{
    const uint32_t t = m_X ^ (m_X << 11);
    m_X = m_Y;
    m_Y = m_Z;
    m_Z = m_W;
    m_W = m_W ^ (m_W >> 19) ^ t ^ (t >> 8);
    return m_W;
}

float Rand::ToFloat(uint32_t value)
{
    // The float just above 1/8388607, so a draw with all 23 low bits set gives exactly 1.
    const uint32_t scaleBits = 0x34000001u;
    float scale;
    std::memcpy(&scale, &scaleBits, sizeof(scale));
    return static_cast<float>(value & 0x7FFFFFu) * scale;
}

float Rand::GetFloat()
{
    return ToFloat(Get());
}

float Rand::Range(float a, float b)
{
    const float u = GetFloat();
    return a * u + b * (1.0f - u);
}

Rand& GetScriptingRand()
{
    static Rand s_Rand(static_cast<uint32_t>(std::time(nullptr)));
    return s_Rand;
}
