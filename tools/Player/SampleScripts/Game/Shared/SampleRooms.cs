// The room samples' level: rooms in a row on the level's grid, each a floor of the design area's 960 x
// 640 pixels in its colour, joined side to side, and the level object that makes the party in them.
using System;
using System.Collections.Generic;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

public static class SampleRooms
{
    public const float kRoomSpacing = 1200f; // world units (one a native pixel); the gaps show the background
    static readonly Vector2 kFloorPixels = new Vector2(960f, 640f);

    // The room in the grid's column, 5 behind the party's plane; its floor `floorDepth` further back.
    public static Room Make(sp2dSpriteCollectionData collection, string name, int column, Color colour,
                            float floorDepth = 0f)
    {
        var roomObject = new GameObject(name);
        roomObject.transform.position = new Vector3(column * kRoomSpacing, 0f, 5f);
        SampleSquares.Make(collection, name + " Floor", roomObject.transform, new Vector3(0f, 0f, floorDepth),
                           kFloorPixels, colour);
        Room room = roomObject.AddComponent<Room>();
        room.data.gridPosition = new Vector2(column, 0f);
        return room;
    }

    public static RoomWaypoint MakeWaypoint(string name, Transform room, Vector3 local)
    {
        var point = new GameObject(name);
        point.transform.SetParent(room, false);
        point.transform.localPosition = local;
        return point.AddComponent<RoomWaypoint>();
    }

    // Left room's right side to right room's left side, each with the waypoint the party arrives at,
    // `height` above the room's centre.
    public static void Join(Room left, Room right, float height)
    {
        Neighbours(left, right);
        left.data.waypoint2 =
            MakeWaypoint(left.name + " right waypoint", left.transform, new Vector3(400f, height, 0f));
        right.data.waypoint4 =
            MakeWaypoint(right.name + " left waypoint", right.transform, new Vector3(-300f, height, 0f));
    }

    // The gate room's right side to the arena's left side: the party faces the arena at both waypoints.
    public static void JoinArena(Room gate, Room arena)
    {
        Neighbours(gate, arena);
        gate.data.waypoint2 = MakeWaypoint("Gate right", gate.transform, new Vector3(400f, -40f, 0f));
        gate.data.waypoint2.facing = Direction.Right;
        arena.data.waypoint4 = MakeWaypoint("Arena left", arena.transform, new Vector3(-300f, -40f, 0f));
        arena.data.waypoint4.facing = Direction.Right;
    }

    // The stage's anchor at the arena's centre: the battle measures its formation and victory line-up from
    // it. It holds the scene's input blocker, which switches the anchor itself off while a block is held.
    public static void MakeStage(Room arena)
    {
        var stage = new GameObject("Stage anchor");
        stage.transform.position = arena.transform.position;
        InputBlocker blocker = stage.AddComponent<InputBlocker>();
        blocker.inputObjects.Add(blocker);
    }

    static void Neighbours(Room left, Room right)
    {
        left.data.neighbour2 = right;
        right.data.neighbour4 = left;
    }

    // The level as a prefab is: inactive while its layout and party prefabs are set, then woken; the
    // manager makes the party from the prefabs, which then go. The members are made in their order once
    // the manager is there.
    public static ExplorationManager MakeLevel(IList<Room> rooms, Room start, params Func<GameObject>[] members)
    {
        var levelObject = new GameObject("Level");
        levelObject.SetActive(false);
        RoomMap map = levelObject.AddComponent<RoomMap>();
        LevelLayout layout = levelObject.AddComponent<LevelLayout>();
        layout.startRoom = start;
        foreach (Room room in rooms)
        {
            map.Register(room);
            layout.rooms.Add(room);
        }
        ExplorationManager manager = levelObject.AddComponent<ExplorationManager>();
        foreach (Func<GameObject> member in members)
            manager.partyPrefabs.Add(member());
        levelObject.SetActive(true);
        foreach (GameObject prefab in manager.partyPrefabs)
            NorvoEngine.Object.Destroy(prefab);
        return manager;
    }

    // The party walks every room, so its members sort in the level's sorter itself.
    public static void SortParty(ExplorationManager manager)
    {
        RoomMap map = manager.GetComponent<RoomMap>();
        foreach (PlayerCharacter member in manager.party)
            map.GetSorter().GetSortables().AddRange(member.GetComponentsInChildren<SortableSprite>(true));
    }
}
