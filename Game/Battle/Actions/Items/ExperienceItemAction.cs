using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // Experience for a party member, used in the world: the icon flies to the member, its portrait slides
    // in under the HUD while the experience goes in and every level gained flashes over the member, and
    // a pending level-up is presented on the level-up panel afterwards. Used without a target it awards
    // every member at once under a pooled effect in front of the camera. In battle only the gesture (and
    // a pending level-up's panel) is shown.
    public class ExperienceItemAction : ItemAction
    {
        public const string kEffectPrefab = "ExperienceEffect";
        public const string kPortraitPrefab = "PartyPortrait";
        public const string kLevelUpEffectPrefab = LevelUpGlow.kEffectPrefab;
        const float kEffectDistance = 150f; // in front of the camera
        const float kPulsePeriod = 0.5f;
        const float kShowSeconds = 1f;
        const float kPortraitHoldSeconds = 1.5f;
        const float kSlideSeconds = 0.35f;
        const int kSlideInEase = 26;
        const int kSlideOutEase = 25;
        static readonly Vector3 portraitPlace = new Vector3(0f, -25f, 0f);
        static readonly Vector3 slideBy = new Vector3(0f, 60f, 0f);
        static readonly Vector3 panelPlace = new Vector3(0f, 0f, -150f);
        static readonly Color pulseColour = new Color(25f / 255f, 220f / 255f, 1f, 1f);

        public int experience = -1; // -1: what the member lacks for its next level
        public BattleCharacter mainTarget;
        public PartyPortrait portrait;
        public readonly List<BattleCharacter> levelsShown = new List<BattleCharacter>();

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction action)
        {
            base.Begin(user, targets, controller, action);
            mainTarget = FirstTarget();
        }

        public override IEnumerator Perform() { return Sequence(); }

        IEnumerator Sequence()
        {
            IEnumerator run = Run(controller ? null : mainTarget ? ForTarget() : Award());
            while (run.MoveNext())
                yield return run.Current;
            PlayerCharacter member = mainTarget ? mainTarget.GetComponent<PlayerCharacter>() : null;
            if (member && member.characterLevel && member.characterLevel.HasPendingReward())
                yield return StartCoroutine(PresentLevelUp(member));
        }

        IEnumerator ForTarget()
        {
            IEnumerator flight = IconFlight(mainTarget);
            while (flight.MoveNext())
                yield return flight.Current;
            PlayerCharacter member = mainTarget.GetComponent<PlayerCharacter>();
            CharacterLevel level = member ? member.characterLevel : null;
            portrait = SpawnPortrait(member);
            if (portrait)
                yield return StartCoroutine(Slide(portrait.transform, true));
            if (level)
            {
                level.LevelGained += OnLevelUp;
                level.AddXP(AmountFor(level));
                level.LevelGained -= OnLevelUp;
            }
            yield return new WaitForSeconds(kPortraitHoldSeconds);
            if (portrait)
            {
                yield return StartCoroutine(Slide(portrait.transform, false));
                portrait.SetMember(null);
                ObjectPool.DespawnStatic(portrait.gameObject, false);
                portrait = null;
            }
        }

        static PartyPortrait SpawnPortrait(PlayerCharacter member)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            PartyPortrait shown = pool && pool.HasPrefab(kPortraitPrefab)
                                      ? pool.SpawnAs<PartyPortrait>(kPortraitPrefab, false)
                                      : null;
            if (!shown)
                return null;
            shown.SetMember(member);
            ScreenLayers layers = ScreenLayers.Instance;
            if (layers && layers.anchor5)
                shown.transform.SetParent(layers.anchor5, false);
            shown.transform.localPosition = portraitPlace;
            shown.gameObject.SetActive(true);
            return shown;
        }

        // In from 60 units above its place, or out to 60 units above it.
        static IEnumerator Slide(Transform moved, bool comingIn)
        {
            var parameters = new LerpworkParams().PropWithMode("localPosition", slideBy, true)
                                                 .Ease((EaseKind)(comingIn ? kSlideInEase : kSlideOutEase));
            LerpworkTweener slide = comingIn ? Lerpwork.From(moved, kSlideSeconds, parameters)
                                             : Lerpwork.To(moved, kSlideSeconds, parameters);
            while (slide != null && !slide.isComplete && !slide.isDestroyed)
                yield return null;
        }

        IEnumerator PresentLevelUp(PlayerCharacter member)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            string prefab = VictoryState.kLevelUpPanelPrefab;
            LevelUpPanel panel = pool && pool.HasPrefab(prefab) ? pool.SpawnAs<LevelUpPanel>(prefab, false) : null;
            if (!panel)
                yield break;
            ScreenLayers layers = ScreenLayers.Instance;
            if (layers && layers.anchor4)
                panel.transform.SetParent(layers.anchor4, false);
            panel.transform.localPosition = panelPlace;
            panel.gameObject.SetActive(true);
            yield return StartCoroutine(panel.Present(member));
            // The panel closes itself once a reward has been taken.
            while (panel && panel.shown && panel.gameObject.activeSelf)
                yield return null;
            if (panel)
                ObjectPool.DespawnStatic(panel.gameObject, false);
        }

        public void OnLevelUp(BattleCharacter character, int reached)
        {
            levelsShown.Add(character);
            if (character)
                StartCoroutine(LevelUpEffect(character));
        }

        // A flash over the member: the pooled effect plays while the member glows in and out.
        public IEnumerator LevelUpEffect(BattleCharacter character)
        {
            return LevelUpGlow.Play(character, character ? character.transform.position : Vector3.zero);
        }

        IEnumerator Award()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            if (!manager || experience == 0 || experience < -1)
                yield break;
            levelsShown.Clear();
            GameObject effect = SpawnEffect();
            var pulses = new List<KeyValuePair<BattleCharacter, TintRequest>>();
            foreach (PlayerCharacter member in manager.party)
            {
                GemBC gem = member ? member.GetCombatant() as GemBC : null;
                if (gem)
                    pulses.Add(new KeyValuePair<BattleCharacter, TintRequest>(
                        gem, gem.PushTint(Color.white, pulseColour, kPulsePeriod)));
            }
            foreach (PlayerCharacter member in manager.party)
            {
                CharacterLevel level = member ? member.characterLevel : null;
                if (!level)
                    continue;
                level.LevelGained += OnLevelGained;
                level.AddXP(AmountFor(level));
                level.LevelGained -= OnLevelGained;
            }
            yield return new WaitForSeconds(kShowSeconds);
            foreach (KeyValuePair<BattleCharacter, TintRequest> pulse in pulses)
                if (pulse.Key)
                    pulse.Key.PopTintRequest(pulse.Value);
            if (effect)
                ObjectPool.DespawnStatic(effect, false);
        }

        // What the member gets: the amount, or with -1 exactly what it lacks for its next level.
        public int AmountFor(CharacterLevel level)
        {
            if (experience != -1)
                return experience;
            if (level.currentLevel == null)
                return 0;
            return Mathf.Max(0, level.currentLevel.xpEnd - level.progress.xp);
        }

        static GameObject SpawnEffect()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            Camera view = Camera.main;
            if (!pool || !view)
                return null;
            Vector3 at = view.transform.position + view.transform.forward * kEffectDistance;
            return pool.Spawn(kEffectPrefab, false, at, true);
        }

        void OnLevelGained(BattleCharacter character, int reached)
        {
            levelsShown.Add(character);
            if (character)
                character.PlayFixedClipSequence();
        }
    }
}
