// The layered focus blur's spreads, along _Offsets and weighted by each tap's blur amount (alpha): 0 and 4
// for the far layer (4 with fewer taps), which keep the centre's amount; 1 and 2 for the near layer, which
// widen it to the largest of the taps (2 also of _NearSource); 3 mixes the reduced blur _LowRes into the
// half-size image _HalfRes by its amount.
Shader "Hidden/Focus Spread" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _LowRes ("LowRes", 2D) = "black" {}
    _HalfRes ("HalfRes", 2D) = "black" {}
    _NearSource ("NearSource", 2D) = "black" {}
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
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 7; i++) {
    highp vec2 at = uv + _Offsets.xy * (float(i) - 3.0);
    mediump vec4 tap = texture2D(_MainTex, at);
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
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 7; i++) {
    highp vec2 at = uv + _Offsets.xy * (float(i) - 3.0);
    mediump vec4 tap = texture2D(_MainTex, at);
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
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 7; i++) {
    highp vec2 at = uv + _Offsets.xy * (float(i) - 3.0);
    mediump vec4 tap = texture2D(_MainTex, at);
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
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 7; i++) {
    highp vec2 at = uv + _Offsets.xy * (float(i) - 3.0);
    mediump vec4 tap = texture2D(_MainTex, at);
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
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NearSource] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NearSource;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    highp vec2 at = uv + _Offsets.xy * (float(i) - 2.0);
    mediump vec4 tap = texture2D(_MainTex, at);
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, max(reach, texture2D(_NearSource, uv).a));
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_NearSource] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _NearSource;
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    highp vec2 at = uv + _Offsets.xy * (float(i) - 2.0);
    mediump vec4 tap = texture2D(_MainTex, at);
    mediump float w = tap.a + 0.002;
    sum += tap * w;
    weights += w;
    reach = max(reach, tap.a);
  }
  gl_FragColor = vec4(sum.rgb / weights, max(reach, texture2D(_NearSource, uv).a));
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_LowRes] 2D SetTexture [_HalfRes] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _LowRes;
uniform sampler2D _HalfRes;
void main() {
  mediump vec4 halfImage = texture2D(_HalfRes, uv);
  gl_FragColor = vec4(mix(halfImage.rgb, texture2D(_LowRes, uv).rgb, halfImage.a), halfImage.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_LowRes] 2D SetTexture [_HalfRes] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _LowRes;
uniform sampler2D _HalfRes;
void main() {
  mediump vec4 halfImage = texture2D(_HalfRes, uv);
  gl_FragColor = vec4(mix(halfImage.rgb, texture2D(_LowRes, uv).rgb, halfImage.a), halfImage.a);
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
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    highp vec2 at = uv + _Offsets.xy * (float(i) - 2.0);
    mediump vec4 tap = texture2D(_MainTex, at);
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
uniform highp vec4 _Offsets;
void main() {
  mediump vec4 centre = texture2D(_MainTex, uv);
  mediump vec4 sum = vec4(0.0);
  mediump float weights = 0.0;
  mediump float reach = centre.a;
  for (int i = 0; i < 5; i++) {
    highp vec2 at = uv + _Offsets.xy * (float(i) - 2.0);
    mediump vec4 tap = texture2D(_MainTex, at);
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
