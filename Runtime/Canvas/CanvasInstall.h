#pragma once
// The canvas module's part of the assembly point. RegisterCanvasModule adds the module (its classes
// CanvasGroup, RectTransform and Canvas, and its empty internal-call callback) to the static module table;
// InstallCanvasServices fills the player loop's canvas hooks, the transform's rect-transform hooks and the
// cameras' canvas hook; ResetCanvasGlobals clears them and the canvas manager.
void RegisterCanvasModule();
// The module's class registration, for tests that link only the libraries below the assembly point.
void RegisterCanvasClasses();
void InstallCanvasServices();
void ResetCanvasGlobals();
