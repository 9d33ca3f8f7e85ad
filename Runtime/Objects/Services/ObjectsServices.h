#pragma once
// This library's part of the engine's assembly: fills the tables of the object model whose answers come
// from inside this library (objects and manager lists read through the persistent manager, the
// hierarchy answered by Transform, the files of downloads registered with the persistent manager). Called by
// InstallEngineServices; a test that links only this library calls it itself, then replaces a table with its double.
void InstallObjectsServices();
// Its parts, for tests that want one of them: the object model's reads through the persistent manager
// (PersistentManagerHooks), the manager loaders' file listing (ManagerLoadingHooks) and the game
// object's transform hierarchy (TransformHierarchyHooks).
void InstallPersistentManagerServices();
void InstallManagerLoadingServices();
void InstallTransformHierarchyServices();
// Empties every table and global this library keeps between runs (its hook tables, the delayed calls'
// clock, the manager context).
void ResetObjectsServices();
