using System.Collections.Generic;
using System.Globalization;

namespace Persistence.Bridges
{
    // A purchase the service asks the game to make ("makePurchase").
    public class LumaroPurchase
    {
        public string placement;
        public string productIdentifier;
        public string detail1;
        public string receipt;
        public string detail2;
        public int quantity;
        public double amount;

        public string Placement { get { return placement; } set { placement = value; } }
        public string ProductIdentifier { get { return productIdentifier; } set { productIdentifier = value; } }
        public string Detail1 { get { return detail1; } set { detail1 = value; } }
        public string Receipt { get { return receipt; } set { receipt = value; } }
        public string Detail2 { get { return detail2; } set { detail2 = value; } }
        public int Quantity { get { return quantity; } set { quantity = value; } }
        public double Amount { get { return amount; } set { amount = value; } }

        // Fields whose key is absent or null stay at their defaults; so do numbers that do not parse.
        public static LumaroPurchase FromJson(string json)
        {
            var purchase = new LumaroPurchase();
            var table = JsonCodec.Deserialize(json) as Dictionary<string, object>;
            if (table == null)
                return purchase;
            purchase.placement = LumaroJsonFields.Text(table, "placement") ?? purchase.placement;
            purchase.productIdentifier = LumaroJsonFields.Text(table, "productIdentifier") ?? purchase.productIdentifier;
            purchase.detail1 = LumaroJsonFields.Text(table, LumaroConstants.PurchaseDetail1Key) ?? purchase.detail1;
            purchase.receipt = LumaroJsonFields.Text(table, "receipt") ?? purchase.receipt;
            purchase.detail2 = LumaroJsonFields.Text(table, LumaroConstants.PurchaseDetail2Key) ?? purchase.detail2;
            purchase.quantity = LumaroJsonFields.Int(table, "quantity", purchase.quantity);
            string amountText = LumaroJsonFields.Text(table, LumaroConstants.PurchaseAmountKey);
            double amount;
            if (amountText != null && double.TryParse(amountText, NumberStyles.Float, CultureInfo.InvariantCulture, out amount))
                purchase.amount = amount;
            return purchase;
        }

        public override string ToString()
        {
            return string.Format(CultureInfo.InvariantCulture, LumaroConstants.PurchaseFormat, placement, quantity,
                productIdentifier, detail1, receipt, detail2, amount);
        }
    }
}
