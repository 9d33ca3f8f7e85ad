using System.Collections.Generic;
using NorvoEngine;
using SpriteToolkit;

namespace World
{
    // Texts a screen covers: while a screen stands over the room (the badge screen), the texts shown on a
    // sorting layer it covers are not drawn, and come back when it is put away; a text shown on that layer
    // meanwhile starts hidden. The room's prompts ("Prompt": a lesson's hint waiting for a tap in the room)
    // would otherwise draw over the screen, which their own order keeps in front of the room.
    public partial class EffectsPresenter
    {
        readonly HashSet<string> coveredLayers = new HashSet<string>();
        // The sorting layer each shown text was given: a renderer reads back only the layers the game names
        // in its settings.
        readonly Dictionary<sp2dTextMesh, string> layersOfTexts = new Dictionary<sp2dTextMesh, string>();

        public void SetLayerCovered(string sortingLayer, bool covered)
        {
            if (sortingLayer == null || (covered ? !coveredLayers.Add(sortingLayer) : !coveredLayers.Remove(sortingLayer)))
                return;
            foreach (KeyValuePair<sp2dTextMesh, string> shown in layersOfTexts)
                if (shown.Value == sortingLayer)
                    SetDrawn(shown.Key, !covered);
        }

        public bool IsLayerCovered(string sortingLayer) { return sortingLayer != null && coveredLayers.Contains(sortingLayer); }

        void NoteLayer(sp2dTextMesh mesh, string sortingLayer)
        {
            layersOfTexts[mesh] = sortingLayer;
            SetDrawn(mesh, !IsLayerCovered(sortingLayer));
        }

        // A text handed back to the pool is drawn again when it is next shown.
        void ForgetLayer(sp2dTextMesh mesh)
        {
            if (layersOfTexts.Remove(mesh))
                SetDrawn(mesh, true);
        }

        static void SetDrawn(sp2dTextMesh mesh, bool drawn)
        {
            Renderer meshRenderer = mesh ? mesh.GetComponent<Renderer>() : null;
            if (meshRenderer)
                meshRenderer.enabled = drawn;
        }
    }
}
