// Fuzz entry point of the reader of the project options (Buken.ini of a project folder).
#include "partentry_targets.h"

int fuzzOne(const uint8_t* data, size_t size) {
    return tavel::fuzz::projectOptions(data, size);
}
