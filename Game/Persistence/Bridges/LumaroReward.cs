using System.Collections.Generic;
using System.Globalization;

namespace Persistence.Bridges
{
    // A reward the service unlocked ("unlockedReward").
    public class LumaroReward
    {
        public string name;
        public string receipt;
        public int quantity;

        public string Name { get { return name; } set { name = value; } }
        public string Receipt { get { return receipt; } set { receipt = value; } }
        public int Quantity { get { return quantity; } set { quantity = value; } }

        public static LumaroReward FromJson(string json)
        {
            var reward = new LumaroReward();
            var table = JsonCodec.Deserialize(json) as Dictionary<string, object>;
            if (table == null)
                return reward;
            reward.name = LumaroJsonFields.Text(table, "name") ?? reward.name;
            reward.quantity = LumaroJsonFields.Int(table, "quantity", reward.quantity);
            reward.receipt = LumaroJsonFields.Text(table, "receipt") ?? reward.receipt;
            return reward;
        }

        public override string ToString()
        {
            return string.Format(CultureInfo.InvariantCulture, LumaroConstants.RewardFormat, name, quantity, receipt);
        }
    }
}
