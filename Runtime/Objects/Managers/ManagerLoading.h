#pragma once
// Loading and binding of the game managers, all on the main thread: the five settings managers before
// graphics exists, every global manager once graphics is up, the re-binding of all 22 slots after each
// scene load and the destruction of the level managers before a scene replaces the current one.
#include <string>
#include <utility>
#include <vector>

class Object;

// (class id, instance id), sorted by class id.
typedef std::vector<std::pair<int, int>> ManagerIDList;

// What the loaders need of the persistent manager and the destroy rules, filled in at start-up by the
// libraries that own them. Every entry may be null: then no file is known, the file-id counter is left
// alone and managers are destroyed directly.
struct ManagerLoadingHooks
{
    // Appends (class id, instance id) of every object of a registered class listed by the file at
    // `path`, in file order, without reading the objects; false when the file is not known. Runs under
    // the persistent manager's lock.
    bool (*listFileObjects)(const char* path, ManagerIDList* objects) = nullptr;
    // The next instance id given to objects read from files becomes at least `atLeast`.
    void (*reserveFileInstanceIDs)(int atLeast) = nullptr;
    // The engine's destroy path (game objects, components and asset bundles follow their own rules).
    int (*destroyObjectWithChecks)(Object* object, int flag) = nullptr;
};
void SetManagerLoadingHooks(const ManagerLoadingHooks& hooks);
const ManagerLoadingHooks& GetManagerLoadingHooks();

// The global managers (classes derived from GlobalGameManager) of the file, sorted by class id; empty
// when the file is not known.
void CollectGlobalManagersInFile(const char* path, ManagerIDList* managers);
// The manager of exactly that class id, read from its file when not in memory; null when absent or
// unreadable.
Object* FindLoadedManager(const ManagerIDList& managers, int classID);

// Binds slots 0, 1, 10, 6 and 11 from the file; an error text naming the first that failed, else empty.
std::string PreloadGlobalManagers(const char* path);
// Binds slots 0 to 16 (creating missing managers from code), validates them and moves the instance-id
// counters out to 10000 / -10000. An error text, else empty.
std::string PlayerLoadGlobalManagers(const char* path);
// Binds every slot to its one live manager; appends " Missing X" / " Too many instances of X" for the
// global slots that have none or several.
void ValidateGlobalManagers(std::string& error);
// `loadedManagers`: the managers among the objects of the load that just finished (may be null); they
// are awakened with mode 3 and the list is emptied. Then every slot with a registered class is bound,
// creating managers that are still missing from code.
void RebindManagersAfterLoad(std::vector<Object*>* loadedManagers);
void CollectLevelManagerIDs(std::vector<int>& instanceIDs);
// Destroys the managers of the level slots; the slots stay null until the next rebind.
void DestroyLevelManagers();
