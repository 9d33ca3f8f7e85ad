// Changes the vertices a graphic on the same game object is about to upload, in place.
using System.Collections.Generic;

namespace NorvoEngine.UI
{
    public interface IVertexEffect
    {
        void ModifyVertices(List<UIVertex> vertexList);
    }
}
