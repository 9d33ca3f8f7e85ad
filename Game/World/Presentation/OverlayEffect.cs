using System.Collections;
using System.Collections.Generic;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // A pooled full-screen or anchored overlay: which effect it shows (kind) in which look (variant), on a
    // sorting layer; FadeOut fades its sprites and gives it back to the pool. An effect that is a tutorial
    // hand mimes its kind as the hand's gesture, turned by its variant, on its layer, and fades as the
    // hand fades, back into the pool. An effect with looks shows the one of its kind (a drag's arrow, a
    // tap's pressing finger) and hides the others; a kind it has no look for shows none.
    public class OverlayEffect : MonoBehaviour
    {
        public int kind;
        public int variant;
        public TutorialHand hand;
        public List<GameObject> looks = new List<GameObject>();
        // The sprites' colours before a fade, restored once the effect is back in the pool.
        sp2dBaseSprite[] faded;
        Color[] fadedFrom;

        public void SetKind(int value)
        {
            kind = value;
            if (hand)
                hand.HandType = (TutorialHandType)value;
            // Every look off first: two kinds may share one.
            foreach (GameObject look in looks)
                if (look)
                    look.SetActive(false);
            if (value >= 0 && value < looks.Count && looks[value])
                looks[value].SetActive(true);
        }

        public void SetVariant(int value)
        {
            variant = value;
            if (hand)
                hand.Direction = (TutorialHandDirection)value;
        }

        public void SetSortingLayer(string layer)
        {
            foreach (Renderer shown in GetComponentsInChildren<Renderer>(true))
                shown.sortingLayerName = layer;
            if (hand)
                hand.SortingLayerName = layer;
        }

        public void FadeOut(float seconds)
        {
            if (hand)
                hand.FadeOut(seconds);
            else
                StartCoroutine(Fade(seconds));
        }

        IEnumerator Fade(float seconds)
        {
            Restore();
            sp2dBaseSprite[] sprites = GetComponentsInChildren<sp2dBaseSprite>(true);
            Color[] from = new Color[sprites.Length];
            for (int index = 0; index < sprites.Length; ++index)
                from[index] = sprites[index].GetColor();
            faded = sprites;
            fadedFrom = from;
            for (float elapsed = 0f; elapsed < seconds; elapsed += Time.deltaTime)
            {
                SetAlpha(sprites, from, 1f - elapsed / seconds);
                yield return null;
            }
            SetAlpha(sprites, from, 0f);
            ObjectPool.DespawnStatic(gameObject, false);
        }

        void OnDisable() { Restore(); }

        void Restore()
        {
            if (faded != null)
                SetAlpha(faded, fadedFrom, 1f);
            faded = null;
            fadedFrom = null;
        }

        static void SetAlpha(sp2dBaseSprite[] sprites, Color[] from, float fraction)
        {
            for (int index = 0; index < sprites.Length; ++index)
            {
                Color colour = from[index];
                colour.a *= fraction;
                sprites[index].SetColor(colour);
            }
        }
    }
}
