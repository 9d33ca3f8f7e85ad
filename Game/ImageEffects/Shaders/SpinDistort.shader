// Twists the image about _CenterRadius.xy: a point at normalised distance d (its offset divided by
// _CenterRadius.zw) within 1 turns by _Angle radians times (1 - d) squared; farther points stay.
Shader "Hidden/Spin Distort" {
  Properties {
    _MainTex ("Image", 2D) = "white" {}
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
uniform highp vec4 _CenterRadius;
uniform highp float _Angle;
void main() {
  highp vec2 offset = uv - _CenterRadius.xy;
  highp float reach = max(0.0, 1.0 - length(offset / _CenterRadius.zw));
  highp float turn = _Angle * reach * reach;
  highp float s = sin(turn);
  highp float c = cos(turn);
  gl_FragColor = texture2D(_MainTex, _CenterRadius.xy + vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y));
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
uniform highp vec4 _CenterRadius;
uniform highp float _Angle;
void main() {
  highp vec2 offset = uv - _CenterRadius.xy;
  highp float reach = max(0.0, 1.0 - length(offset / _CenterRadius.zw));
  highp float turn = _Angle * reach * reach;
  highp float s = sin(turn);
  highp float c = cos(turn);
  gl_FragColor = texture2D(_MainTex, _CenterRadius.xy + vec2(c * offset.x - s * offset.y, s * offset.x + c * offset.y));
}
#endif
" }
      }
    }
  }
}
