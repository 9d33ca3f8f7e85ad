// The vignette: the image darkened towards the corners by _Intensity and blended towards the blurred edge
// image _VignetteTex by _Blur.
Shader "Hidden/Lens Shade" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _VignetteTex ("VignetteTex", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_VignetteTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _VignetteTex;
uniform mediump float _Intensity;
uniform mediump float _Blur;
void main() {
  highp vec2 d = (uv - 0.5) * 2.0;
  mediump float r = dot(d, d);
  mediump vec4 c = mix(texture2D(_MainTex, uv), texture2D(_VignetteTex, uv), clamp(_Blur * r, 0.0, 1.0));
  gl_FragColor = c * (1.0 - clamp(_Intensity * r, 0.0, 1.0));
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_VignetteTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _VignetteTex;
uniform mediump float _Intensity;
uniform mediump float _Blur;
void main() {
  highp vec2 d = (uv - 0.5) * 2.0;
  mediump float r = dot(d, d);
  mediump vec4 c = mix(texture2D(_MainTex, uv), texture2D(_VignetteTex, uv), clamp(_Blur * r, 0.0, 1.0));
  gl_FragColor = c * (1.0 - clamp(_Intensity * r, 0.0, 1.0));
}
#endif
" }
      }
    }
  }
}
