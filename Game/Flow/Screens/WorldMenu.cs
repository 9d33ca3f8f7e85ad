using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The world menu panel: its row of five buttons, the badge screen's character panels and badge grid,
    // and the close button, which closes the panel. Tutorials lock and unlock its parts. Opened in a room
    // only (never in a battle or under the pause menu); while it is open the room takes no taps or drags.
    public class WorldMenu : MonoBehaviour
    {
        public List<Behaviour> buttons = new List<Behaviour>();
        public PartyBadgePanels partyList;
        public BadgeMenu badgePanel;
        public sp2dUIItem closeButton;
        ExplorationManager blocked;
        BattleController battleWatched;

        public bool IsOpen() { return gameObject.activeSelf; }

        // False where the menu may not open: in a battle, under the pause menu, or open already.
        public bool Open()
        {
            BattleController battle = BattleController.Instance;
            if (gameObject.activeSelf || (battle && battle.InBattle) || PauseState.GetInstance().IsPaused())
                return false;
            gameObject.SetActive(true);
            return true;
        }

        void OnEnable()
        {
            if (closeButton)
                closeButton.OnClick += Close;
            blocked = ExplorationManager.Instance;
            if (blocked)
                blocked.AddBlock(this);
            CoverPrompts(true);
            // A battle that starts while the menu is open (an encounter that walks in) closes it: the
            // battle's own bar and menus take the screen.
            battleWatched = BattleController.Instance;
            if (battleWatched)
                battleWatched.BattleStarted += Close;
        }

        // The room's prompts stand in front of the room; the menu covers them while it is open.
        static void CoverPrompts(bool covered)
        {
            EffectsPresenter presenter = EffectsPresenter.Instance;
            if (presenter)
                presenter.SetLayerCovered(ItemLessonBattleEvent.kPromptLayer, covered);
        }

        void OnDisable()
        {
            if (closeButton)
                closeButton.OnClick -= Close;
            if (blocked)
                blocked.RemoveBlock(this);
            blocked = null;
            if (battleWatched)
                battleWatched.BattleStarted -= Close;
            battleWatched = null;
            CoverPrompts(false);
        }

        public void Close() { gameObject.SetActive(false); }

        public void SetButtonsEnabled(bool enabledNow)
        {
            foreach (Behaviour button in buttons)
                if (button)
                    button.enabled = enabledNow;
        }
    }
}
