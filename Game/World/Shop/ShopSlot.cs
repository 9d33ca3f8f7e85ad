using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // One place of a room shop: the offer's icon, its unit count, its price tag and the tap target.
    public class ShopSlot : MonoBehaviour
    {
        public const string kCountPrefix = "x";

        public sp2dBaseSprite icon;
        public sp2dTextMesh countText;
        public Transform priceTag;
        public sp2dTextMesh priceText;
        public Behaviour button; // switched off during a pick-up
        public sp2dUIItem uiItem;
        public ShopOffer offer;

        void Awake()
        {
            if (countText)
                countText.gameObject.SetActive(false);
            if (priceTag)
                priceTag.gameObject.SetActive(false);
            Refresh();
        }

        // The price a count of units costs with the percent taken off, rounded up.
        public static int PriceOf(int basePrice, int count, int discount)
        {
            return Mathf.CeilToInt(basePrice * count * ((100 - discount) / 100f));
        }

        public void SetOffer(ShopOffer value)
        {
            if (value == offer)
                return;
            offer = value;
            Refresh();
        }

        public ShopOffer GetOffer() { return offer; }

        public void Refresh()
        {
            if (!offer || !offer.item)
            {
                gameObject.SetActive(false);
                return;
            }
            offer.price = PriceOf(offer.item.basePrice, offer.count, offer.discount);
            gameObject.SetActive(true);
            if (icon)
                icon.SetSpriteByName(offer.item.iconName);
            if (countText)
            {
                bool several = offer.count >= 2;
                countText.gameObject.SetActive(several);
                if (several)
                    countText.SetText(kCountPrefix + offer.count);
            }
            if (priceText)
                priceText.SetText(offer.price.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }
    }
}
