// The keep's entrance, the first room's pieces: a tap-platform puzzle door in the left of the back wall
// with its three stones on the floor (laid out in another order than the panel above the door shows),
// the bronze key in the door's alcove once it is open, and the locked door on the right whose lock a
// tap with the key opens, freeing the way east. Door, key and lock are recorded in the level's progress,
// so a later visit finds them as they were left. Says what happened, one line each.
using System;
using System.Collections;
using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

public class GameEntrancePuzzle : MonoBehaviour
{
    public const string kDoorKey = "entrance-puzzle-door";
    public const string kKeyPickup = "entrance-key";
    public const string kLockKey = "entrance-lock";

    static readonly Vector3 doorAt = new Vector3(-220f, 16f, 3f);
    static readonly Vector3 lockAt = new Vector3(288f, 16f, 4f);
    static readonly Vector2 doorPixels = new Vector2(160f, 160f);
    // The stones in the door's order (the panel's) and where each stands instead, in door-local x.
    static readonly PuzzleDoorTapPlatformType[] order = { PuzzleDoorTapPlatformType.Sun, PuzzleDoorTapPlatformType.Moon,
                                                          PuzzleDoorTapPlatformType.Leaf };
    static readonly int[] stoneSprites = { GameSprites.PlatformSun, GameSprites.PlatformMoon, GameSprites.PlatformLeaf };
    static readonly float[] stoneX = { 80f, -80f, 0f };

    public PuzzleDoor door;
    public KeyPickup key;
    public KeyLock keyLock;
    public event Action<string> Changed; // "door", "key" or "lock"

    Room room;
    sp2dSpriteCollectionData collection;
    bool doorOpen;
    bool keyTaken;
    bool lockOpen;

    public void Build(Room entrance, sp2dSpriteCollectionData sprites, AudioClip doorSound, AudioClip keySound)
    {
        room = entrance;
        collection = sprites;
        // The state comes from the progress at once, so the room's line shows it from the first frame.
        GameProgress progress = GameProgress.GetInstance();
        doorOpen = progress.IsOpenedDoor(kDoorKey);
        keyTaken = progress.IsCollectedPickup(kKeyPickup);
        lockOpen = progress.IsUnlockedLock(kLockKey);
        if (lockOpen)
            room.data.blocked2 = false;
        MakeDoor(doorSound);
        MakeKey(keySound);
        MakeLock();
    }

    public bool DoorOpen { get { return doorOpen; } }
    public bool KeyTaken { get { return keyTaken; } }
    public bool LockOpen { get { return lockOpen; } }

    IEnumerator Start()
    {
        Console.WriteLine("Game entrance: puzzle door " + (doorOpen ? "open" : "closed") + ", key " +
                          (keyTaken ? "taken" : "not taken") + ", lock " + (lockOpen ? "open" : "closed"));
        // The door lays its stones out in its own order at its start; they then change places.
        yield return null;
        for (int i = 0; i < door.platforms.Count; i++)
        {
            Vector3 at = door.platforms[i].transform.localPosition;
            door.platforms[i].transform.localPosition = new Vector3(stoneX[i], at.y, at.z);
        }
    }

    void Update()
    {
        if (!doorOpen && door.IsOpen)
        {
            doorOpen = true;
            Report("door", "the puzzle door opened");
        }
        if (doorOpen && !keyTaken && !key.gameObject.activeSelf && !GameProgress.GetInstance().IsCollectedPickup(kKeyPickup))
            key.gameObject.SetActive(true);
        if (!keyTaken && GameProgress.GetInstance().IsCollectedPickup(kKeyPickup))
        {
            keyTaken = true;
            Report("key", "took the bronze key");
        }
        if (!lockOpen && GameProgress.GetInstance().IsUnlockedLock(kLockKey) && !keyLock.gameObject.activeSelf)
        {
            lockOpen = true;
            Report("lock", "the lock opened, the way east is free");
        }
        foreach (PuzzleDoorTapPlatform stone in door.platforms)
            stone.symbolSprite.SetColor(stone.pressed ? new Color(1f, 1f, 0.6f, 1f) : Color.white);
    }

    void Report(string what, string line)
    {
        Console.WriteLine("Game entrance: " + line + " (frame " + Time.frameCount + ")");
        if (Changed != null)
            Changed(what);
    }

    void MakeDoor(AudioClip doorSound)
    {
        var holder = new GameObject("Puzzle Door");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        holder.transform.localPosition = doorAt;
        door = holder.AddComponent<PuzzleDoor>();
        door.doorKey = kDoorKey;
        door.roomLink = room;
        door.m_mode = PuzzleDoorMode.TapPlatforms;
        door.m_platformCount = order.Length;
        door.openSound = doorSound;
        // The alcove behind the leaves, dark until they slide apart.
        GameSprites.Make(collection, GameSprites.DoorOpen, "Alcove", holder.transform, new Vector3(0f, 0f, 1f), doorPixels);
        door.leftLeaf = GameSprites.Make(collection, GameSprites.DoorLeaf, "Left Leaf", holder.transform,
                                         new Vector3(-40f, 0f, 0f), new Vector2(80f, 160f)).transform;
        door.rightLeaf = GameSprites.Make(collection, GameSprites.DoorLeaf, "Right Leaf", holder.transform,
                                          new Vector3(40f, 0f, 0f), new Vector2(80f, 160f)).transform;
        for (int i = 0; i < order.Length; i++)
        {
            var stoneHolder = new GameObject("Stone " + order[i]);
            stoneHolder.transform.SetParent(holder.transform, false);
            PuzzleDoorTapPlatform stone = stoneHolder.AddComponent<PuzzleDoorTapPlatform>();
            stone.m_platformType = order[i];
            stone.uiItem = GameSprites.Tappable(stoneHolder, new Vector2(72f, 56f));
            stone.symbolSprite = GameSprites.Make(collection, stoneSprites[i], "Symbol", stoneHolder.transform,
                                                  new Vector3(0f, 0f, 0.5f), new Vector2(80f, 80f));
            door.platforms.Add(stone);
            // The panel above the door shows the order to tap.
            GameSprites.Make(collection, stoneSprites[i], "Panel " + order[i], holder.transform,
                             new Vector3((i - 1) * 44f, 112f, 0f), new Vector2(44f, 44f));
        }
        GameSprites.Make(collection, GameSprites.HudFrame, "Panel Frame", holder.transform, new Vector3(0f, 108f, 0.5f),
                         new Vector2(150f, 48f));
        var panelHolder = new GameObject("Solution Panel");
        panelHolder.transform.SetParent(holder.transform, false);
        door.solutionPanel = panelHolder.AddComponent<PuzzleDoorSolutionPanel>();
        door.solutionPanel.door = door;
        holder.SetActive(true);
    }

    void MakeKey(AudioClip keySound)
    {
        var holder = new GameObject("Bronze Key");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        holder.transform.localPosition = doorAt + new Vector3(0f, -30f, 0.5f);
        key = holder.AddComponent<KeyPickup>();
        key.pickupKey = kKeyPickup;
        key.keyType = KeyType.Bronze;
        key.collectSound = keySound;
        key.uiItem = GameSprites.Tappable(holder, new Vector2(80f, 60f));
        key.tint = GameSprites.Make(collection, GameSprites.White, "Glow", holder.transform, new Vector3(0f, 0f, 0.1f),
                                    new Vector2(72f, 48f));
        key.tint.SetColor(new Color(1f, 1f, 1f, 0f));
        GameSprites.Make(collection, GameSprites.Key, "Key", holder.transform, Vector3.zero, new Vector2(64f, 64f));
    }

    void MakeLock()
    {
        GameSprites.Make(collection, GameSprites.DoorOpen, "East Doorway", room.transform, lockAt + new Vector3(0f, 0f, 0.5f),
                         doorPixels);
        var holder = new GameObject("East Lock");
        holder.SetActive(false);
        holder.transform.SetParent(room.transform, false);
        holder.transform.localPosition = lockAt;
        holder.AddComponent<MeshFilter>();
        holder.AddComponent("MeshRenderer");
        sp2dSprite.AddComponent<sp2dSprite>(holder, collection, GameSprites.DoorClosed).SetScale(
            new Vector3(doorPixels.x, doorPixels.y, 1f));
        GameSprites.Make(collection, GameSprites.Padlock, "Padlock", holder.transform, new Vector3(0f, -8f, -0.5f),
                         new Vector2(56f, 56f));
        keyLock = holder.AddComponent<KeyLock>();
        keyLock.lockKey = kLockKey;
        keyLock.room = room;
        keyLock.direction = 2;
        var triggerHolder = new GameObject("East Lock Trigger");
        triggerHolder.SetActive(false);
        triggerHolder.transform.SetParent(room.transform, false);
        triggerHolder.transform.localPosition = lockAt;
        KeyLockTrigger trigger = triggerHolder.AddComponent<KeyLockTrigger>();
        trigger.keyLock = keyLock;
        trigger.keyType = KeyType.Bronze;
        trigger.uiItem = GameSprites.Tappable(triggerHolder, doorPixels);
        keyLock.trigger = trigger;
        room.data.blocked2 = true;
        holder.SetActive(true);
        triggerHolder.SetActive(true);
    }
}
