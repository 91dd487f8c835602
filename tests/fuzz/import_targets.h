// Fuzz bodies of the drawing-data import's readers, shared by the fuzz entry points of this
// folder and by the replay test of the normal suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "import/drawing_files.h"
#include "import/import_choice.h"
#include "import/import_snapshot.h"

namespace tavel::fuzz {

// Each body feeds the same bytes to a reader and to its summary reader and discards the results,
// so only a crash, hang or sanitizer report is a finding; each file name argument is fixed per
// target.
inline int drawingOrderFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view b = bytesOf(data, size);
    (void)import::readOrderFile(b, "Hachu4_1.dat");
    (void)import::readOrderFileSummary(b);
    return 0;
}

inline int drawingFittingsFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view b = bytesOf(data, size);
    (void)import::readFittingsFile(b, "KanaSyu4_1.dat");
    (void)import::readFittingsFileSummary(b);
    return 0;
}

inline int drawingDeliveryTable(const std::uint8_t* data, std::size_t size) {
    // Dates reach the two date conversions only when the table reads, so the conversions get just
    // the dates the reader accepted.
    auto table = import::readDeliveryTable(bytesOf(data, size), "pelta_1.dat");
    if (table)
        for (const import::Delivery& d : *table)
            (void)import::partDeliveryDate(import::shortDeliveryDate(d.date));
    return 0;
}

// The whole input also goes to the date reader, whether or not the header read succeeded.
inline int drawingHeader(const std::uint8_t* data, std::size_t size) {
    (void)import::readDrawingHeader(bytesOf(data, size), "Dairi4.dat");
    (void)import::headerDate(bytesOf(data, size));
    return 0;
}

inline int drawingId(const std::uint8_t* data, std::size_t size) {
    (void)import::readDrawingId(bytesOf(data, size));
    (void)import::parseDrawingFileName(bytesOf(data, size));
    return 0;
}

// Every body returns 0, which fuzzOne passes back to both drivers.
inline int importSnapshot(const std::uint8_t* data, std::size_t size) {
    (void)import::readSnapshot(bytesOf(data, size), "TORIKOMI_2.TMP");
    return 0;
}

} // namespace tavel::fuzz
