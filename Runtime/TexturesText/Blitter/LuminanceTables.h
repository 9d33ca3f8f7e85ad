#pragma once
// Luminance weights W_R[i] = int(i × 0.299), W_G[i] = int(i × 0.587), W_B[i] = int(i × 0.114), looked up
// so no row multiplies per pixel. Built once on first use, safe from several threads.
#include <cstdint>

struct LuminanceTables
{
    uint8_t r[256], g[256], b[256];

    // At most 254.
    uint32_t Luminance(uint32_t red, uint32_t green, uint32_t blue) const { return r[red] + g[green] + b[blue]; }
};

const LuminanceTables& GetLuminanceTables();
