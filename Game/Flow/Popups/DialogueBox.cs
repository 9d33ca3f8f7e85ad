using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // The speech box that battle code pops up over characters: one localised line in one of five box
    // styles (portraits 0-4), each with its own text mesh and animator. A pooled object:
    //   DialogueBox box = ObjectPool.GetInstance().SpawnAs<DialogueBox>(DialogueBox.kPrefabName, false);
    //   box.ShowLine(0, "battle_hit", position);
    // Its lifetime component returns it to the pool when the portrait's time is up.
    public class DialogueBox : MonoBehaviour
    {
        public const string kPrefabName = "DialogueBox";
        public const string kTextTable = "Battle";
        public const int kPortraitCount = 5;
        public const string kFirstToggleState = "Pop";
        public const string kSecondToggleState = "Settle";

        // Seconds each portrait's box stays up.
        static readonly float[] kLifetimes = {1.5f, 1.5f, 1.5f, 1.667f, 2.0f};
        // Shown by ShowRandomLine with portrait 0, from the battle table.
        static readonly string[] kRandomLineKeys = {
            "battle_random_1", "battle_random_2", "battle_random_3",
            "battle_random_4", "battle_random_5", "battle_random_6",
        };
        // Shared by every box: which of the two states the next ToggleAnimation plays.
        static bool toggle = true;

        public TimedRemoval lifetime;
        public sp2dTextMesh[] texts = new sp2dTextMesh[kPortraitCount];
        public Animator[] animators = new Animator[kPortraitCount];
        public int portrait;
        sp2dTextMesh currentText;
        Animator currentAnimator;

        public static float LifetimeOf(int portrait)
        {
            return portrait >= 0 && portrait < kLifetimes.Length ? kLifetimes[portrait] : 0f;
        }

        public static string[] RandomLineKeys() { return (string[])kRandomLineKeys.Clone(); }

        void Start() { Refresh(); }

        public void ShowLine(int portrait, string key, Vector3 position)
        {
            SetPortrait(portrait);
            if (currentText)
                currentText.SetText(Language.GetText(key, kTextTable));
            transform.position = position;
            Show();
        }

        // Only portrait 0 gets a random line; the other styles keep the text they have.
        public void ShowRandomLine(int portrait, Vector3 position)
        {
            SetPortrait(portrait);
            if (portrait == 0 && currentText)
                currentText.SetText(Language.GetText(kRandomLineKeys[Random.Range(0, kRandomLineKeys.Length)], kTextTable));
            transform.position = position;
            Show();
        }

        public void Show() { gameObject.SetActive(true); }

        public void ShowWithPortrait(int portrait)
        {
            SetPortrait(portrait);
            Show();
        }

        public void SetPortrait(int portrait)
        {
            this.portrait = portrait;
            Refresh();
        }

        public int GetPortrait() { return portrait; }

        // A portrait outside 0-4 keeps the previous selection and lifetime.
        public void Refresh()
        {
            if (texts != null)
                foreach (sp2dTextMesh text in texts)
                    if (text)
                        text.gameObject.SetActive(false);
            if (portrait >= 0 && portrait < kPortraitCount)
            {
                currentText = texts != null && portrait < texts.Length ? texts[portrait] : null;
                currentAnimator = animators != null && portrait < animators.Length ? animators[portrait] : null;
                if (lifetime)
                    lifetime.delay = kLifetimes[portrait];
            }
            if (currentText)
                currentText.gameObject.SetActive(true);
        }

        public sp2dTextMesh GetCurrentText() { return currentText; }
        public Animator GetCurrentAnimator() { return currentAnimator; }

        // For the prefab's own animation or message hooks; the toggle is shared by all boxes.
        public void ToggleAnimation()
        {
            if (currentAnimator)
                currentAnimator.Play(toggle ? kFirstToggleState : kSecondToggleState);
            toggle = !toggle;
        }

        internal static void ResetToggleForTests() { toggle = true; }
    }
}
