#pragma once
// The tables Blitter::Init chooses row functions from. Private to the blitter.
#include "Runtime/TexturesText/Blitter/Blitter.h"
#include "Runtime/TexturesText/Blitter/KnownPixelLayouts.h"

// Generic: bytes per pixel 1-4 index 0-3.
BlitRowFunction GetGenericCopyScaledRow(int bytes);
BlitRowFunction GetGenericConvertRow(int destBytes, int sourceBytes, bool greyDest, bool scale);
BlitRowFunction GetGenericBilinearRow(int bytes, bool singleChannel);

// Specialised: null where the pair or layout has none.
BlitRowFunction GetSpecialisedConvertRow(KnownPixelLayout dest, KnownPixelLayout source, bool scale);
BlitRowFunction GetSpecialisedBilinearRow(KnownPixelLayout layout);
