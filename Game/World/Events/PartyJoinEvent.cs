using System.Collections;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // Presents the next party member on the level-up panel: the first join event presents the second
    // member, the next one the third. The index follows the join events already done, so a restart
    // that restores them presents the right member. Where the level has a member waiting to join, the
    // event brings it into the party first and presents it.
    public class PartyJoinEvent : RoomEvent
    {
        public static int nextMemberIndex = 1;
        // Where the victory shows the same panel: in front of the rooms. Further back (500) the room's wall
        // hid the whole presentation.
        static readonly Vector3 kPanelPosition = new Vector3(0f, 0f, -150f);

        // 1 + the join events of the loaded scenes that are done (restored from the save or run).
        public static int CountNextMember()
        {
            int done = 0;
            foreach (PartyJoinEvent join in FindObjectsOfType<PartyJoinEvent>())
                if (join.IsDone())
                    done++;
            return 1 + done;
        }

        public override IEnumerator Run()
        {
            int joined = controller ? controller.JoinNextMember() : -1;
            nextMemberIndex = joined >= 0 ? joined : Mathf.Max(nextMemberIndex, CountNextMember());
            var party = controller ? controller.party : null;
            if (party == null || nextMemberIndex >= party.Count)
            {
                Debug.LogError("PartyJoinEvent " + name + ": no party member " + (nextMemberIndex + 1) + " to present");
                yield break;
            }
            ObjectPool pool = ObjectPool.GetInstance();
            string prefab = VictoryState.kLevelUpPanelPrefab;
            GameObject spawned = pool && pool.HasPrefab(prefab) ? pool.Spawn(prefab, false, Vector3.zero, false) : null;
            LevelUpPanel panel = spawned ? spawned.GetComponent<LevelUpPanel>() : null;
            if (!panel)
            {
                Debug.LogError("PartyJoinEvent " + name + ": the object pool has no \"" + prefab + "\"");
                yield break;
            }
            ScreenLayers layers = ScreenLayers.Instance;
            if (layers && layers.anchor4)
                panel.transform.parent = layers.anchor4;
            panel.transform.localPosition = kPanelPosition;
            panel.gameObject.SetActive(true);
            PlayerCharacter member = party[nextMemberIndex];
            yield return StartCoroutine(panel.Present(member));
            nextMemberIndex++;
            ObjectPool.DespawnStatic(panel.gameObject, false);
        }
    }
}
