using System.Collections;
using Battle;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A lookout's view, run by the tap on its spyglass: the view (a camera of its own in front of the
    // room, over a land wider than the screen) is shown, and its drag-zoom camera pans with the player's
    // drags and zooms with the zoom input; the exploration manager holds the level's input for the run,
    // so those drags walk no one, and the toolkit's UI input is off, so no tap presses a button of the room
    // or the HUD hidden under the view. A tap (a press let go where it began) comes back: the view is
    // hidden, its camera back where it started at zoom 1. Never done: the lookout can be used on every visit.
    // The view's prompt rides with its camera and is held at its place and size on the screen whatever
    // the zoom, so zooming in never pushes it off the screen.
    public class LookoutEvent : WorldEvent
    {
        // Screen pixels a press may travel and still be the tap that ends the view.
        public float tapDistance = 12f;
        public GameObject view;
        public DragZoomCamera lookoutCamera;
        // A child of the lookout camera's object, placed for zoom 1.
        public Transform prompt;
        Vector3 startPosition;
        Vector3 promptPosition;
        Vector3 promptScale;
        bool pauseWasAllowed;
        bool uiWasEnabled;

        public override bool IsDone() { return false; }

        public override IEnumerator Run()
        {
            if (!view || !lookoutCamera)
            {
                Debug.LogError("LookoutEvent " + name + ": no view or no lookout camera");
                yield break;
            }
            // The view covers the pause button, whose menu would open unseen beneath it.
            PauseState pause = PauseState.GetInstance();
            pauseWasAllowed = pause.IsPauseAllowed();
            pause.SetPauseAllowed(false);
            sp2dUIManager ui = sp2dUIManager.ExistingInstance;
            uiWasEnabled = ui && ui.InputEnabled;
            if (ui)
                ui.InputEnabled = false;
            startPosition = lookoutCamera.transform.position;
            if (prompt)
            {
                promptPosition = prompt.localPosition;
                promptScale = prompt.localScale;
            }
            view.SetActive(true);
            lookoutCamera.SetInputEnabled(true);
            try
            {
                // The tap on the spyglass ended this frame: only a later press can end the view.
                yield return null;
                bool pressed = false;
                Vector3 pressedAt = Vector3.zero;
                while (true)
                {
                    HoldPrompt();
                    if (Input.GetMouseButtonDown(0))
                    {
                        pressed = true;
                        pressedAt = Input.mousePosition;
                    }
                    if (pressed && Input.GetMouseButtonUp(0))
                    {
                        if ((Input.mousePosition - pressedAt).magnitude <= tapDistance)
                            break;
                        pressed = false;
                    }
                    yield return null;
                }
            }
            finally
            {
                Close();
                pause.SetPauseAllowed(pauseWasAllowed);
                if (ui)
                    ui.InputEnabled = uiWasEnabled;
            }
        }

        // At zoom z the camera shows 1/z of the land on each axis: the prompt's offset from the camera and
        // its size shrink by as much, so it stands where and as large as at zoom 1.
        void HoldPrompt()
        {
            if (!prompt || !lookoutCamera.gameCamera)
                return;
            float zoom = lookoutCamera.gameCamera.GetZoomFactor();
            prompt.localPosition = new Vector3(promptPosition.x / zoom, promptPosition.y / zoom, promptPosition.z);
            prompt.localScale = new Vector3(promptScale.x / zoom, promptScale.y / zoom, promptScale.z);
        }

        void Close()
        {
            if (lookoutCamera)
            {
                lookoutCamera.SetInputEnabled(false);
                lookoutCamera.transform.position = startPosition;
                if (lookoutCamera.gameCamera)
                    lookoutCamera.gameCamera.SetZoomFactor(1f);
            }
            if (prompt)
            {
                prompt.localPosition = promptPosition;
                prompt.localScale = promptScale;
            }
            if (view)
                view.SetActive(false);
        }

        // The lookout stays usable after each look.
        public override void Finish() {}
    }
}
