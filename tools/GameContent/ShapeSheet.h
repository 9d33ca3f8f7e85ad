#pragma once
// Draws the page of a sprite collection from a shape sheet, a text source of simple outlined shapes:
//
//   page 64 4 64                 # cell pixels, cells a row, pixels a unit of the sprites' quads
//   sprite hero                  # the next cell (row by row from the top); its name is the sprite's name
//     ellipse 32 24 14 20 fill 0.2 0.4 0.9 outline 0.05 0.1 0.3 3
//     circle 32 50 10 fill 1 0.85 0.7 outline 0.3 0.2 0.1 2
//     rect 8 0 48 6 fill 0.3 0.3 0.3          # x y width height
//     polygon 0 0 64 0 32 40 fill 1 0 0 1      # corner pairs; an alpha after r g b is optional
//     star 32 32 28 12 5 fill 1 0.9 0.2 outline 0.5 0.3 0 2   # centre, outer and inner radius, points
//
// Coordinates are pixels within the cell, from its bottom-left corner, y up. Shapes are drawn in order,
// each over the ones before it; an outline of width w covers the shape's pixels within w of its edge.
// Pixels are sampled at their centres, without smoothing, so edges stay crisp and colours exact.
#include <string>
#include <vector>

struct GridCollectionPage;

// False with "<origin>:<line>: <reason>" in error. At a scale of 2 the page has twice the pixels each way
// (cells and pixels a unit doubled), the same shapes sampled twice as finely: the sharper variant of a
// page whose sprites keep their sizes and places.
bool DrawShapeSheet(const std::string& text, const std::string& origin, std::vector<std::string>& names,
                    GridCollectionPage& page, std::string& error, int scale = 1);
