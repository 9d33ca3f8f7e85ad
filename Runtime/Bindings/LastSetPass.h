#pragma once
// What the last successful Material.SetPass from a script applied: its shader and the vertex-channel
// assignment of the pass. Immediate mesh draws and Renderer.Render draw with it. Main thread; the
// engine reset forgets it.
class Shader;
class VertexChannelBindings;

void RecordLastSetPass(const Shader& shader, const VertexChannelBindings& channels);
// Null until a pass was set, or once the recorded shader is gone.
const VertexChannelBindings* GetLastSetPassChannels();
void ResetLastSetPass();
