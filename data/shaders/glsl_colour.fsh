#version 300 es
// Vertex colours times one colour and opacity (the level tab's text meshes). u_vColour: r, g, b, a in 0..1.
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform vec4 u_vColour;
out vec4 frag_colour;
void main() {
    frag_colour = v_colour * texture(u_texture, v_texcoord) * u_vColour;
}
