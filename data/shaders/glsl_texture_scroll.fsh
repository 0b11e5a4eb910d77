#version 300 es
// A sprite frame with a flow texture scrolled inside it (portals, fires, spawners, charge bombs).
// u_vBaseUVS: the frame's left, top, right, bottom in its texture; u_vTextureShift: the scroll;
// u_vTextureSize: x, y the flow texture's extent in its own texture, z the strength of the flow.
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform sampler2D u_sVirusTexture;
uniform vec4 u_vBaseUVS;
uniform vec2 u_vTextureShift;
uniform vec3 u_vTextureSize;
out vec4 frag_colour;
void main() {
    vec4 base = texture(u_texture, v_texcoord);
    vec2 local = (v_texcoord - u_vBaseUVS.xy) / max(u_vBaseUVS.zw - u_vBaseUVS.xy, vec2(1e-6));
    vec2 unwrapped = (local + u_vTextureShift) * u_vTextureSize.xy;
    // The wrap jumps a whole texture between two pixels: take the mipmap level from the unwrapped
    // coordinates, or the jump would show as a seam of the smallest level.
    vec2 flow_at = fract(local + u_vTextureShift) * u_vTextureSize.xy;
    vec4 flow = textureGrad(u_sVirusTexture, flow_at, dFdx(unwrapped), dFdy(unwrapped));
    base.rgb = mix(base.rgb, flow.rgb, clamp(u_vTextureSize.z * flow.a, 0.0, 1.0));
    frag_colour = v_colour * base;
}
