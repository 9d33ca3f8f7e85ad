// The new frame over the kept history, weighted by _BlendWeight.
Shader "Hidden/Frame Blend" {
  Properties {
    _MainTex ("Image", 2D) = "white" {}
    _HistoryTex ("History", 2D) = "black" {}
    _BlendWeight ("Weight", Float) = 1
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
uniform highp float _BlendWeight;
void main() { gl_FragColor = mix(texture2D(_HistoryTex, uv), texture2D(_MainTex, uv), _BlendWeight); }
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
uniform highp float _BlendWeight;
void main() { gl_FragColor = mix(texture2D(_HistoryTex, uv), texture2D(_MainTex, uv), _BlendWeight); }
#endif
" }
      }
    }
  }
}
