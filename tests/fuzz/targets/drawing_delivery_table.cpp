// Fuzz entry point of the reader of the delivery tables (pelta_, pelta2_).
#include "import_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::drawingDeliveryTable(data, size);
}
