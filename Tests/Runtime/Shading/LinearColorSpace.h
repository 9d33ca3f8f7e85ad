#pragma once
// Makes the active colour space linear (or gamma) for one test and removes the query afterwards.
#include "Runtime/Foundation/Math/ColorSpace.h"

class ScopedColorSpace
{
  public:
    explicit ScopedColorSpace(bool linear) { SetActiveColorSpaceQuery(linear ? &Linear : &Gamma); }
    ~ScopedColorSpace() { SetActiveColorSpaceQuery(nullptr); }
    ScopedColorSpace(const ScopedColorSpace&) = delete;
    ScopedColorSpace& operator=(const ScopedColorSpace&) = delete;

  private:
    static int Linear() { return 1; }
    static int Gamma() { return 0; }
};
