// Copies each vertex's position into its second texture coordinate, so shaders can read the local position.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public class PositionToUvEffect : VertexEffectBase
    {
        protected PositionToUvEffect() { }

        public override void ModifyVertices(List<UIVertex> vertexList)
        {
            if (!IsActive())
                return;
            for (int i = 0; i < vertexList.Count; ++i)
            {
                UIVertex vertex = vertexList[i];
                vertex.uv1 = new Vector2(vertex.position.x, vertex.position.y);
                vertexList[i] = vertex;
            }
        }
    }
}
