// The average of the four taps the multi-tap draw gives.
Shader "Hidden/Tap Blur" {
  Properties {
    _MainTex ("Image", 2D) = "white" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES
varying highp vec2 tap0;
varying highp vec2 tap1;
varying highp vec2 tap2;
varying highp vec2 tap3;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
attribute highp vec4 _glesMultiTexCoord2;
attribute highp vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  tap0 = _glesMultiTexCoord0.xy;
  tap1 = _glesMultiTexCoord1.xy;
  tap2 = _glesMultiTexCoord2.xy;
  tap3 = _glesMultiTexCoord3.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = (texture2D(_MainTex, tap0) + texture2D(_MainTex, tap1) + texture2D(_MainTex, tap2) + texture2D(_MainTex, tap3)) * 0.25; }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D "!!GLES3
varying highp vec2 tap0;
varying highp vec2 tap1;
varying highp vec2 tap2;
varying highp vec2 tap3;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
attribute highp vec4 _glesMultiTexCoord1;
attribute highp vec4 _glesMultiTexCoord2;
attribute highp vec4 _glesMultiTexCoord3;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
  tap0 = _glesMultiTexCoord0.xy;
  tap1 = _glesMultiTexCoord1.xy;
  tap2 = _glesMultiTexCoord2.xy;
  tap3 = _glesMultiTexCoord3.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = (texture2D(_MainTex, tap0) + texture2D(_MainTex, tap1) + texture2D(_MainTex, tap2) + texture2D(_MainTex, tap3)) * 0.25; }
#endif
" }
      }
    }
  }
}
