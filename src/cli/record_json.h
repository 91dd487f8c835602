// JSON forms of the stored records for the inspection commands: every field by name, texts
// in UTF-8, reserved and padding bytes as hex so that nothing read is hidden.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "project/records.h"

namespace tavel::cli {

std::string utf8(const std::string& cp932);
nlohmann::ordered_json headerJson(const project::ProjectHeader& h);
nlohmann::ordered_json rulesJson(const project::PartRuleSet& r);
nlohmann::ordered_json partJson(const project::PartRecord& p);
nlohmann::ordered_json panelSizeJson(const project::PanelSizeRecord& s);
nlohmann::ordered_json categoryDataJson(const project::CategoryDataRecord& d);

} // namespace tavel::cli
