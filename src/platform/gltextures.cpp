// The drawing layer's images on the card: atlas pages, own textures, uploads and release.
#include "platform/glstate.hpp"

#include <algorithm>
#include <cstring>

// ---------------------------------------------------------------------------------------
// Images on the card

int32_t tglstate::newpage() {
    flush();
    tglpage p(pageside);
    glGenTextures(1, &p.tex);
    glBindTexture(GL_TEXTURE_2D, p.tex);
    gtex = p.tex;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pageside, pageside, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    tglrect white;
    p.pack.alloc(whiteside, whiteside, white);
    std::vector<uint8_t> px(whiteside * whiteside * 4, 255);
    glTexSubImage2D(GL_TEXTURE_2D, 0, white.x, white.y, whiteside, whiteside, GL_RGBA,
                    GL_UNSIGNED_BYTE, px.data());
    p.wu = (float(white.x) + whiteside / 2.0f) / float(pageside);
    p.wv = (float(white.y) + whiteside / 2.0f) / float(pageside);
    pages.push_back(std::move(p));
    return int32_t(pages.size() - 1);
}

tglimage* tglstate::ours(timgdata& img) const {
    if (!img.backend || !std::get_deleter<tglimagedeleter>(img.backend)) return nullptr;
    auto* rec = static_cast<tglimage*>(img.backend.get());
    return rec->owner == id ? rec : nullptr;
}

// The image's record, made or refreshed so that the card holds its current pixels.
tglimage* tglstate::record(timgdata& img) {
    tglimage* rec = ours(img);
    if (rec && rec->version == img.version) return rec;
    if (img.frames <= 0 || img.w <= 0 || img.h <= 0) return nullptr;
    // Batched draws must still see the pixels they were queued with.
    flush();
    if (!rec) {
        auto fresh = std::make_unique<tglimage>();
        fresh->owner = id;
        fresh->st = weak_from_this();
        rec = fresh.get();
        img.backend = std::shared_ptr<void>(fresh.release(), tglimagedeleter{});
    }
    const int32_t looks = img_filtered | img_mipmapped;
    bool relayout = rec->cells.size() != size_t(img.frames) || rec->w != img.w ||
                    rec->h != img.h || (rec->flags & looks) != (img.flags & looks);
    if (relayout) {
        freecells(*rec);
        place(*rec, img);
    }
    for (int32_t f = 0; f < img.frames; ++f) upload(rec->cells[size_t(f)], img, f);
    rec->version = img.version;
    rec->w = img.w;
    rec->h = img.h;
    rec->flags = img.flags;
    return rec;
}

// Finds room for every frame: a texture of its own, or a cell on an atlas page, preferring
// the page of the frame before so an image stays together.
void tglstate::place(tglimage& rec, const timgdata& img) {
    rec.cells.assign(size_t(img.frames), tglcell{});
    bool own = ownsize(img.w, img.h, img.flags);
    bool filtered = img.flags & img_filtered;
    if (img.w > maxtex || img.h > maxtex) return;
    int32_t last = -1;
    for (tglcell& c : rec.cells) {
        if (own) {
            glGenTextures(1, &c.tex);
            glBindTexture(GL_TEXTURE_2D, c.tex);
            gtex = c.tex;
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.w, img.h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
            bool mip = img.flags & img_mipmapped;
            GLint mag = filtered ? GL_LINEAR : GL_NEAREST;
            GLint min = !mip ? mag : filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            c.u1 = c.v1 = 1;
            continue;
        }
        auto fits = [&](int32_t p) {
            tglpage& pg = pages[size_t(p)];
            return pg.pack.alloc(img.w + 2 * pad, img.h + 2 * pad, c.slot);
        };
        int32_t at = -1;
        if (last >= 0 && fits(last)) at = last;
        for (int32_t p = 0; at < 0 && p < int32_t(pages.size()); ++p)
            if (p != last && fits(p)) at = p;
        if (at < 0 && fits(newpage())) at = int32_t(pages.size() - 1);
        if (at < 0) continue;
        last = at;
        c.page = at;
        c.tex = pages[size_t(at)].tex;
        float side = float(pageside);
        c.u0 = float(c.slot.x + pad) / side;
        c.v0 = float(c.slot.y + pad) / side;
        c.u1 = float(c.slot.x + pad + img.w) / side;
        c.v1 = float(c.slot.y + pad + img.h) / side;
        c.snap = filtered ? 0 : 1;
    }
}

// A frame's pixels as the card should get them: missing rows read as transparent, and a
// masked image loses its pure black.
const uint8_t* tglstate::framepixels(const timgdata& img, int32_t frame) {
    size_t n = size_t(img.w) * size_t(img.h) * 4;
    const std::vector<uint8_t>* src = size_t(frame) < img.pix.size() ? &img.pix[size_t(frame)] : nullptr;
    bool masked = img.flags & img_masked;
    if (src && src->size() >= n && !masked) return src->data();
    scratch.assign(n, 0);
    if (src) std::memcpy(scratch.data(), src->data(), std::min(n, src->size()));
    if (masked)
        for (size_t i = 0; i < n; i += 4)
            if ((scratch[i] | scratch[i + 1] | scratch[i + 2]) == 0) scratch[i + 3] = 0;
    return scratch.data();
}

// Atlas cells get a copy of the frame's outer pixels around it, so filtering at the frame's
// edge never picks up a neighbour.
void tglstate::upload(tglcell& cell, const timgdata& img, int32_t frame) {
    if (!cell.tex) return;
    const uint8_t* px = framepixels(img, frame);
    glBindTexture(GL_TEXTURE_2D, cell.tex);
    gtex = cell.tex;
    if (cell.page < 0) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, img.w, img.h, GL_RGBA, GL_UNSIGNED_BYTE, px);
        if (img.flags & img_mipmapped) glf.GenerateMipmap(GL_TEXTURE_2D);
        return;
    }
    int32_t bw = img.w + 2 * pad, bh = img.h + 2 * pad;
    std::vector<uint8_t> border(size_t(bw) * size_t(bh) * 4);
    for (int32_t y = 0; y < bh; ++y) {
        int32_t sy = std::clamp(y - pad, 0, img.h - 1);
        for (int32_t x = 0; x < bw; ++x) {
            int32_t sx = std::clamp(x - pad, 0, img.w - 1);
            std::memcpy(&border[(size_t(y) * bw + x) * 4], px + (size_t(sy) * img.w + sx) * 4, 4);
        }
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, cell.slot.x, cell.slot.y, bw, bh, GL_RGBA,
                    GL_UNSIGNED_BYTE, border.data());
}

void tglstate::freecells(tglimage& rec) {
    for (tglcell& c : rec.cells) {
        if (c.page >= 0) pages[size_t(c.page)].pack.release(c.slot);
        else if (c.tex) dead.push_back(c.tex);
    }
    rec.cells.clear();
    rec.w = rec.h = 0;
    killdead();
}

// The frame to draw, uploaded; null when there is nothing to draw.
const tglcell* tglstate::cell(const timage& img, int32_t frame) {
    if (!img || frame < 0 || frame >= img->frames) return nullptr;
    tglimage* rec = record(*img);
    if (!rec || size_t(frame) >= rec->cells.size()) return nullptr;
    const tglcell& c = rec->cells[size_t(frame)];
    return c.tex ? &c : nullptr;
}
