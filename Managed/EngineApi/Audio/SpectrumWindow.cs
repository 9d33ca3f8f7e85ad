// The window function of the spectrum queries, in the sound kit's numbering.
namespace NorvoEngine
{
    public enum SpectrumWindow
    {
        Rectangular = 0,
        Triangle = 1,
        Hamming = 2,
        Hanning = 3,
        Blackman = 4,
        BlackmanHarris = 5,
    }
}
