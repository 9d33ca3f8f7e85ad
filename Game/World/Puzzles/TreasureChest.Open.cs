using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using TimelineAnimation;

namespace World
{
    // The opening: the leader walks up on the side it came from, the lid opens, everything is granted and
    // saved, and the leader reaches in and holds the items up one at a time, last first: an ordinary item
    // is put away, a key fades into its key icon, a badge flies to the screen's badge spot.
    public partial class TreasureChest
    {
        public const string kVoicePrefix = "voice_";
        public const string kBadgeTutorialKey = BadgeMenu.kProgressKey;
        public const string kBadgeHintPanel = "BadgeHintPanel";
        public const string kDefaultSortingLayer = "Default";
        const int kGrantFrame = 15; // of the open clip, where the lid is up
        const float kItemSeconds = 1.25f; // an ordinary item held up
        const float kKeySeconds = 1.0f; // a key or a badge held up
        const float kPutAwaySeconds = 0.4f;
        const float kBadgeFlightSeconds = 0.75f;
        const int kBadgeFlightEase = 7;
        const float kBadgeShrinkSeconds = 0.3f;
        const int kBadgeShrinkEase = 25;
        const int kScreenLayer = 9;
        const float kBadgeRestScale = 0.65f;

        // Where the leader stands to open the chest, and which way it then faces.
        public Vector3 StandPoint(Vector3 leader, out Direction facing)
        {
            Vector3 chest = transform.position;
            if (leader.x <= chest.x)
            {
                facing = (Direction)2;
                return chest + leftStandOffset;
            }
            facing = (Direction)4;
            return chest + rightStandOffset;
        }

        // Everything at once, in list order, unsaved; a key entry is one key whatever its count. The chest
        // is then saved as opened.
        public void GrantContents()
        {
            InventoryState inventory = InventoryState.GetActive();
            for (int i = 0; i < contents.Count; i++)
            {
                Item entry = contents[i];
                var key = entry as KeyItem;
                int count = key ? 1 : i < counts.Count ? counts[i] : 1;
                if (key)
                    inventory.AddKeys(key.keyType, 1, false);
                else if (entry)
                    inventory.AddItems(entry, count, false);
            }
            GameProgress.GetInstance().MarkOpenedObject(chestKey, true);
        }

        IEnumerator OpenRoutine()
        {
            BattleCharacter character = playerCharacter;
            MovementControls walk = character ? character.movement : null;
            if (!walk)
            {
                ExplorationManager manager = ExplorationManager.Instance;
                walk = manager && manager.leader ? manager.leader.GetWorldBehaviour() : null;
            }
            if (walk)
                walk.StopMovement();
            if (character)
            {
                character.StopSequence(true);
                character.busy = true;
            }
            if (walk)
            {
                Direction facing;
                Vector3 to = StandPoint(walk.transform.position, out facing);
                yield return StartCoroutine(walk.MoveToAndFace(to, facing));
            }
            CompositeAnimation look = PlayClip(kOpenClip);
            PlaySound(openSound);
            while (look && look.IsPlaying && look.currentFrame < kGrantFrame)
                yield return null;
            GrantContents();
            if (contents.Count == 0)
            {
                yield return StartCoroutine(HoldUpMoves.Reach(character));
                if (character)
                {
                    character.busy = false;
                    character.PlayReaction();
                    character.busy = true;
                    yield return StartCoroutine(character.WaitSpecialRoutine());
                }
            }
            while (contents.Count > 0)
            {
                int last = contents.Count - 1;
                Item entry = contents[last];
                int count = last < counts.Count ? counts[last] : 1;
                contents.RemoveAt(last);
                if (last < counts.Count)
                    counts.RemoveAt(last);
                yield return StartCoroutine(HoldUpMoves.Reach(character));
                if (entry is KeyItem)
                    yield return StartCoroutine(PresentKey(entry));
                else if (entry is Badge)
                    yield return StartCoroutine(PresentBadge(entry, count));
                else
                    yield return StartCoroutine(PresentItem(entry, count));
            }
            opened = true;
            if (afterScene != null && afterScene.lines.Count > 0)
                yield return StartCoroutine(ConversationPlayer.Play(afterScene));
            if (InputBlocker.instance)
                InputBlocker.instance.RemoveBlock(this);
            if (character)
                character.busy = false;
            openAllowed = true;
            RoomArrivalTrigger.WorldBusy = false;
            RaiseCompleted();
        }

        CompAnimationController CharacterLook() { return playerCharacter ? playerCharacter.animation : null; }

        // The first steps of every presentation: hold-up clip to its shown frame, the display over the
        // character, its sounds, then the hold clip for the given time.
        IEnumerator HoldUp(Item entry, int count, float seconds, ItemDisplay[] shown)
        {
            CompAnimationController look = CharacterLook();
            if (look)
                look.SetRepeat(false);
            CompositeAnimation holdUp = HoldUpMoves.Play(look, HoldUpMoves.kHoldUpClip);
            yield return StartCoroutine(HoldUpMoves.UntilFrame(holdUp, HoldUpMoves.kShownFrame));
            Vector3 over = playerCharacter ? playerCharacter.transform.position : transform.position;
            shown[0] = HoldUpMoves.ShowOver(over, entry, count, true);
            PlaySound(showSound);
            SoundManager sounds = SoundManager.GetInstance();
            if (sounds && voiceNames.Count > 0)
                sounds.LoadAndPlayKeyed(kVoicePrefix + voiceNames[NorvoEngine.Random.Range(0, voiceNames.Count)],
                                        SoundManager.EffectsGroup, "");
            yield return StartCoroutine(HoldUpMoves.WhilePlaying(holdUp));
            HoldUpMoves.Play(look, HoldUpMoves.kHoldClip);
            yield return new WaitForSeconds(seconds);
        }

        IEnumerator PresentItem(Item entry, int count)
        {
            var shown = new ItemDisplay[1];
            yield return StartCoroutine(HoldUp(entry, count, kItemSeconds, shown));
            ItemDisplay display = shown[0];
            if (display)
                display.gameObject.SetActive(false);
            CompAnimationController look = CharacterLook();
            CompositeAnimation lower = HoldUpMoves.Play(look, HoldUpMoves.kLowerClip);
            if (look)
                look.SetRepeat(true);
            PlaySound(finishSound);
            yield return StartCoroutine(HoldUpMoves.WhilePlaying(lower));
            yield return new WaitForSeconds(kPutAwaySeconds);
            if (display)
                ObjectPool.DespawnStatic(display.gameObject, false);
        }

        IEnumerator PresentKey(Item entry)
        {
            var shown = new ItemDisplay[1];
            yield return StartCoroutine(HoldUp(entry, 1, kKeySeconds, shown));
            yield return StartCoroutine(HoldUpMoves.FadeIntoKeyIcon(shown[0], ((KeyItem)entry).keyType));
            yield return StartCoroutine(HoldUpMoves.LowerBackwards(CharacterLook()));
            HoldUpMoves.PutBack(shown[0]);
        }

        IEnumerator PresentBadge(Item entry, int count)
        {
            var shown = new ItemDisplay[1];
            yield return StartCoroutine(HoldUp(entry, count, kKeySeconds, shown));
            ItemDisplay display = shown[0];
            if (display)
                yield return StartCoroutine(FlyToBadgeTarget(display));
            yield return StartCoroutine(HoldUpMoves.LowerBackwards(CharacterLook()));
            HoldUpMoves.PutBack(display);
            if (SaveUtility.GetInt(kBadgeTutorialKey, 0) != 0)
                yield break;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject panel = pool && pool.HasPrefab(kBadgeHintPanel) ? pool.Spawn(kBadgeHintPanel, false, Vector3.zero, false)
                                                                         : null;
            if (panel && InputBlocker.instance)
                yield return StartCoroutine(InputBlocker.instance.RunPanel(panel));
        }

        // The badge flies to the screen's badge spot, drawn over it, and shrinks away there.
        IEnumerator FlyToBadgeTarget(ItemDisplay display)
        {
            if (display.behaviour)
                display.behaviour.enabled = false;
            SpriteToolkit.sp2dBaseSprite inner = display.sprite;
            display.gameObject.layer = kScreenLayer;
            if (inner)
                inner.gameObject.layer = kScreenLayer;
            ScreenLayers layers = ScreenLayers.Instance;
            SpriteToolkit.sp2dBaseSprite target = layers ? layers.badgeTarget : null;
            Renderer innerDrawn = inner ? inner.GetComponent<Renderer>() : null;
            if (target && innerDrawn)
            {
                Renderer targetDrawn = target.GetComponent<Renderer>();
                if (targetDrawn)
                    innerDrawn.sortingLayerName = targetDrawn.sortingLayerName;
                innerDrawn.sortingOrder = target.GetSortingOrder() + 1;
            }
            if (target)
            {
                LerpworkTweener flight =
                    Lerpwork.To(display.transform, kBadgeFlightSeconds,
                                new LerpworkParams().Prop("position", target.transform.position)
                                                    .Ease((EaseKind)kBadgeFlightEase));
                while (flight != null && !flight.isComplete && !flight.isDestroyed)
                    yield return null;
            }
            if (inner)
            {
                LerpworkTweener shrink =
                    Lerpwork.To(inner, kBadgeShrinkSeconds,
                                new LerpworkParams().Prop("scale", new Vector3(0f, 0f, 1f))
                                                    .Ease((EaseKind)kBadgeShrinkEase)
                                                    .OnUpdate(inner.ForceRebuild));
                while (shrink != null && !shrink.isComplete && !shrink.isDestroyed)
                    yield return null;
            }
            display.gameObject.layer = 0;
            if (inner)
            {
                inner.gameObject.layer = 0;
                if (innerDrawn)
                {
                    innerDrawn.sortingLayerName = kDefaultSortingLayer;
                    innerDrawn.sortingOrder = 0;
                }
                inner.SetScale(new Vector3(kBadgeRestScale, kBadgeRestScale, 1f));
            }
            display.gameObject.SetActive(false);
        }
    }
}
