using NorvoEngine;
using SpriteToolkit;
using World;

namespace Flow
{
    // Stretches a sprite to the game camera's visible size: a nine-slice sprite gets the whole view as its
    // dimensions; any other sprite gets scale view ÷ divisor on the axes it fits. Fits at start and again
    // whenever the view's size changes (a zoom), so a veil over a zoomed camera still covers it after.
    public class ScreenFitSprite : MonoBehaviour
    {
        public sp2dBaseSprite sprite;
        public GameCamera gameCamera;
        public int divisor = 4;
        public bool fitWidth = true;
        public bool fitHeight = true;
        bool isNineSlice;
        Vector2 fittedSize = new Vector2(-1, -1);

        void Awake()
        {
            if (!sprite)
                sprite = GetComponent<sp2dBaseSprite>();
            isNineSlice = sprite is sp2dNineSliceSprite;
        }

        void Start() { Fit(); }

        void LateUpdate()
        {
            if (gameCamera && gameCamera.screenExtents.size != fittedSize)
                Fit();
        }

        // The editor's reset: the own sprite and the game camera, replacing both.
        public void Reset()
        {
            sprite = GetComponent<sp2dBaseSprite>();
            gameCamera = GameCamera.Instance;
        }

        public void Fit()
        {
            if (!gameCamera)
                gameCamera = GameCamera.Instance;
            if (!gameCamera || !sprite)
                return;
            float w = gameCamera.screenExtents.width, h = gameCamera.screenExtents.height;
            fittedSize = new Vector2(w, h);
            if (isNineSlice)
            {
                ((sp2dNineSliceSprite)sprite).SetDimensions(new Vector2(w, h));
                return;
            }
            if (divisor == 0)
            {
                Debug.LogError("ScreenFitSprite " + name + ": a divisor of 0 fits nothing");
                return;
            }
            Vector3 scale = sprite.GetScale();
            if (fitWidth)
                scale.x = (float)((double)w / divisor);
            if (fitHeight)
                scale.y = (float)((double)h / divisor);
            sprite.SetScale(scale);
        }
    }
}
