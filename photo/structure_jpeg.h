#pragma once
// The markers of a JPEG file walked without decoding it: how many scans it has, so that a file
// whose scans would keep the decoder busy for minutes is refused before it starts.
#include <cstddef>
#include <cstdint>

namespace iridomel::photo {

// The number of start-of-scan markers of the image, found by walking the marker segments by
// their lengths and the entropy-coded data to the next marker (segments inside an embedded
// preview are skipped with their segment). A file cut short gives the scans seen up to the cut.
std::int64_t nombre_balayages_jpeg(const unsigned char* octets, std::size_t taille);

// The most scans decoded for a photo of that many pixels. A progressive file a camera or an
// editor writes has a few tens at most (libjpeg's own progression has 10 in colour, 6 in grey),
// while a file that repeats a scan makes the decoder walk every block again for each (about
// 140 ms a scan for 64 megapixels here). The work, scans × pixels, is bounded by 2.5 × 10⁹
// (some 5 s), within 12 scans at least and 100 at most.
std::int64_t balayages_permis(std::int64_t pixels);

} // namespace iridomel::photo
