// The aperture focus blur's points, for devices with random-write targets. 0 finds the points brighter than
// their blurred surroundings _LowSource by _PointCutoff and, where the device has the target bound, appends
// them; the image it writes dims them by the spawn factor _PointParams.x, as their light returns with the
// sprites. 1 (half size) and 2 (full size) draw each appended point as _Shape, _TexelScale.z wide, added
// over the target.
Shader "Hidden/Aperture Points" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _LowSource ("LowSource", 2D) = "black" {}
    _NearTex ("NearTex", 2D) = "black" {}
    _Shape ("Shape", 2D) = "white" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_LowSource] 2D SetTexture [_NearTex] 2D "!!GLES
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
uniform sampler2D _LowSource;
uniform sampler2D _NearTex;
uniform mediump float _PointCutoff;
uniform mediump vec4 _PointParams;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 low = texture2D(_LowSource, uv);
  mediump float bright = step(_PointCutoff, dot(low.rgb - c.rgb, vec3(0.3, 0.59, 0.11)) * c.a);
  gl_FragColor = vec4(mix(c.rgb, low.rgb, bright * (1.0 - 1.0 / max(_PointParams.x, 1.0))), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_LowSource] 2D SetTexture [_NearTex] 2D "!!GLES3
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
uniform sampler2D _LowSource;
uniform sampler2D _NearTex;
uniform mediump float _PointCutoff;
uniform mediump vec4 _PointParams;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 low = texture2D(_LowSource, uv);
  mediump float bright = step(_PointCutoff, dot(low.rgb - c.rgb, vec3(0.3, 0.59, 0.11)) * c.a);
  gl_FragColor = vec4(mix(c.rgb, low.rgb, bright * (1.0 - 1.0 / max(_PointParams.x, 1.0))), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off } Blend One One
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_Shape] 2D "!!GLES
varying highp vec2 uv;
varying mediump vec3 tint;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp vec4 _TexelScale;
void main() {
  uv = _glesVertex.zw;
  tint = vec3(1.0);
  gl_Position = vec4(_glesVertex.xy * 2.0 - 1.0, 0.0, 1.0);
  gl_PointSize = _TexelScale.z * 8.0;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Shape;
void main() { gl_FragColor = vec4(texture2D(_Shape, uv).rgb * tint, 1.0); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_Shape] 2D "!!GLES3
varying highp vec2 uv;
varying mediump vec3 tint;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp vec4 _TexelScale;
void main() {
  uv = _glesVertex.zw;
  tint = vec3(1.0);
  gl_Position = vec4(_glesVertex.xy * 2.0 - 1.0, 0.0, 1.0);
  gl_PointSize = _TexelScale.z * 8.0;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Shape;
void main() { gl_FragColor = vec4(texture2D(_Shape, uv).rgb * tint, 1.0); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off } Blend One One
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_Shape] 2D "!!GLES
varying highp vec2 uv;
varying mediump vec3 tint;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp vec4 _TexelScale;
void main() {
  uv = _glesVertex.zw;
  tint = vec3(1.0);
  gl_Position = vec4(_glesVertex.xy * 2.0 - 1.0, 0.0, 1.0);
  gl_PointSize = _TexelScale.z * 8.0;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Shape;
void main() { gl_FragColor = vec4(texture2D(_Shape, uv).rgb * tint, 1.0); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_Shape] 2D "!!GLES3
varying highp vec2 uv;
varying mediump vec3 tint;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
uniform highp vec4 _TexelScale;
void main() {
  uv = _glesVertex.zw;
  tint = vec3(1.0);
  gl_Position = vec4(_glesVertex.xy * 2.0 - 1.0, 0.0, 1.0);
  gl_PointSize = _TexelScale.z * 8.0;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _Shape;
void main() { gl_FragColor = vec4(texture2D(_Shape, uv).rgb * tint, 1.0); }
#endif
" }
      }
    }
  }
}
