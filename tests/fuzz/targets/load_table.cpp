// Load tables of the db folder, through the row search and the lookups of every use. The
// input serves as each table a lookup reads; the keys come from its first line.
#include "catalogue_targets.h"
#include "partentry/load_tables.h"

using namespace tavel;

int fuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::bytesOf(data, size);
    const auto& program = fuzz::freshFolder();
    for (const char* table :
         {"P_p.csv", "P_m.csv", "3D_KN_vp.csv", "3D_KN_vm.csv", "3D_KN_hp.csv", "3D_KN_hm.csv",
          "P_yuka_F.csv", "P_maji.csv", "P_yane_s.csv", "P_yane_sp.csv", "P_yane_m.csv"})
        fuzz::writeFile(program / partentry::kLoadTableFolder, table, input);
    const std::string load = fuzz::keyField(input, 0, "1000");
    const std::string thickness = fuzz::keyField(input, 1, "100");
    (void)partentry::searchLoadTable(program / partentry::kLoadTableFolder / "P_p.csv", load,
                                     thickness);
    struct Query {
        const char* code;
        char use;
    } queries[] = {{"0099", 'V'}, {"0011", 'V'}, {"0011", 'H'},
                   {"0001", 'F'}, {"0001", 'P'}, {"0001", 'R'}};
    for (const auto& q : queries) {
        // The load key serves as each load; a negative key's magnitude as the negative load.
        const std::string magnitude = load.empty() || load[0] != '-' ? load : load.substr(1);
        partentry::LoadQuery query{"K", q.code, q.use, thickness, load, magnitude, load};
        (void)partentry::loadLookup(program, query);
    }
    return 0;
}
