// Screen-space occlusion. 0 gathers eight neighbours _Radius away (turned by _Rand) whose eye positions
// rise towards the pixel, as the occlusion (1 open, 0 closed) weighted by _Intensity; 1 blurs it along
// _Axis by _BlurFilterDistance texels; 2 multiplies the image by _AOTex; 4 copies (the upsampling).
Shader "Hidden/Screen Occlusion" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _Rand ("Rand", 2D) = "black" {}
    _AOTex ("AOTex", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjInfo;
uniform highp float _Radius;
uniform highp float _Radius2;
uniform mediump float _Intensity;
uniform highp float _BlurFilterDistance;
uniform highp vec4 _Axis;
// Eye-space position of a pixel: its linear depth through the projection info.
highp vec3 EyeAt(highp vec2 at) {
  highp float z = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
  return vec3((at * _ProjInfo.xy * vec2(-0.5) - _ProjInfo.zw + vec2(1.0)) * z, z);
}
void main() {
  highp vec3 p = EyeAt(uv);
  highp vec2 turn = texture2D(_Rand, uv * 16.0).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 8; i++) {
    highp float a = float(i) * 0.7853982;
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Radius / max(p.z, 0.1);
    highp vec3 q = EyeAt(uv + d) - p;
    highp float qq = dot(q, q);
    closed += step(qq, _Radius2 * 4.0) * clamp(-q.z / sqrt(qq + 0.0001), 0.0, 1.0);
  }
  gl_FragColor = vec4(1.0 - closed / 8.0 * _Intensity);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjInfo;
uniform highp float _Radius;
uniform highp float _Radius2;
uniform mediump float _Intensity;
uniform highp float _BlurFilterDistance;
uniform highp vec4 _Axis;
// Eye-space position of a pixel: its linear depth through the projection info.
highp vec3 EyeAt(highp vec2 at) {
  highp float z = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
  return vec3((at * _ProjInfo.xy * vec2(-0.5) - _ProjInfo.zw + vec2(1.0)) * z, z);
}
void main() {
  highp vec3 p = EyeAt(uv);
  highp vec2 turn = texture2D(_Rand, uv * 16.0).rg * 2.0 - 1.0;
  highp float closed = 0.0;
  for (int i = 0; i < 8; i++) {
    highp float a = float(i) * 0.7853982;
    highp vec2 d = reflect(vec2(cos(a), sin(a)), normalize(turn + vec2(0.001))) * _Radius / max(p.z, 0.1);
    highp vec3 q = EyeAt(uv + d) - p;
    highp float qq = dot(q, q);
    closed += step(qq, _Radius2 * 4.0) * clamp(-q.z / sqrt(qq + 0.0001), 0.0, 1.0);
  }
  gl_FragColor = vec4(1.0 - closed / 8.0 * _Intensity);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjInfo;
uniform highp float _Radius;
uniform highp float _Radius2;
uniform mediump float _Intensity;
uniform highp float _BlurFilterDistance;
uniform highp vec4 _Axis;
// Eye-space position of a pixel: its linear depth through the projection info.
highp vec3 EyeAt(highp vec2 at) {
  highp float z = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
  return vec3((at * _ProjInfo.xy * vec2(-0.5) - _ProjInfo.zw + vec2(1.0)) * z, z);
}
void main() {
  highp vec2 o = _Axis.xy * _MainTex_TexelSize.xy * _BlurFilterDistance;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2 +
                 (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjInfo;
uniform highp float _Radius;
uniform highp float _Radius2;
uniform mediump float _Intensity;
uniform highp float _BlurFilterDistance;
uniform highp vec4 _Axis;
// Eye-space position of a pixel: its linear depth through the projection info.
highp vec3 EyeAt(highp vec2 at) {
  highp float z = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
  return vec3((at * _ProjInfo.xy * vec2(-0.5) - _ProjInfo.zw + vec2(1.0)) * z, z);
}
void main() {
  highp vec2 o = _Axis.xy * _MainTex_TexelSize.xy * _BlurFilterDistance;
  gl_FragColor = texture2D(_MainTex, uv) * 0.4 + (texture2D(_MainTex, uv + o) + texture2D(_MainTex, uv - o)) * 0.2 +
                 (texture2D(_MainTex, uv + o * 2.0) + texture2D(_MainTex, uv - o * 2.0)) * 0.1;
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjInfo;
uniform highp float _Radius;
uniform highp float _Radius2;
uniform mediump float _Intensity;
uniform highp float _BlurFilterDistance;
uniform highp vec4 _Axis;
// Eye-space position of a pixel: its linear depth through the projection info.
highp vec3 EyeAt(highp vec2 at) {
  highp float z = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
  return vec3((at * _ProjInfo.xy * vec2(-0.5) - _ProjInfo.zw + vec2(1.0)) * z, z);
}
void main() { mediump vec4 c = texture2D(_MainTex, uv); gl_FragColor = vec4(c.rgb * texture2D(_AOTex, uv).r, c.a); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _MainTex_TexelSize;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _Rand;
uniform sampler2D _AOTex;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjInfo;
uniform highp float _Radius;
uniform highp float _Radius2;
uniform mediump float _Intensity;
uniform highp float _BlurFilterDistance;
uniform highp vec4 _Axis;
// Eye-space position of a pixel: its linear depth through the projection info.
highp vec3 EyeAt(highp vec2 at) {
  highp float z = 1.0 / (_ZBufferParams.z * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.w);
  return vec3((at * _ProjInfo.xy * vec2(-0.5) - _ProjInfo.zw + vec2(1.0)) * z, z);
}
void main() { mediump vec4 c = texture2D(_MainTex, uv); gl_FragColor = vec4(c.rgb * texture2D(_AOTex, uv).r, c.a); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Rand] 2D SetTexture [_AOTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
  }
}
