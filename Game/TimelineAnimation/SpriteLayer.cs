using NorvoEngine;

namespace TimelineAnimation
{
    // A footage layer drawn as an engine sprite on its content's sprite renderer.
    public class SpriteLayer : ImageLayer
    {
        public override void SetContentColor(Color value)
        {
            SpriteRenderer drawn = ContentSpriteRenderer();
            if (drawn)
                drawn.color = value;
        }

        public override Color GetContentColor()
        {
            SpriteRenderer drawn = ContentSpriteRenderer();
            return drawn ? drawn.color : Color.white;
        }

        public override void LoadContent()
        {
            string path = ResourcePath();
            var sprite = Resources.Load(path, typeof(Sprite)) as Sprite;
            SpriteRenderer drawn = ContentSpriteRenderer();
            if (!sprite || !drawn)
            {
                Debug.LogWarning(MissingResourceWarning(path));
                return;
            }
            if (blendMode == (int)CompBlendMode.Add)
            {
                Shader shader = Shader.Find(TimelineShaders.BlendShaderName);
                if (shader)
                {
                    ReleaseOwnMaterial();
                    drawn.material = TakeOwnMaterial(new Material(shader));
                }
            }
            drawn.sprite = sprite;
            Vector3 size = sprite.bounds.size;
            width = size.x != 0f ? (float)layerData.width / size.x : 0f;
            height = size.y != 0f ? (float)layerData.height / size.y : 0f;
            content.localScale = new Vector3(width, height, 1f);
        }

        SpriteRenderer ContentSpriteRenderer() { return content ? content.GetComponent<SpriteRenderer>() : null; }
    }
}
