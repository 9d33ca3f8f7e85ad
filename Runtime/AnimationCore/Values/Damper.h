#pragma once
// A value that follows its target with a damp time (seconds); a damp time of 0 or less jumps.
namespace kinemo
{
struct Damper
{
    float m_DampTime = 0;
    float m_Value = 0;

    // The sign of the delta time is ignored.
    void Update(float target, float deltaTime);
};
} // namespace kinemo
