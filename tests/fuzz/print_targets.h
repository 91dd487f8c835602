// Fuzz bodies of the printing readers (print work files and the DXF sheet template), shared by
// the fuzz entry points of this folder and by the replay test of the normal suite.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "print/device_mapping.h"
#include "print/dxf_template.h"
#include "print/page_record.h"

namespace tavel::fuzz {

inline std::string_view printBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A page file as the replay reads it: every record mapped, texts split into their characters,
// and each record written back and read again.
inline int printPage(const std::uint8_t* data, std::size_t size) {
    const print::DeviceMapping mapping(print::PaperSize::a4(print::Orientation::Landscape), 1188,
                                       840, true);
    for (const print::TPZA_Print& r : print::parsePage(printBytes(data, size))) {
        (void)mapping.point(r.x1, r.y1);
        (void)mapping.length(r.x2);
        if (r.kind == print::kText && r.pitch > 0)
            (void)print::pitchedCharacters(r);
        (void)print::parseRecordLine(print::formatRecordLine(r));
    }
    return 0;
}

inline int sheetTemplate(const std::uint8_t* data, std::size_t size) {
    for (const print::TPZA_Print& r : print::convertDxf(printBytes(data, size), "F"))
        (void)print::parseRecordLine(print::formatRecordLine(r));
    return 0;
}

} // namespace tavel::fuzz
