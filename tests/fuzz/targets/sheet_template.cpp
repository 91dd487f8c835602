// Fuzz entry point of the conversion of the DXF sheet template (集計/SOREA.DXF).
#include "print_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::sheetTemplate(data, size);
}
