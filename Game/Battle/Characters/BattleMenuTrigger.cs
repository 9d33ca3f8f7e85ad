using System;
using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // Opens the one command menu under a party member when the member is pressed, and zooms the camera rig
    // towards it. The class-wide side owns the menu, remembers whose menu is open, holds the switches that
    // allow opening and closing and relays the menu's events, so phases and world sequences need not know
    // which member's trigger is involved. Main thread only.
    public class BattleMenuTrigger : MonoBehaviour
    {
        public const int kWorldMode = 0;
        public const int kBattleMode = 1;
        public const string kMenuPrefab = "BattleMenu";

        public PlayerCharacter character;
        public float openZoom = 1.08f;
        public float offsetFactorX = 0.125f;
        public float offsetFactorY = 0.2f;
        public float tweenDuration = 0.3f;
        public int tweenEase = 2;

        public static bool menusEnabled = true;
        public static bool menuClosable = true;
        public static int menuMode;
        static BattleMenu menu;
        static BattleMenuTrigger currentTrigger;
        static CameraRig cameraRig;
        static LerpworkTweener cameraTween;
        static LerpworkTweener cameraOffsetTween;
        sp2dUIItem subscribedItem;

        public static event Action<PlayerCharacter> MenuOpened;
        public static event Action<PlayerCharacter, IAction> ActionPicked;
        public static event Action<PlayerCharacter, IAction> MenuChoiceMade;
        public static event Action MenuReady;
        public static event Action MenuSequenceEnded;
        public static event Action MenuClosed;

        public static BattleMenuTrigger CurrentTrigger { get { return currentTrigger; } }

        void Awake()
        {
            if (!character)
                character = GetComponent<PlayerCharacter>();
        }

        void OnEnable()
        {
            subscribedItem = character ? character.touchItem : null;
            if (subscribedItem)
                subscribedItem.OnDown += OpenMenu;
        }

        void OnDisable()
        {
            if (subscribedItem)
                subscribedItem.OnDown -= OpenMenu;
            subscribedItem = null;
        }

        void OnDestroy() { ClearStaticEvents(); }

        public void OpenMenu()
        {
            if (!menusEnabled || !character)
                return;
            BattleMenu m = GetMenu();
            if (!m || m.GetMember() == character)
                return;
            if (menuMode == kWorldMode && !character.hasWorldMenu)
                return;
            BattleCharacter combatant = character.GetCombatant();
            if (!combatant || !combatant.stats || combatant.stats.values.currentHP == 0)
                return;
            if (combatant.movement && combatant.movement.IsWalking())
                return;
            currentTrigger = this;
            if (menuMode == kWorldMode)
                SetPanEnabled(false);
            m.Open(character);
            if (menuMode == kWorldMode)
                m.ShowItemsOnly();
            else
                m.ShowForBattle(BattleController.Instance ? BattleController.Instance.PartyPoints : 0, false);
            PlayOpenTween();
            Action<PlayerCharacter> handlers = MenuOpened;
            if (handlers != null)
                handlers(character);
        }

        public void CloseMenu()
        {
            if (!menuClosable)
                return;
            BattleMenu m = GetMenu();
            if (m)
                m.Close();
            PlayCloseTween();
            currentTrigger = null;
            if (menuMode == kWorldMode)
            {
                ExplorationManager manager = ExplorationManager.Instance;
                SetPanEnabled(manager ? manager.inputEnabled : true);
            }
            Action handlers = MenuClosed;
            if (handlers != null)
                handlers();
        }

        static void SetPanEnabled(bool enabled)
        {
            CameraRig rig = GetCameraRig();
            Behaviour pan = rig ? rig.GetPan() : null;
            if (pan)
                pan.enabled = enabled;
        }

        public void PlayOpenTween()
        {
            CameraRig rig = GetCameraRig();
            BattleCharacter combatant = character ? character.GetCombatant() : null;
            if (!rig || !combatant)
                return;
            // The drift stays in the camera's plane: the member's depth would carry the camera up to the
            // characters, where it no longer shows them.
            Vector3 d = combatant.GetCenter() - rig.GetBasePosition();
            StartCameraTween(rig, OpenZoomBox(), VectorBoxes.Of(new Vector3(d.x * offsetFactorX, d.y * offsetFactorY, 0f)));
        }

        public void PlayCloseTween()
        {
            CameraRig rig = GetCameraRig();
            if (rig)
                StartCameraTween(rig, s_ClosedZoom, s_ClosedOffset);
        }

        // The tweens' ends as end values: the closed ones boxed once, the open zoom once per trigger (a box
        // keeps its value; the field is set before play).
        static readonly object s_ClosedZoom = 1.0f;
        static readonly object s_ClosedOffset = Vector3.zero;
        object openZoomBox;
        float openZoomBoxed;

        object OpenZoomBox()
        {
            if (openZoomBox == null || openZoomBoxed != openZoom)
            {
                openZoomBoxed = openZoom;
                openZoomBox = openZoom;
            }
            return openZoomBox;
        }

        // The zoom and the offset run together; the zoom's completion ends the camera sequence. The rig's
        // zoom itself goes to the menu's zoom (its zoom offset belongs to other sequences).
        // Made once: the camera moves at every menu.
        TweenCallback cameraTweenDone;

        void StartCameraTween(CameraRig rig, object zoom, object offset)
        {
            KillCameraTween();
            if (zoomParameters == null)
            {
                zoomParameters = new LerpworkParams().OnComplete(cameraTweenDone ?? (cameraTweenDone = OnCameraTweenDone));
                offsetParameters = new LerpworkParams();
            }
            cameraTween = keptZoomTween = Lerpwork.ToKept(
                keptZoomTween, rig, tweenDuration,
                zoomParameters.ReplaceProps(CameraRig.kZoomProperty, zoom).Ease((EaseKind)tweenEase));
            cameraOffsetTween = keptOffsetTween = Lerpwork.ToKept(
                keptOffsetTween, rig, tweenDuration,
                offsetParameters.ReplaceProps(CameraRig.kOffsetProperty, offset).Ease((EaseKind)tweenEase));
        }

        // The camera tweens' parameters, their ends and ease set again for every tween (each copies what it
        // needs of them), and the two tweeners they play again: the ring's camera moves on every open and
        // close. The kept ones stay after the move ended; cameraTween is set only while it runs.
        LerpworkParams zoomParameters, offsetParameters;
        static LerpworkTweener keptZoomTween, keptOffsetTween;

        static void KillCameraTween()
        {
            if (cameraTween != null)
                Lerpwork.StopKept(cameraTween);
            if (cameraOffsetTween != null)
                Lerpwork.StopKept(cameraOffsetTween);
            cameraTween = cameraOffsetTween = null;
        }

        void OnCameraTweenDone() { cameraTween = cameraOffsetTween = null; }

        public static bool IsCameraTweenRunning() { return cameraTween != null; }

        public static BattleMenu GetMenu()
        {
            if (menu)
                return menu;
            ObjectPool pool = ObjectPool.GetInstance();
            GameObject spawned = pool ? pool.Spawn(kMenuPrefab, false, Vector3.zero, true) : null;
            menu = spawned ? spawned.GetComponent<BattleMenu>() : null;
            if (!menu)
            {
                Debug.LogError("BattleMenuTrigger: the pool has no " + kMenuPrefab);
                return null;
            }
            menu.ActionInspected += RelayActionPicked;
            menu.ActionChosen += RelayChoiceMade;
            menu.ItemPageShown += RelayReady;
            menu.ItemsClosed += RelaySequenceEnded;
            return menu;
        }

        public static CameraRig GetCameraRig()
        {
            if (cameraRig)
                return cameraRig;
            cameraRig = CameraRig.GetInstance();
            if (cameraRig && cameraRig.cancelButton)
                cameraRig.cancelButton.OnDown += CloseCurrentMenu;
            return cameraRig;
        }

        public static void CloseCurrentMenu()
        {
            if (currentTrigger)
                currentTrigger.CloseMenu();
        }

        public static void SetMenusEnabled(bool enabled)
        {
            if (enabled == menusEnabled)
                return;
            menusEnabled = enabled;
            if (!enabled)
                CloseCurrentMenu();
        }

        public static void SetMenuClosable(bool closable) { menuClosable = closable; }

        public static void ResetShared()
        {
            currentTrigger = null;
            menuMode = kWorldMode;
            if (cameraRig)
            {
                if (cameraRig.cancelButton)
                    cameraRig.cancelButton.OnDown -= CloseCurrentMenu;
                cameraRig = null;
            }
            if (menu)
            {
                menu.ActionInspected -= RelayActionPicked;
                menu.ActionChosen -= RelayChoiceMade;
                menu.ItemPageShown -= RelayReady;
                menu.ItemsClosed -= RelaySequenceEnded;
                menu = null;
            }
        }

        public static void ClearStaticEvents()
        {
            MenuOpened = null;
            ActionPicked = null;
            MenuChoiceMade = null;
            MenuReady = null;
            MenuSequenceEnded = null;
            MenuClosed = null;
        }

        static void RelayActionPicked(IAction action)
        {
            Action<PlayerCharacter, IAction> handlers = ActionPicked;
            if (handlers != null)
                handlers(menu ? menu.GetMember() : null, action);
        }

        static void RelayChoiceMade(IAction action)
        {
            PlayerCharacter shown = menu ? menu.GetMember() : null;
            CloseCurrentMenu();
            Action<PlayerCharacter, IAction> handlers = MenuChoiceMade;
            if (handlers != null)
                handlers(shown, action);
        }

        static void RelayReady()
        {
            Action handlers = MenuReady;
            if (handlers != null)
                handlers();
        }

        static void RelaySequenceEnded()
        {
            Action handlers = MenuSequenceEnded;
            if (handlers != null)
                handlers();
        }

        public static ActionButton FindButtonByActionName(string actionName)
        {
            BattleMenu m = GetMenu();
            return m ? m.FindButtonByActionName(actionName) : null;
        }

        public static ActionButton GetBagButton()
        {
            BattleMenu m = GetMenu();
            return m ? m.GetBagButton() : null;
        }

        public static void SetButtonsEnabledExcept(bool enabled, List<ActionButton> buttons)
        {
            BattleMenu m = GetMenu();
            if (m)
                m.SetButtonsEnabledExcept(enabled, buttons);
        }

        public static void SetButtonsEnabledExceptNames(bool enabled, List<string> names)
        {
            BattleMenu m = GetMenu();
            if (m)
                m.SetButtonsEnabledExceptNames(enabled, names);
        }

        public static void SetExtraControlsEnabled(bool enabled)
        {
            BattleMenu m = GetMenu();
            if (m)
                m.SetPageButtonsEnabled(enabled);
        }
    }
}
