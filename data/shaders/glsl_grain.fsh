#version 300 es
// Moving film grain over a picture (the chat's flashback layer).
// u_vParams: x view width / height, y unused, z time (microseconds / 60000), w grain cell (1 / view height × 3.5).
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform sampler2D u_sNoiseRGB;
uniform vec4 u_vParams;
out vec4 frag_colour;
void main() {
    vec4 colour = v_colour * texture(u_texture, v_texcoord);
    float cell = max(u_vParams.w, 1e-4) * 64.0;  // grain cells per noise tile
    vec2 at = v_texcoord * vec2(u_vParams.x, 1.0) / cell + vec2(u_vParams.z * 0.013, u_vParams.z * 0.007);
    float grain = texture(u_sNoiseRGB, at).r - 0.5;
    colour.rgb = clamp(colour.rgb + grain * 0.12, 0.0, 1.0);
    frag_colour = colour;
}
