// Grain and scratch as in the overlay, but each channel of the image takes its own channel of the textures.
Shader "Hidden/Grain Channels" {
  Properties {
    _MainTex ("Image", 2D) = "white" {}
    _GrainTex ("Grain", 2D) = "grey" {}
    _ScratchTex ("Scratch", 2D) = "grey" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_GrainTex] 2D SetTexture [_ScratchTex] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GrainTex;
uniform sampler2D _ScratchTex;
uniform highp vec4 _GrainOffsetScale;
uniform highp vec4 _ScratchOffsetScale;
uniform highp vec4 _Strengths;
void main() {
  highp vec3 grain = texture2D(_GrainTex, uv * _GrainOffsetScale.zw + _GrainOffsetScale.xy).rgb - 0.5;
  highp vec3 scratch = texture2D(_ScratchTex, uv * _ScratchOffsetScale.zw + _ScratchOffsetScale.xy).rgb - 0.5;
  lowp vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb + grain * _Strengths.x + scratch * _Strengths.y, c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_GrainTex] 2D SetTexture [_ScratchTex] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GrainTex;
uniform sampler2D _ScratchTex;
uniform highp vec4 _GrainOffsetScale;
uniform highp vec4 _ScratchOffsetScale;
uniform highp vec4 _Strengths;
void main() {
  highp vec3 grain = texture2D(_GrainTex, uv * _GrainOffsetScale.zw + _GrainOffsetScale.xy).rgb - 0.5;
  highp vec3 scratch = texture2D(_ScratchTex, uv * _ScratchOffsetScale.zw + _ScratchOffsetScale.xy).rgb - 0.5;
  lowp vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb + grain * _Strengths.x + scratch * _Strengths.y, c.a);
}
#endif
" }
      }
    }
  }
}
