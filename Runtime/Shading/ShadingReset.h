#pragma once
// Clears every global of the shader system: the error-shader state, the global sheet, the default and built-in
// texture environments and the property-name registry (issued ids stay unique), the keyword registry and the enabled
// keywords. Main thread, while nothing renders.
void ResetShadingGlobals();
