using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The freeze of the tutorial moves: game time stops with an instruction text and a tap prompt over
    // the HUD, and the player's next touch-down lets it run on. One text and one prompt at a time, filed
    // under one presenter key.
    public static class TutorialFreeze
    {
        public const string kTextTable = "Tutorial";
        public const string kPresenterKey = "TutorialFreeze";
        const int kTextType = 7;
        const float kStays = -1f; // until hidden
        static readonly Vector3 kTextPosition = new Vector3(0f, 10f, 0f);
        const int kPromptMode = 2;
        static readonly Vector3 kPromptOffset = new Vector3(0f, 60f, -45f);
        const string kPromptSortingLayer = "HUD";

        public static void Freeze(string textKey)
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            presenter.ShowText(kTextType, Language.GetText(textKey, kTextTable), kTextPosition, kStays, kPresenterKey);
            presenter.ShowEffectA(kPromptMode, kPromptOffset, PromptAnchor(), 0, kPromptSortingLayer);
            // Held through the pause state, so a pause and its resume meanwhile give back a stopped clock.
            PauseState.GetInstance().Hold();
        }

        // The HUD's message layer, which stands at the screen's centre on the camera: the prompt shows just
        // above the middle of the view, under the instruction, wherever the room lies in the world.
        public static Transform PromptAnchor()
        {
            HudRoot hud = HudRoot.Instance;
            if (!hud)
                return null;
            return hud.messageLayer ? hud.messageLayer : hud.transform;
        }

        public static bool TapWanted() { return BattleAction.PointerWentDown(); }

        public static void Resume()
        {
            PauseState.GetInstance().Release();
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            presenter.HideText(kPresenterKey);
            presenter.HideEffectA();
        }
    }
}
