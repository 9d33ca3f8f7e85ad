using System.Collections;
using Battle;
using Flow;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using TimelineAnimation;

namespace World
{
    // The shop's timed parts: the opening, a slot's reveal, the walk to a slot, the purchase and the
    // pick-up. All run as coroutines on the shop.
    public partial class RoomShop
    {
        static readonly Vector3 kSlotStandOffset = new Vector3(0f, -85f, 0f); // below the slot, world units
        static readonly Vector3 kPickUpOffset = new Vector3(20f, 47f, 0f); // above the leader's hand
        static readonly Vector3 kTooPoorTextPosition = new Vector3(0f, 10f, 0f);
        const int kTooPoorTextType = 7;
        const float kTooPoorTextSeconds = 1.5f;
        const int kPickUpReachFrame = 7;

        static void PlaySound(AudioClip clip)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (clip && sounds)
                sounds.PlayClip(clip, 1f, false, 0f, 128, null);
        }

        public IEnumerator Open()
        {
            PlaySound(openingSound);
            if (openAnimationA)
                openAnimationA.PlayDefault(true);
            if (openAnimationB)
                openAnimationB.PlayDefault(true);
            CameraRig cameraRig = CameraRig.GetInstance();
            CameraShaker shaker = cameraRig ? cameraRig.componentB : null;
            if (shaker)
            {
                shaker.duration = 1f;
                shaker.positionAmplitude = new Vector3(1f, 0f, 0f);
                shaker.Begin(false);
            }
            if (openingParticlesA)
                openingParticlesA.Play();
            if (openingParticlesB)
                openingParticlesB.Play();
            while (openAnimationB && openAnimationB.GetActiveAnimation() && openAnimationB.GetActiveAnimation().IsPlaying)
                yield return null;
            foreach (ShopSlot slot in slots)
            {
                if (!slot || !slot.offer || !slot.offer.item)
                    continue;
                slot.gameObject.SetActive(true);
                StartCoroutine(RevealSlot(slot));
                yield return new WaitForSeconds(revealInterval);
            }
        }

        static IEnumerator WaitFor(LerpworkTweener tween)
        {
            while (tween != null && !tween.isComplete && !tween.isDestroyed)
                yield return null;
        }

        public IEnumerator RevealSlot(ShopSlot slot)
        {
            sp2dBaseSprite icon = slot.icon;
            if (icon)
            {
                ColorTint tint = icon.GetComponent<ColorTint>();
                icon.gameObject.SetActive(true);
                icon.SetColor(new Color(1f, 1f, 1f, 0f));
                if (tint)
                    tint.color = Color.white;
                yield return StartCoroutine(WaitFor(Lerpwork.To(icon, 1f, new LerpworkParams().Prop("color", Color.white).Ease((EaseKind)2).OnUpdate(icon.ApplyColor))));
                icon.ApplyColor();
                if (tint)
                    yield return StartCoroutine(WaitFor(Lerpwork.To(tint, 0.5f, new LerpworkParams().Prop("color", new Color(1f, 1f, 1f, 0f)).Ease((EaseKind)3).OnUpdate(tint.ApplyColor))));
            }
            if (slot.priceTag)
            {
                slot.priceTag.localScale = Vector3.zero;
                slot.priceTag.gameObject.SetActive(true);
                yield return StartCoroutine(WaitFor(Lerpwork.To(slot.priceTag, 0.2f, new LerpworkParams().Prop("localScale", Vector3.one).Ease((EaseKind)26))));
            }
        }

        public void OnSlotTapped(sp2dUIItem item)
        {
            PlaySound(tapSound);
            ShopSlot slot = item ? item.GetComponent<ShopSlot>() : null;
            if (!slot)
                slot = item ? item.GetComponentInParent<ShopSlot>() : null;
            if (!slot || slot == selected || pickUpRoutine != null)
                return;
            selected = slot;
            if (infoPanel)
                infoPanel.Hide();
            if (countLabel)
                countLabel.gameObject.SetActive(false);
            SetFollowing(false);
            StopWalk();
            walkRoutine = StartCoroutine(WalkToSlot(slot));
        }

        public IEnumerator WalkToSlot(ShopSlot slot)
        {
            MovementControls moves = LeaderMoves();
            if (moves)
            {
                moves.StopMovement();
                Vector3 at = slot.transform.position;
                Vector3 target = new Vector3(at.x, at.y, leader.transform.position.z) + kSlotStandOffset;
                yield return StartCoroutine(moves.MoveTo(target));
            }
            if (infoPanel)
                infoPanel.Show(slot);
            if (countLabel && leader)
            {
                countLabel.transform.position = leader.transform.position;
                countLabel.SetItem(slot.offer ? slot.offer.item : null);
                CharacterAnimationController look = LeaderAnimation();
                if (look)
                    countLabel.SetSortingOrder(look.GetSortingOrder() - 1);
                countLabel.gameObject.SetActive(true);
            }
            walkRoutine = null;
        }

        CharacterAnimationController LeaderAnimation()
        {
            return leader ? leader.GetComponentInChildren<CharacterAnimationController>() : null;
        }

        public void Cancel()
        {
            selected = null;
            if (infoPanel)
                infoPanel.Hide();
            if (countLabel)
                countLabel.gameObject.SetActive(false);
            if (walkRoutine == null)
                return;
            StopWalk();
            CharacterAnimationController look = LeaderAnimation();
            if (look)
                look.PlayDefault(false);
        }

        public void Purchase()
        {
            ShopSlot slot = infoPanel ? infoPanel.GetCurrentSlot() : null;
            ShopOffer offer = slot ? slot.GetOffer() : null;
            if (!offer || !offer.item)
                return;
            InventoryState inventory = GameProgress.GetInstance().GetInventory();
            if (inventory.GetCurrency() < offer.price)
            {
                // Said inside the panel whose buy button was pressed, in front of it, rather than over the
                // shop's awning; the room's floating text only where the panel has no line for it.
                string tooPoor = Language.GetText(kTooPoorKey, kTextTable);
                if (infoPanel.ShowNote(tooPoor, kTooPoorTextSeconds))
                    return;
                EffectsPresenter effects = EffectsPresenter.GetInstance();
                if (effects)
                    effects.ShowText(tooPoor, kTooPoorTextType, kTooPoorTextPosition, kTooPoorTextSeconds, true,
                                     kTextSortingLayer);
                return;
            }
            infoPanel.Hide();
            inventory.SpendCurrency(offer.price, false);
            inventory.AddItems(offer.item, offer.count, false);
            if (offer.persistent)
                GameProgress.GetInstance().MarkResolvedObject(offer.id, true);
            else
                SaveUtility.Save();
            Debug.Log("Shop: bought " + offer.count + " " + offer.item.name + " for " + offer.price);
            slot.gameObject.SetActive(false);
            int place = slots.IndexOf(slot);
            GameObject fade = place >= 0 && place < fadeTargets.Count ? fadeTargets[place] : null;
            sp2dBaseSprite fadeSprite = fade ? fade.GetComponent<sp2dBaseSprite>() : null;
            if (fadeSprite)
                Lerpwork.To(fadeSprite, 0.5f, new LerpworkParams().Prop("color", new Color(1f, 1f, 1f, 0f)).Ease((EaseKind)1)
                                                  .OnUpdate(fadeSprite.ApplyColor)
                                                  .OnComplete(() => OnFadeDone(fade)));
            StopWalk();
            pickUpRoutine = StartCoroutine(PickUp(slot));
        }

        void OnFadeDone(GameObject target)
        {
            if (target)
                target.SetActive(false);
        }

        void SetButtons(bool enabled)
        {
            foreach (ShopSlot each in slots)
                if (each && each.button)
                    each.button.enabled = enabled;
        }

        public IEnumerator PickUp(ShopSlot slot)
        {
            yield return null;
            SetButtons(false);
            if (InputBlocker.instance)
                InputBlocker.instance.AddBlock(this);
            PlaySound(purchaseSound);
            SoundManager sounds = SoundManager.GetInstance();
            if (voiceNames.Count > 0 && sounds)
                sounds.LoadAndPlayKeyed(kVoicePrefix + voiceNames[Random.Range(0, voiceNames.Count)], null, "");
            CharacterAnimationController look = LeaderAnimation();
            if (look)
                look.Play(kPickUpClip, false, true, false);
            sp2dBaseSprite icon = slot.icon;
            CharacterAnimation clip = look ? look.GetActiveAnimation() : null;
            if (icon && leader)
            {
                icon.transform.parent = null;
                Renderer drawn = icon.GetComponent<Renderer>();
                if (drawn)
                    drawn.sortingLayerName = kTextSortingLayer;
                Vector3 offset = kPickUpOffset;
                if (look && look.facingFlipped)
                    offset.x = -offset.x;
                Vector3 target = leader.transform.position + offset;
                float d = clip ? 6f * clip.FrameDuration : 0f;
                Lerpwork.To(icon, d, new LerpworkParams().Prop("scale", new Vector3(0.75f, 0.75f, 1f)).Ease((EaseKind)2));
                Lerpwork.To(icon.transform, d, new LerpworkParams().Prop("position", target).Ease((EaseKind)3));
            }
            while (clip && clip.currentFrame < kPickUpReachFrame && clip.IsPlaying)
                yield return null;
            while (clip && clip.IsPlaying)
                yield return null;
            if (countLabel)
                countLabel.gameObject.SetActive(false);
            if (icon)
                icon.transform.parent = slot.transform;
            if (look)
                look.Play(kPickUpSecondClip, false, true, false);
            yield return new WaitForSeconds(0.3f);
            if (look)
                look.Play(kPickUpClosingClip, false, true, false);
            ObjectPool pool = ObjectPool.GetInstance();
            if (slot.offer && slot.offer.item is Badge && SaveUtility.GetInt(kBadgeTutorialKey, 0) == 0 && pool &&
                pool.HasPrefab(kBadgeHintPrefab) && InputBlocker.instance)
            {
                GameObject hint = pool.Spawn(kBadgeHintPrefab, false, Vector3.zero, false);
                if (hint)
                    yield return StartCoroutine(InputBlocker.instance.RunPanel(hint));
            }
            pickUpRoutine = null;
            if (InputBlocker.instance)
                InputBlocker.instance.RemoveBlock(this);
            SetButtons(true);
        }
    }
}
