using System.Collections.Generic;
using NorvoEngine;
using TimelineAnimation;
using World;

namespace Battle
{
    // The ring's buttons from and back to the pool, the locks scripted battles put on them, and the full
    // reset of the menu.
    public partial class BattleMenu
    {
        ActionButton CreateButton()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            ActionButton button = pool ? pool.SpawnAs<ActionButton>(kButtonPrefab, false) : null;
            if (!button)
            {
                Debug.LogError("BattleMenu: the pool has no " + kButtonPrefab);
                return null;
            }
            button.gameObject.SetActive(true);
            return button;
        }

        // Everything back as the pool gave it, so a pooled button carries nothing over.
        void ReleaseButton(ActionButton button)
        {
            if (!button)
                return;
            Lerpwork.StopKept(button.popTween);
            Lerpwork.Kill(button.transform);
            if (button.orbit)
                Lerpwork.Kill(button.orbit);
            if (button.uiItem)
            {
                button.uiItem.OnDown -= BagButtonPressed;
                button.uiItem.enabled = true;
            }
            button.ClearEvents();
            button.suppressClickAfterHold = true;
            button.SetAction(null);
            button.GetGroupedActions().Clear();
            button.ShowEnabled();
            if (button.orbit)
                button.orbit.Place(Vector3.zero, 0f, 0f);
            button.transform.position = Vector3.zero;
            button.transform.localScale = Vector3.one;
            if (button.pressEffect)
                button.pressEffect.enabled = true;
            button.gameObject.SetActive(true);
            if (button.abilityIcon)
                button.abilityIcon.gameObject.SetActive(true);
            ObjectPool.DespawnStatic(button.gameObject, false);
        }

        void ClearButtons()
        {
            for (int i = buttons.Count - 1; i >= 0; --i)
            {
                ReleaseButton(buttons[i]);
                buttons.RemoveAt(i);
            }
            if (infoPanel)
                infoPanel.gameObject.SetActive(false);
            highlightedButton = null;
        }

        void ReleaseBagButton()
        {
            ReleaseButton(bagButton);
            bagButton = null;
        }

        void ClearGroupButtons()
        {
            foreach (ActionButton button in groupButtons.Values)
            {
                if (!button)
                    continue;
                button.Pressed -= OnGroupButtonPressed;
                ReleaseButton(button);
            }
            groupButtons.Clear();
            openGroupButton = null;
        }

        // A page button's sprite back at its resting size, its tweens ended: every menu resets both.
        static void ResetPageSprite(SpriteToolkit.sp2dUIItem page)
        {
            SpriteToolkit.sp2dBaseSprite sprite = page ? page.GetComponentInChildren<SpriteToolkit.sp2dBaseSprite>() : null;
            if (!sprite)
                return;
            Lerpwork.Kill(sprite);
            sprite.SetScale(new Vector3(0.7f, 0.7f, 1f));
        }

        void ResetMenu()
        {
            StopRoutine(ref openGroupRoutine);
            StopRoutine(ref closeGroupRoutine);
            StopRoutine(ref showItemsRoutine);
            StopRoutine(ref hideItemsRoutine);
            if (itemsOpen)
            {
                itemsOpen = false;
                CompAnimationController animation = AnimationOf(member);
                if (animation)
                {
                    animation.Play(kIdleClip, false, true, false);
                    animation.repeat = true;
                }
            }
            ResetPageSprite(prevPageButton);
            ResetPageSprite(nextPageButton);
            if (pageLabel)
                Lerpwork.Kill(pageLabel.transform);
            // The gauge's sweeps stop where they stand and wait for the next menu's sweep.
            Lerpwork.StopKept(fillSweep);
            Lerpwork.StopKept(markerSweep);
            if (healthRing)
                Lerpwork.Kill(healthRing);
            if (healthMarker)
                Lerpwork.Kill(healthMarker);
            CompleteBlink();
            KillItemSequence();
            ClearButtons();
            ReleaseBagButton();
            ClearGroupButtons();
            ShowPageControls(false);
            SetBackground(kDefaultBackground);
            if (abilityDecoration)
                abilityDecoration.SetActive(true);
            member = null;
            currentCategory = "";
            lastRefusal = MenuRefusal.None;
        }

        public ActionButton FindButtonByActionName(string actionName)
        {
            foreach (ActionButton button in buttons)
                if (button && button.GetAction() != null && string.Equals(button.GetAction().ActionName, actionName,
                                                                          System.StringComparison.Ordinal))
                    return button;
            return null;
        }

        public void SetButtonsEnabled(bool enabled)
        {
            foreach (ActionButton button in buttons)
                SetTouchEnabled(button, enabled);
        }

        public void SetButtonsEnabledExcept(bool enabled, List<ActionButton> except)
        {
            foreach (ActionButton button in buttons)
                if (except == null || !except.Contains(button))
                    SetTouchEnabled(button, enabled);
        }

        public void SetButtonsEnabledExceptNames(bool enabled, List<string> names)
        {
            foreach (ActionButton button in buttons)
                if (button && (names == null || button.GetAction() == null ||
                               !names.Contains(button.GetAction().ActionName)))
                    SetTouchEnabled(button, enabled);
        }

        static void SetTouchEnabled(ActionButton button, bool enabled)
        {
            if (button && button.uiItem)
                button.uiItem.enabled = enabled;
        }

        public void SetPageButtonsEnabled(bool enabled)
        {
            if (prevPageButton)
                prevPageButton.enabled = enabled;
            if (nextPageButton)
                nextPageButton.enabled = enabled;
        }
    }
}
