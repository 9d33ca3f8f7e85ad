/*
 * Each update covers the fraction dt / (dt + damp time) of the remaining distance, so a step
 * cannot overshoot.
 */
#include "Runtime/AnimationCore/Values/Damper.h"

#include <cmath>

namespace kinemo
{
void Damper::Update(float target, float deltaTime)
{
    float dt = std::fabs(deltaTime);
    if (m_DampTime > 0)
        m_Value = m_Value + dt * (target - m_Value) / (dt + m_DampTime);
    else
        m_Value = target;
}
} // namespace kinemo
