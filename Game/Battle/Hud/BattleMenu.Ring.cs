using System.Collections;
using System.Collections.Generic;
using NorvoEngine;
using World;

namespace Battle
{
    // The ability ring: plain buttons, group buttons and the groups that fan out of them.
    public partial class BattleMenu
    {
        IEnumerator openGroupRoutine;
        IEnumerator closeGroupRoutine;
        // The buttons' handlers, made once: the ring is filled anew at every turn.
        System.Action<ActionButton> buttonPressed, buttonClicked, buttonHeld, buttonReleased;
        // The categories a ring counts as it lays out, kept from menu to menu.
        readonly HashSet<string> seenCategories = new HashSet<string>();
        // The ring's tween parameters, made once and set again for each tween: a tween copies its set when
        // it is made and keeps no hold on it, so one set serves every button of every ring. The end values
        // are boxed once too (a box keeps its value).
        LerpworkParams popParameters, fanParameters, markerSweepParameters, fillSweepParameters;
        static readonly object s_PoppedScale = Vector3.zero;
        static readonly object s_SweptAngle = 0f;
        object fanStartBox;
        float fanStartAngle;
        // The gauge's sweeps, kept and played again by every ring.
        LerpworkTweener markerSweep, fillSweep;

        // Angle 0 is the top of the ring; the bag button, when there is one, owns it at top level.
        public void Populate(List<IAction> actions, string skipCategory)
        {
            ClearButtons();
            if (actions == null)
                actions = new List<IAction>();
            bool canUseItems = member && member.canUseItems;
            int bagSlot = canUseItems ? 1 : 0;
            int slots = 0;
            HashSet<string> seen = seenCategories;
            seen.Clear();
            foreach (IAction action in actions)
            {
                string category = CategoryOf(action);
                if (category == currentCategory)
                    ++slots;
                else if (currentCategory == "" && seen.Add(category))
                    ++slots;
            }
            float step, angle;
            if (openGroupButton)
            {
                step = 360f / (slots + 1);
                angle = OrbitAngle(openGroupButton) + step;
            }
            else
            {
                int ringSlots = slots + bagSlot;
                step = ringSlots > 0 ? 360f / ringSlots : 0f;
                angle = canUseItems ? step : 0f;
            }
            bool skipped = false;
            int placed = 0;
            foreach (IAction action in actions)
            {
                string category = CategoryOf(action);
                ActionButton button;
                bool isNew;
                if (category == currentCategory)
                {
                    button = CreateButton();
                    if (!button)
                        continue;
                    button.SetOwner(member);
                    button.SetAction(action);
                    float fraction = openGroupButton ? openGroupButton.ringFraction : placed * (360f / slots) / 360f;
                    button.SetPoints(points, fraction);
                    buttons.Add(button);
                    button.Pressed += buttonPressed ?? (buttonPressed = OnButtonPressed);
                    button.Clicked += buttonClicked ?? (buttonClicked = OnButtonClicked);
                    button.Held += buttonHeld ?? (buttonHeld = OnButtonHeld);
                    button.Released += buttonReleased ?? (buttonReleased = OnButtonReleased);
                    BattleController controller = BattleController.Instance;
                    if (action.ActionName == kRestrictedActionName && controller && controller.Encounter != null &&
                        !controller.Encounter.restrictedActionAllowed)
                        button.ShowDisabled();
                    isNew = true;
                }
                else if (!groupButtons.TryGetValue(category, out button))
                {
                    button = CreateButton();
                    if (!button)
                        continue;
                    string icon;
                    if (button.abilityIcon)
                    {
                        button.abilityIcon.gameObject.SetActive(true);
                        button.abilityIcon.SetSpriteByName(GroupIcons.TryGetValue(category, out icon) ? icon
                                                                                                      : action.IconName);
                    }
                    button.SetPoints(points, placed * (360f / slots) / 360f);
                    button.suppressClickAfterHold = false;
                    if (button.pressEffect)
                        button.pressEffect.enabled = false;
                    button.Pressed += OnGroupButtonPressed;
                    if (button.badge)
                        button.badge.gameObject.SetActive(false);
                    groupButtons[category] = button;
                    button.GetGroupedActions().Add(action);
                    isNew = true;
                }
                else
                {
                    if (skipCategory != "" && !skipped && category == skipCategory)
                    {
                        skipped = true;
                        angle += step;
                        ++placed;
                        continue;
                    }
                    if (!button.GetGroupedActions().Contains(action))
                        button.GetGroupedActions().Add(action);
                    isNew = false;
                }
                if (button.background)
                    button.background.SetSpriteByName(BackgroundOf(member));
                if (!isNew)
                    continue;
                PlaceOnRing(button, angle, kButtonDepth);
                if (openGroupButton)
                {
                    LerpworkParams fan = fanParameters ?? (fanParameters = new LerpworkParams().Ease(EaseKind.SineOut));
                    Lerpwork.From(button.orbit, fanDuration,
                                  fan.ReplaceProps(OrbitPlacer.kAngleProperty, FanStart(OrbitAngle(openGroupButton))));
                }
                else
                {
                    LerpworkParams pop = popParameters ?? (popParameters = new LerpworkParams()
                                                                               .Prop(kScaleProperty, s_PoppedScale)
                                                                               .Ease(EaseKind.BackOut));
                    button.popTween = Lerpwork.FromKept(button.popTween, button.transform, kPopSeconds,
                                                        pop.Delay(kPopStagger * placed));
                }
                angle += step;
                ++placed;
            }
            SweepGauge();
        }

        void SweepGauge()
        {
            if (!member || (int)member.GetCharacter() == 0)
            {
                if (healthMarker)
                    healthMarker.gameObject.SetActive(false);
                return;
            }
            if (healthMarker)
            {
                healthMarker.gameObject.SetActive(true);
                // The end of the gauge turns about the menu's own centre, wherever the menu now stands.
                healthMarker.Place(transform.TransformPoint(kGaugeEndCentre), kGaugeEndRadius,
                                   healthRing ? healthRing.GetAngle() : 0f);
                markerSweep = Lerpwork.FromKept(markerSweep, healthMarker, kGaugeSweepSeconds,
                                                markerSweepParameters ?? (markerSweepParameters = new LerpworkParams()
                                                                                    .Prop(OrbitPlacer.kAngleProperty, s_SweptAngle)
                                                                                    .Ease(EaseKind.SineOut)));
            }
            if (healthRing)
                fillSweep = Lerpwork.FromKept(fillSweep, healthRing, kGaugeSweepSeconds,
                                              fillSweepParameters ?? (fillSweepParameters = new LerpworkParams()
                                                                                .Prop(RadialFill.kAngleProperty, s_SweptAngle)
                                                                                .Ease(EaseKind.SineOut)));
        }

        // The fan's start, boxed again only when the open group's angle changes.
        object FanStart(float angle)
        {
            if (fanStartBox == null || angle != fanStartAngle)
            {
                fanStartBox = angle;
                fanStartAngle = angle;
            }
            return fanStartBox;
        }

        static string CategoryOf(IAction action) { return action != null && action.Category != null ? action.Category : ""; }

        static float OrbitAngle(ActionButton button) { return button && button.orbit ? button.orbit.GetAngle() : 0f; }

        void OnGroupButtonPressed(ActionButton button)
        {
            if (highlightedButton)
                ClearHighlight();
            if (currentCategory == "")
            {
                StopRoutine(ref closeGroupRoutine);
                openGroupButton = button;
                List<IAction> grouped = button.GetGroupedActions();
                currentCategory = grouped.Count > 0 ? CategoryOf(grouped[0]) : "";
                openGroupRoutine = OpenGroupRoutine();
                StartCoroutine(openGroupRoutine);
            }
            else
            {
                StopRoutine(ref openGroupRoutine);
                closeGroupRoutine = CloseGroupRoutine(openGroupButton ? openGroupButton : button);
                StartCoroutine(closeGroupRoutine);
                currentCategory = "";
                openGroupButton = null;
            }
        }

        void StopRoutine(ref IEnumerator routine)
        {
            if (routine != null)
                StopCoroutine(routine);
            routine = null;
        }

        IEnumerator OpenGroupRoutine()
        {
            ActionButton group = openGroupButton;
            Lerpwork.To(group.transform, kGroupSeconds,
                        new LerpworkParams().Prop(kScaleProperty, kGrownScale).Ease(EaseKind.SineOut));
            if (group.orbit)
                Lerpwork.To(group.orbit, kGroupSeconds,
                            new LerpworkParams().Prop(OrbitPlacer.kRadiusProperty, radius + 10f).Ease(EaseKind.SineOut));
            if (bagButton)
                bagButton.gameObject.SetActive(false);
            Populate(new List<IAction>(group.GetGroupedActions()), "");
            openGroupRoutine = null;
            yield break;
        }

        IEnumerator CloseGroupRoutine(ActionButton group)
        {
            List<IAction> grouped = group.GetGroupedActions();
            string kept = grouped.Count > 0 ? CategoryOf(grouped[0]) : "";
            Lerpwork.To(group.transform, kGroupSeconds,
                        new LerpworkParams().Prop(kScaleProperty, Vector3.one).Ease(EaseKind.SineOut));
            if (group.orbit)
                Lerpwork.To(group.orbit, kGroupSeconds,
                            new LerpworkParams().Prop(OrbitPlacer.kRadiusProperty, radius).Ease(EaseKind.SineOut));
            foreach (ActionButton button in buttons)
                if (button.orbit)
                    Lerpwork.To(button.orbit, fanDuration,
                                new LerpworkParams()
                                    .Prop(OrbitPlacer.kAngleProperty, OrbitAngle(group))
                                    .Ease(EaseKind.SineOut));
            yield return new WaitForSeconds(fanDuration);
            if (bagButton)
                bagButton.gameObject.SetActive(true);
            closeGroupRoutine = null;
            ShowActions(AbilitiesOf(member), kept);
        }
    }
}
