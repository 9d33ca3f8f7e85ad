using System;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // The battle HUD bar at the top of the screen: one portrait per party member after the leader, the
    // party's point counter, the end-turn and pause buttons. It slides in from and out to 60 units above
    // its place. One per battle scene, reached through the screen layers.
    public class BattleHud : MonoBehaviour
    {
        public const float kSlideSeconds = 0.5f;
        public static readonly Vector3 kHiddenOffset = new Vector3(0f, 60f, 0f);
        public const string kLocalPositionProperty = "localPosition";

        public GameObject endTurnButton;
        public PointCounter pointCounter;
        public List<PartyPortrait> portraits = new List<PartyPortrait>();
        // The character and target badges shown now, which the HUD sorts with the characters.
        public readonly List<Sortable> registeredSortables = new List<Sortable>();

        public event Action SlideInFinished;
        public event Action SlideOutFinished;

        // Position 0 of the party (the leader) has no portrait; member k shows in portrait k - 1.
        public void SetParty(List<PlayerCharacter> party)
        {
            if (party == null)
                return;
            for (int k = 1; k < party.Count; ++k)
            {
                if (k - 1 >= portraits.Count)
                {
                    Debug.LogError("BattleHud: no portrait for party member " + k + " of " + party.Count);
                    break;
                }
                if (portraits[k - 1])
                    portraits[k - 1].SetMember(party[k]);
            }
            // A portrait with no member to show (past the party's end, or left empty by its member) is
            // hidden whole: an empty frame on the bar would read as a member lost.
            for (int i = 0; i < portraits.Count; ++i)
                if (portraits[i])
                    portraits[i].gameObject.SetActive(i + 1 < party.Count && portraits[i].GetMember());
        }

        public void ClearPortraits()
        {
            foreach (PartyPortrait portrait in portraits)
                if (portrait)
                    portrait.SetMember(null);
        }

        public PartyPortrait GetPortrait(Flow.Character who)
        {
            foreach (PartyPortrait portrait in portraits)
                if (portrait && portrait.member && portrait.member.GetCharacter() == who)
                    return portrait;
            return null;
        }

        public void SlideIn()
        {
            transform.localPosition = kHiddenOffset;
            gameObject.SetActive(true);
            Lerpwork.To(transform, kSlideSeconds,
                        new LerpworkParams().Prop(kLocalPositionProperty, Vector3.zero).OnComplete(OnSlideInDone));
        }

        public void SlideOut()
        {
            Lerpwork.To(transform, kSlideSeconds,
                        new LerpworkParams().Prop(kLocalPositionProperty, kHiddenOffset).OnComplete(OnSlideOutDone));
        }

        void OnSlideInDone() { Raise(SlideInFinished); }

        void OnSlideOutDone()
        {
            gameObject.SetActive(false);
            Raise(SlideOutFinished);
        }

        public void HideNow() { gameObject.SetActive(false); }

        // Called by the pause button's touch item by message.
        public void OnPauseButton()
        {
            PauseState pause = PauseState.GetInstance();
            if (pause != null)
                pause.TogglePause();
        }

        static void Raise(Action handlers)
        {
            if (handlers != null)
                handlers();
        }
    }
}
