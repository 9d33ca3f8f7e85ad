using System.Collections;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Battle
{
    // Teaches ending the turn: after a scene the screen dims, the point counter is shown, and at the first
    // touch the end-turn button is the only way on. Ending the turn fades the dimming away first.
    public class EndTurnLessonState : PlayerCommandState
    {
        const float kFadeSeconds = 0.5f;
        static readonly Color kDimmed = new Color(0f, 0f, 0f, 0.5f);
        static readonly Color kClear = new Color(0f, 0f, 0f, 0f);
        static readonly Vector3 kCounterOffset = new Vector3(36f, -75f, 0f);
        static readonly Vector3 kButtonOffset = new Vector3(10f, 37f, 0f);
        bool ending;

        public override void Enter(BattleController controller, object[] args)
        {
            ending = false;
            base.Enter(controller, args);
            if (!TutorialGuide.IsCurrent(controller, this))
                return;
            TutorialGuide.SetEndTurnShown(controller, false);
            ReturnMarkers(readyMarkers);
            BattleMenuTrigger.SetMenusEnabled(false);
            Run(LessonRoutine());
        }

        static sp2dBaseSprite Overlay()
        {
            CameraRig rig = CameraRig.GetInstance();
            ScreenFlash flash = rig ? rig.componentA : null;
            return flash ? flash.overlay : null;
        }

        IEnumerator LessonRoutine()
        {
            yield return controller.StartCoroutine(TutorialGuide.PlayNextScene(controller));
            if (!TutorialGuide.IsCurrent(controller, this))
                yield break;
            sp2dBaseSprite overlay = Overlay();
            if (overlay)
            {
                overlay.SetColor(kDimmed);
                overlay.gameObject.SetActive(true);
                LerpworkTweener dim = Lerpwork.From(overlay, kFadeSeconds,
                                                    new LerpworkParams().Prop("color", kClear).Ease((EaseKind)0).OnUpdate(overlay.ApplyColor));
                if (dim != null)
                    yield return controller.StartCoroutine(dim.WaitForCompletion());
            }
            BattleHud hud = controller.Hud;
            TutorialHints.Show(5);
            TutorialHints.Highlight(1, kCounterOffset, hud && hud.pointCounter ? hud.pointCounter.transform : null);
            do
                yield return null;
            while (!BattleAction.PointerWentDown());
            if (!TutorialGuide.IsCurrent(controller, this))
                yield break;
            TutorialHints.Hide(5);
            TutorialHints.Unhighlight();
            TutorialGuide.SetEndTurnShown(controller, true);
            TutorialHints.Show(4);
            TutorialHints.Highlight(2, kButtonOffset, hud && hud.endTurnButton ? hud.endTurnButton.transform : null);
        }

        public override void EndTurn()
        {
            if (ending)
                return;
            TutorialGuide.SetEndTurnShown(controller, false);
            TutorialHints.Hide(4);
            TutorialHints.Unhighlight();
            sp2dBaseSprite overlay = Overlay();
            if (!overlay || !overlay.gameObject.activeSelf)
            {
                base.EndTurn();
                return;
            }
            ending = true;
            LerpworkTweener fade = Lerpwork.To(overlay, kFadeSeconds, new LerpworkParams()
                                                                          .Prop("color", kClear)
                                                                          .Ease((EaseKind)0)
                                                                          .OnUpdate(overlay.ApplyColor)
                                                                          .OnComplete(() => {
                                                                              overlay.gameObject.SetActive(false);
                                                                              base.EndTurn();
                                                                          }));
            if (fade == null)
            {
                overlay.gameObject.SetActive(false);
                base.EndTurn();
            }
        }
    }
}
