using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // Darkens the screen and cuts highlight holes into the darkness over chosen targets, with depth masks
    // cloned from a template and kept for reuse (never destroyed):
    //   TutorialHighlighter.instance.ShowDimmer(0.6f);
    //   TutorialHighlighter.instance.AddHighlight(button.transform, sp2dUIQuad.Anchor.MiddleCenter, 80, 40);
    //   ... TutorialHighlighter.instance.ClearHighlights(); TutorialHighlighter.instance.Hide();
    // The dimmer fades in real time, so it also shows while the game is paused.
    public class TutorialHighlighter : MonoBehaviour
    {
        // Seconds of real time the dimmer takes to reach its alpha.
        public const float kDimTime = 0.25f;
        const string kColorProperty = "color";

        public static TutorialHighlighter instance;

        public sp2dBaseSprite dimmer;
        public sp2dUIMask templateMask;
        public readonly List<sp2dUIMask> freeMasks = new List<sp2dUIMask>();
        public readonly List<sp2dUIMask> placedMasks = new List<sp2dUIMask>();

        void Awake()
        {
            instance = this;
            if (!templateMask)
                return;
            templateMask.gameObject.SetActive(false);
            freeMasks.Add(templateMask);
        }

        void OnDestroy()
        {
            if (instance == this)
                instance = null;
        }

        public void ShowDimmer(float alpha)
        {
            if (!dimmer)
                return;
            Color shown = dimmer.GetColor();
            Color start = shown;
            start.a = 0f;
            shown.a = alpha;
            dimmer.SetColor(start);
            dimmer.gameObject.SetActive(true);
            gameObject.SetActive(true);
            sp2dBaseSprite shownDimmer = dimmer;
            Lerpwork.To(dimmer, kDimTime, new LerpworkParams()
                                              .Prop(kColorProperty, shown)
                                              .UpdateType(LerpworkUpdateKind.RealTime)
                                              .OnUpdate(shownDimmer.ApplyColor));
        }

        // The placed masks stay placed.
        public void Hide()
        {
            if (dimmer)
                Lerpwork.Kill(dimmer);
            gameObject.SetActive(false);
        }

        public void AddHighlight(Transform target, sp2dUIQuad.Anchor anchor, float width, float height)
        {
            sp2dUIMask mask = GetMask();
            if (!mask)
                return;
            placedMasks.Add(mask);
            mask.gameObject.SetActive(true);
            mask.anchor = anchor;
            if (target)
            {
                Vector3 place = mask.transform.position;
                Vector3 at = target.position;
                mask.transform.position = new Vector3(at.x, at.y, place.z);
            }
            mask.size = new Vector2(width, height);
            mask.Build();
        }

        // The first free mask, or a new clone of the template beside it (not on any list yet).
        public sp2dUIMask GetMask()
        {
            if (freeMasks.Count > 0)
            {
                sp2dUIMask free = freeMasks[0];
                freeMasks.RemoveAt(0);
                return free;
            }
            if (!templateMask)
            {
                Debug.LogError("TutorialHighlighter: no template mask to clone on " + name);
                return null;
            }
            var clone = (GameObject)Instantiate(templateMask.gameObject);
            sp2dUIMask mask = clone.GetComponent<sp2dUIMask>();
            clone.transform.SetParent(transform.parent, true);
            Vector3 place = clone.transform.position;
            clone.transform.position = new Vector3(place.x, place.y, templateMask.transform.position.z);
            return mask;
        }

        public void ClearHighlights()
        {
            for (int i = placedMasks.Count - 1; i >= 0; --i)
            {
                sp2dUIMask mask = placedMasks[i];
                if (mask)
                {
                    mask.gameObject.SetActive(false);
                    freeMasks.Add(mask);
                }
                placedMasks.RemoveAt(i);
            }
        }
    }
}
