#version 300 es
// Film grain over a picture: a repeating noise texture, shifted over time, lightens and darkens it.
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform sampler2D u_noise;
uniform vec4 u_params;  // x: grain strength, y: noise repeats across the picture, z: time, w: unused
out vec4 frag_colour;
void main() {
    vec4 colour = v_colour * texture(u_texture, v_texcoord);
    float grain = texture(u_noise, v_texcoord * u_params.y + vec2(u_params.z, u_params.z * 0.37)).r - 0.5;
    colour.rgb = clamp(colour.rgb + grain * u_params.x, 0.0, 1.0);
    frag_colour = colour;
}
