using System.Collections;
using Battle;
using Flow;
using NorvoEngine;

namespace World
{
    // Shows a hint and waits until the player has dragged a finger across the screen; a plain tap does
    // not end it.
    public class SwipeHintEvent : RoomEvent
    {
        public const string kTextTable = "Tutorial";
        public const string kHintKey = "swipe_hint";
        public const string kTutorialLayer = "Tutorial";
        public const string kPromptLayer = "Prompt";
        static readonly Vector3 textPosition = new Vector3(0f, 10f, 0f);
        static readonly Vector3 effectOffset = new Vector3(40f, -40f, 0f);

        public override IEnumerator Run()
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            CameraRig rig = CameraRig.GetInstance();
            CameraPan mover = rig ? rig.GetPan() : null;
            if (!mover)
            {
                Debug.LogError("SwipeHintEvent " + name + ": the world has no swipe mover");
                yield break;
            }
            string hint = Language.GetText(kHintKey, kTextTable);
            presenter.ShowText(hint, 7, textPosition, -1f, false, kPromptLayer);
            presenter.ShowEffectB(0, effectOffset, mover.transform, 1, 1.0f, kTutorialLayer);
            mover.enabled = true;
            while (!mover.IsPanning())
                yield return null;
            presenter.HideText(hint);
            presenter.HideEffectB();
        }
    }
}
