#pragma once
// Network prefabs of the sample data: "make networkprefab" on a game object of the first scene (the one
// written into "mainData") lists it in the network manager's prefab table, under a GUID of its own, so
// scripts can instantiate it across the network. Build time only; one tool run writes one data folder.
class Object;
class SceneBuilder;

void AddSampleNetworkPrefabGenerator(SceneBuilder& builder);
// Lists the game objects the generator was given in `manager` when it is the network manager.
void ListSampleNetworkPrefabs(Object& manager);
