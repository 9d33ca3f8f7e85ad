using Flow;
using NorvoEngine;
using World;

namespace Battle
{
    // The tutorial phases' hint texts and pointing effects. A hint is a text of the tutorial table shown
    // until hidden; the pointer and the highlight sit on a transform at an offset. Without a presenter in
    // the scene nothing shows and nothing fails.
    public static class TutorialHints
    {
        public const string kTextTable = "Tutorial";
        public const string kHintLayer = "Prompt";
        public const string kPointerLayer = "Tutorial";
        public const int kHintType = 7;
        public static readonly Vector3 kHintPosition = new Vector3(0f, 10f, 0f);
        // The pointer over a guided member, and over a menu button.
        public static readonly Vector3 kOverMember = new Vector3(92f, 30f, 0f);
        public static readonly Vector3 kOverMemberLow = new Vector3(92f, 20f, 0f);
        public static readonly Vector3 kOverButton = new Vector3(65f, 0f, 0f);

        public static string Key(int number) { return "TutorialHint" + number; }

        public static string Text(int number) { return Language.GetText(Key(number), kTextTable); }

        public static void Show(int number) { Show(number, false); }

        public static void Show(int number, bool force)
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowText(Text(number), kHintType, kHintPosition, -1f, force, kHintLayer);
        }

        public static void Hide(int number)
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.HideText(Text(number));
        }

        public static void Point(Vector3 offset, Transform on)
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (!presenter)
                return;
            if (!on)
                Debug.LogWarning("TutorialHints: nothing to point at");
            presenter.ShowEffectB(1, offset, on, 0, 1.0f, kPointerLayer);
        }

        public static void Unpoint()
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.HideEffectB();
        }

        public static void Highlight(int kind, Vector3 offset, Transform on)
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.ShowEffectA(kind, offset, on, 0, kHintLayer);
        }

        public static void Unhighlight()
        {
            EffectsPresenter presenter = EffectsPresenter.GetInstance();
            if (presenter)
                presenter.HideEffectA();
        }

        // The guided member's menu is open: the member's hint gives way to hint 2 and the pointer moves to
        // the action's button.
        public static void PointAtAction(int memberHint, string actionName)
        {
            Hide(memberHint);
            Unpoint();
            Show(2);
            Point(kOverButton, ButtonOf(actionName));
        }

        public static void PointAtMember(int memberHint, Vector3 offset, Component member)
        {
            Show(memberHint);
            Point(offset, TutorialGuide.TransformOf(member));
        }

        public static void HideGuided(int memberHint)
        {
            Hide(memberHint);
            Hide(2);
            Unpoint();
        }

        public static Transform ButtonOf(string actionName)
        {
            ActionButton button = BattleMenuTrigger.FindButtonByActionName(actionName);
            return button ? button.transform : null;
        }
    }
}
