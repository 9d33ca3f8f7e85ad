// The history (the image drawn) moved by _AdaptParams.x towards the measurement held within
// _AdaptParams.y .. _AdaptParams.z.
Shader "Hidden/Adapt Blend" {
  Properties {
    _MainTex ("Image", 2D) = "white" {}
    _MeasureTex ("Measure", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_MeasureTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _MeasureTex;
uniform highp vec4 _AdaptParams;
void main() {
  highp float measured = clamp(texture2D(_MeasureTex, vec2(0.5, 0.5)).r, _AdaptParams.y, _AdaptParams.z);
  gl_FragColor = vec4(mix(texture2D(_MainTex, vec2(0.5, 0.5)).r, measured, _AdaptParams.x));
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_MeasureTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _MeasureTex;
uniform highp vec4 _AdaptParams;
void main() {
  highp float measured = clamp(texture2D(_MeasureTex, vec2(0.5, 0.5)).r, _AdaptParams.y, _AdaptParams.z);
  gl_FragColor = vec4(mix(texture2D(_MainTex, vec2(0.5, 0.5)).r, measured, _AdaptParams.x));
}
#endif
" }
      }
    }
  }
}
