#version 300 es
// One axis of a separable Gaussian blur: nine taps u_OffsetFactor.xy apart (texture units).
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform vec3 u_OffsetFactor;
out vec4 frag_colour;
void main() {
    const float weights[5] = float[5](0.227027, 0.1945946, 0.1216216, 0.054054, 0.016216);
    vec2 step = u_OffsetFactor.xy;
    vec4 sum = texture(u_texture, v_texcoord) * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += texture(u_texture, v_texcoord + step * float(i)) * weights[i];
        sum += texture(u_texture, v_texcoord - step * float(i)) * weights[i];
    }
    frag_colour = v_colour * sum;
}
