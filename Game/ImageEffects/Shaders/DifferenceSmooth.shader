// The blur difference effects' blur: five taps along _Offsets.
Shader "Hidden/Difference Smooth" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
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
uniform highp vec4 _Offsets;
void main() {
  highp vec2 o = _Offsets.xy;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2 +
                 (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1;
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
uniform highp vec4 _Offsets;
void main() {
  highp vec2 o = _Offsets.xy;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2 +
                 (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1;
}
#endif
" }
      }
    }
  }
}
