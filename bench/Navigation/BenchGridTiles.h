#pragma once
// Square tiles of square cells (one quad polygon per cell, outer edges marked as tile borders so that
// neighbouring tiles link up) for the navigation benchmarks.
#include <vector>

// hole: the cell index left out, -1 for none.
std::vector<unsigned char> MakeBenchGridTile(int tx, int ty, int cells, float tileSize, int hole);
