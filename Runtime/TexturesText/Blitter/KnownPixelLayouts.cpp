/*
 * Holds one shared table of the known layouts and maps both ways between a layout's index and its
 * descriptor. The table is built on the first call to either function and is read-only afterwards.
 */
#include "Runtime/TexturesText/Blitter/KnownPixelLayouts.h"

namespace
{
struct KnownLayouts
{
    PixelFormatDescriptor layouts[kKnownLayoutCount];

    KnownLayouts()
    {
        // Made by the single-channel helper, which leaves out the built flag. Equality compares
        // flags, so a grey layout from the general builder would not be found.
        layouts[kKnownLayoutLuminance8] = MakeSingleChannelDescriptor(0xff, 0);
        layouts[kKnownLayoutRGB332] = BuildPixelFormatDescriptor(8, 0xe0, 0x1c, 0x03, 0, kPixelFormatInteger);
        layouts[kKnownLayoutRGB565] = BuildPixelFormatDescriptor(16, 0xf800, 0x07e0, 0x001f, 0, kPixelFormatInteger);
        layouts[kKnownLayoutBGR24] =
            BuildPixelFormatDescriptor(24, 0xff0000, 0x00ff00, 0x0000ff, 0, kPixelFormatInteger);
        layouts[kKnownLayoutARGB1555] =
            BuildPixelFormatDescriptor(16, 0x7c00, 0x03e0, 0x001f, 0x8000, kPixelFormatInteger);
        layouts[kKnownLayoutARGB4444] =
            BuildPixelFormatDescriptor(16, 0x0f00, 0x00f0, 0x000f, 0xf000, kPixelFormatInteger);
        layouts[kKnownLayoutBGRA32] =
            BuildPixelFormatDescriptor(32, 0x00ff0000, 0x0000ff00, 0x000000ff, 0xff000000, kPixelFormatInteger);
    }
};

const KnownLayouts& Layouts()
{
    static const KnownLayouts layouts; // thread-safe one-time initialisation
    return layouts;
}
} // namespace

const PixelFormatDescriptor& GetKnownPixelLayout(KnownPixelLayout layout)
{
    // The index is not checked: kKnownLayoutNone must not be passed here.
    return Layouts().layouts[layout];
}

KnownPixelLayout FindKnownPixelLayout(const PixelFormatDescriptor& format)
{
    const KnownLayouts& known = Layouts();
    for (int i = 0; i < kKnownLayoutCount; ++i)
    {
        // Masks must match exactly: RGBA32, with red in the low byte, finds nothing and stays with
        // the generic rows.
        if (known.layouts[i] == format)
            return KnownPixelLayout(i);
    }
    return kKnownLayoutNone;
}
