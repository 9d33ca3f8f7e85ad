// Darkens the flares towards the image's edges; _FadeAmount of 1 keeps the middle whole.
Shader "Hidden/Bloom Edge Fade" {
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
uniform mediump float _FadeAmount;
void main() {
  highp vec2 d = (uv - 0.5) * 2.0;
  gl_FragColor = texture2D(_MainTex, uv) * clamp(_FadeAmount - dot(d, d) * 0.5, 0.0, 1.0);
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
uniform mediump float _FadeAmount;
void main() {
  highp vec2 d = (uv - 0.5) * 2.0;
  gl_FragColor = texture2D(_MainTex, uv) * clamp(_FadeAmount - dot(d, d) * 0.5, 0.0, 1.0);
}
#endif
" }
      }
    }
  }
}
