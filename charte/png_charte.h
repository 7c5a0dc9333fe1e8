#pragma once
// A PNG encoder made for the figure (PNG, ISO/IEC 15948). Its colour columns repeat down the
// whole plot, so each row is stored as its difference from the row above (filter "Up"), which
// deflate packs at once; bands of rows are filtered and deflated on several threads and joined
// into one zlib stream, as parallel gzip does. Qt's writer tries every filter on every row on
// one thread and takes several times longer on an A4 sheet at 300 dpi.
#include <QByteArray>
#include <QImage>

namespace iridomel::charte {

// The image (any format, alpha dropped) as an 8-bit RGB PNG with its resolution (dots per metre
// of the image) recorded; empty when the memory for it is missing.
QByteArray png_charte(const QImage& image);

} // namespace iridomel::charte
