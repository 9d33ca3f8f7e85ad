// Four shadows of the graphic, one along each diagonal of the offset, then the graphic itself: five times
// its vertices.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public class OutlineEffect : DropShadowEffect
    {
        protected OutlineEffect() { }

        public override void ModifyVertices(List<UIVertex> vertexList)
        {
            if (!IsActive())
                return;
            int n = vertexList.Count;
            Vector2 offset = shadowOffset;
            Color32 shade = shadowColor;
            ApplyShadow(vertexList, shade, 0, n, offset.x, offset.y);
            ApplyShadow(vertexList, shade, n, 2 * n, offset.x, -offset.y);
            ApplyShadow(vertexList, shade, 2 * n, 3 * n, -offset.x, offset.y);
            ApplyShadow(vertexList, shade, 3 * n, 4 * n, -offset.x, -offset.y);
        }
    }
}
