// Fuzz entry point of the reader of the drawing header files (Dairi4_, DairiYuka4_, Dairi4.dat).
#include "import_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::drawingHeader(data, size);
}
