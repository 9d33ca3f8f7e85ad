using System.Collections;
using System.Globalization;
using Battle;
using Flow;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // The panel beside a shop slot: the item's name, description and price, and the buy button. A short
    // note (a refused purchase) shows inside the panel, in the description's place, for a few seconds.
    public class ShopInfoPanel : MonoBehaviour
    {
        public const string kShowClip = "ShopPanelShow";
        public const string kHideClip = "ShopPanelHide";
        public const string kTextTable = "Items";
        public const string kDescriptionLogPrefix = "Shop description: ";
        const float kTitleOffsetX = 7f; // the title's left margin inside the panel, world units
        const float kIconOffsetX = 12f; // the icon sits this far left of the title

        public Animation panelAnimation;
        public sp2dUIItem buyButton;
        public sp2dTextMesh priceText;
        public sp2dBaseSprite icon;
        public sp2dTextMesh titleText;
        public sp2dTextMesh descriptionText;
        public sp2dTextMesh noteText; // hidden until a note shows
        public ShopSlot currentSlot;
        public float maxTitleWidth = 150f;
        public float maxDescriptionWidth = 180f;
        public bool shown;
        Coroutine noteRoutine;

        public void Show(ShopSlot slot)
        {
            currentSlot = slot;
            if (!gameObject.activeSelf)
                gameObject.SetActive(true);
            StartCoroutine(ShowRoutine());
        }

        public void Hide()
        {
            if (!shown)
                return;
            if (buyButton)
                buyButton.enabled = false;
            currentSlot = null;
            StartCoroutine(HideRoutine());
        }

        public ShopSlot GetCurrentSlot() { return currentSlot; }

        // Shows text inside the panel for seconds of scaled time, over the description's line, which comes
        // back after it. False when the panel has no note text or is not shown (the caller says it elsewhere).
        public bool ShowNote(string text, float seconds)
        {
            if (!noteText || !shown || !gameObject.activeInHierarchy)
                return false;
            ClearNote();
            noteText.SetText(text);
            noteText.gameObject.SetActive(true);
            if (descriptionText)
                descriptionText.gameObject.SetActive(false);
            noteRoutine = StartCoroutine(NoteRoutine(seconds));
            return true;
        }

        public bool IsNoteShown() { return noteText && noteText.gameObject.activeSelf; }

        IEnumerator NoteRoutine(float seconds)
        {
            yield return new WaitForSeconds(seconds);
            noteRoutine = null;
            ClearNote();
        }

        void ClearNote()
        {
            if (noteRoutine != null)
                StopCoroutine(noteRoutine);
            noteRoutine = null;
            if (noteText)
                noteText.gameObject.SetActive(false);
            if (descriptionText)
                descriptionText.gameObject.SetActive(true);
        }

        void Awake()
        {
            if (noteText)
                noteText.gameObject.SetActive(false);
        }

        // A panel put away (or switched off with its room) takes its note with it.
        void OnDisable() { ClearNote(); }

        // Where the title goes and its x scale so that its width stays within the panel.
        public static float FitTitle(float width, float maxWidth, ref float scaleX)
        {
            if (width > maxWidth)
            {
                scaleX = scaleX * maxWidth / width;
                width = maxWidth;
            }
            return -0.5f * width + kTitleOffsetX;
        }

        static string Upper(string text) { return (text ?? "").ToUpper(CultureInfo.InvariantCulture); }

        IEnumerator ShowRoutine()
        {
            ClearNote();
            if (shown)
            {
                PlayClip(kHideClip);
                while (panelAnimation && panelAnimation.isPlaying)
                    yield return null;
                shown = false;
            }
            ShopOffer offer = currentSlot ? currentSlot.GetOffer() : null;
            Item item = offer ? offer.item : null;
            if (item)
                Fill(offer, item);
            gameObject.SetActive(true);
            PlayClip(kShowClip);
            shown = true;
            if (buyButton)
                buyButton.enabled = true;
        }

        void Fill(ShopOffer offer, Item item)
        {
            float titleX = 0f;
            if (titleText)
            {
                titleText.transform.localScale = Vector3.one;
                titleText.SetText(Upper(Language.GetText(item.nameKey, kTextTable)));
                Vector3 scale = titleText.transform.localScale;
                titleX = FitTitle(titleText.MeasureString(titleText.GetText()).x, maxTitleWidth, ref scale.x);
                titleText.transform.localScale = scale;
                Vector3 at = titleText.transform.localPosition;
                titleText.transform.localPosition = new Vector3(titleX, at.y, at.z);
            }
            if (icon)
            {
                icon.SetSpriteByName(item.iconName);
                Vector3 at = icon.transform.localPosition;
                icon.transform.localPosition = new Vector3(titleX - kIconOffsetX, at.y, at.z);
            }
            if (descriptionText)
            {
                descriptionText.transform.localScale = new Vector3(0.8f, 0.8f, 1f);
                Debug.Log(kDescriptionLogPrefix + item.descriptionKey);
                descriptionText.SetText(Upper(Language.GetText(item.descriptionKey, kTextTable)));
                float width = descriptionText.MeasureString(descriptionText.GetText()).x;
                if (width > maxDescriptionWidth)
                {
                    Vector3 scale = descriptionText.transform.localScale;
                    scale.x = scale.x * maxDescriptionWidth / width;
                    descriptionText.transform.localScale = scale;
                }
            }
            if (priceText)
                priceText.SetText(offer.price.ToString(CultureInfo.InvariantCulture));
        }

        IEnumerator HideRoutine()
        {
            ClearNote();
            PlayClip(kHideClip);
            while (panelAnimation && panelAnimation.isPlaying)
                yield return null;
            gameObject.SetActive(false);
            shown = false;
        }

        void PlayClip(string clip)
        {
            if (panelAnimation && panelAnimation.GetClip(clip))
                panelAnimation.Play(clip);
        }
    }
}
