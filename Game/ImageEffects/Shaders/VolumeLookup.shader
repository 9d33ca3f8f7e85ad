// Volume lookup grading: the colour looked up in _ClutTex, _Scale and _Offset reaching texel centres; 1
// looks up the gamma-encoded colour of a linear image and decodes the result.
Shader "Hidden/Volume Lookup" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _ClutTex ("ClutTex", 3D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ClutTex] 3D "!!GLES
#extension GL_OES_texture_3D : enable
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp sampler3D _ClutTex;
uniform mediump float _Scale;
uniform mediump float _Offset;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(texture3D(_ClutTex, c.rgb * _Scale + _Offset).rgb, c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ClutTex] 3D "!!GLES3
#extension GL_OES_texture_3D : enable
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp sampler3D _ClutTex;
uniform mediump float _Scale;
uniform mediump float _Offset;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(texture3D(_ClutTex, c.rgb * _Scale + _Offset).rgb, c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ClutTex] 3D "!!GLES
#extension GL_OES_texture_3D : enable
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp sampler3D _ClutTex;
uniform mediump float _Scale;
uniform mediump float _Offset;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 g = sqrt(c.rgb);
  mediump vec3 l = texture3D(_ClutTex, g * _Scale + _Offset).rgb;
  gl_FragColor = vec4(l * l, c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_ClutTex] 3D "!!GLES3
#extension GL_OES_texture_3D : enable
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform lowp sampler3D _ClutTex;
uniform mediump float _Scale;
uniform mediump float _Offset;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec3 g = sqrt(c.rgb);
  mediump vec3 l = texture3D(_ClutTex, g * _Scale + _Offset).rgb;
  gl_FragColor = vec4(l * l, c.a);
}
#endif
" }
      }
    }
  }
}
