// Motion blur from a velocity buffer. 0 writes each pixel's velocity in pixels (from the depth and the move
// to the remembered view-projection, at most _MaxVelocity, packed around 0.5 over it); 1 shows it; 2 keeps
// the largest velocity of a tile of _MaxVelocity texels, 3 of the tile's neighbours; 4 reconstructs the
// blur along the neighbourhood's velocity, weighing the taps by depth and their own velocity; 5 blurs along
// each pixel's own velocity; 6 along the camera's packed vector (.y across, .z up, .x round the centre,
// .w towards it); 7 reconstructs with fewer, jittered taps. The reconstructions read the texel size where
// they step: taken into a local before their early return, it made Mesa's rasterizer run their loops for
// every pixel, slow ones or not.
Shader "Hidden/Velocity Blur" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _VelTex ("VelTex", 2D) = "black" {}
    _NeighbourMaxTex ("NeighbourMaxTex", 2D) = "black" {}
    _NoiseTex ("NoiseTex", 2D) = "grey" {}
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
uniform highp float _MaxVelocity;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 _ToPrevViewProjCombined;
uniform highp float _VelocityScale;
void main() {
  highp vec4 clip = vec4(uv * 2.0 - 1.0, texture2D(_CameraDepthTexture, uv).r * 2.0 - 1.0, 1.0);
  highp vec4 previous = _ToPrevViewProjCombined * clip;
  highp vec2 v = (clip.xy - previous.xy / previous.w) * 0.5 / abs(_MainTex_TexelSize.xy) * _VelocityScale;
  highp float l = length(v);
  if (l > _MaxVelocity)
    v *= _MaxVelocity / l;
  gl_FragColor = vec4(v / _MaxVelocity * 0.5 + 0.5, 0.0, 1.0);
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
uniform highp float _MaxVelocity;
uniform highp sampler2D _CameraDepthTexture;
uniform highp mat4 _ToPrevViewProjCombined;
uniform highp float _VelocityScale;
void main() {
  highp vec4 clip = vec4(uv * 2.0 - 1.0, texture2D(_CameraDepthTexture, uv).r * 2.0 - 1.0, 1.0);
  highp vec4 previous = _ToPrevViewProjCombined * clip;
  highp vec2 v = (clip.xy - previous.xy / previous.w) * 0.5 / abs(_MainTex_TexelSize.xy) * _VelocityScale;
  highp float l = length(v);
  if (l > _MaxVelocity)
    v *= _MaxVelocity / l;
  gl_FragColor = vec4(v / _MaxVelocity * 0.5 + 0.5, 0.0, 1.0);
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
uniform highp float _DisplayVelocityScale;
void main() { gl_FragColor = vec4(abs(Velocity(texture2D(_MainTex, uv))) / _MaxVelocity * _DisplayVelocityScale, 0.0, 1.0); }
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
uniform highp float _DisplayVelocityScale;
void main() { gl_FragColor = vec4(abs(Velocity(texture2D(_MainTex, uv))) / _MaxVelocity * _DisplayVelocityScale, 0.0, 1.0); }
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
void main() {
  highp vec4 best = vec4(0.5, 0.5, 0.0, 1.0);
  highp float bestLength = 0.0;
  highp vec2 origin = uv - 0.5 * _MaxVelocity * abs(_MainTex_TexelSize.xy);
  for (int i = 0; i < 10; i++) {
    for (int j = 0; j < 10; j++) {
      if (float(i) < _MaxVelocity && float(j) < _MaxVelocity) {
        highp vec4 e = texture2D(_MainTex, origin + (vec2(float(i), float(j)) + 0.5) * abs(_MainTex_TexelSize.xy));
        highp float l = length(Velocity(e));
        if (l > bestLength) { best = e; bestLength = l; }
      }
    }
  }
  gl_FragColor = best;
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
void main() {
  highp vec4 best = vec4(0.5, 0.5, 0.0, 1.0);
  highp float bestLength = 0.0;
  highp vec2 origin = uv - 0.5 * _MaxVelocity * abs(_MainTex_TexelSize.xy);
  for (int i = 0; i < 10; i++) {
    for (int j = 0; j < 10; j++) {
      if (float(i) < _MaxVelocity && float(j) < _MaxVelocity) {
        highp vec4 e = texture2D(_MainTex, origin + (vec2(float(i), float(j)) + 0.5) * abs(_MainTex_TexelSize.xy));
        highp float l = length(Velocity(e));
        if (l > bestLength) { best = e; bestLength = l; }
      }
    }
  }
  gl_FragColor = best;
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
void main() {
  highp vec4 best = texture2D(_MainTex, uv);
  highp float bestLength = length(Velocity(best));
  for (int i = -1; i <= 1; i++) {
    for (int j = -1; j <= 1; j++) {
      highp vec4 e = texture2D(_MainTex, uv + vec2(float(i), float(j)) * abs(_MainTex_TexelSize.xy));
      highp float l = length(Velocity(e));
      if (l > bestLength) { best = e; bestLength = l; }
    }
  }
  gl_FragColor = best;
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
void main() {
  highp vec4 best = texture2D(_MainTex, uv);
  highp float bestLength = length(Velocity(best));
  for (int i = -1; i <= 1; i++) {
    for (int j = -1; j <= 1; j++) {
      highp vec4 e = texture2D(_MainTex, uv + vec2(float(i), float(j)) * abs(_MainTex_TexelSize.xy));
      highp float l = length(Velocity(e));
      if (l > bestLength) { best = e; bestLength = l; }
    }
  }
  gl_FragColor = best;
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_VelTex] 2D SetTexture [_NeighbourMaxTex] 2D SetTexture [_NoiseTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _NoiseTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp float _MinVelocity;
uniform highp float _SoftZDistance;
uniform highp float _Jitter;
highp float Depth(highp vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  highp vec2 vn = Velocity(texture2D(_NeighbourMaxTex, uv));
  mediump vec4 centre = texture2D(_MainTex, uv);
  if (length(vn) < _MinVelocity) { gl_FragColor = centre; return; }
  highp float zc = Depth(uv);
  highp float vc = max(length(Velocity(texture2D(_VelTex, uv))), 0.5);
  highp float jitter = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * 0.0;
  mediump vec4 sum = centre / vc;
  highp float weights = 1.0 / vc;
  for (int i = 0; i < 10; i++) {
    highp float t = mix(-1.0, 1.0, (float(i) + jitter + 1.0) / 11.0);
    highp vec2 at = uv + vn * t * abs(_MainTex_TexelSize.xy);
    highp float zs = Depth(at);
    highp float vs = length(Velocity(texture2D(_VelTex, at)));
    highp float reach = length(vn * t);
    highp float front = clamp(1.0 - (zs - zc) / _SoftZDistance, 0.0, 1.0);
    highp float back = clamp(1.0 + (zs - zc) / _SoftZDistance, 0.0, 1.0);
    highp float w = front * clamp(1.0 - reach / max(vs, 0.5), 0.0, 1.0) + back * clamp(1.0 - reach / vc, 0.0, 1.0);
    sum += texture2D(_MainTex, at) * w;
    weights += w;
  }
  gl_FragColor = sum / weights;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_VelTex] 2D SetTexture [_NeighbourMaxTex] 2D SetTexture [_NoiseTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _NoiseTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp float _MinVelocity;
uniform highp float _SoftZDistance;
uniform highp float _Jitter;
highp float Depth(highp vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  highp vec2 vn = Velocity(texture2D(_NeighbourMaxTex, uv));
  mediump vec4 centre = texture2D(_MainTex, uv);
  if (length(vn) < _MinVelocity) { gl_FragColor = centre; return; }
  highp float zc = Depth(uv);
  highp float vc = max(length(Velocity(texture2D(_VelTex, uv))), 0.5);
  highp float jitter = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * 0.0;
  mediump vec4 sum = centre / vc;
  highp float weights = 1.0 / vc;
  for (int i = 0; i < 10; i++) {
    highp float t = mix(-1.0, 1.0, (float(i) + jitter + 1.0) / 11.0);
    highp vec2 at = uv + vn * t * abs(_MainTex_TexelSize.xy);
    highp float zs = Depth(at);
    highp float vs = length(Velocity(texture2D(_VelTex, at)));
    highp float reach = length(vn * t);
    highp float front = clamp(1.0 - (zs - zc) / _SoftZDistance, 0.0, 1.0);
    highp float back = clamp(1.0 + (zs - zc) / _SoftZDistance, 0.0, 1.0);
    highp float w = front * clamp(1.0 - reach / max(vs, 0.5), 0.0, 1.0) + back * clamp(1.0 - reach / vc, 0.0, 1.0);
    sum += texture2D(_MainTex, at) * w;
    weights += w;
  }
  gl_FragColor = sum / weights;
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_VelTex] 2D "!!GLES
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
uniform sampler2D _VelTex;
void main() {
  highp vec2 v = Velocity(texture2D(_VelTex, uv)) * abs(_MainTex_TexelSize.xy);
  mediump vec4 sum = vec4(0.0);
  for (int i = 0; i < 8; i++)
    sum += texture2D(_MainTex, uv + v * (float(i) / 7.0 - 0.5));
  gl_FragColor = sum / 8.0;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_VelTex] 2D "!!GLES3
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
uniform sampler2D _VelTex;
void main() {
  highp vec2 v = Velocity(texture2D(_VelTex, uv)) * abs(_MainTex_TexelSize.xy);
  mediump vec4 sum = vec4(0.0);
  for (int i = 0; i < 8; i++)
    sum += texture2D(_MainTex, uv + v * (float(i) / 7.0 - 0.5));
  gl_FragColor = sum / 8.0;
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
uniform highp float _MaxVelocity;
uniform highp vec4 _BlurDirectionPacked;
void main() {
  highp vec2 texel = abs(_MainTex_TexelSize.xy);
  highp vec2 fromCentre = uv - 0.5;
  highp vec2 v = vec2(_BlurDirectionPacked.y, _BlurDirectionPacked.z) * texel
               + vec2(-fromCentre.y, fromCentre.x) * _BlurDirectionPacked.x * texel * 2.0
               + fromCentre * _BlurDirectionPacked.w * texel * 2.0;
  mediump vec4 sum = vec4(0.0);
  for (int i = 0; i < 8; i++)
    sum += texture2D(_MainTex, uv + v * (float(i) / 7.0 - 0.5));
  gl_FragColor = sum / 8.0;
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
uniform highp float _MaxVelocity;
uniform highp vec4 _BlurDirectionPacked;
void main() {
  highp vec2 texel = abs(_MainTex_TexelSize.xy);
  highp vec2 fromCentre = uv - 0.5;
  highp vec2 v = vec2(_BlurDirectionPacked.y, _BlurDirectionPacked.z) * texel
               + vec2(-fromCentre.y, fromCentre.x) * _BlurDirectionPacked.x * texel * 2.0
               + fromCentre * _BlurDirectionPacked.w * texel * 2.0;
  mediump vec4 sum = vec4(0.0);
  for (int i = 0; i < 8; i++)
    sum += texture2D(_MainTex, uv + v * (float(i) / 7.0 - 0.5));
  gl_FragColor = sum / 8.0;
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_VelTex] 2D SetTexture [_NeighbourMaxTex] 2D SetTexture [_NoiseTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _NoiseTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp float _MinVelocity;
uniform highp float _SoftZDistance;
uniform highp float _Jitter;
highp float Depth(highp vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  highp vec2 vn = Velocity(texture2D(_NeighbourMaxTex, uv));
  mediump vec4 centre = texture2D(_MainTex, uv);
  if (length(vn) < _MinVelocity) { gl_FragColor = centre; return; }
  highp float zc = Depth(uv);
  highp float vc = max(length(Velocity(texture2D(_VelTex, uv))), 0.5);
  highp float jitter = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter * 2.0;
  mediump vec4 sum = centre / vc;
  highp float weights = 1.0 / vc;
  for (int i = 0; i < 6; i++) {
    highp float t = mix(-1.0, 1.0, (float(i) + jitter + 1.0) / 7.0);
    highp vec2 at = uv + vn * t * abs(_MainTex_TexelSize.xy);
    highp float zs = Depth(at);
    highp float vs = length(Velocity(texture2D(_VelTex, at)));
    highp float reach = length(vn * t);
    highp float front = clamp(1.0 - (zs - zc) / _SoftZDistance, 0.0, 1.0);
    highp float back = clamp(1.0 + (zs - zc) / _SoftZDistance, 0.0, 1.0);
    highp float w = front * clamp(1.0 - reach / max(vs, 0.5), 0.0, 1.0) + back * clamp(1.0 - reach / vc, 0.0, 1.0);
    sum += texture2D(_MainTex, at) * w;
    weights += w;
  }
  gl_FragColor = sum / weights;
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_VelTex] 2D SetTexture [_NeighbourMaxTex] 2D SetTexture [_NoiseTex] 2D SetTexture [_CameraDepthTexture] 2D "!!GLES3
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
uniform highp float _MaxVelocity;
highp vec2 Velocity(highp vec4 e) { return (e.xy * 2.0 - 1.0) * _MaxVelocity; }
uniform sampler2D _VelTex;
uniform sampler2D _NeighbourMaxTex;
uniform sampler2D _NoiseTex;
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp float _MinVelocity;
uniform highp float _SoftZDistance;
uniform highp float _Jitter;
highp float Depth(highp vec2 at) { return 1.0 / (_ZBufferParams.x * texture2D(_CameraDepthTexture, at).r + _ZBufferParams.y); }
void main() {
  highp vec2 vn = Velocity(texture2D(_NeighbourMaxTex, uv));
  mediump vec4 centre = texture2D(_MainTex, uv);
  if (length(vn) < _MinVelocity) { gl_FragColor = centre; return; }
  highp float zc = Depth(uv);
  highp float vc = max(length(Velocity(texture2D(_VelTex, uv))), 0.5);
  highp float jitter = (texture2D(_NoiseTex, uv * 11.0).r - 0.5) * _Jitter * 2.0;
  mediump vec4 sum = centre / vc;
  highp float weights = 1.0 / vc;
  for (int i = 0; i < 6; i++) {
    highp float t = mix(-1.0, 1.0, (float(i) + jitter + 1.0) / 7.0);
    highp vec2 at = uv + vn * t * abs(_MainTex_TexelSize.xy);
    highp float zs = Depth(at);
    highp float vs = length(Velocity(texture2D(_VelTex, at)));
    highp float reach = length(vn * t);
    highp float front = clamp(1.0 - (zs - zc) / _SoftZDistance, 0.0, 1.0);
    highp float back = clamp(1.0 + (zs - zc) / _SoftZDistance, 0.0, 1.0);
    highp float w = front * clamp(1.0 - reach / max(vs, 0.5), 0.0, 1.0) + back * clamp(1.0 - reach / vc, 0.0, 1.0);
    sum += texture2D(_MainTex, at) * w;
    weights += w;
  }
  gl_FragColor = sum / weights;
}
#endif
" }
      }
    }
  }
}
