#version 300 es
// Keeps the circle inscribed in the drawn rectangle (texture coordinates 0..1), with a smooth rim.
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() {
    vec4 colour = v_colour * texture(u_texture, v_texcoord);
    float d = length(v_texcoord - vec2(0.5)) - 0.5;
    float w = fwidth(d);
    colour.a *= 1.0 - smoothstep(-w, w, d);
    frag_colour = colour;
}
