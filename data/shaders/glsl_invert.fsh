#version 300 es
// The picture with its colours inverted, its opacity kept (shop icons on the night sheet).
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 frag_colour;
void main() {
    vec4 colour = v_colour * texture(u_texture, v_texcoord);
    frag_colour = vec4(vec3(1.0) - colour.rgb, colour.a);
}
