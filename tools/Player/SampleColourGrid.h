#pragma once
// The colour-grid generator of the sample scenes: a sprite collection whose sprites are cells of solid
// colour on one PNG page.
//   make colourgrid @21 16 2 16 red 1 0 0 green 0 1 0 ...
// On a sprite collection (a script component bound to its script): @21 is the text asset that receives
// the page's PNG bytes; 16 pixels a cell, 2 cells a row, 16 pixels a unit; then per cell its name and
// colour (r g b in [0, 1]), row by row from the top. Each cell becomes a definition: a quad centred on
// its origin, uvs nudged a thousandth of a pixel inwards, its page referenced from "pngPages".
#include <cstdint>
#include <string>
#include <vector>

class Object;
class SceneBuilder;
struct SceneSourceField;

bool MakeColourGrid(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error);

// A page of columns x rows square cells of `cell` pixels: RGBA pixels, the bottom row first (as the PNG
// encoder takes them).
struct GridCollectionPage
{
    int cell = 0;
    int columns = 0;
    int rows = 0;
    float pixelsPerUnit = 1; // of the sprites' quads
    std::vector<uint8_t> pixels;
};
// Writes the page's PNG bytes into `page` (a text asset) and into `collection` one definition per name,
// the cells taken row by row from the top, as the colour grid does. False with the reason in error.
bool WriteGridCollection(Object& collection, Object& page, const std::vector<std::string>& names,
                         const GridCollectionPage& grid, std::string& error);
