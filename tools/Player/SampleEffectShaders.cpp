#include "tools/Player/SampleEffectShaders.h"

#include <fstream>
#include <sstream>
#include <string>

#include "Runtime/Shading/Shader.h"
#include "tools/SceneBuilder/SceneBuilder.h"

namespace
{
bool MakeEffectShader(Object& object, const SceneSourceField& make, const SceneBuilder&, std::string& error)
{
    if (object.GetClassID() != Shader::kClassID)
        return (error = "makes only a Shader"), false;
    // A plain file name: the sources are one flat folder, and a path must not leave it.
    if (make.values.size() != 1 || !make.quoted[0] || make.values[0].empty() ||
        make.values[0].find('/') != std::string::npos)
        return (error = "takes the quoted file name of one of the image effects' shaders"), false;
    const std::string path = std::string(NORVO_IMAGE_EFFECT_SHADER_DIR) + "/" + make.values[0];
    std::ifstream file(path);
    if (!file)
        return (error = "cannot read the image effect shader '" + path + "'"), false;
    std::stringstream text;
    text << file.rdbuf();
    // Without a device no subshader counts as supported here; the player parses the text again.
    Shader& shader = static_cast<Shader&>(object);
    shader.SetPathName(make.values[0]);
    shader.SetScript(text.str());
    return true;
}
} // namespace

void AddSampleEffectShaderGenerator(SceneBuilder& builder)
{
    builder.AddGenerator("effectshader", &MakeEffectShader);
}
