// The project's dealer record and the fields of the delivery map.
#include <gtest/gtest.h>

#include <fstream>

#include "../base/temp_folder.h"
#include "base/sjis.h"
#include "orders/delivery_map.h"

using namespace tavel;
using namespace tavel::orders;
using base::sj;

namespace {

// A dealer mark and the five string[50] fields, built by hand.
std::string dealerFile(const std::vector<std::string>& fields) {
    std::string bytes = {3, 0, 0, 0};
    for (const std::string& f : fields) {
        std::string field(51, '\0');
        field[0] = char(f.size());
        field.replace(1, f.size(), f);
        bytes += field;
    }
    return bytes;
}

} // namespace

TEST(DeliveryMap, DealerRecordOfTheProject) {
    const std::string bytes =
        dealerFile({sj("山田建材"), sj("青葉店"), "71", "0042", sj("ソレア株式会社")});
    ASSERT_EQ(bytes.size(), 259u);
    const ProjectDealer d = parseProjectDealer(bytes);
    EXPECT_EQ(d.dealerName, sj("山田建材"));
    EXPECT_EQ(d.storeName, sj("青葉店"));
    EXPECT_EQ(d.officeCode, "71");
    EXPECT_EQ(d.dealerCode, "0042");
    EXPECT_EQ(d.addressee, sj("ソレア株式会社"));

    // Cut after the office code: the fields held in full are read, the others are empty.
    const ProjectDealer cut = parseProjectDealer(bytes.substr(0, 4 + 3 * 51 + 10));
    EXPECT_EQ(cut.officeCode, "71");
    EXPECT_EQ(cut.dealerCode, "");
    // A length byte above 50 is taken as 50.
    std::string wide = dealerFile({std::string(50, 'A')});
    wide[4] = char(200);
    EXPECT_EQ(parseProjectDealer(wide).dealerName, std::string(50, 'A'));
    EXPECT_EQ(parseProjectDealer("").dealerName, "");
}

TEST(DeliveryMap, FieldsFromTheDealerFileAndTheHeader) {
    test::TempFolder folder;
    std::ofstream(folder / "bdairi.DAT", std::ios::binary)
        << dealerFile({sj("山田建材"), "", "71", "0042", ""});
    project::ProjectHeader header;
    header.personInCharge = sj("佐藤");
    header.telephone = "03-1234-5678";
    header.postalCode = "100-0001";
    header.projectName = sj("青葉邸");
    header.deliveryPlace = sj("東京都千代田区");

    const config::MapExportFields f = mapExportFields(readProjectDealer(folder.path()), header);
    EXPECT_EQ(f.dealerCode, "0042");
    EXPECT_EQ(f.dealerName, sj("山田建材"));
    EXPECT_EQ(f.storeName, "");
    EXPECT_EQ(f.person, sj("佐藤"));
    EXPECT_EQ(f.telephone, "03-1234-5678");
    EXPECT_EQ(f.postalCode, "100-0001");
    EXPECT_EQ(f.projectName, sj("青葉邸"));
    EXPECT_EQ(f.place, sj("東京都千代田区"));

    test::TempFolder empty;
    EXPECT_EQ(readProjectDealer(empty.path()).dealerCode, "");
}
