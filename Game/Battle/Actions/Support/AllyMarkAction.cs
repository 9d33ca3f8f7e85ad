using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The action that marks characters. The user sends a marker picture to the first target: it leaves
    // the user, flies over the ally in 19 frames of its own clip and is handed to the ally's EffectMarker,
    // which the move's start adds when the ally has none; the marker keeps the picture and returns it to
    // the pool when it goes. A picture that found no marker goes back to the pool with the move.
    // The characters registered for marking are the keys of its picture table (by identifier, the
    // character's object name, which is its pool name in battle).
    public class AllyMarkAction : BattleAction
    {
        public const string kSendClip = "MarkSend";
        public const string kTravelClip = "MarkTravel";
        public const int kFlightFrame = 30;  // of the picture's clip
        public const int kFlightFrames = 19; // the flight's length in frames of that clip
        // Above the ally, x mirrored by the ally's facing (world units).
        public static readonly Vector2 kVisualOffset = new Vector2(-10f, 45f);

        // The picture by the identifier of the character it is sent to; the rest get the first.
        static readonly string[,] kVisualPrefabs = {
            {"Warder", "WarderMark"},
            {"Totem", "TotemMark"},
            {"Brute", "BruteMark"},
            {"PrismSprite", "SpriteMark"},
        };

        protected BattleCharacter ally;
        public EffectMarkerVisual visual;
        bool handedOver;

        static int IndexOf(string identifier)
        {
            for (int i = 0; identifier != null && i < kVisualPrefabs.GetLength(0); ++i)
                if (kVisualPrefabs[i, 0] == identifier)
                    return i;
            return -1;
        }

        public static bool IsRegistered(string identifier) { return IndexOf(identifier) >= 0; }

        public static string VisualPrefabFor(BattleCharacter character)
        {
            int index = character ? IndexOf(character.name) : -1;
            return kVisualPrefabs[index < 0 ? 0 : index, 1];
        }

        public override void Begin(BattleCharacter user, List<BattleCharacter> targets, BattleController controller,
                                   IAction sourceAction)
        {
            base.Begin(user, targets, controller, sourceAction);
            ally = targets != null && targets.Count > 0 ? targets[0] : null;
            handedOver = false;
            if (ally && !ally.GetComponent<EffectMarker>())
                ally.gameObject.AddComponent<EffectMarker>();
            visual = ally ? SpawnPooled<EffectMarkerVisual>(VisualPrefabFor(ally)) : null;
            if (visual)
                visual.gameObject.SetActive(false);
        }

        protected override void OnFinish()
        {
            if (visual && !handedOver)
                visual.Release();
            visual = null;
        }

        public override IEnumerator Perform()
        {
            if (!CheckMove(user && user.animation && user.animation.HasClip(kSendClip), "with a send clip"))
                yield break;
            user.animation.Play(kSendClip, true, false, false);
            CharacterAnimation send = user.animation.GetActiveAnimation();
            if (!visual || !visual.animation)
            {
                Debug.LogError(GetType().Name + " " + name + ": the object pool has no " + VisualPrefabFor(ally) +
                               " with an animation; nothing is sent");
                yield return StartCoroutine(WaitWhilePlaying(send));
                yield break;
            }
            visual.SetOwner(user);
            Transform picture = visual.transform;
            picture.position = user.transform.position;
            Vector3 scale = picture.localScale;
            float userFacing = user.facingSource ? user.facingSource.facingVector.x : 1f;
            scale.x = Mathf.Abs(scale.x) * (userFacing < 0f ? -1f : 1f);
            picture.localScale = scale;
            visual.gameObject.SetActive(true);
            visual.animation.Play(kTravelClip, true, true, false);
            CharacterAnimation travel = visual.animation.GetActiveAnimation();
            JoinGroup(user);
            yield return StartCoroutine(WaitForFrame(travel, kFlightFrame));
            // The picture now belongs to the ally's drawing order; its ending takes it out of the same group.
            LeaveGroup(user);
            visual.SetOwner(ally);
            JoinGroup(ally);
            float allyFacing = ally.facingSource ? ally.facingSource.facingVector.x : 1f;
            Vector3 end = ally.transform.position + new Vector3(kVisualOffset.x * allyFacing, kVisualOffset.y, 0f);
            float seconds = travel ? kFlightFrames * travel.FrameDuration : 0f;
            LerpworkTweener flight = Lerpwork.To(picture, seconds, new LerpworkParams().Prop("position", end).Ease(EaseKind.SineInOut));
            yield return StartCoroutine(flight.WaitForCompletion());
            yield return StartCoroutine(WaitWhilePlaying(travel));
            EffectMarker marker = ally.GetComponent<EffectMarker>();
            if (!marker)
            {
                Debug.LogError(GetType().Name + " " + name + ": " + ally.name + " has no EffectMarker to take the picture");
                yield break;
            }
            marker.Attach(visual);
            handedOver = true;
        }

        void JoinGroup(BattleCharacter character)
        {
            Sortable group = EffectMarkerVisual.SortingGroupOf(character);
            Sortable sortable = visual.sprite ? visual.sprite.GetComponent<Sortable>() : null;
            if (group && sortable)
                group.AddChild(sortable, 0);
        }

        void LeaveGroup(BattleCharacter character)
        {
            Sortable group = EffectMarkerVisual.SortingGroupOf(character);
            Sortable sortable = visual.sprite ? visual.sprite.GetComponent<Sortable>() : null;
            if (group && sortable)
                group.RemoveChild(sortable);
        }
    }
}
