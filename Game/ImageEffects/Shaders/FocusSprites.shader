// The layered focus blur's bokeh sprites: each quad of the canvas grid reads its cell's point from _Points
// and, where the point is bright, spreads over _SpriteScale times its blur amount, drawing _Shape tinted by
// the point's colour times _SpriteGain, added up on the canvas.
Shader "Hidden/Focus Sprites" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _Points ("Points", 2D) = "black" {}
    _Shape ("Shape", 2D) = "white" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off } Blend One One
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_Points] 2D SetTexture [_Shape] 2D "!!GLES
varying highp vec2 uv;
varying mediump vec3 tint;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp sampler2D _Points;
uniform highp vec4 _Points_TexelSize;
uniform highp vec4 _SpriteScale;
uniform highp float _SpriteGain;
void main() {
  highp vec2 cell = _glesMultiTexCoord1.xy;
  highp vec4 p = texture2DLod(_Points, cell + 0.5 * abs(_Points_TexelSize.xy), 0.0);
  highp float size = p.a * step(0.001, dot(p.rgb, vec3(1.0)));
  uv = _glesMultiTexCoord0.xy;
  tint = p.rgb * _SpriteGain;
  gl_Position = vec4(cell * 2.0 - 1.0 + (uv - 0.5) * _SpriteScale.xy * size * 2.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Shape;
void main() { gl_FragColor = vec4(texture2D(_Shape, uv).rgb * tint, 1.0); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_Points] 2D SetTexture [_Shape] 2D "!!GLES3
varying highp vec2 uv;
varying mediump vec3 tint;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
uniform highp sampler2D _Points;
uniform highp vec4 _Points_TexelSize;
uniform highp vec4 _SpriteScale;
uniform highp float _SpriteGain;
void main() {
  highp vec2 cell = _glesMultiTexCoord1.xy;
  highp vec4 p = texture2DLod(_Points, cell + 0.5 * abs(_Points_TexelSize.xy), 0.0);
  highp float size = p.a * step(0.001, dot(p.rgb, vec3(1.0)));
  uv = _glesMultiTexCoord0.xy;
  tint = p.rgb * _SpriteGain;
  gl_Position = vec4(cell * 2.0 - 1.0 + (uv - 0.5) * _SpriteScale.xy * size * 2.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Shape;
void main() { gl_FragColor = vec4(texture2D(_Shape, uv).rgb * tint, 1.0); }
#endif
" }
      }
    }
  }
}
