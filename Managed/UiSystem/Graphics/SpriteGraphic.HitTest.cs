// Raycasts on a sprite graphic's transparent texels can be refused, so irregular buttons react only where
// they are drawn: the point is mapped into the sprite's texture as the draw mode lays it out and the
// texel's alpha compared with hitAlphaThreshold (1 or more switches the test off).
using System;
using NorvoEngine.Sprites;

namespace NorvoEngine.UI
{
    public partial class SpriteGraphic
    {
        const string kUnreadableHitTest = "The sprite's texture cannot be read for an alpha hit test, so the point counts as a hit: ";

        bool ICanvasRaycastFilter.IsRaycastLocationValid(Vector2 screenPoint, Camera eventCamera)
        {
            return AllowsRaycastAt(screenPoint, eventCamera);
        }

        public virtual bool AllowsRaycastAt(Vector2 screenPoint, Camera eventCamera)
        {
            if (m_HitAlphaThreshold >= 1f)
                return true;
            Sprite shown = displayedSprite;
            if (!IsSet(shown))
                return true;
            Vector2 local;
            RectTransformUtility.ScreenPointToLocalPointInRectangle(rectTransform, screenPoint, eventCamera, out local);
            Rect r = GetPixelSnappedRect();
            Vector2 pivot = rectTransform.pivot;
            local.x += pivot.x * r.width;
            local.y += pivot.y * r.height;
            local = MapToSpritePixels(local, r);

            Rect t = shown.textureRect;
            Texture2D texture = shown.texture;
            Vector2 n = new Vector2(local.x / t.width, local.y / t.height);
            try
            {
                float x = Mathf.Lerp(t.x, t.x + t.width, n.x) / texture.width;
                float y = Mathf.Lerp(t.y, t.y + t.height, n.y) / texture.height;
                return texture.GetPixelBilinear(x, y).a >= m_HitAlphaThreshold;
            }
            catch (Exception exception)
            {
                Debug.LogError(kUnreadableHitTest + exception.Message, this);
                return true;
            }
        }

        // A point measured from the rect's lower-left corner, in sprite pixels from the sprite rect's
        // lower-left corner. Reads the assigned sprite; with only a substitute it maps by the substitute.
        public Vector2 MapToSpritePixels(Vector2 local, Rect rect)
        {
            Sprite mapped = IsSet(m_Sprite) ? m_Sprite : displayedSprite;
            Rect sr = mapped.rect;
            if (m_DrawMode == SpriteDrawMode.Plain || m_DrawMode == SpriteDrawMode.Reveal)
                return new Vector2(local.x * sr.width / rect.width, local.y * sr.height / rect.height);
            Vector4 b = mapped.border;
            Vector4 drawn = FitBordersToRect(b / spritePixelScale, rect);
            for (int axis = 0; axis < 2; ++axis)
            {
                float size = axis == 0 ? rect.width : rect.height;
                float spriteSize = axis == 0 ? sr.width : sr.height;
                float near = drawn[axis], far = drawn[axis + 2];
                float value = local[axis];
                if (value <= near)
                    continue;
                if (size - value <= far)
                    value -= size - spriteSize;
                else if (m_DrawMode == SpriteDrawMode.NineSlice)
                {
                    float f = Mathf.InverseLerp(near, size - far, value);
                    value = Mathf.Lerp(b[axis], spriteSize - b[axis + 2], f);
                }
                else
                {
                    float tile = spriteSize - b[axis] - b[axis + 2];
                    value -= near;
                    value -= Mathf.Floor(value / tile) * tile;
                    value += b[axis];
                }
                local[axis] = value;
            }
            return local;
        }
    }
}
