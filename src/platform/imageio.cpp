// Image loading, creation and pixel access shared by both backends, with libpng underneath.
#include "platform/imageio.hpp"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/platform.hpp"

namespace {

// Read only by newimage when an image is made, so turning it on or off moves the handles of later
// images only; images already made keep theirs.
bool autocentre = false;  // handle of later loads at their centre
// resolveflags puts this in place of a -1 argument; img_create then ORs img_dynamic on top of
// whichever value results.
int32_t defaultflags = 0;  // flags used when a caller passes -1

int32_t resolveflags(int32_t flags) { return flags == -1 ? defaultflags : flags; }

// A read cursor over the caller's bytes, which it does not own. pngread keeps `at` at or below
// `size`.
struct tpngsource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

// Because `at` never passes `size`, the subtraction cannot wrap. A request longer than what
// remains raises png_error, which pngerror turns into a longjmp back to pngrun's setjmp. A
// truncated file therefore fails instead of reading past the buffer: with size 100, at 90 and n
// 16, 16 > 10 fails.
void pngread(png_structp png, png_bytep out, size_t n) {
    auto* src = static_cast<tpngsource*>(png_get_io_ptr(png));
    if (n > src->size - src->at) png_error(png, "truncated");
    std::memcpy(out, src->data + src->at, n);
    src->at += n;
}

// Appends each chunk libpng emits, so once the write finishes `out` holds the whole file.
void pngwrite(png_structp png, png_bytep in, size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), in, in + n);
}

// The output is memory, so there is nothing to flush.
void pngflush(png_structp) {}

// Broken pictures are an ordinary event (the game treats them as empty); nothing is printed.
[[noreturn]] void pngerror(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Warnings are dropped; only errors end a decode or encode.
void pngwarning(png_structp, png_const_charp) {}

// Asks libpng for 8-bit RGBA whatever the file holds.
void pngnormalise(png_structp png, png_infop info) {
    // The colour type is read before any transform, because png_read_update_info rewrites `info`
    // afterwards.
    const int colour = png_get_color_type(png, info);
    png_set_expand(png);  // palette, grey below 8 bits and tRNS become full channels
    png_set_strip_16(png);
    if ((colour & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    // The filler is added after the colour bytes, so an RGB row of 3 bytes per pixel becomes 4
    // with an opaque alpha.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Lets png_read_image run the interlace passes itself and still hand back finished full rows.
    png_set_interlace_handling(png);
    // Updates `info` so that pngrun's row-size check sees the transformed layout.
    png_read_update_info(png, info);
}

// Only plain data lives in this frame: longjmp out of it must not skip any destructor. The
// buffers belong to the caller.
bool pngrun(png_structp png, png_infop info, tpngsource* src, int32_t* w, int32_t* h,
            std::vector<uint8_t>* rgba, std::vector<png_bytep>* rows) {
    // A nonzero return means pngerror jumped back here; the caller then destroys the structs and
    // clears the output.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, src, pngread);
    // Makes png_read_info refuse sides above img_maxside before anything is allocated.
    png_set_user_limits(png, img_maxside, img_maxside);
    png_read_info(png, info);
    const png_uint_32 pw = png_get_image_width(png, info);
    const png_uint_32 ph = png_get_image_height(png, info);
    // Zero sides and oversized areas are refused. 16384 by 16384 passes the side limit, but at
    // 2^28 pixels it exceeds img_maxpixels of 2^26.
    if (pw == 0 || ph == 0 || int64_t{pw} * ph > img_maxpixels) return false;
    pngnormalise(png, info);
    // The row pointers below assume exactly w * 4 bytes per row; any other layout is refused.
    if (png_get_rowbytes(png, info) != size_t{pw} * 4) return false;
    // The buffer is sized and zeroed before the row pointers are taken, so no later reallocation
    // can leave them dangling.
    rgba->assign(size_t{pw} * ph * 4, 0);
    rows->resize(ph);
    // Row y starts at byte y * w * 4, so the top row comes first.
    for (png_uint_32 y = 0; y < ph; ++y) (*rows)[y] = rgba->data() + size_t{y} * pw * 4;
    png_read_image(png, rows->data());
    *w = static_cast<int32_t>(pw);
    *h = static_cast<int32_t>(ph);
    // w and h are written only on success.
    return true;
}

// Follows the same setjmp pattern as pngrun; the vectors belong to the caller, so a longjmp skips
// no destructor.
bool pngwriterun(png_structp png, png_infop info, const uint8_t* rgba, int32_t w, int32_t h,
                 std::vector<uint8_t>* out, std::vector<png_bytep>* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, pngwrite, pngflush);
    // 8-bit RGBA without interlacing, matching the layout of the caller's rows.
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    rows->resize(static_cast<size_t>(h));
    // The const_cast is needed because libpng's row pointer type is not const.
    for (int32_t y = 0; y < h; ++y) {
        (*rows)[static_cast<size_t>(y)] = const_cast<png_bytep>(rgba + size_t(y) * w * 4);
    }
    png_set_rows(png, info, rows->data());
    // Writes the header, the rows and the end in one call, all through pngwrite.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

// Applies the decoding limits to all frames together: 256 by 256 with 1024 frames is exactly 2^26
// and passes, while 1025 frames fails.
bool sanesize(int32_t w, int32_t h, int32_t frames) {
    return w > 0 && h > 0 && frames > 0 && w <= img_maxside && h <= img_maxside &&
           int64_t{w} * h * frames <= img_maxpixels;
}

// Sets the size, the flags and, when autocentre is on, a centred handle (33 by 20 gives 16.5, 10).
// Frames and pixels are left to the caller.
timage newimage(int32_t w, int32_t h, int32_t flags) {
    auto img = std::make_shared<timgdata>();
    img->w = w;
    img->h = h;
    img->flags = flags;
    if (autocentre) {
        img->hx = static_cast<float>(w) * 0.5f;
        img->hy = static_cast<float>(h) * 0.5f;
    }
    return img;
}

// A missing file and undecodable data both give plain false.
bool decodefile(const std::string& path, int32_t& w, int32_t& h, std::vector<uint8_t>& rgba) {
    const tstreamref s = file_read(path);
    if (!s) return false;
    return png_decode(s->bytes().data(), s->bytes().size(), w, h, rgba);
}

// One cell of a picture w pixels wide, copied row by row.
std::vector<uint8_t> cutcell(const std::vector<uint8_t>& rgba, int32_t w, int32_t x0, int32_t y0,
                             int32_t cw, int32_t ch) {
    // Each of the ch rows copies cw * 4 bytes starting at pixel (y0 + y) * w + x0. With w 64, x0
    // 16 and y0 16, row 0 starts at byte 4160.
    std::vector<uint8_t> cell(size_t(cw) * ch * 4);
    for (int32_t y = 0; y < ch; ++y) {
        const uint8_t* from = rgba.data() + (size_t(y0 + y) * w + x0) * 4;
        std::memcpy(cell.data() + size_t(y) * cw * 4, from, size_t(cw) * 4);
    }
    return cell;
}

// Checks pix.size() as well as frames, so an image whose pix vector is shorter than its frame
// count is never indexed past its end.
bool validframe(const timage& img, int32_t frame) {
    return img && frame >= 0 && frame < img->frames &&
           static_cast<size_t>(frame) < img->pix.size();
}

}  // namespace

bool png_decode(const uint8_t* data, size_t size, int32_t& w, int32_t& h,
                std::vector<uint8_t>& rgba) {
    // Input shorter than the 8-byte signature, or not starting with it, is refused before any
    // libpng struct is made.
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngerror, pngwarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Lives in this frame, so it outlives pngrun and any longjmp inside it.
    tpngsource src{data, size, 0};
    std::vector<png_bytep> rows;
    int32_t pw = 0, ph = 0;
    const bool ok = pngrun(png, info, &src, &pw, &ph, &rgba, &rows);
    // The structs are destroyed whatever the outcome.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        // A failed decode leaves rgba empty and w and h untouched.
        rgba.clear();
        return false;
    }
    w = pw;
    h = ph;
    return true;
}

bool png_encode(const uint8_t* rgba, int32_t w, int32_t h, std::vector<uint8_t>& out) {
    if (!rgba || !sanesize(w, h, 1)) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, pngerror, pngwarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    // Cleared first because pngwrite only appends.
    out.clear();
    const bool ok = pngwriterun(png, info, rgba, w, h, &out, &rows);
    png_destroy_write_struct(&png, &info);
    if (!ok) out.clear();
    return ok;
}

timage img_load(const std::string& path, int32_t flags) {
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!decodefile(path, w, h, rgba)) return nullptr;
    timage img = newimage(w, h, resolveflags(flags));
    img->frames = 1;
    img->pix.push_back(std::move(rgba));
    return img;
}

timage img_load_strip(const std::string& path, int32_t cellw, int32_t cellh, int32_t first,
                      int32_t count, int32_t flags) {
    if (cellw <= 0 || cellh <= 0 || first < 0 || count <= 0) return nullptr;
    int32_t w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!decodefile(path, w, h, rgba)) return nullptr;
    // Integer division drops any partial cells at the right and bottom edges: 100 pixels across
    // with cellw 32 gives 3 columns.
    const int32_t cols = w / cellw;
    const int32_t rows = h / cellh;
    // A strip that promises more cells than the picture holds is broken, not partly usable.
    if (int64_t{first} + count > int64_t{cols} * rows) return nullptr;
    timage img = newimage(cellw, cellh, resolveflags(flags));
    img->frames = count;
    // Cells are numbered row by row. With 4 columns, cell 6 is at column 2 and row 1.
    for (int32_t i = first; i < first + count; ++i) {
        img->pix.push_back(cutcell(rgba, w, (i % cols) * cellw, (i / cols) * cellh, cellw, cellh));
    }
    return img;
}

timage img_create(int32_t w, int32_t h, int32_t frames, int32_t flags) {
    if (!sanesize(w, h, frames)) return nullptr;
    // Created images always carry img_dynamic, whatever flags were passed.
    timage img = newimage(w, h, resolveflags(flags) | img_dynamic);
    img->frames = frames;
    // Every frame starts fully zeroed.
    img->pix.assign(static_cast<size_t>(frames), std::vector<uint8_t>(size_t(w) * h * 4, 0));
    return img;
}

tpixmap img_lock(const timage& img, int32_t frame) {
    if (!validframe(img, frame)) return {};
    std::vector<uint8_t>& pix = img->pix[static_cast<size_t>(frame)];
    // A frame emptied to free memory comes back blank rather than handing out a dangling row.
    pix.resize(size_t(img->w) * img->h * 4, 0);
    // The pitch is w * 4. The pointer stays usable only while this frame's vector is not resized.
    return tpixmap{pix.data(), img->w, img->h, img->w * 4};
}

void img_unlock(const timage& img, int32_t frame) {
    // Only bumps the version; nothing checks that lock and unlock calls pair up.
    if (validframe(img, frame)) ++img->version;
}

// The handle values are taken as given, without any range check.
void img_handle(const timage& img, float hx, float hy) {
    if (!img) return;
    img->hx = hx;
    img->hy = hy;
}

void img_setflags(const timage& img, int32_t flags) {
    if (!img) return;
    img->flags = flags;
    // Changing the flags bumps the version; moving the handle does not.
    ++img->version;
}

void img_autocentre(bool on) { autocentre = on; }

void img_defaultflags(int32_t flags) { defaultflags = flags; }

int32_t img_getdefaultflags() { return defaultflags; }

bool img_savepng(const timage& img, int32_t frame, const std::string& path) {
    if (!validframe(img, frame)) return false;
    const std::vector<uint8_t>& pix = img->pix[static_cast<size_t>(frame)];
    // Unlike img_lock, this refuses an emptied frame instead of refilling it.
    if (pix.size() != size_t(img->w) * img->h * 4) return false;
    std::vector<uint8_t> bytes;
    // The file is written only when encoding succeeded.
    return png_encode(pix.data(), img->w, img->h, bytes) && file_writesafe(path, bytes);
}
