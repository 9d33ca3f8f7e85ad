using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // How much of the current level the player has found: a percentage, two found-of-total counters
    // and a completed state, which only the bonus slot (the level's completion) reaches. Its buttons
    // travel on, straight to the controller's destination or through a destination popup.
    //
    // The level stands for the chapter record: its third tally is the first total, its second and
    // fourth tallies the second, its goal names the required items, its first flag the finished mark,
    // its label the title and its first tally the popup's start page. The level's saved record is the
    // collection record: opened objects are the first list; collected pickups, covered rooms and opened
    // doors the next three; resolved objects the found set; its completed mark the bonus.
    public class ProgressPanel : MonoBehaviour
    {
        public const string kPercentSign = "%";
        public const string kSeparator = "/";
        // Seconds after the show jingle.
        public const float kCompletionJingleDelay = 1.2833333f;
        public const float kClosingJingleDelay = 1.4333333f;

        public TravelController controller;
        public Animator animator;
        public GameObject normalModeA;
        public sp2dTextMesh normalModeB;
        public GameObject completedMode;
        public sp2dTextMesh percentText;
        public GameObject completedA;
        public GameObject completedB;
        public sp2dTextMesh counterText1;
        public sp2dTextMesh counterText2;
        public sp2dUIItem popupButton;
        public sp2dUIItem travelButton;
        public AudioClip showJingle;
        public AudioClip completionJingle;
        public AudioClip closingJingle;

        Level chapter;
        LevelRecord collection;
        PopupPanel openPopup;
        bool blocking;
        public float fraction;

        void Start()
        {
            ReadRecords();
            if (collection == null)
                return;
            bool finished = chapter && chapter.flagA;
            SetActive(normalModeA, !finished);
            if (normalModeB)
                normalModeB.gameObject.SetActive(!finished);
            SetActive(completedMode, finished);
            if (!finished && normalModeB && chapter)
                normalModeB.SetText(chapter.label);
        }

        void ReadRecords()
        {
            GameProgress progress = GameProgress.GetInstance();
            chapter = progress.GetCurrentLevel();
            collection = progress.GetCurrentRecord();
        }

        static void SetActive(GameObject target, bool active)
        {
            if (target)
                target.SetActive(active);
        }

        void OnEnable()
        {
            ReadRecords();
            SetButtonsEnabled(true);
            if (collection != null)
                Refresh();
        }

        void OnDisable()
        {
            if (popupButton)
                popupButton.OnClickUIItem -= OnButton;
            if (travelButton)
                travelButton.OnClickUIItem -= OnButton;
            // Whoever takes over from a travel holds input blocked by its own key.
            if (blocking)
            {
                blocking = false;
                if (InputBlocker.instance)
                    InputBlocker.instance.RemoveBlock(this);
            }
        }

        void Refresh()
        {
            int found1 = collection.openedObjects.Count;
            int found2 = collection.collectedPickups.Count + collection.coveredRoomsVisited.Count +
                         collection.openedDoors.Count;
            if (chapter)
                foreach (string required in chapter.goalNames)
                    if (collection.resolvedObjects.Contains(required))
                        ++found2;
            int total1 = chapter ? chapter.GetTallyC() : 0;
            int total2 = chapter ? chapter.GetTallyBD() : 0;
            int bonus = collection.completed ? 1 : 0;
            fraction = (float)(found1 + found2 + bonus) / (total1 + total2 + 1);
            bool complete = fraction >= 1.0f;
            if (percentText)
                percentText.gameObject.SetActive(!complete);
            SetActive(completedA, complete);
            SetActive(completedB, complete);
            if (complete)
                PanelAnimation.Play(animator, PanelAnimation.CompletedState);
            if (percentText)
                percentText.SetText(Mathf.FloorToInt(fraction * 100f) + kPercentSign);
            PanelAnimation.Play(animator, PanelAnimation.ShowState);
            if (counterText1)
                counterText1.SetText(found1 + kSeparator + total1);
            if (counterText2)
                counterText2.SetText(found2 + kSeparator + total2);
            if (popupButton)
                popupButton.OnClickUIItem += OnButton;
            if (travelButton)
                travelButton.OnClickUIItem += OnButton;
        }

        public void Show(bool withSound)
        {
            if (gameObject.activeSelf)
                return;
            gameObject.SetActive(true);
            if (!withSound)
                return;
            SoundManager sound = SoundManager.GetInstance();
            sound.PlayClip(showJingle, 1f, false, 0f, 128, SoundManager.EffectsGroup);
            if (fraction >= 1.0f)
                sound.PlayClip(completionJingle, 1f, false, kCompletionJingleDelay, 128, SoundManager.EffectsGroup);
            sound.PlayClip(closingJingle, 1f, false, kClosingJingleDelay, 128, SoundManager.EffectsGroup);
        }

        void SetButtonsEnabled(bool enabledNow)
        {
            if (popupButton)
                popupButton.enabled = enabledNow;
            if (travelButton)
                travelButton.enabled = enabledNow;
        }

        public void OnButton(sp2dUIItem clicked)
        {
            SetButtonsEnabled(false);
            if (InputBlocker.instance && !blocking)
            {
                InputBlocker.instance.AddBlock(this);
                blocking = true;
            }
            bool ask = clicked == popupButton || (controller && controller.alwaysAsk);
            if (ask || !controller || !controller.destination)
                OpenPopup();
            else
                Travel(controller.destination);
        }

        void OpenPopup()
        {
            ObjectPool pool = ObjectPool.GetInstance();
            PopupPanel popup = pool ? pool.SpawnAs<PopupPanel>(PopupPanel.kPoolName, false) : null;
            if (!popup)
            {
                Debug.LogError("ProgressPanel: the object pool has no \"" + PopupPanel.kPoolName + "\"");
                ReleasePopup(null);
                return;
            }
            GameUI ui = GameUI.instance;
            if (ui && ui.popupParent)
                popup.transform.parent = ui.popupParent;
            openPopup = popup;
            popup.Closed += OnPopupClosed;
            popup.ResultChosen += OnResultChosen;
            bool fromFirst = !chapter || (controller && controller.askFromFirstPage);
            popup.Open(true, fromFirst ? 0 : chapter.tallyA);
        }

        void OnPopupClosed() { ReleasePopup(openPopup); }

        void ReleasePopup(PopupPanel popup)
        {
            if (popup)
            {
                popup.Closed -= OnPopupClosed;
                popup.ResultChosen -= OnResultChosen;
                ObjectPool.DespawnStatic(popup.gameObject, true);
            }
            if (popup == openPopup)
                openPopup = null;
            if (!gameObject.activeInHierarchy)
                return;
            if (blocking && InputBlocker.instance)
                InputBlocker.instance.RemoveBlock(this);
            blocking = false;
            SetButtonsEnabled(true);
        }

        // No level travels without a destination.
        void OnResultChosen(Level level) { Travel(level); }

        public void Travel(Level destination)
        {
            if (openPopup)
                openPopup.Close(false);
            if (controller)
            {
                if (!destination)
                {
                    controller.StartCoroutine(controller.TravelRoutine(null));
                }
                else
                {
                    GameProgress.GetInstance().SelectDestination(destination);
                    controller.StartCoroutine(controller.TravelRoutine(destination.levelKey));
                }
            }
            gameObject.SetActive(false);
        }
    }
}
