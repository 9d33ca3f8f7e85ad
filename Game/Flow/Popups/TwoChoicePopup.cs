using System;
using System.Collections;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Flow
{
    // A pooled popup with two choice buttons and a close button. Each spawn binds it to the camera that
    // draws the UI layer (the last such camera in the engine's list). The choices only report; the
    // subscriber decides whether to close. Closed comes after the hide animation, before the popup
    // returns to the pool.
    public class TwoChoicePopup : MonoBehaviour
    {
        public const string kPoolName = "TwoChoicePopup";
        public const string kUILayer = "UI";
        // Seconds of game time the hide animation takes.
        public const float kCloseDelay = 0.167f;

        public sp2dUIItem firstChoiceItem;
        public sp2dUIItem secondChoiceItem;
        public sp2dUIItem closeItem;
        public CameraAnchor anchor;
        public Animator animator;

        public event Action FirstChosen;
        public event Action SecondChosen;
        public event Action Closed;

        // Null, with an error, when the pool has no such popup.
        public static TwoChoicePopup Spawn()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            TwoChoicePopup popup = pool ? pool.SpawnAs<TwoChoicePopup>(kPoolName, false) : null;
            if (!popup)
            {
                Debug.LogError("TwoChoicePopup: the object pool has no \"" + kPoolName + "\"");
                return null;
            }
            popup.gameObject.SetActive(true);
            return popup;
        }

        bool closing;

        void OnEnable()
        {
            closing = false;
            BindToUICamera();
            Subscribe();
        }

        void OnDisable() { Unsubscribe(); }

        void BindToUICamera()
        {
            if (!anchor)
                return;
            foreach (Camera camera in Camera.allCameras)
            {
                if (!camera.IsLayerVisible(kUILayer))
                    continue;
                anchor.camera = camera;
                anchor.cachedCamera = null;
                transform.parent = anchor.GetAnchor().transform;
            }
        }

        void Subscribe()
        {
            if (firstChoiceItem)
                firstChoiceItem.OnClick += OnFirst;
            if (secondChoiceItem)
                secondChoiceItem.OnClick += OnSecond;
            if (closeItem)
                closeItem.OnClick += Close;
        }

        void Unsubscribe()
        {
            if (firstChoiceItem)
                firstChoiceItem.OnClick -= OnFirst;
            if (secondChoiceItem)
                secondChoiceItem.OnClick -= OnSecond;
            if (closeItem)
                closeItem.OnClick -= Close;
        }

        void OnFirst() { Raise(FirstChosen); }

        void OnSecond() { Raise(SecondChosen); }

        static void Raise(Action handlers)
        {
            if (handlers != null)
                handlers();
        }

        // A second close while one runs is ignored.
        public void Close()
        {
            if (closing)
                return;
            closing = true;
            StartCoroutine(CloseRoutine());
        }

        IEnumerator CloseRoutine()
        {
            Unsubscribe();
            PanelAnimation.Play(animator, PanelAnimation.HideState);
            yield return new WaitForSeconds(kCloseDelay);
            Raise(Closed);
            ObjectPool.DespawnStatic(gameObject, true);
            // Without a pool there is nowhere to go back to: it only hides.
            if (!ObjectPool.GetInstance())
                gameObject.SetActive(false);
        }
    }
}
