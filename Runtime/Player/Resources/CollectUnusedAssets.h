#pragma once
// Frees every engine object that nothing alive still needs: a stop-the-world mark and sweep over the
// live objects, from the scene's components, the managers, the asset bundles, the objects marked to
// keep (hide flag 4) and, with walkManagedHeap, what managed code holds. An object of a serialized
// file is only dropped from memory, so a later reference loads it again. Closes the serialized files
// left without loaded objects and prints a summary with the time of each phase.
//
// Main thread only, and never while the loading thread reads objects: the preload manager runs it as
// an integration step (after a scene load, and for "unload unused assets").
void CollectUnusedAssets(bool walkManagedHeap);
