#pragma once
// The game's sorting layers, read from the content's "SortingLayers.list": one layer name a line, from the
// back of the picture to its front, "#" starting a comment, the spaces at a name's ends not part of it. The
// list must hold "Default", the layer a renderer that names no layer is drawn on; the layers before it sort
// below it. Each other layer's id is its place among them, counted from 1 (Default keeps 0), so that the ids
// follow the file.
#include <string>
#include <vector>

#include "Runtime/Objects/Managers/TagManager.h"

// False with `error` ("FILE:LINE: ...") on a name given twice or no "Default" line (an empty list has none).
bool ParseSortingLayerList(const std::string& text, const std::string& fileName, std::vector<SortingLayerEntry>& layers,
                           std::string& error);
