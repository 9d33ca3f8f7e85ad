#pragma once
// Synthesises a sound from a sound source, notes played one after another:
//
//   tone 523.25 0.15 0.4     # a sine: hertz, seconds, volume (0 to 1, 0.3 if left out)
//   noise 0.08 0.5           # white noise: seconds, volume
//   rest 0.05                # silence: seconds
//
// Each note rises over its first 5 ms and fades over its last fifth, so notes join without clicks.
// The noise is the same on every build (a fixed seed). Mono samples in [-1, 1] at kSynthRate.
#include <string>
#include <vector>

const int kSynthRate = 22050;      // samples a second
const float kSynthLongest = 60.0f; // seconds, the whole sound

// False with "<origin>:<line>: <reason>" in error.
bool SynthesiseSound(const std::string& source, const std::string& origin, std::vector<float>& samples,
                     std::string& error);
