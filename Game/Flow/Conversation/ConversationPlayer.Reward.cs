using System.Collections;
using Battle;
using NorvoEngine;
using Persistence;
using World;

namespace Flow
{
    // A rewarded answer: the member's card slides in, the experience and health are granted, the card
    // leaves and the member is saved. Run waits for this before it ends, as the player is despawned then.
    public partial class ConversationPlayer
    {
        // Seconds of game time.
        const float kRewardDelay = 0.45f;
        const float kCardSlideTime = 0.25f;
        const float kCardShowTime = 1.2f;
        static readonly Vector3 kCardPlace = new Vector3(0, -20, 0);
        static readonly Vector3 kCardOutside = new Vector3(0, 30, 0);

        public IEnumerator RewardAnswer(ConversationAnswer answer)
        {
            try
            {
                yield return new WaitForSeconds(kRewardDelay);
                PlayerCharacter member = FindPartyMember(answer.characterKey);
                if (!member)
                    yield break;
                GameObject card = SpawnCard(member);
                if (card)
                {
                    LerpworkTweener slide = Lerpwork.From(card.transform, kCardSlideTime,
                                                          new LerpworkParams()
                                                              .Prop("localPosition", kCardOutside)
                                                              .Ease((EaseKind)26));
                    if (slide != null)
                        yield return StartCoroutine(slide.WaitForCompletion());
                }
                CharacterHealthWidget bars = card ? card.GetComponent<CharacterHealthWidget>() : null;
                if (answer.experience > 0 && member.characterLevel)
                {
                    float before = bars ? bars.ExperienceFill() : 0f;
                    member.characterLevel.AddXP(ExperienceOf(member, answer));
                    if (bars)
                        bars.SlideBar(bars.experienceBar, before, bars.ExperienceFill());
                }
                CharacterStats stats = member.combatant ? member.combatant.stats : null;
                if (answer.health > 0 && stats)
                {
                    float before = bars ? bars.HealthFill() : 0f;
                    stats.SetHP(stats.values.currentHP + answer.health);
                    if (bars)
                        bars.SlideBar(bars.healthBar, before, bars.HealthFill());
                }
                yield return new WaitForSeconds(kCardShowTime);
                if (card)
                {
                    LerpworkTweener leave = Lerpwork.To(card.transform, kCardSlideTime,
                                                        new LerpworkParams()
                                                            .Prop("localPosition", kCardOutside)
                                                            .Ease((EaseKind)25));
                    if (leave != null)
                        yield return StartCoroutine(leave.WaitForCompletion());
                    CharacterHealthWidget widget = card.GetComponent<CharacterHealthWidget>();
                    if (widget)
                        widget.SetCharacter(null);
                    ObjectPool.DespawnStatic(card, true);
                }
                SaveUtility.SaveCharacter(member, true);
            }
            finally
            {
                --pendingRewards;
            }
        }

        public int GetPendingRewards() { return pendingRewards; }

        static GameObject SpawnCard(PlayerCharacter member)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            if (!pool || !pool.HasPrefab(kCardPrefab))
                return null;
            GameObject card = pool.Spawn(kCardPrefab, false, Vector3.zero, false);
            if (!card)
                return null;
            CharacterHealthWidget widget = card.GetComponent<CharacterHealthWidget>();
            if (widget)
                widget.SetCharacter(member);
            HudRoot root = HudRoot.Instance;
            if (root && root.widgetLayer)
                card.transform.SetParent(root.widgetLayer, false);
            card.transform.localPosition = kCardPlace;
            card.SetActive(true);
            return card;
        }
    }
}
