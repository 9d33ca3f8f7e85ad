// Shows a line of the current language's text table on a text mesh, in the Arabic font when the language
// is Arabic, and says which line it shows.
using System;
using Flow;
using NorvoEngine;
using SpriteToolkit;

public class GameTextLine : MonoBehaviour
{
    public sp2dTextMesh line;
    public string lineKey = "";
    public sp2dBitmapFont arabicFont;

    void Start()
    {
        if (!line)
        {
            Debug.LogError("GameTextLine " + name + ": no text mesh to show '" + lineKey + "' on");
            return;
        }
        if (arabicFont && Language.GetCurrentLanguage() == LanguageCode.AR)
            line.SetFont(arabicFont);
        line.SetText(Language.GetText(lineKey));
        Console.WriteLine("Game: " + name + " says '" + line.GetText() + "'");
    }
}
