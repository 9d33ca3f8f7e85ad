// The highlight holes of the tutorial overlay: a quad that writes depth and no colour, drawn after the
// screens it lies behind and before the dimmer further back, which then is not drawn where a hole is.
Shader "SpriteToolkit/Depth Mask" {
  SubShader {
    Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" }
    Pass {
      ColorMask 0
      ZWrite On
      Cull Off
      Lighting Off
      Fog { Mode Off }
    }
  }
}
