// A texture laid over the image by _Intensity: 0 added, 1 screened, 2 multiplied, 3 overlaid, 4 by its alpha.
// _UV_Transform maps the image's coordinates into the texture's (x by .xy, y by .zw).
Shader "Hidden/Texture Overlay" {
  Properties {
    _MainTex ("MainTex", 2D) = "white" {}
    _Overlay ("Overlay", 2D) = "black" {}
  }
  SubShader {
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, c.rgb + o.rgb, _Intensity), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, c.rgb + o.rgb, _Intensity), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, 1.0 - (1.0 - c.rgb) * (1.0 - o.rgb), _Intensity), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, 1.0 - (1.0 - c.rgb) * (1.0 - o.rgb), _Intensity), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, c.rgb * o.rgb, _Intensity), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, c.rgb * o.rgb, _Intensity), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, mix(2.0 * c.rgb * o.rgb, 1.0 - 2.0 * (1.0 - c.rgb) * (1.0 - o.rgb), step(0.5, c.rgb)), _Intensity), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, mix(2.0 * c.rgb * o.rgb, 1.0 - 2.0 * (1.0 - c.rgb) * (1.0 - o.rgb), step(0.5, c.rgb)), _Intensity), c.a);
}
#endif
" }
      }
    }
    Pass {
      ZTest Always Cull Off ZWrite Off Fog { Mode Off }
      Program "vp" {
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, mix(c.rgb, o.rgb, o.a), _Intensity), c.a);
}
#endif
" }
        SubProgram { Bind "vertex" Vertex Bind "texcoord" TexCoord0 SetTexture [_MainTex] 2D SetTexture [_Overlay] 2D "!!GLES3
varying highp vec2 uv;
#ifdef VERTEX
attribute highp vec4 _glesVertex;
attribute highp vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _Overlay;
uniform highp vec4 _UV_Transform;
uniform mediump float _Intensity;
void main() {
  mediump vec4 c = texture2D(_MainTex, uv);
  mediump vec4 o = texture2D(_Overlay, vec2(dot(uv, _UV_Transform.xy), dot(uv, _UV_Transform.zw)));
  gl_FragColor = vec4(mix(c.rgb, mix(c.rgb, o.rgb, o.a), _Intensity), c.a);
}
#endif
" }
      }
    }
  }
}
