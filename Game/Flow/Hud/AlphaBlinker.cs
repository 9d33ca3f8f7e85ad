using NorvoEngine;
using SpriteToolkit;

namespace Flow
{
    // Blinks a sprite between two alphas every interval of game time, starting at alpha A; its colour
    // stays as it is.
    public class AlphaBlinker : MonoBehaviour
    {
        public sp2dBaseSprite sprite;
        public float alphaA = 1.0f;
        public float alphaB = 0.75f;
        // Seconds of game time between two changes.
        public float interval = 0.5f;
        float timer;
        bool showB;

        void Start()
        {
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
            timer = interval;
            SetAlpha(alphaA);
            showB = true;
        }

        void Update()
        {
            if (timer <= 0f)
            {
                timer += interval;
                SetAlpha(showB ? alphaB : alphaA);
                showB = !showB;
            }
            timer -= Time.deltaTime;
        }

        void SetAlpha(float alpha)
        {
            if (!sprite)
                return;
            Color color = sprite.GetColor();
            color.a = alpha;
            sprite.SetColor(color);
        }
    }
}
