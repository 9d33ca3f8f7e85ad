// A wide-angle bulge: each pixel shows the image further out by the square of its distance from the
// centre, _Intensity.xy across and down, so the middle swells; the edges stretch rather than wrap.
Shader "Hidden/Lens Bulge" {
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
uniform highp vec4 _Intensity;
void main() {
  highp vec2 d = uv - 0.5;
  highp float r = dot(d, d);
  gl_FragColor = texture2D(_MainTex, clamp(uv + d * r * _Intensity.xy * 16.0, 0.0, 1.0));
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
uniform highp vec4 _Intensity;
void main() {
  highp vec2 d = uv - 0.5;
  highp float r = dot(d, d);
  gl_FragColor = texture2D(_MainTex, clamp(uv + d * r * _Intensity.xy * 16.0, 0.0, 1.0));
}
#endif
" }
      }
    }
  }
}
