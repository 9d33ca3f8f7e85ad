using System;
using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Battle
{
    // State 9: the battle music fades, the jingle and banner play, the standing members line up and share
    // out the battle's experience, level-ups are presented, the game is saved, the winners pose, and the
    // controller's clean-up takes the party back to the world.
    //
    // The split: every winner gets the shared part (RewardFactor of the earned experience, rounded down);
    // the rest follows the winners' action counts, each portion rounded up and the last ones cut so the
    // portions add up to the rest exactly. With no action counted the rest is split evenly the same way.
    public class VictoryState : BattlePhase
    {
        public const string kBannerPrefab = "VictoryBanner";
        public const string kBannerPrefabEnglish = "VictoryBannerEN";
        public const string kLevelUpPanelPrefab = "LevelUpPanel";
        public const string kLevelUpMusicKey = "level_up_music";
        public const string kExperienceBarPrefab = "XPBar";
        public const string kGainTextPrefab = "ExperienceGain";
        public const string kCountSoundKey = "xp_count";
        // The gain's text: the prefix, the amount, the suffix; the suffix names the experience's tween property.
        public const string kGainPrefix = "+";
        public const string kGainSuffix = "XP";
        // The bar: its width in pixels, and its place from the member's gain (its left end under the member).
        public const float kBarWidth = 44f;
        static readonly Vector3 kBarOffset = new Vector3(-22f, -20f, 0f);
        // Seconds, as the routine waits them.
        const float kMusicFade = 2.0f;
        const float kBannerLead = 0.35f;
        const float kBeforeWrapUp = 0.25f;
        const float kAfterGain = 1.0f;
        // The line-up: world units between winners, and its place below the stage anchor.
        public const float kSpacing = 72f;
        public const float kRise = 2f;
        const float kLineBelow = -25f;

        readonly Dictionary<Character, int> shares = new Dictionary<Character, int>();

        public override BattleState GetState() { return BattleState.Victory; }

        // Each winner's experience of the last victory, before its multiplier.
        public Dictionary<Character, int> Shares { get { return shares; } }

        public override void Enter(BattleController controller, object[] args)
        {
            base.Enter(controller, args);
            Run(VictoryRoutine());
        }

        public virtual IEnumerator VictoryRoutine()
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds)
                sounds.FadeOutKeyed(BattleController.kBattleMusicKey, kMusicFade);
            yield return new WaitForSeconds(kMusicFade);
            if (controller.Hud)
                controller.Hud.SlideOut();
            if (sounds && controller.victoryJingle)
                sounds.PlayClip(controller.victoryJingle, 1.0f, false, 0f, 128, SoundManager.MusicGroup);
            ShowBanner(kBannerPrefab, kBannerPrefabEnglish, AnchorFour());
            yield return new WaitForSeconds(kBannerLead);
            yield return controller.StartCoroutine(RewardsRoutine());
            yield return new WaitForSeconds(kBeforeWrapUp);
            FinishBattle();
        }

        public virtual void FinishBattle() { controller.StartCoroutine(controller.CleanUpBattle()); }

        static Transform AnchorFour()
        {
            ScreenLayers layers = ScreenLayers.Instance;
            return layers ? layers.anchor4 : null;
        }

        public IEnumerator RewardsRoutine()
        {
            var winners = new List<PlayerCharacter>();
            foreach (PlayerCharacter member in controller.Party)
            {
                BattleCharacter combatant = member ? member.GetCombatant() : null;
                if (!combatant || combatant.combatFlags.knockedOut)
                    continue;
                combatant.ClearStatusEffects();
                winners.Add(member);
            }
            List<Vector3> line = LineUp(BattleController.StageAnchor(), winners.Count);
            var walks = new CoroutineGroup {host = controller};
            var counts = new List<int>();
            for (int i = 0; i < winners.Count; i++)
            {
                MovementControls movement = winners[i].GetCombatant().movement;
                if (movement)
                {
                    movement.StopMovement();
                    walks.AddAndStart(movement.MoveTo(line[i]), true, controller);
                }
                int count;
                controller.ActionCounts.TryGetValue(winners[i].GetCharacter(), out count);
                counts.Add(count);
            }
            yield return controller.StartCoroutine(walks.WaitAll());

            int[] amounts = SplitExperience(controller.BattleReward, controller.RewardFactor, counts);
            shares.Clear();
            var gains = new CoroutineGroup {host = controller};
            for (int i = 0; i < winners.Count; i++)
            {
                shares[winners[i].GetCharacter()] = amounts[i];
                gains.AddAndStart(GainExperience(winners[i], amounts[i]), true, controller);
            }
            yield return controller.StartCoroutine(gains.WaitAll());
            SaveUtility.Save();

            foreach (PlayerCharacter winner in winners)
                yield return controller.StartCoroutine(PresentLevelUps(winner));
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && sounds.HasKey(kLevelUpMusicKey))
                sounds.FadeOutKeyed(kLevelUpMusicKey, 0.5f);
            var poses = new CoroutineGroup {host = controller};
            foreach (PlayerCharacter winner in winners)
            {
                winner.GetCombatant().StartVictoryPose();
                poses.AddAndStart(winner.GetCombatant().WaitForVictoryPose(), true, controller);
            }
            yield return controller.StartCoroutine(poses.WaitAll());
        }

        // The line-up's places: centred on the anchor, kSpacing apart, each kRise above the one before.
        public static List<Vector3> LineUp(Vector3 anchor, int count)
        {
            var places = new List<Vector3>();
            Vector3 place = anchor + new Vector3(-kSpacing / 2f * (count - 1), kLineBelow, 0f);
            for (int i = 0; i < count; i++)
            {
                places.Add(place);
                place += new Vector3(kSpacing, kRise, 0f);
            }
            return places;
        }

        // Every winner's experience before its multiplier, in the winners' order.
        public static int[] SplitExperience(int earned, float sharedFraction, IList<int> actionCounts)
        {
            int n = actionCounts.Count;
            var amounts = new int[n];
            if (n == 0)
                return amounts;
            int shared = Mathf.FloorToInt(earned * sharedFraction);
            int rest = earned - shared;
            int sum = 0;
            foreach (int count in actionCounts)
                sum += Mathf.Max(0, count);
            int given = 0;
            for (int i = 0; i < n; i++)
            {
                float weight = sum > 0 ? Mathf.Max(0, actionCounts[i]) / (float)sum : 1f / n;
                int portion = Mathf.CeilToInt(rest * weight);
                given += portion;
                if (given > rest)
                {
                    portion -= given - rest;
                    given = rest;
                }
                amounts[i] = shared + portion;
            }
            return amounts;
        }

        // The member's bar fills while its experience counts up over the bar's count sound; every level
        // passed on the way flashes over the member. Afterwards the member's progress is saved.
        public IEnumerator GainExperience(PlayerCharacter member, int amount)
        {
            CharacterLevel level = member ? member.characterLevel : null;
            if (!level)
                yield break;
            Vector3 at = MemberPlace(member);
            ObjectPool pool = ObjectPool.GetInstance();
            XPBar bar = pool && pool.HasPrefab(kExperienceBarPrefab) ? pool.SpawnAs<XPBar>(kExperienceBarPrefab, false) : null;
            if (bar)
            {
                bar.Target = level;
                bar.Width = kBarWidth;
                bar.transform.position = at + kBarOffset;
                bar.gameObject.SetActive(true);
            }
            amount = Mathf.CeilToInt(amount * level.xpMultiplier);
            sp2dTextMesh gain = pool && pool.HasPrefab(kGainTextPrefab)
                                    ? pool.SpawnAs<sp2dTextMesh>(kGainTextPrefab, false)
                                    : null;
            if (gain)
            {
                gain.transform.position = at;
                gain.SetText(kGainPrefix + amount + kGainSuffix);
                gain.gameObject.SetActive(true);
            }
            Action<BattleCharacter, int> onLevel = (character, reached) => OnLevelUp(member);
            level.LevelGained += onLevel;
            AudioSource countSound = bar ? bar.GetComponent<AudioSource>() : null;
            AudioClip count = countSound ? countSound.clip : null;
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && count && !sounds.HasKey(kCountSoundKey))
                sounds.PlayKeyedClip(count, kCountSoundKey, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            LerpworkTweener counting =
                Lerpwork.To(level, count ? count.length : 0f,
                            new LerpworkParams().Prop(kGainSuffix, level.XP + amount).Ease((EaseKind)0));
            if (counting == null)
                level.AddXP(amount); // no tween to count it up: the experience goes in at once
            while (counting != null && !counting.isComplete && !counting.isDestroyed)
                yield return null;
            level.LevelGained -= onLevel;
            yield return new WaitForSeconds(kAfterGain);
            if (bar)
            {
                bar.Target = null;
                ObjectPool.DespawnStatic(bar.gameObject, false);
            }
            SaveUtility.SaveCharacter(member, true);
        }

        // Where a member's gains show: below the member, on the first member's line.
        Vector3 MemberPlace(PlayerCharacter member)
        {
            PlayerCharacter first = controller.Party.Count > 0 ? controller.Party[0] : member;
            return new Vector3(member.transform.position.x, first ? first.transform.position.y : 0f, 0f);
        }

        public void OnLevelUp(PlayerCharacter member) { controller.StartCoroutine(LevelUpEffect(member)); }

        public IEnumerator LevelUpEffect(PlayerCharacter member)
        {
            return LevelUpGlow.Play(member ? member.GetCombatant() : null, member ? MemberPlace(member) : Vector3.zero);
        }

        IEnumerator PresentLevelUps(PlayerCharacter winner)
        {
            CharacterLevel level = winner.characterLevel;
            ObjectPool pool = ObjectPool.GetInstance();
            if (!level || !level.HasPendingReward() || !pool || !pool.HasPrefab(kLevelUpPanelPrefab))
                yield break;
            LevelUpPanel panel = pool.SpawnAs<LevelUpPanel>(kLevelUpPanelPrefab, true);
            if (!panel)
                yield break;
            Transform anchor = AnchorFour();
            if (anchor)
                panel.transform.SetParent(anchor, false);
            panel.transform.localPosition = new Vector3(0f, 0f, -150f);
            while (level.HasPendingReward() && panel)
            {
                int taken = level.progress.rewardCounter;
                panel.gameObject.SetActive(true);
                yield return controller.StartCoroutine(panel.Present(winner));
                panel.gameObject.SetActive(false);
                if (level.progress.rewardCounter == taken)
                    break; // a panel that took no level would never end the loop
            }
            if (panel)
                ObjectPool.DespawnStatic(panel.gameObject, false);
        }
    }
}
