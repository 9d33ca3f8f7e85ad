#pragma once
// This library's part of the engine's assembly: fills the tables of the object model whose answers come
// from inside this library (the manager loaders list files through the persistent manager). Called by
// InstallEngineServices; a test that links only this library calls it itself, then replaces a table
// with its double.
void InstallObjectsServices();
// Empties every table and global this library keeps between runs (hooks, manager context).
void ResetObjectsServices();
