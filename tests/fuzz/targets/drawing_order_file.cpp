// Fuzz entry point of the reader of the wall and floor order files (Hachu4_, YHachu4_).
#include "import_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::drawingOrderFile(data, size);
}
