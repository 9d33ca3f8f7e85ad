using System.Collections;
using System.Collections.Generic;
using NorvoEngine;

namespace Battle
{
    // Scene objects that give way to a battle (a room's sign and the frame it stands on, where the HUD
    // bar comes in): hidden from the battle's intro until the battle is over, victory included, when the
    // bar has slid out again.
    public class HiddenDuringBattle : MonoBehaviour
    {
        public List<GameObject> objects = new List<GameObject>();
        BattleController battle;

        void Start()
        {
            battle = BattleController.GetInstance();
            if (battle)
                battle.StateEntered += OnStateEntered;
        }

        void OnDestroy()
        {
            if (battle)
                battle.StateEntered -= OnStateEntered;
        }

        void OnStateEntered(BattleState state)
        {
            if (state != BattleState.Intro)
                return;
            SetShown(false);
            StopAllCoroutines();
            StartCoroutine(ShowAfterBattle());
        }

        IEnumerator ShowAfterBattle()
        {
            while (battle && battle.InBattle)
                yield return null;
            SetShown(true);
        }

        void SetShown(bool shown)
        {
            foreach (GameObject shownObject in objects)
                if (shownObject)
                    shownObject.SetActive(shown);
        }
    }
}
