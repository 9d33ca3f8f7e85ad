using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace NorvoTests
{
    // A puzzle door made in code in a room of the current level: five arm slots with a centre piece, six
    // tap platforms with touch targets, and a solution panel with its eleven elements.
    public class PuzzleDoorFixture : WorldSaveFixture
    {
        protected const float kFrame = 0.05f; // seconds per test frame

        protected Room room;
        protected PuzzleDoor door;
        protected PuzzleDoorSolutionPanel panel;
        protected readonly List<PuzzleDoor1Arm> arms = new List<PuzzleDoor1Arm>();

        protected static void Step(int frames) { Frames.Run(frames, kFrame); }

        protected static T Sprite<T>(GameObject holder) where T : sp2dBaseSprite
        {
            holder.AddComponent<MeshFilter>();
            holder.AddComponent("MeshRenderer");
            return holder.AddComponent<T>();
        }

        // Not yet started: the caller sets the mode and counts, then steps a frame.
        protected PuzzleDoor MakeDoor(string key, PuzzleDoorMode mode, params PuzzleDoorTapPlatformType[] symbols)
        {
            RoomArrivalTrigger.WorldBusy = false;
            room = Make("Room").AddComponent<Room>();
            GameObject holder = Make("Door", room.transform);
            holder.SetActive(false);
            door = holder.AddComponent<PuzzleDoor>();
            door.doorKey = key;
            door.m_mode = mode;
            door.leftLeaf = Make("Left", holder.transform).transform;
            door.rightLeaf = Make("Right", holder.transform).transform;
            door.centrePiece = Make("Centre", holder.transform);
            arms.Clear();
            for (int i = 0; i < 5; i++)
            {
                PuzzleDoor1Arm arm = Make("Arm" + (i + 1), holder.transform).AddComponent<PuzzleDoor1Arm>();
                arm.uiItem = arm.gameObject.AddComponent<sp2dUIItem>();
                arm.armKey = key + "-arm" + (i + 1);
                arms.Add(arm);
            }
            door.arm1 = arms[0];
            door.arm2 = arms[1];
            door.arm3 = arms[2];
            door.arm4 = arms[3];
            door.arm5 = arms[4];
            foreach (PuzzleDoorTapPlatformType symbol in symbols)
            {
                PuzzleDoorTapPlatform platform =
                    Make("Platform " + symbol, holder.transform).AddComponent<PuzzleDoorTapPlatform>();
                platform.uiItem = platform.gameObject.AddComponent<sp2dUIItem>();
                platform.m_platformType = symbol;
                door.platforms.Add(platform);
            }
            panel = Make("Panel", holder.transform).AddComponent<PuzzleDoorSolutionPanel>();
            panel.door = door;
            panel.background = Sprite<sp2dNineSliceSprite>(Make("Background", panel.transform));
            panel.wideExtra = Make("Wide", panel.transform);
            panel.element1 = Sprite<sp2dSprite>(Make("E1", panel.transform));
            panel.element2 = Sprite<sp2dSprite>(Make("E2", panel.transform));
            panel.element3 = Sprite<sp2dSprite>(Make("E3", panel.transform));
            panel.element4 = Sprite<sp2dSprite>(Make("E4", panel.transform));
            panel.element5 = Sprite<sp2dSprite>(Make("E5", panel.transform));
            panel.element6 = Sprite<sp2dSprite>(Make("E6", panel.transform));
            panel.element7 = Make("E7", panel.transform).transform;
            panel.element8 = Make("E8", panel.transform).transform;
            panel.element9 = Make("E9", panel.transform).transform;
            panel.element10 = Make("E10", panel.transform).transform;
            panel.element11 = Make("E11", panel.transform).transform;
            door.solutionPanel = panel;
            door.m_platformCount = symbols.Length > 0 ? symbols.Length : 6;
            return door;
        }

        protected void StartDoor()
        {
            door.gameObject.SetActive(true);
            Step(1);
        }

        protected void Tap(int platformIndex) { door.OnPlatformPressed(door.platforms[platformIndex].uiItem); }
    }
}
