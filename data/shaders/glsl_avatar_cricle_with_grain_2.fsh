#version 300 es
// A round avatar with moving grain. u_vParams: x time (microseconds / 60000), y 1 / avatar size in pixels.
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform sampler2D u_sNoiseRGB;
uniform vec2 u_vParams;
out vec4 frag_colour;
void main() {
    vec4 colour = v_colour * texture(u_texture, v_texcoord);
    float d = length(v_texcoord - vec2(0.5)) - 0.5;
    float pixel = u_vParams.y;
    colour.a *= 1.0 - smoothstep(-pixel, pixel, d);
    float grain = texture(u_sNoiseRGB, v_texcoord / (pixel * 48.0) + vec2(u_vParams.x * 0.017, 0.0)).r - 0.5;
    colour.rgb = clamp(colour.rgb + grain * 0.08, 0.0, 1.0);
    frag_colour = colour;
}
