using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using TimelineAnimation;
using World;

namespace Battle
{
    // The item ring: the bag button switches the ring to pages of items and back.
    public partial class BattleMenu
    {
        public const float kBagLift = 10f; // units the open bag rises
        IEnumerator showItemsRoutine;
        IEnumerator hideItemsRoutine;

        // Made once: every button the menu releases drops it.
        System.Action bagButtonPressed;
        System.Action BagButtonPressed { get { return bagButtonPressed ?? (bagButtonPressed = OnBagButtonPressed); } }

        void OnBagButtonPressed()
        {
            if (itemsOnly)
                return;
            if (bagButton && !bagButton.IsUsable())
            {
                BattleController controller = BattleController.Instance;
                if (BattleMenuTrigger.menuMode == BattleMenuTrigger.kBattleMode && controller &&
                    controller.ItemUsedThisRound)
                    Refuse(MenuRefusal.ItemAlreadyUsed);
                return;
            }
            ClearHighlight();
            if (!itemsOpen)
            {
                StopRoutine(ref hideItemsRoutine);
                showItemsRoutine = ShowItemsRoutine();
                StartCoroutine(showItemsRoutine);
            }
            else
            {
                StopRoutine(ref showItemsRoutine);
                hideItemsRoutine = HideItemsRoutine();
                StartCoroutine(hideItemsRoutine);
            }
            itemsOpen = !itemsOpen;
            CompAnimationController animation = AnimationOf(member);
            if (animation)
                animation.repeat = !itemsOpen;
        }

        IEnumerator ShowItemsRoutine()
        {
            if (bagButton)
            {
                if (bagButton.abilityIcon)
                    bagButton.abilityIcon.SetSpriteByName(kOpenBagIcon);
                Lerpwork.To(bagButton.transform, kGroupSeconds,
                            new LerpworkParams()
                                .Prop(kScaleProperty, kGrownScale)
                                .PropWithMode(kPositionProperty, new Vector3(0f, kBagLift, 0f), true)
                                .Ease(EaseKind.SineOut));
            }
            foreach (sp2dBaseSprite page in PageSprites())
                Lerpwork.From(page, kGroupSeconds,
                              new LerpworkParams().Prop(kSpriteScaleProperty, Vector3.zero).Ease(EaseKind.BackOut));
            if (pageLabel)
                Lerpwork.From(pageLabel.transform, kGroupSeconds,
                              new LerpworkParams().Prop(kScaleProperty, new Vector3(0.01f, 0.01f, 1f)).Ease(EaseKind.BackOut));
            SetBackground(kItemBackground);
            if (abilityDecoration)
                abilityDecoration.SetActive(false);
            ShowItems(InventoryState.GetActive().GetItemsOfSortedKindSorted());
            SoundManager sounds = SoundManager.GetInstance();
            if (bagSounds.Count > 0 && sounds)
                sounds.LoadAndPlayKeyed(kBagSoundPrefix + bagSounds[NorvoEngine.Random.Range(0, bagSounds.Count)],
                                        SoundManager.EffectsGroup, "");
            BattleCharacter character = member ? member.GetCombatant() : null;
            if (character)
                character.StopSequence(true);
            CompAnimationController animation = AnimationOf(member);
            if (animation)
            {
                animation.Play(kOpenBagClip, false, true, false);
                var clips = animation as CharacterAnimationController;
                while (clips && clips.GetActiveAnimation() && clips.GetActiveAnimation().IsPlaying)
                    yield return null;
                animation.Play(kBagIdleClip, false, true, false);
            }
            showItemsRoutine = null;
        }

        // The sprites of the two page buttons.
        IEnumerable<sp2dBaseSprite> PageSprites()
        {
            foreach (sp2dUIItem page in new[] {prevPageButton, nextPageButton})
            {
                sp2dBaseSprite sprite = page ? page.GetComponentInChildren<sp2dBaseSprite>() : null;
                if (sprite)
                    yield return sprite;
            }
        }

        public void ShowItems(List<Item> items)
        {
            itemList = items ?? new List<Item>();
            int perPage = Mathf.Max(1, itemSlots - 1);
            pageCount = Mathf.Max(1, (itemList.Count + perPage - 1) / perPage);
            currentPage = Mathf.Clamp(currentPage, 0, pageCount - 1);
            ShowItemPage();
            UpdatePageLabel();
        }

        public void PreviousPage()
        {
            currentPage = currentPage - 1 < 0 ? pageCount - 1 : currentPage - 1;
            UpdatePageLabel();
            ShowItemPage();
        }

        public void NextPage()
        {
            currentPage = currentPage + 1 >= pageCount ? 0 : currentPage + 1;
            UpdatePageLabel();
            ShowItemPage();
        }

        void ShowItemPage()
        {
            ClearButtons();
            ClearGroupButtons();
            int perPage = Mathf.Max(1, itemSlots - 1);
            int first = perPage * currentPage;
            int last = Mathf.Min(itemList.Count, first + perPage);
            float step = 360f / (last - first + 1);
            KillItemSequence();
            itemSequence = new LerpworkSequence(new LerpworkSequenceParams().OnComplete(OnItemPageShown));
            float angle = itemStartAngle;
            BattleController controller = BattleController.Instance;
            bool inBattle = BattleMenuTrigger.menuMode == BattleMenuTrigger.kBattleMode;
            for (int i = first; i < last; ++i)
            {
                angle += step;
                ActionButton button = CreateButton();
                if (!button)
                    continue;
                button.Pressed += OnButtonPressed;
                button.Clicked += OnButtonClicked;
                button.Released += OnButtonReleased;
                button.suppressClickAfterHold = false;
                button.transform.SetParent(transform, true);
                PlaceOnRing(button, angle, kButtonDepth);
                Item item = itemList[i];
                var descriptor = item as ItemDescriptor;
                button.SetAction(descriptor);
                if (inBattle)
                {
                    if ((descriptor && !descriptor.usableInBattle) || (controller && controller.ItemUsedThisRound))
                        button.ShowDisabled();
                }
                else if (descriptor && !descriptor.usableInField)
                {
                    button.ShowDisabled();
                }
                buttons.Add(button);
                if (button.uiItem)
                    button.uiItem.enabled = false;
                if (button.orbit)
                    itemSequence.Insert(0f, Lerpwork.From(button.orbit, fanDuration,
                                                          new LerpworkParams().Prop(OrbitPlacer.kAngleProperty, itemStartAngle)));
            }
            if (itemSequence.duration <= 0f)
                itemSequence.AppendInterval(0f);
            itemSequence.Play();
        }

        void KillItemSequence()
        {
            if (itemSequence != null)
                itemSequence.Kill();
            itemSequence = null;
        }

        void OnItemPageShown()
        {
            foreach (ActionButton button in buttons)
                if (button && button.uiItem)
                    button.uiItem.enabled = true;
            Raise(ItemPageShown);
        }

        void UpdatePageLabel()
        {
            ShowPageControls(pageCount > 1);
            if (pageCount > 1 && pageLabel)
                pageLabel.SetText(string.Format(kPageLabelFormat, currentPage + 1, pageCount));
        }

        IEnumerator HideItemsRoutine()
        {
            KillItemSequence();
            ShowPageControls(false);
            if (bagButton)
            {
                if (bagButton.abilityIcon)
                    bagButton.abilityIcon.SetSpriteByName(kClosedBagIcon);
                Lerpwork.To(bagButton.transform, kGroupSeconds,
                            new LerpworkParams()
                                .Prop(kScaleProperty, Vector3.one)
                                .PropWithMode(kPositionProperty, new Vector3(0f, -kBagLift, 0f), true)
                                .Ease(EaseKind.SineOut));
            }
            SetBackground(kDefaultBackground);
            if (abilityDecoration)
                abilityDecoration.SetActive(true);
            CompAnimationController animation = AnimationOf(member);
            if (animation)
                animation.Play(kIdleClip, false, true, false);
            foreach (ActionButton button in buttons)
            {
                if (button.uiItem)
                    button.uiItem.enabled = false;
                if (button.orbit)
                    Lerpwork.To(button.orbit, fanDuration, new LerpworkParams().Prop(OrbitPlacer.kAngleProperty, itemStartAngle));
            }
            yield return new WaitForSeconds(fanDuration);
            hideItemsRoutine = null;
            ShowActions(AbilitiesOf(member), "");
            Raise(ItemsClosed);
        }
    }
}
