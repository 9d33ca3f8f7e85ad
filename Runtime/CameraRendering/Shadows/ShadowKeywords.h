#pragma once
// Whether shadows can be drawn at all, and the seven shadow keywords the receiving passes select
// their variants by. Reads the graphics caps and the current quality level. Main thread only.

bool DeviceSupportsShadows();
// The quality level allows soft shadows and the device does not refuse them.
bool AreSoftShadowsAllowed();
// True when the quality level and the device let this frame draw shadow maps at all.
bool ShadowsEnabledForFrame();

// "SHADOWS_OFF" on, the six others off.
void ResetShadowKeywords();
void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softShadowsAllowed);
