#include "photo/jpeg_lignes.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

namespace iridomel::photo {

// libjpeg's decompressor, its error handler and where an error jumps back to. The functions
// that set the jump hold nothing that needs destroying.
struct JpegLignes::Etat {
    jpeg_decompress_struct info{};
    jpeg_error_mgr erreurs{};
    std::jmp_buf retour{};
    bool cree = false;
    bool averti = false; // a warning was given: damaged data
};

namespace {

JpegLignes::Etat& etat_de(j_common_ptr info) {
    return *static_cast<JpegLignes::Etat*>(info->client_data);
}

[[noreturn]] void erreur(j_common_ptr info) {
    std::longjmp(etat_de(info).retour, 1);
}

// Warnings (level −1) are kept; trace messages are not for us.
void message(j_common_ptr info, int niveau) {
    if (niveau < 0) {
        etat_de(info).averti = true;
    }
}

// An APP2 marker holding an ICC profile, which Qt's reader would apply.
bool profil_present(const jpeg_decompress_struct& info) {
    constexpr char icc[] = "ICC_PROFILE";
    for (jpeg_saved_marker_ptr m = info.marker_list; m != nullptr; m = m->next) {
        if (m->marker == JPEG_APP0 + 2 && m->data_length >= sizeof icc &&
            std::memcmp(m->data, icc, sizeof icc) == 0) {
            return true;
        }
    }
    return false;
}

bool lit_entete(JpegLignes::Etat& e, const unsigned char* octets, std::size_t taille) {
    if (setjmp(e.retour) != 0) {
        return false;
    }
    jpeg_create_decompress(&e.info);
    e.cree = true;
    jpeg_mem_src(&e.info, octets, static_cast<unsigned long>(taille));
    jpeg_save_markers(&e.info, JPEG_APP0 + 2, 0xFFFF);
    if (jpeg_read_header(&e.info, TRUE) != JPEG_HEADER_OK || e.averti) {
        return false;
    }
    if (e.info.num_components != 3 || e.info.out_color_space != JCS_RGB || profil_present(e.info)) {
        return false;
    }
    // Qt's reader at its default quality keeps libjpeg's defaults (accurate integer DCT, fancy
    // upsampling) and asks RGB; the X byte of BGRX is 0xFF, which makes the words 0xFFRRGGBB
    // on a little-endian machine.
    e.info.out_color_space = JCS_EXT_BGRX;
    return true;
}

bool decode_lignes(JpegLignes::Etat& e, std::byte* debut, std::ptrdiff_t octets_par_ligne,
                   std::atomic<std::int32_t>& lignes, const std::atomic<bool>* annulation) {
    if (setjmp(e.retour) != 0) {
        return false;
    }
    jpeg_start_decompress(&e.info);
    if (e.info.output_components != 4) {
        return false;
    }
    constexpr JDIMENSION par_appel = 16;
    while (e.info.output_scanline < e.info.output_height) {
        JSAMPROW rangees[par_appel];
        const JDIMENSION premiere = e.info.output_scanline;
        for (JDIMENSION k = 0; k < par_appel; ++k) {
            rangees[k] =
                reinterpret_cast<JSAMPROW>(debut + std::ptrdiff_t(premiere + k) * octets_par_ligne);
        }
        const JDIMENSION voulues = std::min(par_appel, e.info.output_height - premiere);
        if (jpeg_read_scanlines(&e.info, rangees, voulues) == 0 || e.averti ||
            (annulation != nullptr && annulation->load(std::memory_order_relaxed))) {
            return false;
        }
        lignes.store(static_cast<std::int32_t>(e.info.output_scanline), std::memory_order_release);
        lignes.notify_all();
    }
    jpeg_finish_decompress(&e.info);
    return !e.averti;
}

} // namespace

JpegLignes::JpegLignes(const unsigned char* octets, std::size_t taille)
    : etat_(std::make_unique<Etat>()) {
    Etat& e = *etat_;
    e.info.err = jpeg_std_error(&e.erreurs);
    e.erreurs.error_exit = erreur;
    e.erreurs.emit_message = message;
    e.info.client_data = &e;
    ouvert_ = lit_entete(e, octets, taille);
}

JpegLignes::~JpegLignes() {
    if (etat_->cree) {
        jpeg_destroy_decompress(&etat_->info);
    }
}

std::int32_t JpegLignes::largeur() const {
    return static_cast<std::int32_t>(etat_->info.image_width);
}

std::int32_t JpegLignes::hauteur() const {
    return static_cast<std::int32_t>(etat_->info.image_height);
}

bool JpegLignes::decode(std::byte* debut, std::ptrdiff_t octets_par_ligne,
                        std::atomic<std::int32_t>& lignes, const std::atomic<bool>* annulation) {
    return ouvert_ && decode_lignes(*etat_, debut, octets_par_ligne, lignes, annulation);
}

} // namespace iridomel::photo
