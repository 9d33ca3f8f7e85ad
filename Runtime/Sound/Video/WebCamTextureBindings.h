#pragma once
// The internal calls of NorvoEngine.WebCamTexture. Registered by the application's internal-call
// hook beside the bindings library's own (RegisterAllInternalCalls); once per process.
void RegisterWebCamTextureBindings();
