#pragma once
// The scripting side of the canvas: the two managed methods the canvas calls by name, filled into its
// scripting hooks by InstallEngineServices; the reset empties them again.
void InstallCanvasScripting();
