#pragma once
// Test-only internal calls for the camera image effects. NorvoTests.DeviceLimits::Replace (depth
// format, half-float format, shader level, compute shaders) puts a copy of the capability record with
// those answers in place, ::Restore puts the saved record back, ::StoreUpsideDown (render texture) gives
// it the negative texel height of a target the device keeps upside down. NorvoTests.TemporaryTextures::InUse (the
// pool's temporaries handed out and not yet released) and ::Created (textures the pool has made so far).
void RegisterTestImageEffectInternalCalls();
