using ArabicSupport;
using NorvoEngine;

// A component of the second scripting module: shows its stored logical Arabic text, shaped once at
// start-up, in the text mesh of its object. Like every class of that module it carries an empty entry
// method.
public class NorvoScriptTextMeshFixer : MonoBehaviour
{
    public string text = "";
    public bool keepDiacritics = true;
    public bool arabicDigits = true;

    public void Start()
    {
        TextMesh mesh = gameObject.GetComponent<TextMesh>();
        if (mesh)
            mesh.text = ArabicShaper.Shape(text, keepDiacritics, arabicDigits);
    }

    public void Update() { }

    public void Main() { }
}
