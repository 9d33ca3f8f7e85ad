#pragma once
// The colour-grid generator of the sample scenes: a sprite collection whose sprites are cells of solid
// colour on one PNG page.
//   make colourgrid @21 16 2 16 red 1 0 0 green 0 1 0 ...
// On a sprite collection (a script component bound to its script): @21 is the text asset that receives
// the page's PNG bytes; 16 pixels a cell, 2 cells a row, 16 pixels a unit; then per cell its name and
// colour (r g b in [0, 1]), row by row from the top. Each cell becomes a definition: a quad centred on
// its origin, uvs nudged a thousandth of a pixel inwards, its page referenced from "pngPages".
#include <string>

class Object;
class SceneBuilder;
struct SceneSourceField;

bool MakeColourGrid(Object& object, const SceneSourceField& make, const SceneBuilder& builder, std::string& error);
