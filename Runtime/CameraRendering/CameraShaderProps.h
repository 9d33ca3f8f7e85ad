#pragma once
// The built-in shader values a camera publishes at every render set-up: its pose, clip planes,
// times, projection and screen parameters.
class Camera;

void SetCameraShaderProps(Camera& camera);
// Delta times reach shaders clamped to [0.005, 0.2], so 1/dt stays finite and bounded.
float ClampShaderDeltaTime(float dt);
