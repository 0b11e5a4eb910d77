/*
 * Turns UTF-8 strings into textured quads with SDL_ttf and measures them through the same line
 * layout. The font table is read once into FontAsset entries, font_find opens a face on demand,
 * and a code point is rasterised into an atlas page when glyph_get first meets it. Drawing decodes
 * the text, splits it with layout_text and pushes one quad for each glyph that has an image.
 * Drawing and measuring both work on the current font, so a font has to be found and set before
 * either gives a result.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/gfx/drawn_text.h"
#include "engine/gfx/gfx_log.h"
#include "engine/gfx/graphics_local.h"
#include "engine/gfx/text_layout.h"

namespace tolvane::engine {
namespace {

// Pads to four digits, so é reads U+00E9, while a code point above U+FFFF gets the five or six it
// needs. Even a full 32-bit value takes eleven bytes with its terminator, which fits the buffer.
std::string hex_code(char32_t cp) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(cp));
    return buffer;
}

// Blank texels between neighbouring glyphs and along a page's top and left edges, so that
// filtering at a glyph's border does not pick up the next glyph.
constexpr int glyph_padding = 1;

// Rasterised together the first time a font draws, so that a new letter never stalls a frame:
// Latin with the German and French letters, Cyrillic, digits, punctuation and the currency signs.
constexpr const char32_t* common_characters =
    U" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
    U"«»–—…‘’“”„•·°№ÄÖÜäöüßÀÂÆÇÈÉÊËÎÏÔŒÙÛŸàâæçèéêëîïôœùûÿ"
    U"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
    U"₽"
    U"€"
    U"£"
    U"₵";

// A font file's bytes, read on first use and kept for the process (a handful of files); null when the
// file cannot be read.
std::shared_ptr<const std::vector<char>> font_file_bytes(const std::string& path) {
    static std::unordered_map<std::string, std::shared_ptr<const std::vector<char>>> files;
    if (auto it = files.find(path); it != files.end())
        return it->second;
    std::shared_ptr<const std::vector<char>> bytes;
    std::ifstream in(path, std::ios::binary);
    if (in) {
        std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An empty file counts as unreadable, so a non-null result holds at least one byte.
        if (!in.bad() && !data.empty())
            bytes = std::make_shared<const std::vector<char>>(std::move(data));
    }
    if (bytes)
        files.emplace(path, bytes);  // a failure is tried again next time
    return bytes;
}

// Opens a face at a size from a file's bytes in memory; null (with TTF_GetError set) when it fails.
TTF_Font* font_open(const std::string& path, int size, std::shared_ptr<const std::vector<char>>* keep) {
    *keep = font_file_bytes(path);
    // Reading the file leaves no SDL error behind, so one is set for the callers, which print
    // TTF_GetError.
    if (!*keep) {
        TTF_SetError("cannot read the file");
        return nullptr;
    }
    // The stream reads the bytes in place and SDL_ttf goes on reading from it while the font is
    // open, so the caller must hold `keep` for as long as the font. The 1 hands the stream to
    // SDL_ttf, which closes it with the font, or at once when opening fails.
    SDL_RWops* rw = SDL_RWFromConstMem((*keep)->data(), static_cast<int>((*keep)->size()));
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}

}  // namespace

// Picks the face that draws a code point: the font's own first, then the shared fallback file
// opened at this font's size. Null means that neither has the glyph, and callers then show "?".
TTF_Font* Graphics::FontAsset::face_for(char32_t cp) {
    if (TTF_GlyphIsProvided32(font.get(), cp) != 0)
        return font.get();
    if (!fallback_tried) {
        // Set before the attempt, so a fallback that does not open is reported once per font and
        // not for every missing glyph.
        fallback_tried = true;
        const std::string file = gfx_data_dir() + "/fonts/" + fallback_font_file;
        fallback.reset(font_open(file, size, &fallback_bytes));
        if (fallback)
            TTF_SetFontHinting(fallback.get(), TTF_HINTING_LIGHT);
        else
            gfx_error("fallback font " + file + " does not open: " + TTF_GetError());
    }
    if (fallback && TTF_GlyphIsProvided32(fallback.get(), cp) != 0)
        return fallback.get();
    return nullptr;
}

// Pen movement for a code point, cached on first use. Layout and glyph_get both take it from here,
// which keeps measured and drawn widths equal.
double Graphics::FontAsset::advance(char32_t cp) {
    if (auto it = advances.find(cp); it != advances.end())
        return it->second;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    double value = 0;
    if (cp == U'\n' || cp == U'\r') {
        value = 0;
    } else if (TTF_Font* face = face_for(cp); face == nullptr) {
        // The result is cached below, so this is logged once per font and code point. The width of
        // "?" is taken because glyph_get draws that character instead.
        gfx_error("font \"" + name + "\" has no glyph for " + hex_code(cp) + "; drawn as \"?\"");
        value = advance(U'?');
    } else if (TTF_GlyphMetrics32(face, cp, &minx, &maxx, &miny, &maxy, &adv) == 0) {
        value = adv;
    }
    advances[cp] = value;
    return value;
}

// Reserves a cell by filling rows from left to right and pages from top to bottom; closed rows and
// pages are not revisited. A 10 by 12 glyph takes 11 by 13 with padding: the first lands at (1,
// 1), the next starts at x = 12, and a following row starts at y = 14 if nothing taller joined.
// The caller must have checked that the glyph fits on an empty page.
void Graphics::FontAsset::atlas_place(int width, int height, int* page, int* x, int* y) {
    const int w = width + glyph_padding, h = height + glyph_padding;
    if (pages.empty() || page_x + w > atlas_page_size) {  // next row
        page_x = glyph_padding;
        page_y += row_height;
        row_height = 0;
    }
    // Tested after the row step, since moving down a row is what can run past the bottom. Older
    // pages stay in the list, so the page indices held by glyphs remain valid.
    if (pages.empty() || page_y + h > atlas_page_size) {  // next page
        pages.push_back(gl::make_texture());
        texture_upload(pages.back().get(), atlas_page_size, atlas_page_size, nullptr, false);
        // Cleared to transparent by the GPU, as a surface is: no page of zeros made and copied over.
        GLint framebuffer = 0;
        // A page can be added in the middle of drawing, so the bound framebuffer and the colour
        // mask are saved here and put back after the clear. The mask has to be fully open
        // meanwhile, because glClear leaves masked channels untouched.
        GLboolean mask[4] = {};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
        glGetBooleanv(GL_COLOR_WRITEMASK, mask);
        const gl::Framebuffer clearing = gl::make_framebuffer();
        glBindFramebuffer(GL_FRAMEBUFFER, clearing.get());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pages.back().get(), 0);
        glColorMask(true, true, true, true);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glColorMask(mask[0], mask[1], mask[2], mask[3]);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        page_x = glyph_padding, page_y = glyph_padding, row_height = 0;
    }
    *page = static_cast<int>(pages.size()) - 1;
    *x = page_x, *y = page_y;
    page_x += w;
    row_height = std::max(row_height, h);
}

// data/fonts/fonts.json maps each font name to {"file": ttf in data/fonts, "size": pixels}.
void Graphics::load_font_index() {
    if (font_index_loaded_)
        return;
    // Set before reading, so a missing or broken table is reported once and not read again.
    font_index_loaded_ = true;
    const std::string dir = gfx_data_dir() + "/fonts";
    std::ifstream in(dir + "/fonts.json");
    if (!in) {
        gfx_error("font table " + dir + "/fonts.json not found: no fonts");
        return;
    }
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // ends in the message below.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object()) {
        gfx_error("font table " + dir + "/fonts.json is not a JSON object: no fonts");
        return;
    }
    for (const auto& [name, entry] : j.items()) {
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() ||
            !entry.contains("size") || !entry["size"].is_number()) {
            gfx_error("font \"" + name + "\": its entry needs \"file\" and \"size\"");
            continue;
        }
        auto f = std::make_unique<FontAsset>();
        f->name = name;
        f->path = dir + "/" + entry["file"].get<std::string>();
        // Fractions are cut off and the result is at least 1: 12.7 gives 12, and 0.5 gives 0 and
        // then 1.
        f->size = std::max(1, entry["size"].get<int>());
        // The id is the index the entry is about to get, so this must come before the push_back.
        font_names_[name] = static_cast<FontId>(fonts_.size());
        fonts_.push_back(std::move(f));
    }
}

// Looks a name up and opens its face if that has not happened yet. A face that failed stays null,
// so the next call for the same name tries again.
FontId Graphics::font_find(std::string_view name) {
    load_font_index();
    const auto it = font_names_.find(std::string(name));
    if (it == font_names_.end()) {
        gfx_error("font \"" + std::string(name) + "\" not found in " + gfx_data_dir() + "/fonts/fonts.json");
        return no_asset;
    }
    FontAsset& f = *fonts_[it->second];
    if (!f.font) {
        f.font.reset(font_open(f.path, f.size, &f.bytes));
        if (!f.font) {
            gfx_error("font \"" + f.name + "\": " + f.path + " does not open: " + TTF_GetError());
            return no_asset;
        }
        TTF_SetFontHinting(f.font.get(), TTF_HINTING_LIGHT);
        f.line_height = TTF_FontHeight(f.font.get());
    }
    return it->second;
}

// True only for an id whose face has been opened; an entry known from the table alone does not
// count.
bool Graphics::font_exists(FontId font) const {
    return font >= 0 && static_cast<std::size_t>(font) < fonts_.size() && fonts_[font] && fonts_[font]->font;
}

Graphics::FontAsset* Graphics::font_ready() {
    if (!font_exists(font_)) {
        gfx_error("text drawn or measured with no font set; nothing drawn");
        return nullptr;
    }
    return fonts_[font_].get();
}

namespace {

// Rasterises a glyph into the font's atlas the first time it is drawn.
const Glyph& glyph_get(Graphics::FontAsset& f, char32_t cp) {
    if (auto it = f.glyphs.find(cp); it != f.glyphs.end())
        return it->second;
    Glyph g;
    // Asked first, as this also logs a missing glyph and gives the width of the "?" that stands in
    // for it.
    g.advance = f.advance(cp);
    TTF_Font* face = f.face_for(cp);
    const char32_t shown = face ? cp : U'?';
    if (!face)
        face = f.font.get();
    SurfacePtr rgba;
    // Spaces and line breaks get no image; they are still stored, with their advance.
    if (shown != U' ' && shown != U'\n' && shown != U'\r')
        if (const SurfacePtr rendered{TTF_RenderGlyph32_Blended(face, shown, SDL_Color{255, 255, 255, 255})})
            rgba.reset(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // Padding counts twice because a cell starts one texel in and reserves one more after it. A
    // glyph too large for a page keeps its advance but gets no image.
    if (rgba && rgba->w > 0 && rgba->h > 0 && rgba->w + 2 * glyph_padding <= atlas_page_size &&
        rgba->h + 2 * glyph_padding <= atlas_page_size) {
        g.width = rgba->w, g.height = rgba->h;
        f.atlas_place(g.width, g.height, &g.page, &g.x, &g.y);
        gl::foreign();
        glBindTexture(GL_TEXTURE_2D, f.pages[static_cast<std::size_t>(g.page)].get());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // SDL may pad its rows, so GL is told the row length in pixels: the pitch in bytes over
        // four bytes per RGBA pixel. It is set back to 0 afterwards, or later uploads would be
        // read with this glyph's stride.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
        SDL_LockSurface(rgba.get());
        glTexSubImage2D(GL_TEXTURE_2D, 0, g.x, g.y, g.width, g.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        rgba->pixels);
        SDL_UnlockSurface(rgba.get());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        // The rendered cell starts at the glyph's left bearing when that is negative.
        int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
        TTF_GlyphMetrics32(face, shown, &minx, &maxx, &miny, &maxy, &adv);
        // A minx of -2 puts the quad two units left of the pen; a positive one adds nothing here.
        g.x_offset = std::min(minx, 0);
        // A cell of the fallback face hangs from its own ascent: it is moved onto the font's baseline.
        g.y_offset = TTF_FontAscent(f.font.get()) - TTF_FontAscent(face);
    }
    return f.glyphs.emplace(cp, g).first->second;
}

}  // namespace

// Opens and rasterises at most `most` fonts per call and returns how many are left, so the work
// can be spread over frames. With five fonts and `most` 2, successive calls return 3, 1 and 0. A
// font that does not open uses up its turn and is passed over.
int Graphics::fonts_warm(std::u32string_view code_points, int most) {
    load_font_index();
    for (int done = 0; fonts_warmed_ < fonts_.size() && done < most; ++done) {
        FontAsset& f = *fonts_[fonts_warmed_++];
        if (font_find(f.name) == no_asset)
            continue;
        for (char32_t cp : code_points)
            glyph_get(f, cp);
    }
    return static_cast<int>(fonts_.size() - fonts_warmed_);
}

void Graphics::draw_text_ext_transformed(double x, double y, std::string_view text, double separation,
                                         double width, double xscale, double yscale, double angle) {
    drawn_text_report(text);
    FontAsset* f = font_ready();
    if (f == nullptr || text.empty())
        return;
    // Glyphs put in by fonts_warm count too, so a warmed font skips this set and rasterises
    // further letters as they come up.
    if (f->glyphs.empty())
        for (const char32_t* c = common_characters; *c != 0; ++c)
            glyph_get(*f, *c);
    const std::u32string cps = utf8_decode(text);
    const auto lines = layout_text(cps, width, [f](char32_t cp) { return f->advance(cp); });
    const double sep = separation < 0 ? f->line_height : separation;
    const double block = sep * static_cast<double>(lines.size());
    double top = 0;
    if (valign_ == VAlign::middle)
        top = -std::floor(block / 2);
    if (valign_ == VAlign::bottom)
        top = -block;

    // Glyphs are laid out in the text's own units and placed through the text's transform.
    const Transform2D kept = transform_;
    const bool plain = xscale == 1 && yscale == 1 && angle == 0;
    if (plain) {
        x = std::round(x), y = std::round(y);  // whole pixels keep unscaled text sharp
        transform_ = kept * Transform2D::translation(x, y);
    } else {
        // The rightmost factor acts first: glyphs are scaled, then rotated about the text's
        // origin, then moved to (x, y), and the caller's transform comes last.
        transform_ = kept * Transform2D::translation(x, y) * Transform2D::rotation(angle) *
                     Transform2D::scaling(xscale, yscale);
    }
    const Rgba8 colour = to_rgba8(colour_, alpha_);
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const TextLine& line = lines[li];
        double pen = 0;
        // Each line is aligned by its own width: one 33 wide starts at -16 when centred and at -33
        // when right-aligned.
        if (halign_ == HAlign::centre)
            pen = -std::floor(line.width / 2);
        if (halign_ == HAlign::right)
            pen = -line.width;
        const double line_top = top + sep * static_cast<double>(li);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& g = glyph_get(*f, cps[i]);
            // A glyph without an image has a negative page and only moves the pen.
            if (g.page >= 0) {
                const TextureRef page{f->pages[static_cast<std::size_t>(g.page)].get(), atlas_page_size,
                                      atlas_page_size, false};
                // If the font's ascent is 20 and the fallback's 16, y_offset is 4 and the fallback
                // glyph sits 4 lower, on the same baseline.
                const double gx = pen + g.x_offset, gy = line_top + g.y_offset;
                const float xy[8] = {static_cast<float>(gx),           static_cast<float>(gy),
                                     static_cast<float>(gx + g.width), static_cast<float>(gy),
                                     static_cast<float>(gx + g.width), static_cast<float>(gy + g.height),
                                     static_cast<float>(gx),           static_cast<float>(gy + g.height)};
                const float s = 1.0f / atlas_page_size;
                const float u0 = g.x * s, v0 = g.y * s, u1 = (g.x + g.width) * s, v1 = (g.y + g.height) * s;
                // Same corner order as xy, clockwise from the top left; the two arrays must change
                // together.
                const float uv[8] = {u0, v0, u1, v0, u1, v1, u0, v1};
                push_quad(page, xy, uv, colour);
            }
            pen += g.advance;
        }
    }
    // The text's transform was only for its own quads; left in place, it would shift whatever is
    // drawn next.
    transform_ = kept;
}

void Graphics::draw_text_ext(double x, double y, std::string_view text, double separation, double width) {
    draw_text_ext_transformed(x, y, text, separation, width, 1, 1, 0);
}

// Width of the widest line after wrapping. Line spacing has no influence on it.
double Graphics::string_width_ext(std::string_view text, double separation, double width) {
    (void)separation;
    FontAsset* f = font_ready();
    if (f == nullptr)
        return 0;
    double widest = 0;
    for (const TextLine& line :
         layout_text(utf8_decode(text), width, [f](char32_t cp) { return f->advance(cp); }))
        widest = std::max(widest, line.width);
    return widest;
}

double Graphics::string_height_ext(std::string_view text, double separation, double width) {
    FontAsset* f = font_ready();
    if (f == nullptr)
        return 0;
    // Empty text still lays out as one line, so its height is one separation, and "a\n" counts as
    // two lines.
    const auto lines = layout_text(utf8_decode(text), width, [f](char32_t cp) { return f->advance(cp); });
    const double sep = separation < 0 ? f->line_height : separation;
    return sep * static_cast<double>(lines.size());
}

}  // namespace tolvane::engine
