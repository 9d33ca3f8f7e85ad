using System;
using System.Collections;
using NorvoEngine;
using Persistence;
using SpriteToolkit;
using World;

namespace Flow
{
    // A pooled question with two answers and a close button. The first answer raises Confirmed, the
    // second and the close button Cancelled, after the exit animation; then the popup goes back to the
    // pool and forgets its subscribers:
    //   ChoicePopup popup = ChoicePopup.Show(title, "yes", "no");
    //   if (popup) popup.Confirmed += OnYes;
    public class ChoicePopup : MonoBehaviour
    {
        public const string kPrefabName = "ChoicePopup";
        public const string kPopupLayer = "UI";
        public const string kExitState = "Exit";
        // Seconds of game time the exit animation takes.
        public const float kExitTime = 0.167f;

        public sp2dTextMesh titleText;
        public sp2dUIItem firstButton;
        public sp2dUIItem secondButton;
        public sp2dUIItem closeButton;
        public sp2dTextMesh firstLabel;
        public sp2dTextMesh secondLabel;
        public Animator animator;
        public CameraAnchor anchor;
        public bool result;

        public event Action Confirmed;
        public event Action Cancelled;

        // Null, with an error, when the pool has no popup.
        public static ChoicePopup Show(string title, string first, string second)
        {
            ObjectPool pool = ObjectPool.GetInstance();
            ChoicePopup popup = pool ? pool.SpawnAs<ChoicePopup>(kPrefabName, false) : null;
            if (!popup)
            {
                Debug.LogError("ChoicePopup: the object pool has no \"" + kPrefabName + "\"");
                return null;
            }
            if (popup.titleText)
                popup.titleText.SetText(title ?? "");
            if (popup.firstLabel)
                popup.firstLabel.SetText((first ?? "").ToUpper());
            if (popup.secondLabel)
                popup.secondLabel.SetText((second ?? "").ToUpper());
            popup.gameObject.SetActive(true);
            return popup;
        }

        void OnEnable()
        {
            int layer = LayerMask.NameToLayer(kPopupLayer);
            if (layer >= 0)
                foreach (Camera camera in Camera.allCameras)
                {
                    if (!camera.IsLayerVisible(1 << layer))
                        continue;
                    if (anchor)
                    {
                        anchor.camera = camera;
                        anchor.cachedCamera = null;
                    }
                    transform.SetParent(camera.transform, true);
                    break;
                }
            Subscribe();
            result = false;
        }

        void OnDisable()
        {
            Unsubscribe();
            Confirmed = null;
            Cancelled = null;
        }

        void Subscribe()
        {
            if (firstButton)
                firstButton.OnClick += OnFirst;
            if (secondButton)
                secondButton.OnClick += OnSecond;
            if (closeButton)
                closeButton.OnClick += OnSecond;
        }

        void Unsubscribe()
        {
            if (firstButton)
                firstButton.OnClick -= OnFirst;
            if (secondButton)
                secondButton.OnClick -= OnSecond;
            if (closeButton)
                closeButton.OnClick -= OnSecond;
        }

        void OnFirst()
        {
            result = true;
            StartCoroutine(Exit());
        }

        void OnSecond()
        {
            result = false;
            StartCoroutine(Exit());
        }

        IEnumerator Exit()
        {
            Unsubscribe();
            if (animator)
                animator.Play(kExitState);
            yield return new WaitForSeconds(kExitTime);
            Action handlers = result ? Confirmed : Cancelled;
            if (handlers != null)
                handlers();
            ObjectPool.DespawnStatic(gameObject, true);
            if (!ObjectPool.GetInstance())
                gameObject.SetActive(false);
        }
    }
}
