// Recolouring: colours near _SelectiveFromColor become _SelectiveToColor.
Shader "Hidden/Curve Recolor" {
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
uniform mediump vec4 _SelectiveFromColor;
uniform mediump vec4 _SelectiveToColor;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float near = 1.0 - clamp(distance(c.rgb, _SelectiveFromColor.rgb) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(c.rgb, _SelectiveToColor.rgb, near), c.a);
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
uniform mediump vec4 _SelectiveFromColor;
uniform mediump vec4 _SelectiveToColor;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float near = 1.0 - clamp(distance(c.rgb, _SelectiveFromColor.rgb) * 2.0, 0.0, 1.0);
  gl_FragColor = vec4(mix(c.rgb, _SelectiveToColor.rgb, near), c.a);
}
#endif
" }
      }
    }
  }
}
