using System.Collections.Generic;
using Battle;
using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // A tappable thing in a room that asks the player a question through the choice popup. The first
    // answer is kept in the level's progress under the prompt's answer key (and saved), which shows the
    // answered objects and hides the unanswered ones, now and on every later start; once answered the
    // prompt asks no more. The second answer, the close button and the back key leave everything as it
    // was, so the next tap asks again. While the popup is open the world takes no tap or drag.
    // A prompt with twoChoices set asks through the pooled two-choice popup instead, whose question and
    // answers are its prefab's own: the first choice keeps the answer and closes it, the second closes it.
    public class ChoicePrompt : MonoBehaviour
    {
        public sp2dUIItem tapItem;
        public string tableName = "";
        public string titleKey = "";
        public string firstKey = "";
        public string secondKey = "";
        public string answerKey = "";
        public List<GameObject> answeredObjects = new List<GameObject>();
        public List<GameObject> unansweredObjects = new List<GameObject>();
        public bool twoChoices;

        ChoicePopup openPopup;
        TwoChoicePopup openTwoChoice;
        ExplorationManager blocked;

        public bool IsAsking() { return openPopup || openTwoChoice; }

        public bool IsAnswered()
        {
            return !string.IsNullOrEmpty(answerKey) && GameProgress.GetInstance().IsDoneEvent(answerKey);
        }

        void Awake()
        {
            if (!tapItem)
                tapItem = GetComponent<sp2dUIItem>();
        }

        void OnEnable()
        {
            if (tapItem)
                tapItem.OnClick += OnTapped;
            ShowAnswer();
        }

        // Leaving the scene (the pause menu's home or restart) with the popup open gives the world back.
        void OnDisable()
        {
            if (tapItem)
                tapItem.OnClick -= OnTapped;
            if (openPopup)
            {
                openPopup.Confirmed -= OnConfirmed;
                openPopup.Cancelled -= OnCancelled;
            }
            Unhook(openTwoChoice);
            Release();
        }

        // The world's rule for a tap on a room's object, and no pause menu over it.
        static bool WorldFree(ExplorationManager manager)
        {
            return manager && manager.IsFreeForTap() && !PauseState.GetInstance().IsPaused();
        }

        public void OnTapped()
        {
            ExplorationManager manager = ExplorationManager.Instance;
            if (IsAsking() || IsAnswered() || !WorldFree(manager))
                return;
            if (string.IsNullOrEmpty(answerKey))
            {
                Debug.LogError("ChoicePrompt: " + name + " has no answer key to keep its answer under");
                return;
            }
            if (twoChoices)
            {
                TwoChoicePopup asking = TwoChoicePopup.Spawn();
                if (!asking)
                    return;
                openTwoChoice = asking;
                asking.FirstChosen += OnFirstChosen;
                asking.SecondChosen += OnSecondChosen;
                asking.Closed += OnTwoChoiceClosed;
            }
            else
            {
                ChoicePopup popup = ChoicePopup.Show(Text(titleKey), Text(firstKey), Text(secondKey));
                if (!popup)
                    return;
                openPopup = popup;
                popup.Confirmed += OnConfirmed;
                popup.Cancelled += OnCancelled;
            }
            RoomArrivalTrigger.WorldBusy = true;
            blocked = manager;
            blocked.AddBlock(this);
        }

        // From the prompt's table, or the game's own texts when it names none.
        string Text(string key)
        {
            return string.IsNullOrEmpty(tableName) ? Language.GetText(key) : Language.GetText(key, tableName);
        }

        void OnConfirmed()
        {
            Release();
            GameProgress.GetInstance().AddCompletedKey(answerKey);
            ShowAnswer();
        }

        void OnCancelled() { Release(); }

        // The choices only report: the answer is kept at once, and the world is free once the popup has
        // gone (its close cross closes it the same way).
        void OnFirstChosen()
        {
            TwoChoicePopup asking = openTwoChoice;
            if (!asking)
                return;
            GameProgress.GetInstance().AddCompletedKey(answerKey);
            ShowAnswer();
            asking.Close();
        }

        void OnSecondChosen()
        {
            if (openTwoChoice)
                openTwoChoice.Close();
        }

        void OnTwoChoiceClosed()
        {
            Unhook(openTwoChoice);
            Release();
        }

        void Unhook(TwoChoicePopup asking)
        {
            if (!asking)
                return;
            asking.FirstChosen -= OnFirstChosen;
            asking.SecondChosen -= OnSecondChosen;
            asking.Closed -= OnTwoChoiceClosed;
        }

        void Release()
        {
            if (!openPopup && !openTwoChoice)
                return;
            openPopup = null;
            openTwoChoice = null;
            RoomArrivalTrigger.WorldBusy = false;
            if (blocked)
                blocked.RemoveBlock(this);
            blocked = null;
        }

        void ShowAnswer()
        {
            bool answered = IsAnswered();
            foreach (GameObject shown in answeredObjects)
                if (shown)
                    shown.SetActive(answered);
            foreach (GameObject hidden in unansweredObjects)
                if (hidden)
                    hidden.SetActive(!answered);
            if (tapItem)
                tapItem.enabled = !answered;
        }
    }
}
