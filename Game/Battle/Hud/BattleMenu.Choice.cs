using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // Presses, long presses and choices on the ring's buttons, and the refusals of a choice.
    public partial class BattleMenu
    {
        public const string kTextTable = "Battle";
        public const string kRefusalSortingLayer = "HUD";
        public const int kRefusalTextType = 7;
        public static readonly Vector3 kRefusalPosition = new Vector3(0f, 10f, 0f);
        public const string kRefusalSound = "menu_refused";
        public const string kRestrictedActionName = "Escape"; // shown disabled where the encounter forbids it
        public const string kPartyActionName = "PartyLink"; // needs every other member fit and at full health
        public const float kInfoAnchorLift = 15f;
        public const float kInfoPanelHeight = 120f; // design units, for a panel without a background sprite
        public const float kInfoOpeningTime = 0.25f; // seconds into the panel's opening clip
        public const string kInfoOpeningClip = "InfoPanelOpen";
        public const float kPulseSeconds = 0.2f;
        public const float kReferenceWidth = 960f; // the scene's reference screen width
        static readonly Color kRefusalColour = Color.red;

        struct RefusalRow
        {
            public readonly string key; // text key in the battle text table
            public readonly float seconds; // how long the message shows

            public RefusalRow(string key, float seconds)
            {
                this.key = key;
                this.seconds = seconds;
            }
        }

        static readonly Dictionary<MenuRefusal, RefusalRow> RefusalRows = new Dictionary<MenuRefusal, RefusalRow> {
            {MenuRefusal.NotEnoughHealth, new RefusalRow("MenuNotEnoughHealth", 1.0f)},
            {MenuRefusal.NotEnoughPoints, new RefusalRow("MenuNotEnoughPoints", 1.0f)},
            {MenuRefusal.NoUsesLeft, new RefusalRow("MenuNoUsesLeft", 1.0f)},
            {MenuRefusal.PartyNotAtFullHealth, new RefusalRow("MenuPartyNotAtFullHealth", 1.0f)},
            {MenuRefusal.CannotUseNow, new RefusalRow("MenuCannotUseNow", 1.5f)},
            {MenuRefusal.NotUsableHere, new RefusalRow("MenuNotUsableHere", 1.5f)},
            {MenuRefusal.NotUsableInBattle, new RefusalRow("MenuNotUsableInBattle", 1.5f)},
            {MenuRefusal.ItemAlreadyUsed, new RefusalRow("MenuItemAlreadyUsed", 1.5f)},
        };

        MenuRefusal lastRefusal;

        // The last refusal shown since the menu was opened, None when there was none.
        public MenuRefusal GetLastRefusal() { return lastRefusal; }

        public static float RefusalSeconds(MenuRefusal refusal)
        {
            RefusalRow row;
            return RefusalRows.TryGetValue(refusal, out row) ? row.seconds : 0f;
        }

        void Refuse(MenuRefusal refusal)
        {
            RefusalRow row;
            if (!RefusalRows.TryGetValue(refusal, out row))
                return;
            lastRefusal = refusal;
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowText(Language.GetText(row.key, kTextTable), kRefusalTextType, kRefusalPosition,
                                   row.seconds, true, kRefusalSortingLayer);
        }

        void OnButtonPressed(ActionButton button)
        {
            if (highlightedButton && highlightedButton != button)
                ClearHighlight();
        }

        void OnButtonReleased(ActionButton button) {}

        void ClearHighlight()
        {
            if (selectionMarker)
                selectionMarker.SetActive(false);
            if (highlightedButton)
            {
                Lerpwork.Kill(highlightedButton.transform);
                if (highlightedButton.pressEffect)
                    highlightedButton.pressEffect.enabled = true;
            }
            highlightedButton = null;
            if (infoPanel)
                infoPanel.gameObject.SetActive(false);
        }

        void OnButtonHeld(ActionButton button)
        {
            if (button == highlightedButton)
            {
                ClearHighlight();
                return;
            }
            if (highlightedButton)
                ClearHighlight();
            highlightedButton = button;
            if (button.pressEffect)
                button.pressEffect.enabled = false;
            ShowInfoPanel(button);
            Lerpwork.Kill(button.transform);
            Lerpwork.To(button.transform, kPulseSeconds,
                        new LerpworkParams()
                            .Prop(kScaleProperty, kGrownScale)
                            .Loops(-1, LerpworkLoopKind.PingPong)
                            .Ease(EaseKind.SineOut));
            Raise(ActionInspected, button.GetAction());
        }

        // Above the bag button (or the first button), or flipped below the ring when it would leave the top
        // of the screen.
        void ShowInfoPanel(ActionButton button)
        {
            if (!infoPanel)
                return;
            Transform anchor = bagButton ? bagButton.transform : buttons.Count > 0 ? buttons[0].transform : null;
            Camera scene = Camera.main;
            ScreenLayers layers = ScreenLayers.Instance;
            Camera hud = layers && layers.hudCamera ? layers.hudCamera : scene;
            if (anchor && scene && hud)
            {
                Vector3 screen = scene.WorldToScreenPoint(anchor.position + new Vector3(0f, kInfoAnchorLift, 0f));
                float scale = scene.pixelWidth / kReferenceWidth;
                float height = infoPanel.background ? infoPanel.background.GetBounds().size.y : kInfoPanelHeight;
                float top = screen.y + height * scale;
                bool below = top > scene.pixelHeight;
                infoPanel.SetFlipped(below);
                if (below)
                    screen = scene.WorldToScreenPoint(anchor.position - new Vector3(0f, radius * 2f + 20f, 0f));
                Vector3 world = hud.ScreenToWorldPoint(screen);
                infoPanel.transform.position = new Vector3(world.x, world.y, infoPanel.transform.position.z);
            }
            if (button.GetAction() != null)
                infoPanel.SetAction(button.GetAction());
            infoPanel.gameObject.SetActive(true);
            Animation opening = infoPanel.GetComponent<Animation>();
            if (opening && opening.Play(kInfoOpeningClip))
            {
                AnimationState state = opening[kInfoOpeningClip];
                if (state != null)
                    state.time = kInfoOpeningTime;
            }
        }

        void OnButtonClicked(ActionButton button)
        {
            IAction a = button.GetAction();
            BattleController controller = BattleController.Instance;
            Ability ability = a as Ability;
            if (ability)
            {
                if (!CheckAbility(button, ability, controller))
                    return;
            }
            else if (a is ItemDescriptor)
            {
                var item = (ItemDescriptor)a;
                if (button != highlightedButton)
                {
                    OnButtonHeld(button);
                    return;
                }
                bool inBattle = BattleMenuTrigger.menuMode == BattleMenuTrigger.kBattleMode;
                if (!inBattle && !item.usableInField)
                {
                    Refuse(MenuRefusal.NotUsableHere);
                    return;
                }
                if (inBattle && !item.usableInBattle)
                {
                    Refuse(MenuRefusal.NotUsableInBattle);
                    return;
                }
            }
            if (button.IsUsable())
                RaiseActionChosen(a);
            else
                Refuse(MenuRefusal.CannotUseNow);
        }

        bool CheckAbility(ActionButton button, Ability a, BattleController controller)
        {
            BattleCharacter character = member ? member.GetCombatant() : null;
            if (button.ringFraction > HealthFraction(member))
            {
                Refuse(MenuRefusal.NotEnoughHealth);
                SoundManager sounds = SoundManager.GetInstance();
                if (sounds)
                    sounds.PlayClipByName(kRefusalSound, 1f, false, 0f, 128, SoundManager.EffectsGroup);
                Blink(kRefusalColour, 2);
                FlashPortrait(member);
                GemBC gem = character as GemBC;
                if (gem)
                    PlayRandom(gem.menuSounds);
                return false;
            }
            int cost = character ? character.GetAbilityCost(a) : a.PartyPointCost;
            if (!ignoreCost && points < cost)
            {
                Refuse(MenuRefusal.NotEnoughPoints);
                BattleHud hud = controller ? controller.Hud : null;
                if (hud && hud.pointCounter)
                    hud.pointCounter.Flash(2);
                return false;
            }
            int used;
            if (controller && controller.ActionUses.TryGetValue(a, out used) && a.maxUses != -1 && used >= a.maxUses)
            {
                Refuse(MenuRefusal.NoUsesLeft);
                return false;
            }
            if (HealsOnlyAHealthyUser(a, character))
            {
                Refuse(MenuRefusal.CannotUseNow);
                return false;
            }
            if (a.ActionName == kPartyActionName)
                return CheckParty();
            return true;
        }

        // A heal that asks for no target reaches its user alone: at full health it would spend its points on
        // nothing.
        static bool HealsOnlyAHealthyUser(Ability a, BattleCharacter user)
        {
            var prefab = a.ActionPrefab as GameObject;
            if (!user || !user.stats || !prefab || !prefab.GetComponent<HealCastAction>())
                return false;
            // Tap targeting of any group but these three takes the user alone (the target selection phase).
            int group = a.TargetGroup;
            bool userAlone = a.TargetSide != 1 && group != 1 && group != 3 && group != 4;
            return userAlone && user.stats.values.currentHP >= user.stats.GetMaxHP();
        }

        // Members from position 1 on: every one below full health flashes; any unable to act refuses.
        bool CheckParty()
        {
            BattleController controller = BattleController.Instance;
            List<PlayerCharacter> party = controller ? controller.Party : null;
            if (party == null)
            {
                ExplorationManager explorer = ExplorationManager.Instance;
                party = explorer ? explorer.GetParty() : new List<PlayerCharacter>();
            }
            var hurt = new List<GemBC>();
            bool anyHurt = false, anyUnable = false;
            for (int i = 1; i < party.Count; ++i)
            {
                PlayerCharacter other = party[i];
                BattleCharacter character = other ? other.GetCombatant() : null;
                if (!character)
                    continue;
                if (HealthFraction(other) < 1.0f)
                {
                    anyHurt = true;
                    if (other == member)
                        Blink(kRefusalColour, 2);
                    other.FlashHealth(kRefusalColour, 2);
                    FlashPortrait(other);
                    GemBC gem = character as GemBC;
                    if (gem)
                        hurt.Add(gem);
                }
                if (PlayerCommandState.CannotAct(character))
                    anyUnable = true;
            }
            if (anyHurt)
            {
                Refuse(MenuRefusal.PartyNotAtFullHealth);
                if (hurt.Count > 0)
                    PlayRandom(hurt[NorvoEngine.Random.Range(0, hurt.Count)].menuSounds2);
                return false;
            }
            if (anyUnable)
            {
                Refuse(MenuRefusal.CannotUseNow);
                return false;
            }
            return true;
        }

        static void FlashPortrait(PlayerCharacter who)
        {
            BattleController controller = BattleController.Instance;
            BattleHud hud = controller ? controller.Hud : null;
            PartyPortrait portrait = hud && who ? hud.GetPortrait(who.GetCharacter()) : null;
            if (portrait)
                portrait.Flash(kRefusalColour, 2);
        }

        static void PlayRandom(List<AudioClip> clips)
        {
            SoundManager sounds = SoundManager.GetInstance();
            if (clips == null || clips.Count == 0 || !sounds)
                return;
            AudioClip clip = clips[NorvoEngine.Random.Range(0, clips.Count)];
            if (clip)
                sounds.PlayClip(clip, 1f, false, 0f, 128, SoundManager.EffectsGroup);
        }

        public void RaiseActionChosen(IAction a) { Raise(ActionChosen, a); }

        // The warning sprites go to the colour and back, times times, 0.2 s each way.
        public void Blink(Color color, int times)
        {
            CompleteBlink();
            blinkSequence = MemberRing.MakeBlink(warningSprites, color, times, OnBlinkDone);
        }

        void OnBlinkDone() { blinkSequence = null; }

        void CompleteBlink()
        {
            if (blinkSequence == null)
                return;
            LerpworkSequence running = blinkSequence;
            blinkSequence = null;
            running.Complete();
        }

        public bool IsBlinking() { return blinkSequence != null; }

        static void Raise(System.Action<IAction> handlers, IAction action)
        {
            if (handlers != null)
                handlers(action);
        }

        static void Raise(System.Action handlers)
        {
            if (handlers != null)
                handlers();
        }
    }
}
