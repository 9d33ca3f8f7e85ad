// The aperture focus blur. 0 writes the blur amount into alpha (from the distance to the focus depth
// _CurveParams.w over the depth, times the opening .z, less the sharp range .y); 4 the amount of the near
// field only; 13 widens the mark by the spread near field _NearBlurred; 2 spreads along _Offsets (pixels),
// widening the amount, 5, 19 and 21 keep it; 3 lays a near field over the target by its amount; 6 halves;
// 11 blurs by a ring of taps _Offsets.y pixels times the amount out, 17 by two; 12, 18 (softer) and 9 mix
// the image with _LowRez by its amount and lay _NearBlurred over it; 15 keeps bright pixels; 16 shows the
// amount; 1, 7, 8, 10, 14 and 20 copy.
Shader "Hidden/Aperture Focus" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _LowRez ("LowRez", 2D) = "black" {}
    _NearBlurred ("NearBlurred", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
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
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CurveParams;
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
// The blur amount: the distance from the focus depth .w relative to the depth, times the opening .z, less
// the sharp range .y.
highp float Amount(highp float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main() { gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, Amount(Depth01())); }
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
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
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CurveParams;
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
// The blur amount: the distance from the focus depth .w relative to the depth, times the opening .z, less
// the sharp range .y.
highp float Amount(highp float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main() { gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, Amount(Depth01())); }
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 7; i++) {
    mediump vec4 tap = texture2D(_MainTex, uv + _Offsets.xy * abs(_MainTex_TexelSize.xy) * (float(i) / 6.0 - 0.5));
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, reach);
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 7; i++) {
    mediump vec4 tap = texture2D(_MainTex, uv + _Offsets.xy * abs(_MainTex_TexelSize.xy) * (float(i) / 6.0 - 0.5));
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, reach);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off } Blend SrcAlpha OneMinusSrcAlpha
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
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
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CurveParams;
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
// The blur amount: the distance from the focus depth .w relative to the depth, times the opening .z, less
// the sharp range .y.
highp float Amount(highp float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main() {
  highp float d = Depth01();
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, Amount(d) * step(d, _CurveParams.w));
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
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
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _CurveParams;
highp float Depth01() { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, uv).r + _ZBufferParams.y); }
// The blur amount: the distance from the focus depth .w relative to the depth, times the opening .z, less
// the sharp range .y.
highp float Amount(highp float d) { return clamp(_CurveParams.z * abs(d - _CurveParams.w) / (d + 0.00001) - _CurveParams.y, 0.0, 1.0); }
void main() {
  highp float d = Depth01();
  gl_FragColor = vec4(texture2D(_MainTex, uv).rgb, Amount(d) * step(d, _CurveParams.w));
}
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    mediump vec4 tap = texture2D(_MainTex, uv + _Offsets.xy * abs(_MainTex_TexelSize.xy) * (float(i) / 4.0 - 0.5));
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    mediump vec4 tap = texture2D(_MainTex, uv + _Offsets.xy * abs(_MainTex_TexelSize.xy) * (float(i) / 4.0 - 0.5));
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
}
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
void main() {
  highp vec2 d = abs(_MainTex_TexelSize.xy) * 0.5;
  gl_FragColor = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d)
                         + texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y)));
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
uniform highp vec4 _MainTex_TexelSize;
void main() {
  highp vec2 d = abs(_MainTex_TexelSize.xy) * 0.5;
  gl_FragColor = 0.25 * (texture2D(_MainTex, uv + d) + texture2D(_MainTex, uv - d)
                         + texture2D(_MainTex, uv + vec2(d.x, -d.y)) + texture2D(_MainTex, uv + vec2(-d.x, d.y)));
}
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_LowRez] 2D SetTexture [_NearBlurred] 2D "!!GLES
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
uniform sampler2D _LowRez;
uniform sampler2D _NearBlurred;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 n = texture2D(_NearBlurred, uv);
  mediump float a = c.a;
  gl_FragColor = vec4(mix(mix(c.rgb, texture2D(_LowRez, uv).rgb, a), n.rgb, n.a), 1.0);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_LowRez] 2D SetTexture [_NearBlurred] 2D "!!GLES3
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
uniform sampler2D _LowRez;
uniform sampler2D _NearBlurred;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 n = texture2D(_NearBlurred, uv);
  mediump float a = c.a;
  gl_FragColor = vec4(mix(mix(c.rgb, texture2D(_LowRez, uv).rgb, a), n.rgb, n.a), 1.0);
}
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = centre;
  mediump float weights = 1.0;
  highp vec2 radius = _Offsets.y * abs(_MainTex_TexelSize.xy) * centre.a;
  for (int ring = 1; ring <= 1; ring++) {
    for (int i = 0; i < 8; i++) {
      highp float angle = (float(i) + 0.5 * float(ring)) * 0.7853982;
      mediump vec4 tap = texture2D(_MainTex, uv + vec2(cos(angle), sin(angle)) * radius * float(ring) / 1.0);
      mediump float w = clamp(tap.a + _Offsets.z, 0.0, 1.0);
      sum += tap * w;
      weights += w;
    }
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = centre;
  mediump float weights = 1.0;
  highp vec2 radius = _Offsets.y * abs(_MainTex_TexelSize.xy) * centre.a;
  for (int ring = 1; ring <= 1; ring++) {
    for (int i = 0; i < 8; i++) {
      highp float angle = (float(i) + 0.5 * float(ring)) * 0.7853982;
      mediump vec4 tap = texture2D(_MainTex, uv + vec2(cos(angle), sin(angle)) * radius * float(ring) / 1.0);
      mediump float w = clamp(tap.a + _Offsets.z, 0.0, 1.0);
      sum += tap * w;
      weights += w;
    }
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_LowRez] 2D SetTexture [_NearBlurred] 2D "!!GLES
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
uniform sampler2D _LowRez;
uniform sampler2D _NearBlurred;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 n = texture2D(_NearBlurred, uv);
  mediump float a = c.a;
  gl_FragColor = vec4(mix(mix(c.rgb, texture2D(_LowRez, uv).rgb, a), n.rgb, n.a), 1.0);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_LowRez] 2D SetTexture [_NearBlurred] 2D "!!GLES3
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
uniform sampler2D _LowRez;
uniform sampler2D _NearBlurred;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 n = texture2D(_NearBlurred, uv);
  mediump float a = c.a;
  gl_FragColor = vec4(mix(mix(c.rgb, texture2D(_LowRez, uv).rgb, a), n.rgb, n.a), 1.0);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NearBlurred] 2D "!!GLES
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
uniform sampler2D _NearBlurred;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb, max(c.a, texture2D(_NearBlurred, uv).a));
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NearBlurred] 2D "!!GLES3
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
uniform sampler2D _NearBlurred;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb, max(c.a, texture2D(_NearBlurred, uv).a));
}
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb * step(0.5, dot(c.rgb, vec3(0.3, 0.59, 0.11))), c.a);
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
uniform highp vec4 _MainTex_TexelSize;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  gl_FragColor = vec4(c.rgb * step(0.5, dot(c.rgb, vec3(0.3, 0.59, 0.11))), c.a);
}
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { mediump vec4 c = texture2D(_MainTex, uv); gl_FragColor = vec4(mix(c.rgb * 0.5, vec3(1.0, 0.3, 0.0), c.a), 1.0); }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { mediump vec4 c = texture2D(_MainTex, uv); gl_FragColor = vec4(mix(c.rgb * 0.5, vec3(1.0, 0.3, 0.0), c.a), 1.0); }
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = centre;
  mediump float weights = 1.0;
  highp vec2 radius = _Offsets.y * abs(_MainTex_TexelSize.xy) * centre.a;
  for (int ring = 1; ring <= 2; ring++) {
    for (int i = 0; i < 8; i++) {
      highp float angle = (float(i) + 0.5 * float(ring)) * 0.7853982;
      mediump vec4 tap = texture2D(_MainTex, uv + vec2(cos(angle), sin(angle)) * radius * float(ring) / 2.0);
      mediump float w = clamp(tap.a + _Offsets.z, 0.0, 1.0);
      sum += tap * w;
      weights += w;
    }
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = centre;
  mediump float weights = 1.0;
  highp vec2 radius = _Offsets.y * abs(_MainTex_TexelSize.xy) * centre.a;
  for (int ring = 1; ring <= 2; ring++) {
    for (int i = 0; i < 8; i++) {
      highp float angle = (float(i) + 0.5 * float(ring)) * 0.7853982;
      mediump vec4 tap = texture2D(_MainTex, uv + vec2(cos(angle), sin(angle)) * radius * float(ring) / 2.0);
      mediump float w = clamp(tap.a + _Offsets.z, 0.0, 1.0);
      sum += tap * w;
      weights += w;
    }
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_LowRez] 2D SetTexture [_NearBlurred] 2D "!!GLES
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
uniform sampler2D _LowRez;
uniform sampler2D _NearBlurred;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 n = texture2D(_NearBlurred, uv);
  mediump float a = smoothstep(0.0, 1.0, c.a);
  gl_FragColor = vec4(mix(mix(c.rgb, texture2D(_LowRez, uv).rgb, a), n.rgb, n.a), 1.0);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_LowRez] 2D SetTexture [_NearBlurred] 2D "!!GLES3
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
uniform sampler2D _LowRez;
uniform sampler2D _NearBlurred;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 n = texture2D(_NearBlurred, uv);
  mediump float a = smoothstep(0.0, 1.0, c.a);
  gl_FragColor = vec4(mix(mix(c.rgb, texture2D(_LowRez, uv).rgb, a), n.rgb, n.a), 1.0);
}
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    mediump vec4 tap = texture2D(_MainTex, uv + _Offsets.xy * abs(_MainTex_TexelSize.xy) * (float(i) / 4.0 - 0.5));
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    mediump vec4 tap = texture2D(_MainTex, uv + _Offsets.xy * abs(_MainTex_TexelSize.xy) * (float(i) / 4.0 - 0.5));
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
}
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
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
uniform highp vec4 _MainTex_TexelSize;
void main() { gl_FragColor = texture2D(_MainTex, uv); }
#endif
" }
      }
    }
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    mediump vec4 tap = texture2D(_MainTex, uv + _Offsets.xy * abs(_MainTex_TexelSize.xy) * (float(i) / 4.0 - 0.5));
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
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
uniform highp vec4 _MainTex_TexelSize;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    mediump vec4 tap = texture2D(_MainTex, uv + _Offsets.xy * abs(_MainTex_TexelSize.xy) * (float(i) / 4.0 - 0.5));
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, centre.a);
}
#endif
" }
      }
    }
  }
}
