namespace Persistence
{
    // The cloud version with the best progress score among those offered in order; ties keep the earlier,
    // and a version scoring -1 (unreadable) is never chosen.
    public class SaveVersionChoice
    {
        public float best = -1.0f;
        public byte[] chosen;

        public void Consider(float score, byte[] identifier)
        {
            if (best < score)
            {
                best = score;
                chosen = identifier;
            }
        }
    }
}
