// The dealer record of a project and the fields of the delivery map.
#include "orders/delivery_map.h"

#include <fstream>
#include <iterator>

#include "base/bytes.h"
#include "project/project_info.h"

namespace tavel::orders {

namespace fs = std::filesystem;

namespace {

// After the 4-byte mark, each field takes 51 bytes, of which a string of up to 50 is read.
constexpr std::size_t kMarkBytes = 4;
constexpr std::size_t kFieldBytes = 51;
constexpr std::size_t kFieldCapacity = 50;

std::string fieldAt(std::string_view bytes, int field) {
    // Field 2 starts at 4 + 2·51 = 106. A field that does not fit wholly in the bytes reads as
    // empty, so field 4 needs 259 bytes.
    const std::size_t at = kMarkBytes + field * kFieldBytes;
    if (at + kFieldBytes > bytes.size())
        return {};
    return base::getString(reinterpret_cast<const base::Byte*>(bytes.data() + at), kFieldCapacity);
}

} // namespace

ProjectDealer parseProjectDealer(std::string_view bytes) {
    return {fieldAt(bytes, 0), fieldAt(bytes, 1), fieldAt(bytes, 2), fieldAt(bytes, 3),
            fieldAt(bytes, 4)};
}

ProjectDealer readProjectDealer(const fs::path& projectFolder) {
    // No file under any letter case gives a record of empty fields.
    const std::optional<fs::path> file = project::findFileIgnoringCase(projectFolder, "BDairi.dat");
    if (!file)
        return {};
    // A file that cannot be read yields no bytes, and every field then stays empty.
    std::ifstream in(*file, std::ios::binary);
    return parseProjectDealer(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

// The dealer code, store and dealer name come from the record. The person, telephone, postal code,
// project name and place come from the header.
config::MapExportFields mapExportFields(const ProjectDealer& dealer,
                                        const project::ProjectHeader& header) {
    config::MapExportFields f;
    f.dealerCode = dealer.dealerCode;
    f.storeName = dealer.storeName;
    f.dealerName = dealer.dealerName;
    f.person = header.personInCharge;
    f.telephone = header.telephone;
    f.postalCode = header.postalCode;
    f.projectName = header.projectName;
    f.place = header.deliveryPlace;
    return f;
}

} // namespace tavel::orders
