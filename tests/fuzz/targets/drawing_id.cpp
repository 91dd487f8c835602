// Fuzz entry point of the reader of the drawing ID file (PeltaID.Dat) and drawing file names.
#include "import_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::drawingId(data, size);
}
