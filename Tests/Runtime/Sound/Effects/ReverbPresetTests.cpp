// The shared table of reverb presets, row by row as the reverb zone and filter hand it to the kit.
#include <gtest/gtest.h>

#include "Runtime/Sound/Effects/ReverbPresets.h"

namespace
{
// The fields that differ between rows; every row has instance 0, room LF 0, decay LF ratio 1, HF
// reference 5000 Hz and LF reference 250 Hz.
struct PresetRow
{
    // Equal to the row's index minus one: row 0 holds -1 and row 26 holds 25.
    int environment;
    float environmentDiffusion;
    int room;
    int roomHF;
    float decayTime;
    float decayHFRatio;
    int reflections;
    float reflectionsDelay;
    int reverb;
    float reverbDelay;
    float modulationTime;
    // Zero in every row but those of environments 22 and 24.
    float modulationDepth;
    float diffusion;
    float density;
    // Row 0 is the only one with bits above 0x3f. Six later rows, environments 8, 17, 20, 23, 24
    // and 25, drop bit 0x20 and hold 0x1f.
    unsigned flags;
};

// The index into this table is the preset number passed to GetReverbPreset, so rows can't be
// reordered. Values are matched to PresetRow by position alone: two swapped floats would still
// compile and show up only as a failed comparison. The same goes for a missing row, since the
// fixed size of 27 would fill the end with zeros, while a 28th row would not compile. Row 0 also
// stands apart in its room level of -10000, where all others have -1000, and in its zero diffusion
// and density.
const PresetRow kPresetRows[27] = {
    {-1, 1.0f, -10000, -10000, 1.0f, 1.0f, -2602, 0.007f, 200, 0.011f, 0.25f, 0.0f, 0.0f, 0.0f, 0x33f},
    {0, 1.0f, -1000, -100, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {1, 1.0f, -1000, -6000, 0.17f, 0.1f, -1204, 0.001f, 207, 0.002f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {2, 1.0f, -1000, -454, 0.4f, 0.83f, -1646, 0.002f, 53, 0.003f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {3, 1.0f, -1000, -1200, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 0.25f, 0.0f, 100.0f, 60.0f, 0x3f},
    {4, 1.0f, -1000, -6000, 0.5f, 0.1f, -1376, 0.003f, -1104, 0.004f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {5, 1.0f, -1000, -300, 2.31f, 0.64f, -711, 0.012f, 83, 0.017f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {6, 1.0f, -1000, -476, 4.32f, 0.59f, -789, 0.02f, -289, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {7, 1.0f, -1000, -500, 3.92f, 0.7f, -1230, 0.02f, -2, 0.029f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {8, 1.0f, -1000, 0, 2.91f, 1.3f, -602, 0.015f, -302, 0.022f, 0.25f, 0.0f, 100.0f, 100.0f, 0x1f},
    {9, 1.0f, -1000, -698, 7.24f, 0.33f, -1166, 0.02f, 16, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {10, 1.0f, -1000, -1000, 10.05f, 0.23f, -602, 0.02f, 198, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {11, 1.0f, -1000, -4000, 0.3f, 0.1f, -1831, 0.002f, -1630, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {12, 1.0f, -1000, -300, 1.49f, 0.59f, -1219, 0.007f, 441, 0.011f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {13, 1.0f, -1000, -237, 2.7f, 0.79f, -1214, 0.013f, 395, 0.02f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {14, 0.3f, -1000, -270, 1.49f, 0.86f, -1204, 0.007f, -4, 0.011f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {15, 0.3f, -1000, -3300, 1.49f, 0.54f, -2560, 0.162f, -229, 0.088f, 0.25f, 0.0f, 79.0f, 100.0f, 0x3f},
    {16, 0.5f, -1000, -800, 1.49f, 0.67f, -2273, 0.007f, -1691, 0.011f, 0.25f, 0.0f, 50.0f, 100.0f, 0x3f},
    {17, 0.27f, -1000, -2500, 1.49f, 0.21f, -2780, 0.3f, -1434, 0.1f, 0.25f, 0.0f, 27.0f, 100.0f, 0x1f},
    {18, 1.0f, -1000, -1000, 1.49f, 0.83f, -10000, 0.061f, 500, 0.025f, 0.25f, 0.0f, 100.0f, 100.0f, 0x3f},
    {19, 0.21f, -1000, -2000, 1.49f, 0.5f, -2466, 0.179f, -1926, 0.1f, 0.25f, 0.0f, 21.0f, 100.0f, 0x3f},
    {20, 1.0f, -1000, 0, 1.65f, 1.5f, -1363, 0.008f, -1153, 0.012f, 0.25f, 0.0f, 100.0f, 100.0f, 0x1f},
    {21, 0.8f, -1000, -1000, 2.81f, 0.14f, 429, 0.014f, 1023, 0.021f, 0.25f, 0.0f, 80.0f, 60.0f, 0x3f},
    {22, 1.0f, -1000, -4000, 1.49f, 0.1f, -449, 0.007f, 1700, 0.011f, 1.18f, 0.348f, 100.0f, 100.0f, 0x3f},
    {23, 0.5f, -1000, 0, 8.39f, 1.39f, -115, 0.002f, 985, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 0x1f},
    {24, 0.6f, -1000, -400, 17.23f, 0.56f, -1713, 0.02f, -613, 0.03f, 0.25f, 0.31f, 100.0f, 100.0f, 0x1f},
    {25, 0.5f, -1000, -151, 7.56f, 0.91f, -626, 0.02f, 774, 0.03f, 0.25f, 0.0f, 100.0f, 100.0f, 0x1f},
};
} // namespace

TEST(ReverbPresets, EachOfThe27RowsHoldsItsPublishedValues)
{
    for (int preset = 0; preset < 27; ++preset)
    {
        // Adds the preset number to each failure message below, as the expectations themselves
        // don't show which row they were checking.
        SCOPED_TRACE(preset);
        // An assertion and not an expectation: if the index is not a table row, the test ends
        // here, before the lookup below uses it.
        ASSERT_TRUE(IsTableReverbPreset(preset));
        const PresetRow& row = kPresetRows[preset];
        const SoundKit::ReverbProperties& kit = GetReverbPreset(preset);
        // Expectations with a literal, here and for the LF and reference fields, cover values that
        // are the same in all rows and so have no column in the table.
        EXPECT_EQ(kit.instance, 0);
        EXPECT_EQ(kit.environment, row.environment);
        // Float fields are compared with a tolerance of a few units in the last place, integer
        // fields exactly.
        EXPECT_FLOAT_EQ(kit.environmentDiffusion, row.environmentDiffusion);
        EXPECT_EQ(kit.room, row.room);
        EXPECT_EQ(kit.roomHF, row.roomHF);
        EXPECT_EQ(kit.roomLF, 0);
        EXPECT_FLOAT_EQ(kit.decayTime, row.decayTime);
        EXPECT_FLOAT_EQ(kit.decayHFRatio, row.decayHFRatio);
        EXPECT_FLOAT_EQ(kit.decayLFRatio, 1.0f);
        EXPECT_EQ(kit.reflections, row.reflections);
        EXPECT_FLOAT_EQ(kit.reflectionsDelay, row.reflectionsDelay);
        EXPECT_EQ(kit.reverb, row.reverb);
        EXPECT_FLOAT_EQ(kit.reverbDelay, row.reverbDelay);
        EXPECT_FLOAT_EQ(kit.modulationTime, row.modulationTime);
        EXPECT_FLOAT_EQ(kit.modulationDepth, row.modulationDepth);
        EXPECT_FLOAT_EQ(kit.hfReference, 5000.0f);
        EXPECT_FLOAT_EQ(kit.lfReference, 250.0f);
        EXPECT_FLOAT_EQ(kit.diffusion, row.diffusion);
        EXPECT_FLOAT_EQ(kit.density, row.density);
        EXPECT_EQ(kit.flags, row.flags);
    }
}

TEST(ReverbPresets, IndicesOutsideTheTableHaveNoRowAndANegativeOneIsTheUserPreset)
{
    // 27 is the first index past the last row, and -1 the first one before row 0.
    EXPECT_FALSE(IsTableReverbPreset(27));
    EXPECT_FALSE(IsTableReverbPreset(-1));
    // Only a negative number is replaced, by 27. The 30 below comes back unchanged, so a result of
    // this function can still lie outside the table, and IsTableReverbPreset has to be asked
    // before a row is looked up.
    EXPECT_EQ(ValidReverbPreset(-4), 27);
    EXPECT_EQ(ValidReverbPreset(30), 30);
    EXPECT_EQ(ValidReverbPreset(26), 26);
}
