// A sepia tone.
Shader "Hidden/Filter Sepia" {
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
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float l = dot(c.rgb, kLuminance);
  gl_FragColor = vec4(l * vec3(1.07, 0.74, 0.43), c.a);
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
const lowp vec3 kLuminance = vec3(0.22, 0.707, 0.071);
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump float l = dot(c.rgb, kLuminance);
  gl_FragColor = vec4(l * vec3(1.07, 0.74, 0.43), c.a);
}
#endif
" }
      }
    }
  }
}
