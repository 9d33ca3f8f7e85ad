// Ends an engine sample as a desktop program ends: Escape or Q quits the player (the window's close quits it
// too, through the shell). Put on one object of a sample scene whose keys do not already take Escape or Q.
using NorvoEngine;

public class SampleQuitKeys : MonoBehaviour
{
    void Update()
    {
        if (Input.GetKeyDown("escape") || Input.GetKeyDown("q"))
        {
            Debug.Log("Sample: quitting on a key");
            Application.Quit();
        }
    }
}
