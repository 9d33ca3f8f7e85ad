// The second bloom's threshold: what is above _Threshold.x scaled by _Threshold.y, weighted towards the
// image's alpha by _AlphaMask.
Shader "Hidden/Bloom Bright Masked" {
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
uniform highp vec4 _Threshold;
uniform mediump float _AlphaMask;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = max(c - _Threshold.x, 0.0) * _Threshold.y * mix(1.0, c.a, _AlphaMask);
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
uniform highp vec4 _Threshold;
uniform mediump float _AlphaMask;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = max(c - _Threshold.x, 0.0) * _Threshold.y * mix(1.0, c.a, _AlphaMask);
}
#endif
" }
      }
    }
  }
}
