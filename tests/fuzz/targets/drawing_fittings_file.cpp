// Fuzz entry point of the reader of the fittings order files (KanaSyu4_).
#include "import_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::drawingFittingsFile(data, size);
}
