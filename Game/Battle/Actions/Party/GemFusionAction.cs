using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using Persistence;
using Persistence.Social;
using TimelineAnimation;
using World;

namespace Battle
{
    // The party's gem characters whiten, dissolve and fuse into one large fighter in the middle of the
    // stage, which strikes every enemy on the frames of fusionTable and leaves every surviving enemy with
    // an attack and a defence shift; then it splits again into the characters it was made of. A cut-scene
    // timed by frames of the effects' and the fighter's clips; the player has no input in it. The
    // sequence owns the stage camera rig and the battle HUD's visibility and restores both before it ends.
    // It runs on the battle controller, so that the action's own object may be hidden meanwhile.
    public class GemFusionAction : BattleAction
    {
        public const string kBurstPrefab = "FusionBurst";
        public const string kFlashPrefab = "FusionFlash";
        public const string kSwirlAPrefab = "FusionSwirlA";
        public const string kSwirlBPrefab = "FusionSwirlB";
        public const string kGlowPrefab = "FusionGlow";
        public const string kFighterPrefab = "FusedFighter";
        public const string kFightClip = "Fight";
        public const string kReformClip = "Reform";
        public const string kStunnedClip = "Stunned";
        public const string kFusionAchievement = "norvo.gem_fusion";
        public const int kShiftTurns = 2;
        public const string kOverlayProperty = "overlayColor"; // a participant's white, over its artwork
        public const string kColorProperty = "tintColor";

        // Each participant's dissolve effect, by the kind of its party entry (1, 2, 3).
        public static readonly Dictionary<Character, string> dissolvePrefabs = new Dictionary<Character, string> {
            {Character.Hero, "DissolveHero"}, {Character.Sage, "DissolveSage"}, {Character.Warden, "DissolveWarden"}};

        // Frames of the swirls' and the fighter's clips at which the sequence moves on (the effects' content).
        const int kGlowFrame = 46, kSwirlWhiteFrame = 77, kSwirlBFadeFrame = 33, kSwirlBEndFrame = 75;
        const int kFusionHitsFrom = 60, kFusionHitsUntil = 157;
        const int kGlowTweenFrames = 23, kSwirlWhiteFrames = 11, kSwirlBFadeFrames = 19, kFighterFadeFrames = 25;
        // Seconds of the sequence's waits and tweens.
        const float kStartWait = 0.5f, kWhitenStagger = 1f / 15f, kWhitenSeconds = 1f;
        const float kDissolveStagger = 1f / 15f, kDissolveHide = 0.05f, kDissolveRest = 0.117f;
        const float kRigUpSeconds = 0.25f, kBurstWait = 0.5f, kRigBackSeconds = 0.125f, kAfterFightWait = 0.5f;
        const float kSplitSeconds = 2f, kWhiteFadeSeconds = 0.25f;
        const float kShakeSeconds = 0.5f, kShakeDamping = 1.0f, kRumbleDamping = 0.85f;
        static readonly Vector3 kShakeAmplitude = new Vector3(2f, 10f, 0f);
        static readonly Vector3 kRumbleAmplitude = new Vector3(8f, 8f, 0f);
        static readonly Vector3 kRigLift = new Vector3(0f, 20f, 0f);
        const float kFlashDepth = -100f, kFighterDepth = -200f;

        public AudioClip fusionSound;
        public float fusionDelay;
        public float power = 1.0f;
        public List<int> fusionTable = new List<int> {80, 110, 140};
        public int shakeFrame = 20;
        public int rumbleFrame = 40;
        public Vector3 stageCentre;

        public List<BattleCharacter> participants = new List<BattleCharacter>();
        public List<PlayerCharacter> participantRenderers = new List<PlayerCharacter>();
        public BattleCharacter gemKind1, gemKind2, gemKind3;
        public CameraShaker shaker;
        public CompAnimationController burstEffect, flashEffect, glowEffect;
        public GameObject swirlA, swirlB; // each with two layered clips
        public CompAnimationController fusedFighter;

        CameraRig rig;
        DepthSorter sorter;
        readonly Dictionary<BattleCharacter, CompClipEntry> savedDefaults =
            new Dictionary<BattleCharacter, CompClipEntry>();
        readonly Dictionary<BattleCharacter, List<GameObject>> hiddenParts =
            new Dictionary<BattleCharacter, List<GameObject>>();

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            participants.Clear();
            participantRenderers.Clear();
            gemKind1 = gemKind2 = gemKind3 = null;
            savedDefaults.Clear();
            hiddenParts.Clear();
            if (controller)
                foreach (PlayerCharacter entry in controller.Party)
                    if (entry && entry.GetCharacter() != Character.None && entry.GetCombatant())
                        participantRenderers.Add(entry);
            // Stable by kind: entries of one kind keep their party order.
            var sorted = new List<PlayerCharacter>(participantRenderers);
            participantRenderers.Sort((a, b) => a.GetCharacter() != b.GetCharacter()
                                                    ? a.GetCharacter().CompareTo(b.GetCharacter())
                                                    : sorted.IndexOf(a).CompareTo(sorted.IndexOf(b)));
            foreach (PlayerCharacter entry in participantRenderers)
            {
                BattleCharacter character = entry.GetCombatant();
                participants.Add(character);
                if (entry.GetCharacter() == Character.Hero)
                    gemKind1 = character;
                else if (entry.GetCharacter() == Character.Sage)
                    gemKind2 = character;
                else if (entry.GetCharacter() == Character.Warden)
                    gemKind3 = character;
            }
            rig = CameraRig.GetInstance();
            shaker = rig ? rig.componentB : null;
            stageCentre = BattleController.StageAnchor();
            RoomMap map = controller && controller.Explorer ? controller.Explorer.GetComponent<RoomMap>() : null;
            sorter = map ? map.GetSorter() : null;
            burstEffect = SpawnPooled<CompAnimationController>(kBurstPrefab);
            flashEffect = SpawnPooled<CompAnimationController>(kFlashPrefab);
            glowEffect = SpawnPooled<CompAnimationController>(kGlowPrefab);
            fusedFighter = SpawnPooled<CompAnimationController>(kFighterPrefab);
            Transform swirl = SpawnPooled<Transform>(kSwirlAPrefab);
            swirlA = swirl ? swirl.gameObject : null;
            swirl = SpawnPooled<Transform>(kSwirlBPrefab);
            swirlB = swirl ? swirl.gameObject : null;
        }

        public override IEnumerator Perform()
        {
            if (!controller || participants.Count == 0)
            {
                Debug.LogError("GemFusionAction " + name + ": no gem characters in the party to fuse");
                yield break;
            }
            // 1. Voice and sound; the enemies stand stunned in front of everything; the HUD goes.
            var gem = user as GemBC;
            if (gem && gem.attackSounds.Count > 0)
                PlayRandom(gem.attackSounds);
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && fusionSound)
                sounds.PlayClip(fusionSound, 1.0f, false, fusionDelay, 128, SoundManager.EffectsGroup);
            foreach (BattleCharacter target in Targets())
                StandStunned(target);
            if (controller.Hud)
                controller.Hud.HideNow();
            yield return new WaitForSeconds(kStartWait);

            // 2. The party whitens, one after another.
            var whiten = new LerpworkSequence();
            for (int k = 0; k < participantRenderers.Count; k++)
            {
                var look = Renderer(participantRenderers[k]);
                if (!look)
                    continue;
                look.SetOverlayColor(new Color(1f, 1f, 1f, 0f));
                whiten.Insert(k * kWhitenStagger,
                              Lerpwork.To(look, kWhitenSeconds,
                                          new LerpworkParams().Prop(kOverlayProperty, Color.white).Ease((EaseKind)0)));
            }
            whiten.Play();
            yield return new WaitForSeconds(kWhitenSeconds);

            // 3. Dissolve.
            var dissolves = new CoroutineGroup();
            foreach (PlayerCharacter entry in participantRenderers)
            {
                dissolves.AddAndStart(Dissolve(entry), true, controller);
                yield return new WaitForSeconds(kDissolveStagger);
            }
            yield return controller.StartCoroutine(dissolves.WaitAll());

            // 4. The camera lifts; the burst.
            MoveRig(stageCentre + kRigLift, kRigUpSeconds, 1);
            Show(burstEffect, stageCentre);
            yield return new WaitForSeconds(kBurstWait);

            // 5. The first swirl and the glow; both layers go white.
            CompositeAnimation a1 = Layer(swirlA, 0), a2 = Layer(swirlA, 1);
            ShowSwirl(swirlA, a1, a2);
            yield return controller.StartCoroutine(UntilFrame(a1, kGlowFrame));
            Show(glowEffect, stageCentre);
            if (a1)
            {
                SetColour(a1, Color.clear);
                TweenColour(a1, Color.black, kGlowTweenFrames);
            }
            yield return controller.StartCoroutine(UntilFrame(a1, kSwirlWhiteFrame));
            if (a2)
                SetColour(a2, new Color(1f, 1f, 1f, 0f));
            if (a1 || a2)
            {
                var white = new LerpworkSequence();
                foreach (CompositeAnimation layer in new[] {a1, a2})
                    if (layer)
                        white.Insert(0f, TweenColour(layer, Color.white, kSwirlWhiteFrames));
                white.Play();
                yield return controller.StartCoroutine(white.WaitForCompletion());
            }

            // 6. The second swirl fades in from black.
            StopSwirl(swirlA);
            CompositeAnimation b1 = Layer(swirlB, 0), b2 = Layer(swirlB, 1);
            if (b1)
                SetColour(b1, Color.black);
            ShowSwirl(swirlB, b1, b2);
            yield return controller.StartCoroutine(UntilFrame(b1, kSwirlBFadeFrame));
            LerpworkTweener fade = b1 ? TweenColour(b1, Color.clear, kSwirlBFadeFrames) : null;
            if (fade != null)
                yield return controller.StartCoroutine(fade.WaitForCompletion());

            // 7. The swirls go; the flash; the camera comes back down.
            yield return controller.StartCoroutine(UntilFrame(b1, kSwirlBEndFrame));
            Release(ref burstEffect);
            StopSwirl(swirlB);
            Release(ref glowEffect);
            Show(flashEffect, new Vector3(stageCentre.x, stageCentre.y, kFlashDepth));
            LerpworkTweener back = MoveRig(stageCentre, kRigBackSeconds, 0);
            if (back != null)
                yield return controller.StartCoroutine(back.WaitForCompletion());

            // 8-9. The fused fighter fights.
            CompositeAnimation fight = StartFighter();
            yield return controller.StartCoroutine(UntilFrame(fight, shakeFrame));
            if (shaker)
                shaker.Shake(kShakeSeconds, kShakeAmplitude, true, kShakeDamping);
            yield return controller.StartCoroutine(UntilFrame(fight, rumbleFrame));
            if (shaker)
                shaker.StartShake(kRumbleAmplitude, false);
            yield return controller.StartCoroutine(UntilFrame(fight, kFusionHitsFrom));
            if (shaker)
                shaker.damping = kRumbleDamping;
            if (fight)
                fight.FrameChanged += OnFusionFrame;
            yield return controller.StartCoroutine(UntilFrame(fight, kFusionHitsUntil));
            if (fight)
            {
                fight.FrameChanged -= OnFusionFrame;
                SetColour(fight, new Color(1f, 1f, 1f, 0f));
                TweenColour(fight, Color.white, kFighterFadeFrames);
            }
            ShiftSurvivors();
            if (shaker)
                shaker.StartShake(kRumbleAmplitude, true);

            // 10. The fighter goes; the HUD comes back.
            while (fight && fight.gameObject.activeInHierarchy && fight.IsPlaying)
                yield return null;
            if (fusedFighter)
            {
                fusedFighter.StopCurrent();
                Face(fusedFighter.transform, false);
            }
            Release(ref fusedFighter);
            Release(ref flashEffect);
            if (shaker)
                shaker.damping = kRumbleDamping;
            if (controller && controller.Hud)
                controller.Hud.gameObject.SetActive(true);
            yield return new WaitForSeconds(kAfterFightWait);

            // 11. Split: everybody reforms out of the gems' mean position.
            Vector3 splitPoint = SplitPoint();
            CompositeAnimation longest = null;
            float longestSeconds = -1f;
            foreach (PlayerCharacter entry in participantRenderers)
            {
                BattleCharacter character = entry.GetCombatant();
                SetShown(character, true);
                if (!character.animation || !character.animation.HasClip(kReformClip))
                    continue;
                character.animation.Play(kReformClip, true, false, false);
                CompositeAnimation reform = character.animation.GetClip(kReformClip).animation;
                float seconds = reform ? reform.RealDuration : 0f;
                if (reform && seconds > longestSeconds)
                {
                    longest = reform;
                    longestSeconds = seconds;
                }
                Lerpwork.From(character.transform, kSplitSeconds,
                              new LerpworkParams().Prop("position", splitPoint).Ease((EaseKind)3));
            }
            SocialSystem.UnlockAchievement(kFusionAchievement);
            yield return new WaitForSeconds(kSplitSeconds);

            // 12. The white fades.
            foreach (PlayerCharacter entry in participantRenderers)
            {
                var look = Renderer(entry);
                if (look)
                    Lerpwork.To(look, kWhiteFadeSeconds, new LerpworkParams()
                                                             .Prop(kOverlayProperty, new Color(1f, 1f, 1f, 0f))
                                                             .Ease((EaseKind)3));
            }
            while (longest && longest.gameObject.activeInHierarchy && longest.IsPlaying)
                yield return null;

            // 13. Everybody back in the drawing order, except the fallen.
            RestoreAll();
        }

        // Each target in list order takes an unjudged hit computed from all participants together.
        public void OnFusionFrame(int frame)
        {
            if (!fusionTable.Contains(frame))
                return;
            foreach (BattleCharacter target in Targets())
                GroupAttack(participants, target, power, false, false);
            if (shaker)
                shaker.Shake(kShakeSeconds, kShakeAmplitude, true, kShakeDamping);
        }

        // From the last target to the first, while the battle goes on: the fallen lose their effects,
        // the others get an attack shift and a defence shift.
        public void ShiftSurvivors()
        {
            if (targets == null)
                return;
            for (int i = targets.Count - 1; i >= 0; i--)
            {
                if (BattleWon())
                    return;
                BattleCharacter target = targets[i];
                if (!target)
                    continue;
                if (target.stats && target.stats.values.currentHP == 0)
                {
                    target.ClearStatusEffects();
                    continue;
                }
                target.AddStatusEffect<AttackDownEffect>(kShiftTurns, "");
                target.AddStatusEffect<DefenseDownEffect>(kShiftTurns, "");
            }
        }

        protected override void OnFinish()
        {
            Release(ref burstEffect);
            Release(ref flashEffect);
            Release(ref glowEffect);
            Release(ref fusedFighter);
            foreach (GameObject swirl in new[] {swirlA, swirlB})
                if (swirl)
                    ObjectPool.DespawnStatic(swirl, false);
            swirlA = swirlB = null;
        }

        // Over when the controller says so, or once the fusion's hits have left no enemy standing (the
        // knock-outs themselves come after the action).
        bool BattleWon()
        {
            if (!controller || controller.BattleOver)
                return true;
            foreach (BattleCharacter enemy in controller.Enemies)
                if (enemy && (!enemy.stats || enemy.stats.values.currentHP > 0))
                    return false;
            return true;
        }

        IEnumerable<BattleCharacter> Targets()
        {
            if (targets == null)
                yield break;
            foreach (BattleCharacter target in targets.ToArray())
                if (target)
                    yield return target;
        }

        void StandStunned(BattleCharacter target)
        {
            Sortable sortable = SortableOf(target);
            if (sorter != null && sortable)
                sorter.GetSortables().Remove(sortable);
            CompAnimationController clips = target.animation;
            if (clips)
            {
                savedDefaults[target] = clips.DefaultClip;
                CompClipEntry stunned = clips.GetClip(kStunnedClip);
                if (stunned != null)
                    clips.SetDefaultClip(stunned);
            }
            if (sortable)
                sortable.SetSortingOrder(1);
        }

        // The participant's dissolve effect where it stands; then its body and shadow are hidden.
        IEnumerator Dissolve(PlayerCharacter entry)
        {
            BattleCharacter character = entry.GetCombatant();
            string prefab;
            ObjectPool pool = ObjectPool.GetInstance();
            if (pool && character && dissolvePrefabs.TryGetValue(entry.GetCharacter(), out prefab))
                pool.Spawn(prefab, false, character.transform.position, true);
            yield return new WaitForSeconds(kDissolveHide);
            SetShown(character, false);
            yield return new WaitForSeconds(kDissolveRest);
        }

        // The body is the animation's object; the shadow is the character's other child, when it has one.
        // Only what the dissolve hid comes back: a child that was hidden before (a ring shown only at
        // times) stays hidden after the split.
        void SetShown(BattleCharacter character, bool shown)
        {
            if (!character)
                return;
            List<GameObject> parts;
            if (shown)
            {
                if (hiddenParts.TryGetValue(character, out parts))
                    foreach (GameObject part in parts)
                        if (part)
                            part.SetActive(true);
                hiddenParts.Remove(character);
                return;
            }
            parts = new List<GameObject>();
            GameObject body = character.animation ? character.animation.gameObject : null;
            if (body)
                parts.Add(body);
            Transform root = character.transform;
            for (int i = 0; i < root.childCount && i < 2; i++)
            {
                GameObject child = root.GetChild(i).gameObject;
                if (child != body && (!body || !body.transform.IsChildOf(child.transform)))
                    parts.Add(child);
            }
            parts.RemoveAll(part => !part.activeSelf);
            foreach (GameObject part in parts)
                part.SetActive(false);
            hiddenParts[character] = parts;
        }

        static TintableAnimationController Renderer(PlayerCharacter entry)
        {
            BattleCharacter character = entry ? entry.GetCombatant() : null;
            return character ? character.animation as TintableAnimationController : null;
        }

        // The rig's camera over the point; its depth stays.
        LerpworkTweener MoveRig(Vector3 to, float seconds, int ease)
        {
            if (!rig)
                return null;
            Vector3 rest = rig.GetBasePosition();
            return Lerpwork.To(rig, seconds,
                               new LerpworkParams()
                                   .Prop(CameraRig.kOffsetProperty, new Vector3(to.x - rest.x, to.y - rest.y, 0f))
                                   .Ease((EaseKind)ease));
        }

        static void Show(CompAnimationController effect, Vector3 at)
        {
            if (!effect)
                return;
            effect.transform.position = at;
            effect.gameObject.SetActive(true);
            effect.PlayDefault(true);
        }

        static CompositeAnimation Layer(GameObject swirl, int index)
        {
            if (!swirl)
                return null;
            CompositeAnimation[] layers = swirl.GetComponentsInChildren<CompositeAnimation>(true);
            return index < layers.Length ? layers[index] : null;
        }

        void ShowSwirl(GameObject swirl, CompositeAnimation first, CompositeAnimation second)
        {
            if (!swirl)
                return;
            swirl.transform.position = stageCentre;
            swirl.SetActive(true);
            foreach (CompositeAnimation layer in new[] {first, second})
                if (layer)
                {
                    layer.gameObject.SetActive(true);
                    layer.GotoFrame(0);
                    layer.Play();
                }
        }

        void StopSwirl(GameObject swirl)
        {
            foreach (CompositeAnimation layer in new[] {Layer(swirl, 0), Layer(swirl, 1)})
                if (layer)
                    layer.Stop(false);
            if (swirl)
                ObjectPool.DespawnStatic(swirl, false);
            if (swirl == swirlA)
                swirlA = null;
            else if (swirl == swirlB)
                swirlB = null;
        }

        static void Release(ref CompAnimationController effect)
        {
            if (effect)
                ObjectPool.DespawnStatic(effect.gameObject, false);
            effect = null;
        }

        // A clip's colour is its tint, pushed into its layers.
        static void SetColour(CompositeAnimation clip, Color colour)
        {
            clip.tintColor = colour;
            clip.ApplyColor();
        }

        // A colour tween over that many of the clip's frames, linear.
        static LerpworkTweener TweenColour(CompositeAnimation clip, Color to, int frames)
        {
            return Lerpwork.To(clip, frames * clip.FrameDuration,
                               new LerpworkParams()
                                   .Prop(kColorProperty, to)
                                   .Ease((EaseKind)0)
                                   .OnUpdate(clip.ApplyColor));
        }

        // Waits while the clip plays and has not reached the frame; a missing or stopped clip waits no more.
        static IEnumerator UntilFrame(CompositeAnimation clip, int frame)
        {
            while (clip && clip.gameObject.activeInHierarchy && clip.IsPlaying && clip.currentFrame < frame)
                yield return null;
        }

        CompositeAnimation StartFighter()
        {
            if (!fusedFighter)
                return null;
            fusedFighter.transform.position = new Vector3(stageCentre.x, stageCentre.y, kFighterDepth);
            fusedFighter.gameObject.SetActive(true);
            fusedFighter.SetRepeat(false);
            fusedFighter.Play(kFightClip, true, false, false);
            Face(fusedFighter.transform,
                 user && user.facingSource && user.facingSource.GetDirection() == Direction.Left);
            CompClipEntry clip = fusedFighter.CurrentClip;
            return clip != null ? clip.animation : null;
        }

        static void Face(Transform fighter, bool left)
        {
            Vector3 scale = fighter.localScale;
            fighter.localScale = new Vector3(Mathf.Abs(scale.x) * (left ? -1f : 1f), scale.y, scale.z);
        }

        // The mean position of the gems of kinds 1, 2 and 3 that take part.
        public Vector3 SplitPoint()
        {
            Vector3 sum = Vector3.zero;
            int count = 0;
            foreach (BattleCharacter gem in new[] {gemKind1, gemKind2, gemKind3})
                if (gem)
                {
                    sum += gem.transform.position;
                    count++;
                }
            return count > 0 ? sum / count : stageCentre;
        }

        // The default clips come back; every character that stands goes back into the drawing order and a
        // fallen one stays out of it. The order is sorted once.
        void RestoreAll()
        {
            foreach (KeyValuePair<BattleCharacter, CompClipEntry> saved in savedDefaults)
                if (saved.Key && saved.Key.animation && saved.Value != null)
                    saved.Key.animation.SetDefaultClip(saved.Value);
            var everybody = new List<BattleCharacter>(participants);
            foreach (BattleCharacter target in Targets())
                if (!everybody.Contains(target))
                    everybody.Add(target);
            foreach (BattleCharacter character in everybody)
            {
                if (!character)
                    continue;
                if (character.animation)
                    character.animation.PlayDefault(true);
                Sortable sortable = SortableOf(character);
                if (sorter == null || !sortable)
                    continue;
                List<Sortable> sorted = sorter.GetSortables();
                bool standing = !character.stats || character.stats.values.currentHP != 0;
                if (!standing)
                    sorted.Remove(sortable);
                else if (!sorted.Contains(sortable))
                    sorted.Add(sortable);
            }
            if (sorter != null)
                sorter.SortNow();
        }

        static Sortable SortableOf(BattleCharacter character)
        {
            Sortable[] found = character.GetComponentsInChildren<Sortable>(true);
            return found.Length > 0 ? found[0] : null;
        }
    }
}
