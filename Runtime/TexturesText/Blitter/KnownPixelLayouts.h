#pragma once
// The seven layouts known by identity; the specialised row functions are indexed by them.
#include "Runtime/TexturesText/Blitter/PixelFormatDescriptor.h"

enum KnownPixelLayout
{
    kKnownLayoutNone = -1,
    kKnownLayoutLuminance8 = 0,
    kKnownLayoutRGB332,
    kKnownLayoutRGB565,
    kKnownLayoutBGR24,
    kKnownLayoutARGB1555,
    kKnownLayoutARGB4444,
    kKnownLayoutBGRA32,
    kKnownLayoutCount,
};

// Built on first use; safe to call from several threads at once.
const PixelFormatDescriptor& GetKnownPixelLayout(KnownPixelLayout layout);
KnownPixelLayout FindKnownPixelLayout(const PixelFormatDescriptor& format);
