using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // The party leader's kind: it plays an interaction with a spark over its head, holds an item's icon up
    // until the next sequence, and shows the names of picked-up items one after another. The popups run
    // on this component beside whatever the character plays; the tracked sequences run on the battle
    // controller as every kind's do.
    public class ItemShowBC : BattleCharacter
    {
        public const string kInteractionClip = "Interact";
        public const string kSparkPrefab = "InteractionSpark";
        public const string kInteractionSoundKey = "leader_interaction";
        public const string kTextTable = "Common";
        public const int kSparkFrame = 4;    // of the interaction clip
        public const int kIconFrame = 6;     // of the use clip
        static readonly Vector3 kIconOffset = new Vector3(20f, 47f, 0f);
        const float kIconScale = 0.75f;

        public List<string> interactionSoundNames = new List<string>();
        public List<ItemDescriptor> pickupQueue = new List<ItemDescriptor>();
        public IEnumerator pickupPopupSequence;
        public Transform interactionEffect;
        public ItemDescriptor shownItem;
        public sp2dSprite itemIcon;
        public Vector3 interactionEffectOffset = new Vector3(-2f, 42f, 0f);
        ItemNamePopup shownPopup;

        public void StartInteraction() { StartKindSequence(InteractionSequence(), OnInteractionDone); }

        public void StartShowItem(ItemDescriptor item)
        {
            if (sequencesLocked)
                return;
            StopSequence(true);
            shownItem = item;
            StartKindSequence(ShowItemSequence(), OnShowItemDone);
        }

        public void StartCloseItem() { StartKindSequence(CloseItemSequence(), OnCloseItemDone); }

        // Not held back by sequencesLocked, and leaves the tracked sequence alone.
        public void QueueItemPopup(ItemDescriptor item)
        {
            if (!item)
            {
                Debug.LogError("ItemShowBC " + name + ": no item to show");
                return;
            }
            pickupQueue.Add(item);
            if (pickupPopupSequence != null)
                return;
            if (!isActiveAndEnabled)
                return; // the queue waits for the next item after the character is back
            pickupPopupSequence = PopupSequence();
            StartCoroutine(pickupPopupSequence);
        }

        // A deactivated character's coroutines are gone: forget the sequence, so that the next item starts
        // a new one, and hand back a popup it was showing.
        void OnDisable()
        {
            pickupPopupSequence = null;
            if (shownPopup)
            {
                // At once: left under the character, it would show again with it.
                ObjectPool.DespawnStatic(shownPopup.gameObject, true);
                shownPopup = null;
            }
        }

        void OnInteractionDone()
        {
            if (interactionEffect)
            {
                ObjectPool.DespawnStatic(interactionEffect.gameObject, false);
                interactionEffect = null;
            }
            if (animation)
                animation.PlayDefault(true);
        }

        void OnShowItemDone()
        {
            if (itemIcon)
            {
                ObjectPool.DespawnStatic(itemIcon.gameObject, false);
                itemIcon = null;
            }
            shownItem = null;
        }

        void OnCloseItemDone()
        {
            if (animation)
                animation.PlayDefault(false);
        }

        IEnumerator InteractionSequence()
        {
            if (animation)
                animation.Play(kInteractionClip, false, true, false);
            SoundManager sounds = SoundManager.GetInstance();
            if (interactionSoundNames.Count > 0 && !sounds.HasKey(kInteractionSoundKey))
            {
                string sound = interactionSoundNames[NorvoEngine.Random.Range(0, interactionSoundNames.Count)];
                sounds.LoadAndPlayKeyed(ItemAction.kSoundPrefix + sound, SoundManager.EffectsGroup,
                                        kInteractionSoundKey);
            }
            CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            while (active && active.IsPlaying && active.currentFrame < kSparkFrame)
                yield return null;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spark = pool ? pool.Spawn(kSparkPrefab, false, Vector3.zero, true) : null;
            if (spark)
            {
                interactionEffect = spark.transform;
                interactionEffect.position = transform.position + interactionEffectOffset;
            }
            else
                Debug.LogError("ItemShowBC " + name + ": the pool holds no " + kSparkPrefab);
            while (active && active.IsPlaying)
                yield return null;
            StopSequence(true);
        }

        IEnumerator ShowItemSequence()
        {
            if (animation)
            {
                animation.SetRepeat(false);
                animation.Play(ItemAction.kUseClip, false, true, false);
            }
            CharacterAnimation active = animation ? animation.GetActiveAnimation() : null;
            while (active && active.IsPlaying && active.currentFrame < kIconFrame)
                yield return null;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(ItemAction.kIconPrefab, false, Vector3.zero, false) : null;
            itemIcon = spawned ? spawned.GetComponent<sp2dSprite>() : null;
            if (itemIcon)
            {
                Renderer drawn = itemIcon.GetComponent<Renderer>();
                if (drawn)
                    drawn.sortingLayerName = ItemAction.kIconSortingLayer;
                if (shownItem)
                    itemIcon.SetSpriteByName(shownItem.iconName);
                itemIcon.SetScale(new Vector3(kIconScale, kIconScale, 1f));
                Vector3 offset = kIconOffset;
                if (animation && animation.facingFlipped)
                    offset.x = -offset.x;
                itemIcon.transform.position = transform.position + offset;
                itemIcon.gameObject.SetActive(true);
            }
            else
            {
                Debug.LogError("ItemShowBC " + name + ": the pool holds no " + ItemAction.kIconPrefab);
                if (spawned)
                    ObjectPool.DespawnStatic(spawned, false);
            }
            while (true)
                yield return null;
        }

        IEnumerator CloseItemSequence()
        {
            if (animation)
            {
                animation.SetRepeat(true);
                animation.Play(ItemAction.kCloseClip, false, true, false);
            }
            CompClipEntry current = animation ? animation.CurrentClip : null;
            while (current != null && current.animation && current.animation.IsPlaying)
                yield return null;
            StopSequence(true);
        }

        IEnumerator PopupSequence()
        {
            while (pickupQueue.Count > 0)
            {
                ItemDescriptor item = pickupQueue[0];
                pickupQueue.RemoveAt(0);
                ObjectPool pool = ObjectPool.GetInstance();
                GameObject spawned = pool ? pool.Spawn(ItemNamePopup.kPrefabName, false, GetCenter(), true) : null;
                ItemNamePopup popup = spawned ? spawned.GetComponent<ItemNamePopup>() : null;
                if (!popup)
                {
                    Debug.LogError("ItemShowBC " + name + ": the pool holds no " + ItemNamePopup.kPrefabName);
                    if (spawned)
                        ObjectPool.DespawnStatic(spawned, false);
                    continue;
                }
                popup.SetText(Language.GetText(item.title, kTextTable));
                popup.transform.parent = transform;
                shownPopup = popup;
                while (popup && popup.gameObject.activeSelf)
                    yield return null;
                shownPopup = null;
                if (popup)
                    ObjectPool.DespawnStatic(popup.gameObject, false);
            }
            pickupPopupSequence = null;
        }

        public IEnumerator GetPickupPopupSequence() { return pickupPopupSequence; }
    }
}
