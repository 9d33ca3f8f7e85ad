#pragma once
// Asset bundles made for the engine API tests: NorvoTests.Bundles::Make(names, texts) answers the
// bytes of an uncompressed bundle archive holding one text asset per name (the first is the main
// asset), for AssetBundle.CreateFromMemoryImmediate. Main thread, inside the started engine.
void RegisterTestBundleInternalCalls();
