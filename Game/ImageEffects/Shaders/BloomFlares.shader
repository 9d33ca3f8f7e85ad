// Lens flares: the image mirrored through the centre at four scales, each tinted by one of _TintA.._TintD,
// added onto the target.
Shader "Hidden/Bloom Flares" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off } Blend One One
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform mediump vec4 _TintA;
uniform mediump vec4 _TintB;
uniform mediump vec4 _TintC;
uniform mediump vec4 _TintD;
void main() {
  highp vec2 m = vec2(1.0) - uv;
  highp vec2 c = vec2(0.5);
  gl_FragColor = texture2D(_MainTex, c + (m - c) * 0.5) * _TintA + texture2D(_MainTex, c + (m - c) * 0.8) * _TintB +
                 texture2D(_MainTex, c + (m - c) * 1.2) * _TintC + texture2D(_MainTex, c + (m - c) * 1.6) * _TintD;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform mediump vec4 _TintA;
uniform mediump vec4 _TintB;
uniform mediump vec4 _TintC;
uniform mediump vec4 _TintD;
void main() {
  highp vec2 m = vec2(1.0) - uv;
  highp vec2 c = vec2(0.5);
  gl_FragColor = texture2D(_MainTex, c + (m - c) * 0.5) * _TintA + texture2D(_MainTex, c + (m - c) * 0.8) * _TintB +
                 texture2D(_MainTex, c + (m - c) * 1.2) * _TintC + texture2D(_MainTex, c + (m - c) * 1.6) * _TintD;
}
#endif
" }
      }
    }
  }
}
