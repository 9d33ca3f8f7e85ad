#pragma once
// Clears every global of the shader property system: the global sheet, the default and built-in
// texture environments and the property-name registry (issued ids stay unique). Main thread,
// while nothing renders.
void ResetShadingGlobals();
