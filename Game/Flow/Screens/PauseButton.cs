using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The on-screen pause button: a tap pauses the game; while paused the button is hidden and takes
    // no taps. A press on it is the pause's own: the game's raw pointer readers ask IsPointerOver, so
    // the press that pauses answers nothing behind the button (a battle's open tap window).
    public class PauseButton : MonoBehaviour
    {
        public sp2dUIItem clickItem;
        // Its game object is hidden while the game is paused.
        public Component visual;

        // The enabled buttons, for IsPointerOver.
        static readonly List<PauseButton> enabledButtons = new List<PauseButton>();
        Collider2D area;

        void Awake()
        {
            if (!clickItem)
                clickItem = GetComponent<sp2dUIItem>();
            area = clickItem ? clickItem.GetComponent<Collider2D>() : null;
        }

        void OnEnable()
        {
            if (clickItem)
                clickItem.OnClick += OnClicked;
            PauseState.GetInstance().PauseChanged += OnPauseChanged;
            enabledButtons.Add(this);
        }

        void OnDisable()
        {
            if (clickItem)
                clickItem.OnClick -= OnClicked;
            PauseState.GetInstance().PauseChanged -= OnPauseChanged;
            enabledButtons.Remove(this);
        }

        // Whether the primary pointer is over a pause button that takes taps (its 2D tap area, seen by the
        // UI camera that draws it). Independent of the order of this frame's updates: the UI manager may
        // not have taken the press yet.
        public static bool IsPointerOver()
        {
            sp2dUIManager ui = sp2dUIManager.ExistingInstance;
            if (!ui || enabledButtons.Count == 0)
                return false;
            Vector3 pointer = Input.mousePosition;
            foreach (PauseButton button in enabledButtons)
            {
                if (!button.area || !button.clickItem || !button.clickItem.enabled)
                    continue;
                Camera camera = ui.FindCameraForObject(button.gameObject);
                if (!camera)
                    continue;
                Vector3 world = camera.ScreenToWorldPoint(pointer);
                if (button.area.OverlapPoint(new Vector2(world.x, world.y)))
                    return true;
            }
            return false;
        }

        void OnDestroy() { PauseState.GetInstance().PauseChanged -= OnPauseChanged; }

        void OnClicked() { PauseState.GetInstance().Pause(); }

        void OnPauseChanged(bool paused)
        {
            if (visual)
                visual.gameObject.SetActive(!paused);
            if (clickItem)
                clickItem.enabled = !paused;
        }
    }
}
