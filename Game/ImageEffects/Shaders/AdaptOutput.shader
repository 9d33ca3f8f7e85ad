// The image scaled so that the adapted luminance in _HistoryTex shows as mid grey.
Shader "Hidden/Adapt Output" {
  Properties {
    _MainTex ("Image", 2D) = "white" {}
    _HistoryTex ("History", 2D) = "grey" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_HistoryTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _HistoryTex;
void main() {
  highp float adapted = max(texture2D(_HistoryTex, vec2(0.5, 0.5)).r, 0.001);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * (0.5 / adapted), 1.0);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_HistoryTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _HistoryTex;
void main() {
  highp float adapted = max(texture2D(_HistoryTex, vec2(0.5, 0.5)).r, 0.001);
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb * (0.5 / adapted), 1.0);
}
#endif
" }
      }
    }
  }
}
