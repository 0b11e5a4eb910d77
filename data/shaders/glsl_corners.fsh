#version 300 es
// A picture with rounded corners and a light moving grain (photos in the chat and the viewer).
// u_vParams: x width / height of the picture, y corner radius in picture heights (0.11),
// z time (microseconds / 60000), w 7 / picture height in pixels. Texture coordinates span 0..1.
precision mediump float;
in vec2 v_texcoord;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform sampler2D u_sNoiseRGB;
uniform vec4 u_vParams;
out vec4 frag_colour;
void main() {
    vec4 colour = v_colour * texture(u_texture, v_texcoord);
    vec2 size = vec2(u_vParams.x, 1.0);
    vec2 p = v_texcoord * size;
    float r = u_vParams.y;
    vec2 q = abs(p - size * 0.5) - (size * 0.5 - vec2(r));
    // Signed distance to the rounded edge in picture heights: > 0 beyond it, and inside the distance
    // to the nearest edge, so that square corners (r = 0) leave the inside opaque.
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float pixel = u_vParams.w / 7.0;
    colour.a *= 1.0 - smoothstep(-pixel, pixel, outside);
    float grain = texture(u_sNoiseRGB, p / (u_vParams.w * 20.0) + vec2(u_vParams.z * 0.011, 0.0)).r - 0.5;
    colour.rgb = clamp(colour.rgb + grain * 0.05, 0.0, 1.0);
    frag_colour = colour;
}
