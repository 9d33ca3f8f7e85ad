using System;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // The per-frame tap poll of every enabled BattleAction, run in one update of one hidden object kept
    // across scene loads, so that a battle full of actions costs one script call a frame and one read of
    // the pointer and of the frame's time, instead of a call and two engine reads per action. Actions
    // are polled in the order they were enabled; one enabled during a frame is first polled in the next
    // frame, as the engine would first update a behaviour enabled then. A poll that throws is logged and
    // the others go on. Main thread only.
    internal class TapWindowPass : MonoBehaviour
    {
        const string kObjectName = "@TapWindowPass";
        const HideFlags kPassFlags = HideFlags.HideInHierarchy | HideFlags.HideInInspector;

        static readonly List<BattleAction> actions = new List<BattleAction>();
        static TapWindowPass instance;
        static bool polling;
        static bool leftDuringPoll;

        public static void Join(BattleAction action)
        {
            if (!instance)
            {
                var holder = new GameObject(kObjectName);
                holder.hideFlags = kPassFlags;
                instance = holder.AddComponent<TapWindowPass>();
                DontDestroyOnLoad(holder);
            }
            if (action.inTapPass)
                return;
            action.inTapPass = true;
            action.tapPassJoinFrame = Time.frameCount;
            actions.Add(action);
        }

        // During the poll the entry is blanked and dropped afterwards, so the walk keeps its places.
        public static void Leave(BattleAction action)
        {
            if (!action.inTapPass)
                return;
            action.inTapPass = false;
            int index = actions.IndexOf(action);
            if (index < 0)
                return;
            if (polling)
            {
                actions[index] = null;
                leftDuringPoll = true;
            }
            else
                actions.RemoveAt(index);
        }

        void Update()
        {
            int frame = Time.frameCount;
            BattleAction.framePointerDown = BattleAction.PointerWentDown();
            BattleAction.frameDeltaTime = Time.deltaTime;
            polling = true;
            try
            {
                // Actions joining meanwhile are appended; they joined in this frame and wait for the next.
                for (int i = 0; i < actions.Count; ++i)
                {
                    BattleAction action = actions[i];
                    if ((object)action == null || action.tapPassJoinFrame == frame)
                        continue;
                    try
                    {
                        action.PollTapWindow();
                    }
                    catch (Exception e)
                    {
                        Debug.LogException(e, action);
                    }
                }
            }
            finally
            {
                polling = false;
            }
            if (leftDuringPoll)
            {
                leftDuringPoll = false;
                actions.RemoveAll(IsGone);
            }
        }

        static bool IsGone(BattleAction action) { return (object)action == null; }
    }
}
