// The valley shaped while it runs: at frame 20 a plateau rises on the hill's eastern flank, a meadow
// path is painted across the sand in front of it, a tree is planted on the plateau and a tuft of grass
// at its foot; then the plateau's height under the tree is read back through the active terrain.
using NorvoEngine;

public class ValleyShowcase : MonoBehaviour
{
    const int kShapeFrame = 20;
    // The plateau: samples 42..50 along x and 28..36 along z (world x 10..18, z -4..4; one sample a
    // metre from the terrain's corner at -32, -32), raised to 7/8 of the terrain's 8 m.
    const int kPlateauX = 42, kPlateauZ = 28, kPlateauSide = 9;
    const float kPlateauHeight = 0.875f;
    // The path: alphamap texels 38..55 along x, 24..25 along z (world x 6..24, z -8..-6), all meadow.
    const int kPathX = 38, kPathZ = 24, kPathLength = 18, kPathWidth = 2;
    // The tree and its grass stand at world (13, 0): 45/64 across, half-way up the terrain.
    static readonly Vector3 kTreeSpot = new Vector3(45f / 64, 0, 0.5f);
    bool m_Shaped;

    void Update()
    {
        if (m_Shaped || Time.frameCount < kShapeFrame)
            return;
        m_Shaped = true;
        Terrain terrain = GetComponent<Terrain>();
        TerrainData data = terrain.terrainData;
        RaisePlateau(data);
        PaintPath(data);
        PlantTree(terrain);
        GrowGrass(data);
        float height = Terrain.activeTerrain.SampleHeight(new Vector3(13, 0, 0));
        Debug.Log("Valley: the plateau stands " + height.ToString("F1") + " m high");
    }

    static void RaisePlateau(TerrainData data)
    {
        float[,] heights = new float[kPlateauSide, kPlateauSide];
        for (int z = 0; z < kPlateauSide; z++)
            for (int x = 0; x < kPlateauSide; x++)
                heights[z, x] = kPlateauHeight;
        data.SetHeights(kPlateauX, kPlateauZ, heights);
    }

    static void PaintPath(TerrainData data)
    {
        float[,,] weights = new float[kPathWidth, kPathLength, data.alphamapLayers];
        for (int z = 0; z < kPathWidth; z++)
            for (int x = 0; x < kPathLength; x++)
                weights[z, x, 0] = 1; // the meadow layer, nothing of the sand
        data.SetAlphamaps(kPathX, kPathZ, weights);
    }

    static void PlantTree(Terrain terrain)
    {
        TreeInstance tree = new TreeInstance();
        tree.position = kTreeSpot;
        tree.widthScale = 1;
        tree.heightScale = 1;
        tree.color = Color.white;
        tree.lightmapColor = Color.white;
        tree.index = 0;
        terrain.AddTreeInstance(tree);
    }

    // Detail cells are half a metre: a 6 x 4 tuft just south of the tree.
    static void GrowGrass(TerrainData data)
    {
        int[,] counts = new int[4, 6];
        for (int z = 0; z < 4; z++)
            for (int x = 0; x < 6; x++)
                counts[z, x] = 3;
        data.SetDetailLayer(87, 58, 0, counts);
    }
}
